// Checked extended (80-bit) arithmetic and the general number format of its results: the
// platform's rules at full extended precision, each as a table. Valgrind computes long double at
// double precision, so CTest labels this test "extended" and the memory check leaves it out.
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Extended.h"
#include "platform/runtime/NumberFormat.h"

#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace Qt::Literals::StringLiterals;

using platform::Extended;

// Feeds tables of values and operations through the extended arithmetic and compares the text or
// fault that comes out. Qt Test runs each slot ending in _data first, then calls the slot of the
// same name once per row, which fetches that row's columns by name. The fault table holds
// functions rather than results, so each operation runs only inside the test's try block. The
// round-trip and quiet-case slots have no table and run once, and no state passes between slots.
class TestExtended : public QObject {
    Q_OBJECT
private slots:
    void generalFormat_data();
    void generalFormat();
    void generalFormatRoundTripsFifteenDigits();
    void floatingPointFaults_data();
    void floatingPointFaults();
    void floatingPointQuietCases();
};

void TestExtended::generalFormat_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("comma");

    QTest::newRow("zero") << 0.0L << "0";
    QTest::newRow("negative zero") << -0.0L << "0";
    QTest::newRow("integer") << 16.0L << "16";
    QTest::newRow("negative integer") << -7.0L << "-7";
    QTest::newRow("half") << 0.5L << "0,5";
    QTest::newRow("two and a half") << 2.5L << "2,5";
    // The root is 1.414213562373095..., which at 15 digits is 1.41421356237310; the trailing zero
    // is then dropped.
    QTest::newRow("sqrt 2 drops a zero 15th digit") << std::sqrt(2.0L) << "1,4142135623731";
    QTest::newRow("one third") << 1.0L / 3.0L << "0,333333333333333";
    QTest::newRow("two thirds rounds up") << 2.0L / 3.0L << "0,666666666666667";
    QTest::newRow("smallest fixed") << 0.0001L << "0,0001";
    QTest::newRow("below fixed") << 0.00001L << "1E-5";
    QTest::newRow("scientific with fraction") << 0.000015L << "1,5E-5";
    QTest::newRow("largest fixed") << 999999999999999.0L << "999999999999999";
    QTest::newRow("ten to 15") << 1e15L << "1E15";
    QTest::newRow("negative big") << -2e20L << "-2E20";
    // Notation follows the rounded value: fifteen digits turn this into 1000000000000000, one
    // digit too long for fixed form.
    QTest::newRow("rounds up into scientific") << 999999999999999.7L << "1E15";
    QTest::newRow("fifteen digits kept") << 123456789012345.0L << "123456789012345";
    QTest::newRow("sixteenth digit rounded") << 1234567890123456.0L << "1,23456789012346E15";
    QTest::newRow("fraction digits") << 12345.678L << "12345,678";
    QTest::newRow("4294967295") << 4294967295.0L << "4294967295";
    QTest::newRow("tiny") << 1e-300L << "1E-300";
    QTest::newRow("extended range") << 1.5e4000L << "1,5E4000";
    QTest::newRow("just below 0.0001 rounds to it") << 0.0000999999999999999999L << "0,0001";
    // The double nearest 0.1 is off only around the 18th digit, so rounding to 15 hides the error.
    QTest::newRow("0.1 as double") << static_cast<long double>(0.1) << "0,1";
}

void TestExtended::generalFormat()
{
    QFETCH(long double, value);
    QFETCH(QString, comma);
    QCOMPARE(platform::formatGeneral(value, QLatin1Char(',')), comma);
    // The point expectation is derived from the comma one, so a row's text may use a comma only as
    // the decimal separator.
    QString point = comma;
    point.replace(QLatin1Char(','), QLatin1Char('.'));
    QCOMPARE(platform::formatGeneral(value, QLatin1Char('.')), point);
}

