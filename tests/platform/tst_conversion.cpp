// Integer conversion, the general number format, the application title, the error display text
// and checked extended arithmetic: the platform's pure rules, each as a table.
#include "platform/runtime/Application.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Extended.h"
#include "platform/runtime/HandlerBoundary.h"
#include "platform/runtime/IntegerConversion.h"
#include "platform/runtime/NumberFormat.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <optional>

using platform::Extended;

Q_DECLARE_METATYPE(std::optional<qint32>)

class TestConversion : public QObject {
    Q_OBJECT
private slots:
    void integerConversion_data();
    void integerConversion();
    void integerConversionErrorQuotesTextUnchanged_data();
    void integerConversionErrorQuotesTextUnchanged();
    void generalFormat_data();
    void generalFormat();
    void generalFormatRoundTripsFifteenDigits();
    void applicationTitle_data();
    void applicationTitle();
    void errorDisplayText_data();
    void errorDisplayText();
    void floatingPointFaults_data();
    void floatingPointFaults();
    void floatingPointQuietCases();
    void roundHalfEven_data();
    void roundHalfEven();
};

void TestConversion::integerConversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint32>>("expected");
    const std::optional<qint32> invalid;

    QTest::newRow("zero") << "0" << std::optional<qint32>(0);
    QTest::newRow("plain") << "42" << std::optional<qint32>(42);
    QTest::newRow("leading zeros") << "007" << std::optional<qint32>(7);
    QTest::newRow("minus") << "-17" << std::optional<qint32>(-17);
    QTest::newRow("plus") << "+5" << std::optional<qint32>(5);
    QTest::newRow("minus zero") << "-0" << std::optional<qint32>(0);
    QTest::newRow("leading spaces") << "   12" << std::optional<qint32>(12);
    QTest::newRow("spaces then sign") << "  -3" << std::optional<qint32>(-3);
    QTest::newRow("max") << "2147483647" << std::optional<qint32>(2147483647);
    QTest::newRow("min") << "-2147483648" << std::optional<qint32>(std::numeric_limits<qint32>::min());
    QTest::newRow("max + 1") << "2147483648" << invalid;
    QTest::newRow("min - 1") << "-2147483649" << invalid;
    QTest::newRow("huge") << "99999999999999999999999" << invalid;
    QTest::newRow("dollar hex") << "$1F" << std::optional<qint32>(31);
    QTest::newRow("x hex") << "xff" << std::optional<qint32>(255);
    QTest::newRow("X hex") << "XFf" << std::optional<qint32>(255);
    QTest::newRow("0x hex") << "0x10" << std::optional<qint32>(16);
    QTest::newRow("0X hex") << "0XaB" << std::optional<qint32>(171);
    QTest::newRow("negative hex") << "-$10" << std::optional<qint32>(-16);
    QTest::newRow("hex max") << "$7FFFFFFF" << std::optional<qint32>(2147483647);
    QTest::newRow("hex past max") << "$80000000" << invalid;
    QTest::newRow("negative hex min") << "-$80000000" << std::optional<qint32>(std::numeric_limits<qint32>::min());
    QTest::newRow("hex long leading zeros") << "$000000000000000001" << std::optional<qint32>(1);
    QTest::newRow("0x without digits") << "0x" << invalid;
    QTest::newRow("dollar alone") << "$" << invalid;
    QTest::newRow("hex digit in decimal") << "1a" << invalid;
    QTest::newRow("empty") << "" << invalid;
    QTest::newRow("spaces only") << "   " << invalid;
    QTest::newRow("sign only") << "-" << invalid;
    QTest::newRow("two signs") << "--1" << invalid;
    QTest::newRow("space after sign") << "- 1" << invalid;
    QTest::newRow("trailing space") << "12 " << invalid;
    QTest::newRow("leading tab") << "\t12" << invalid;
    QTest::newRow("fraction comma") << "3,5" << invalid;
    QTest::newRow("fraction point") << "4.0" << invalid;
    QTest::newRow("exponent") << "1e3" << invalid;
    QTest::newRow("grouping") << "1 000" << invalid;
    QTest::newRow("Cyrillic letter") << QString::fromUtf8("1б") << invalid;
    QTest::newRow("full-width digit") << QString::fromUtf8("１") << invalid;
    QTest::newRow("NUL inside") << QString::fromUtf8("1\0002", 3) << invalid;
    QTest::newRow("0x then sign") << "0x-1" << invalid;
    QTest::newRow("double prefix") << "$0x1" << invalid;
}

