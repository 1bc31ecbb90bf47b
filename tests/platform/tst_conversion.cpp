// Integer conversion, the application title, the error display text and rounding to an integer:
// the platform's pure rules, each as a table. The 80-bit arithmetic and the number format are
// tested in tst_extended.
#include "platform/runtime/ApplicationTitle.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Extended.h"
#include "platform/runtime/HandlerBoundary.h"
#include "platform/runtime/IntegerConversion.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace Qt::Literals::StringLiterals;

using platform::Extended;

// Table cells are stored and fetched through Qt's meta-type system, so the optional used as a
// column type is declared to it.
Q_DECLARE_METATYPE(std::optional<qint32>)

class TestConversion : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the private slots by name and runs each `_data` slot before its namesake,
    // which then runs once per row. A column's name and type must match the QFETCH that reads it.
    void integerConversion_data();
    void integerConversion();
    void integerConversionErrorQuotesTextUnchanged_data();
    void integerConversionErrorQuotesTextUnchanged();
    void applicationTitle_data();
    void applicationTitle();
    void errorDisplayText_data();
    void errorDisplayText();
    void roundHalfEven_data();
    void roundHalfEven();
};

// The accepted form is leading spaces, at most one sign, then either decimal digits or one hex
// prefix ($, x or 0x, in either case) with hex digits. At least one digit must follow, and nothing
// may come after the digits.
void TestConversion::integerConversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint32>>("expected");
    // An empty optional stands for text that must be refused.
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
    // Hex digits give a magnitude, not a bit pattern: $80000000 is 2147483648, one past the
    // maximum, and does not wrap to a negative number. With a minus in front the same digits are
    // exactly the minimum, as a row below checks.
    QTest::newRow("hex past max") << "$80000000" << invalid;
    QTest::newRow("negative hex min") << "-$80000000" << std::optional<qint32>(std::numeric_limits<qint32>::min());
    // The limit is on the value, not on the number of digits: there are more here than the eight
    // that fill 32 bits.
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
    QTest::newRow("Cyrillic letter") << u"1б"_s << invalid;
    // Unicode counts this character as a decimal digit, so a parser relying on QChar::isDigit
    // would wrongly take it.
    QTest::newRow("full-width digit") << u"１"_s << invalid;
    // The octal escape ends after three digits, so the bytes are '1', NUL, '2'. Without the
    // explicit length the string would end at the NUL and become a valid "1".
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
    // toLatin1 replaces what Latin-1 cannot hold, so the narrow overload is tried only on text
    // that survives the round trip. The Cyrillic and full-width rows test the QStringView overload
    // alone.
    if (QString::fromLatin1(latin) == text)
        QCOMPARE(platform::parseInteger(std::string_view(latin.constData(), std::size_t(latin.size()))), expected);
    // StrToInt must agree with parseInteger on every row: the same value, or EConvertError where
    // the optional is empty.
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
    // These would be altered if the message, once it held the text, were used as a QString::arg
    // pattern.
    QTest::newRow("placeholder-like") << "%1 %2";
    QTest::newRow("Cyrillic and quotes") << u"'пять'"_s;
    // Too large for 32 bits, and the message must still quote all 255 digits uncut.
    QTest::newRow("255 characters") << QString(255, QLatin1Char('9'));
}

void TestConversion::integerConversionErrorQuotesTextUnchanged()
{
    QFETCH(QString, text);
    try {
        platform::StrToInt(text);
        QFAIL("no error raised");
    } catch (const platform::EConvertError &error) {
        // Joined with + rather than arg, so that a %1 in the text stays as it is in the expected
        // message too.
        QCOMPARE(error.message(), QLatin1Char('\'') + text + u"' is not a valid integer value"_s);
    }
}

// The title is what follows the last slash, cut at its first dot, with the first character kept
// and the rest lowered.
void TestConversion::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("geometry") << u"/usr/bin/Geomka"_s << u"Geomka"_s;
    QTest::newRow("quiz") << u"/opt/quiz/test"_s << u"test"_s;
    QTest::newRow("upper case rest lowered") << u"/x/GEOMKA"_s << u"Geomka"_s;
    QTest::newRow("first keeps its case") << u"gEOMKA"_s << u"geomka"_s;
    // The directory has to go before the cut at the dot: "Prog.v2.exe" gives "Prog", while cutting
    // the whole path first would stop inside "/a.b".
    QTest::newRow("cut at first dot") << u"/a.b/Prog.v2.exe"_s << u"Prog"_s;
    QTest::newRow("Cyrillic") << u"/x/ТЕСТ"_s << u"Тест"_s;
    // Nothing is left before the dot, so the title is empty and there is no first character to
    // keep.
    QTest::newRow("dot first") << u"/x/.hidden"_s << u""_s;
    QTest::newRow("one letter") << u"/x/A"_s << u"A"_s;
}

void TestConversion::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(platform::applicationTitleFromPath(path), title);
}

// The last character alone decides. The rows fit a single comparison: a character whose code is
// above that of '.' gets a full stop, which takes in the slash, digits, Latin and Cyrillic
// letters, but not !, ' or -.
void TestConversion::errorDisplayText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets full stop") << u"File not found"_s << u"File not found."_s;
    // The quotes are at the start; the text ends in a letter, so the full stop is added.
    QTest::newRow("quote gets none") << u"'' is not a valid integer value"_s << u"'' is not a valid integer value."_s;
    QTest::newRow("ends in quote") << u"'x'"_s << u"'x'"_s;
    QTest::newRow("ends in full stop") << u"Done."_s << u"Done."_s;
    QTest::newRow("ends in slash") << u"a/"_s << u"a/."_s;
    QTest::newRow("ends in digit") << u"I/O error 21"_s << u"I/O error 21."_s;
    QTest::newRow("ends in dash") << u"a-"_s << u"a-"_s;
    QTest::newRow("ends in exclamation") << u"a!"_s << u"a!"_s;
    QTest::newRow("ends in Cyrillic") << u"ошибка"_s << u"ошибка."_s;
    QTest::newRow("empty") << u""_s << u""_s;
}

void TestConversion::errorDisplayText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(platform::errorDisplayText(message), shown);
}

// A tie goes to the even neighbour: 1.5 and 2.5 both give 2. Anything else goes to the nearest
// integer, so 2/3 gives 1.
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
    // Past the signed 32-bit range, so a result narrowed to 32 bits on the way would show.
    QTest::newRow("large") << 4294967295.0L << qint64(4294967295);
    // The magnitude is a power of two, which long double holds exactly; the qint64 side comes from
    // numeric_limits because its positive counterpart does not fit the type.
    QTest::newRow("int64 min") << -9223372036854775808.0L << std::numeric_limits<qint64>::min();
}

void TestConversion::roundHalfEven()
{
    QFETCH(long double, value);
    QFETCH(qint64, rounded);
    QCOMPARE(platform::roundHalfEven(Extended(value)), rounded);
}

// Runs with a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TestConversion)
#include "tst_conversion.moc"