// Any value, formatted and read back, equals the value rounded to 15 significant digits.
void TestExtended::generalFormatRoundTripsFifteenDigits()
{
    // A fixed seed repeats the same values on every run. It must not be zero, since the shifts and
    // xors below would then yield zero forever.
    quint64 state = 0x9E3779B97F4A7C15ULL;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        // Dropping 11 of 64 bits leaves 53, so dividing by 2^53 gives a value from 0 up to but
        // excluding 1.
        const long double mantissa = static_cast<long double>(next() >> 11) / static_cast<long double>(1ULL << 53);
        const int exponent = int(next() % 60) - 30;
        const long double value = (i % 2 ? -1 : 1) * mantissa * std::pow(10.0L, exponent);
        const QString text = platform::formatGeneral(value, QLatin1Char('.'));
        char expected[64];
        // One digit before the point and 14 after make 15 significant digits. Both sides are
        // compared as such text because the value read back may differ from the original in its
        // lower bits.
        std::snprintf(expected, sizeof expected, "%.14Le", value);
        char actual[64];
        std::snprintf(actual, sizeof actual, "%.14Le", std::strtold(text.toLatin1().constData(), nullptr));
        QVERIFY2(qstrcmp(expected, actual) == 0, qPrintable(text));
        // A sign, 15 digits, a separator and an exponent such as E-30 come to 21 characters.
        QVERIFY2(text.size() <= 22, qPrintable(text));
    }
}

using Operation = Extended (*)();
// QTest::addColumn accepts only types declared to Qt's meta-type system.
Q_DECLARE_METATYPE(Operation)

void TestExtended::floatingPointFaults_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("message");
    const QString invalid = u"Invalid floating point operation"_s;
    const QString zeroDivide = u"Floating point division by zero"_s;
    const QString overflow = u"Floating point overflow"_s;

    // The explicit conversion turns the lambda into the column's exact function pointer type,
    // which the row's stream operator checks.
    QTest::newRow("0/0") << Operation([] { return Extended(0) / Extended(0); }) << invalid;
    QTest::newRow("1/0") << Operation([] { return Extended(1) / Extended(0); }) << zeroDivide;
    QTest::newRow("-1/-0") << Operation([] { return Extended(-1) / Extended(-0.0L); }) << zeroDivide;
    QTest::newRow("sqrt of negative") << Operation([] { return sqrt(Extended(-1)); }) << invalid;
    QTest::newRow("product overflows") << Operation([] {
        return Extended(std::numeric_limits<long double>::max()) * Extended(2);
    }) << overflow;
    QTest::newRow("sum overflows") << Operation([] {
        const Extended big(std::numeric_limits<long double>::max());
        return big + big;
    }) << overflow;
    QTest::newRow("quotient overflows") << Operation([] {
        return Extended(std::numeric_limits<long double>::max()) / Extended(0.5L);
    }) << overflow;
    // 1e400 fits the extended range but exceeds the largest double, about 1.8e308, so the fault
    // comes from narrowing.
    QTest::newRow("stored as double overflows")
        << Operation([] { return storeAsDouble(Extended(1e400L)); }) << overflow;
    // 1e30 is beyond any 64-bit integer, and the expected fault is invalid operation, not
    // overflow. The cast back only gives the lambda its return type.
    QTest::newRow("round far out of range")
        << Operation([] { return Extended(static_cast<long double>(platform::roundHalfEven(Extended(1e30L)))); })
        << invalid;
}

void TestExtended::floatingPointFaults()
{
    QFETCH(Operation, operation);
    QFETCH(QString, message);
    try {
        const Extended result = operation();
        // Reached only when nothing was thrown; the value is narrowed to double because
        // QString::arg takes no long double.
        QFAIL(qPrintable(u"no fault, got %1"_s.arg(double(result.value()))));
    } catch (const platform::EMathError &error) {
        QCOMPARE(error.message(), message);
    }
}

// An exception from any of these lines would escape the slot and fail the test, so each comparison
// also checks that no fault is raised.
void TestExtended::floatingPointQuietCases()
{
    const Extended tiny(std::numeric_limits<long double>::denorm_min());
    QCOMPARE((tiny / Extended(4)).value(), 0.0L); // underflow passes
    QCOMPARE(storeAsDouble(Extended(1e-400L)).value(), 0.0L);
    QCOMPARE((Extended(1) / Extended(3) * Extended(3)).value(), 1.0L); // inexact passes
    // Negative zero is not treated as a negative operand. The comparison holds for either sign of
    // zero, as -0 equals 0.
    QCOMPARE(sqrt(Extended(-0.0L)).value(), 0.0L);
    QCOMPARE(storeAsDouble(Extended(1.0L / 3.0L)).value(), static_cast<long double>(1.0 / 3.0));
}

QTEST_GUILESS_MAIN(TestExtended)
#include "tst_extended.moc"