void TestConversion::integerConversion()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint32>, expected);
    QCOMPARE(platform::parseInteger(QStringView(text)), expected);
    const QByteArray latin = text.toLatin1();
    if (QString::fromLatin1(latin) == text)
        QCOMPARE(platform::parseInteger(std::string_view(latin.constData(), std::size_t(latin.size()))), expected);
    if (expected) {
        QCOMPARE(platform::StrToInt(text), *expected);
    } else {
        QVERIFY_THROWS_EXCEPTION(platform::EConvertError, platform::StrToInt(text));
    }
}

void TestConversion::integerConversionErrorQuotesTextUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks around") << " 1 ";
    QTest::newRow("placeholder-like") << "%1 %2";
    QTest::newRow("Cyrillic and quotes") << QString::fromUtf8("'пять'");
    QTest::newRow("255 characters") << QString(255, QLatin1Char('9'));
}

void TestConversion::integerConversionErrorQuotesTextUnchanged()
{
    QFETCH(QString, text);
    try {
        platform::StrToInt(text);
        QFAIL("no error raised");
    } catch (const platform::EConvertError &error) {
        QCOMPARE(error.message(), QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value"));
    }
}

void TestConversion::generalFormat_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("comma");

    QTest::newRow("zero") << 0.0L << "0";
    QTest::newRow("negative zero") << -0.0L << "0";
    QTest::newRow("integer") << 16.0L << "16";
    QTest::newRow("negative integer") << -7.0L << "-7";
    QTest::newRow("half") << 0.5L << "0,5";
    QTest::newRow("two and a half") << 2.5L << "2,5";
    QTest::newRow("sqrt 2 drops a zero 15th digit") << std::sqrt(2.0L) << "1,4142135623731";
    QTest::newRow("one third") << 1.0L / 3.0L << "0,333333333333333";
    QTest::newRow("two thirds rounds up") << 2.0L / 3.0L << "0,666666666666667";
    QTest::newRow("smallest fixed") << 0.0001L << "0,0001";
    QTest::newRow("below fixed") << 0.00001L << "1E-5";
    QTest::newRow("scientific with fraction") << 0.000015L << "1,5E-5";
    QTest::newRow("largest fixed") << 999999999999999.0L << "999999999999999";
    QTest::newRow("ten to 15") << 1e15L << "1E15";
    QTest::newRow("negative big") << -2e20L << "-2E20";
    QTest::newRow("rounds up into scientific") << 999999999999999.7L << "1E15";
    QTest::newRow("fifteen digits kept") << 123456789012345.0L << "123456789012345";
    QTest::newRow("sixteenth digit rounded") << 1234567890123456.0L << "1,23456789012346E15";
    QTest::newRow("fraction digits") << 12345.678L << "12345,678";
    QTest::newRow("4294967295") << 4294967295.0L << "4294967295";
    QTest::newRow("tiny") << 1e-300L << "1E-300";
    QTest::newRow("extended range") << 1.5e4000L << "1,5E4000";
    QTest::newRow("just below 0.0001 rounds to it") << 0.0000999999999999999999L << "0,0001";
    QTest::newRow("0.1 as double") << static_cast<long double>(0.1) << "0,1";
}

void TestConversion::generalFormat()
{
    QFETCH(long double, value);
    QFETCH(QString, comma);
    QCOMPARE(platform::formatGeneral(value, QLatin1Char(',')), comma);
    QString point = comma;
    point.replace(QLatin1Char(','), QLatin1Char('.'));
    QCOMPARE(platform::formatGeneral(value, QLatin1Char('.')), point);
}

// Any value, formatted and read back, equals the value rounded to 15 significant digits.
void TestConversion::generalFormatRoundTripsFifteenDigits()
{
    quint64 state = 0x9E3779B97F4A7C15ULL;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        const long double mantissa = static_cast<long double>(next() >> 11) / static_cast<long double>(1ULL << 53);
        const int exponent = int(next() % 60) - 30;
        const long double value = (i % 2 ? -1 : 1) * mantissa * std::pow(10.0L, exponent);
        const QString text = platform::formatGeneral(value, QLatin1Char('.'));
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.14Le", value);
        char actual[64];
        std::snprintf(actual, sizeof actual, "%.14Le", std::strtold(text.toLatin1().constData(), nullptr));
        QVERIFY2(qstrcmp(expected, actual) == 0, qPrintable(text));
        QVERIFY2(text.size() <= 22, qPrintable(text));
    }
}

void TestConversion::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("geometry") << "/usr/bin/Geomka" << "Geomka";
    QTest::newRow("quiz") << "/opt/quiz/test" << "test";
    QTest::newRow("upper case rest lowered") << "/x/GEOMKA" << "Geomka";
    QTest::newRow("first keeps its case") << "gEOMKA" << "geomka";
    QTest::newRow("cut at first dot") << "/a.b/Prog.v2.exe" << "Prog";
    QTest::newRow("Cyrillic") << QString::fromUtf8("/x/ТЕСТ") << QString::fromUtf8("Тест");
    QTest::newRow("dot first") << "/x/.hidden" << "";
    QTest::newRow("one letter") << "/x/A" << "A";
}

void TestConversion::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(platform::applicationTitleFromPath(path), title);
}

void TestConversion::errorDisplayText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets full stop") << "File not found" << "File not found.";
    QTest::newRow("quote gets none") << "'' is not a valid integer value" << "'' is not a valid integer value.";
    QTest::newRow("ends in quote") << "'x'" << "'x'";
    QTest::newRow("ends in full stop") << "Done." << "Done.";
    QTest::newRow("ends in slash") << "a/" << "a/.";
    QTest::newRow("ends in digit") << "I/O error 21" << "I/O error 21.";
    QTest::newRow("ends in dash") << "a-" << "a-";
    QTest::newRow("ends in exclamation") << "a!" << "a!";
    QTest::newRow("ends in Cyrillic") << QString::fromUtf8("ошибка") << QString::fromUtf8("ошибка.");
    QTest::newRow("empty") << "" << "";
}

void TestConversion::errorDisplayText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(platform::errorDisplayText(message), shown);
}

using Operation = Extended (*)();
Q_DECLARE_METATYPE(Operation)

void TestConversion::floatingPointFaults_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("message");
    const QString invalid = QStringLiteral("Invalid floating point operation");
    const QString zeroDivide = QStringLiteral("Floating point division by zero");
    const QString overflow = QStringLiteral("Floating point overflow");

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
    QTest::newRow("stored as double overflows") << Operation([] { return storeAsDouble(Extended(1e400L)); })
                                                << overflow;
    QTest::newRow("round far out of range") << Operation([] {
        return Extended(static_cast<long double>(platform::roundHalfEven(Extended(1e30L))));
    }) << invalid;
}

void TestConversion::floatingPointFaults()
{
    QFETCH(Operation, operation);
    QFETCH(QString, message);
    try {
        const Extended result = operation();
        QFAIL(qPrintable(QStringLiteral("no fault, got %1").arg(double(result.value()))));
    } catch (const platform::EMathError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestConversion::floatingPointQuietCases()
{
    const Extended tiny(std::numeric_limits<long double>::denorm_min());
    QCOMPARE((tiny / Extended(4)).value(), 0.0L); // underflow passes
    QCOMPARE(storeAsDouble(Extended(1e-400L)).value(), 0.0L);
    QCOMPARE((Extended(1) / Extended(3) * Extended(3)).value(), 1.0L); // inexact passes
    QCOMPARE(sqrt(Extended(-0.0L)).value(), 0.0L);
    QCOMPARE(storeAsDouble(Extended(1.0L / 3.0L)).value(), static_cast<long double>(1.0 / 3.0));
}

void TestConversion::roundHalfEven_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<qint64>("rounded");
    QTest::newRow("0.5") << 0.5L << qint64(0);
    QTest::newRow("1.5") << 1.5L << qint64(2);
    QTest::newRow("2.5") << 2.5L << qint64(2);
    QTest::newRow("-2.5") << -2.5L << qint64(-2);
    QTest::newRow("-0.5") << -0.5L << qint64(0);
    QTest::newRow("2/3") << 2.0L / 3.0L << qint64(1);
    QTest::newRow("-2/3") << -2.0L / 3.0L << qint64(-1);
    QTest::newRow("large") << 4294967295.0L << qint64(4294967295);
    QTest::newRow("int64 min") << -9223372036854775808.0L << std::numeric_limits<qint64>::min();
}

void TestConversion::roundHalfEven()
{
    QFETCH(long double, value);
    QFETCH(qint64, rounded);
    QCOMPARE(platform::roundHalfEven(Extended(value)), rounded);
}

QTEST_GUILESS_MAIN(TestConversion)
#include "tst_conversion.moc"
