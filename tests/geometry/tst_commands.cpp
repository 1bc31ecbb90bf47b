// The seven dialog-driven commands through scripted dialogs: the captions and their order, the
// conversion of each entry as its dialog closes, the result messages, and every way a command
// fails. Runs under a Russian locale, so the decimal separator is ",".
#include "CommandScripts.h"
#include "ScriptedDialogs.h"

#include "platform/runtime/NumberFormat.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

using namespace scripts;

namespace {

constexpr int intMin = std::numeric_limits<std::int32_t>::min();
constexpr int intMax = std::numeric_limits<std::int32_t>::max();

// The messages with a point's coordinates take them as "X;Y" here.
QString withPoint(const char *message) { return expected::message(message).replace(u"%1;%2"_s, u"%1"_s); }

const QString centroidAt = withPoint("centroid");
const QString centreAt = withPoint("segment centre");
const QString noSegment = expected::message("no segment");
const QString lengthIs = expected::message("length");
const QString radiiAre = expected::message("radii");
const QString perimeterIs = expected::message("perimeter");
const QString notClosed = expected::message("not closed");
const QString notConvex = expected::message("not convex");
const QString zeroDivide = expected::error("division by zero");
const QString invalidOp = expected::error("invalid operation");
const QString rangeError = expected::error("range check");

const QList<QPoint> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
const QList<QPoint> diamond{{0, 1}, {1, 0}, {2, 1}, {1, 2}};
const QList<QPoint> extremeSquare{{intMin, intMin}, {intMax, intMin}, {intMax, intMax}, {intMin, intMax}};
const QList<QPoint> decagon{{10, 0}, {8, 6}, {6, 8}, {0, 10}, {-6, 8}, {-8, 6}, {-10, 0}, {-8, -6}, {-6, -8}, {0, -10}};

struct Run {
    QStringList captions;
    QStringList messages;
    QStringList errors;
    bool emptyPromptsAndDefaults = true;
};

Run run(const QString &command, const QStringList &entries)
{
    ScriptedDialogs script(entries);
    platform::ScopedDialogs errorsShownHere(script); // the handler boundary's error box
    runCommand(command, script);
    // Every dialog of every command has an empty prompt and starts empty.
    const auto allEmpty = [](const QStringList &texts) {
        return std::all_of(texts.begin(), texts.end(), [](const QString &text) { return text.isEmpty(); });
    };
    return {script.captions, script.messages, script.errors, allEmpty(script.prompts) && allEmpty(script.defaults)};
}

void addRow(const char *name, const QString &command, const QStringList &entries, const QStringList &captions,
            const QStringList &messages, const QStringList &errors = {})
{
    QTest::newRow(name) << command << entries << captions << messages << errors;
}

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(platform::decimalSeparator(), QChar(',')); }

    // clang-format off
    void results_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("errors");

        const QString c = "centroid";
        addRow("centroid of (0;0) (3;0) (0;3)", c, centroidEntries({0, 0}, {3, 0}, {0, 3}), centroidCaptions, {centroidAt.arg("1;1")});
        addRow("centroid keeps X and Y apart", c, centroidEntries({0, 0}, {6, 0}, {0, 3}), centroidCaptions, {centroidAt.arg("2;1")});
        addRow("centroid 2/3 rounds to 1", c, centroidEntries({0, 0}, {1, 0}, {1, 0}), centroidCaptions, {centroidAt.arg("1;0")});
        addRow("centroid -2/3 rounds to -1", c, centroidEntries({-1, 0}, {-1, 0}, {0, 0}), centroidCaptions, {centroidAt.arg("-1;0")});
        addRow("centroid of three largest points", c, centroidEntries({intMax, intMax}, {intMax, intMax}, {intMax, intMax}), centroidCaptions, {centroidAt.arg("2147483647;2147483647")});
        addRow("centroid of three smallest points", c, centroidEntries({intMin, intMin}, {intMin, intMin}, {intMin, intMin}), centroidCaptions, {centroidAt.arg("-2147483648;-2147483648")});
        addRow("centroid of mixed extremes", c, centroidEntries({intMax, intMin}, {intMax, intMin}, {intMin, intMax}), centroidCaptions, {centroidAt.arg("715827882;-715827883")});

        const QString m = "segment centre";
        addRow("centre 1.5 rounds to 2", m, segmentEntries({0, 0}, {3, 0}), segmentCaptions, {centreAt.arg("2;0")});
        addRow("centre 1.5 rounds to 2, endpoints exchanged", m, segmentEntries({3, 0}, {0, 0}), segmentCaptions, {centreAt.arg("2;0")});
        addRow("centre 2.5 to 2 and 3.5 to 4", m, segmentEntries({0, 0}, {5, 7}), segmentCaptions, {centreAt.arg("2;4")});
        addRow("centre 2.5 to 2 and 3.5 to 4, exchanged", m, segmentEntries({5, 7}, {0, 0}), segmentCaptions, {centreAt.arg("2;4")});
        addRow("centre 0.5 rounds to 0", m, segmentEntries({0, 0}, {1, 1}), segmentCaptions, {centreAt.arg("0;0")});
        addRow("centre across the origin", m, segmentEntries({-4, -6}, {4, 6}), segmentCaptions, {centreAt.arg("0;0")});
        addRow("centre keeps X and Y apart", m, segmentEntries({1, 2}, {5, 10}), segmentCaptions, {centreAt.arg("3;6")});
        addRow("centre of the whole range", m, segmentEntries({intMin, intMin}, {intMax, intMax}), segmentCaptions, {centreAt.arg("0;0")});
        addRow("centre near the largest X", m, segmentEntries({intMax, intMin}, {intMax - 2, intMax}), segmentCaptions, {centreAt.arg("2147483646;0")});
        addRow("centre of no segment", m, segmentEntries({2, 3}, {2, 3}), segmentCaptions, {noSegment});

        const QString l = "segment length";
        addRow("length 5", l, segmentEntries({0, 0}, {3, 4}), segmentCaptions, {lengthIs.arg("5")});
        addRow("length root 2 to 14 digits", l, segmentEntries({1, 1}, {2, 2}), segmentCaptions, {lengthIs.arg("1,4142135623731")});
        // The length goes through a double variable before it is shown: 4,24264068711929 in full
        // extended precision.
        addRow("length 3 root 2 rounded to double", l, segmentEntries({0, 0}, {3, 3}), segmentCaptions, {lengthIs.arg("4,24264068711928")});
        addRow("length root 5", l, segmentEntries({0, 0}, {1, 2}), segmentCaptions, {lengthIs.arg("2,23606797749979")});
        addRow("length with a square beyond 32 bits", l, segmentEntries({0, 0}, {46341, 0}), segmentCaptions, {lengthIs.arg("46341")});
        addRow("length of the whole range", l, segmentEntries({intMin, 0}, {intMax, 0}), segmentCaptions, {lengthIs.arg("4294967295")});
        addRow("length of no segment", l, segmentEntries({2, 3}, {2, 3}), segmentCaptions, {noSegment});

        const QString a = "triangle area";
        addRow("area 6", a, triangleEntries({0, 0}, {4, 0}, {0, 3}), triangleCaptions, {"6"});
        addRow("area 0,5", a, triangleEntries({0, 0}, {1, 0}, {0, 1}), triangleCaptions, {"0,5"});
        addRow("area keeps X and Y apart", a, triangleEntries({1, 2}, {5, 2}, {1, 9}), triangleCaptions, {"14"});
        addRow("area of three equal points", a, triangleEntries({1, 1}, {1, 1}, {1, 1}), triangleCaptions, {"0"});
        addRow("area of points on one line", a, triangleEntries({0, 0}, {1, 0}, {2, 0}), triangleCaptions, {"0"});
        addRow("area of far points on one line", a, triangleEntries({0, 0}, {1, 1}, {intMax, intMax}), triangleCaptions, {"0"});
        addRow("area of a thin long triangle", a, triangleEntries({0, 0}, {intMax, intMax - 1}, {1, 1}), triangleCaptions, {"0,5"});
        addRow("area of the whole range", a, triangleEntries({intMin, intMin}, {intMax, intMin}, {intMin, intMax}), triangleCaptions, {"9,22337203255981E18"});

        const QString r = "triangle radii";
        addRow("radii 1 and 2,5", r, triangleEntries({0, 0}, {4, 0}, {0, 3}), triangleCaptions, {radiiAre.arg("1", "2,5")});
        addRow("radii 1,5 and 3,125", r, triangleEntries({0, 0}, {6, 0}, {3, 4}), triangleCaptions, {radiiAre.arg("1,5", "3,125")});
        addRow("radii of points on one line", r, triangleEntries({0, 0}, {1, 0}, {2, 0}), triangleCaptions, {}, {zeroDivide});
        addRow("radii of far points on one line", r, triangleEntries({0, 0}, {1, 1}, {intMax, intMax}), triangleCaptions, {}, {zeroDivide});
        addRow("radii of three equal points", r, triangleEntries({1, 1}, {1, 1}, {1, 1}), triangleCaptions, {}, {invalidOp});
        addRow("radii with a side of length 0", r, triangleEntries({0, 0}, {0, 0}, {3, 4}), triangleCaptions, {}, {invalidOp});

        const QString p = "perimeter";
        addRow("perimeter of a square", p, polygonEntries(square), polygonCaptions(4), {perimeterIs.arg("16")});
        addRow("perimeter of a triangle", p, polygonEntries({{0, 0}, {3, 0}, {3, 4}}), polygonCaptions(3), {perimeterIs.arg("12")});
        addRow("perimeter of one vertex", p, polygonEntries({{5, 5}}), polygonCaptions(1), {perimeterIs.arg("0")});
        addRow("perimeter of two vertices counts the side twice", p, polygonEntries({{0, 0}, {3, 4}}), polygonCaptions(2), {perimeterIs.arg("10")});
        addRow("perimeter of no vertices", p, {"0"}, polygonCaptions(0), {perimeterIs.arg("0")});
        addRow("perimeter of the whole range", p, polygonEntries(extremeSquare), polygonCaptions(4), {perimeterIs.arg("17179869180")});
        addRow("perimeter with count -1", p, {"-1"}, polygonCaptions(0), {}, {rangeError});

        const QString t = "triangle count";
        addRow("two vertices are not closed", t, polygonEntries({{0, 0}, {3, 4}}), polygonCaptions(2), {notClosed});
        addRow("no vertices are not closed", t, {"0"}, polygonCaptions(0), {notClosed});
        addRow("square gives 2", t, polygonEntries(square), polygonCaptions(4), {"2"});
        addRow("peaked triangle gives 1", t, polygonEntries({{0, 0}, {1, 5}, {2, 0}}), polygonCaptions(3), {"1"});
        addRow("diamond gives 2", t, polygonEntries(diamond), polygonCaptions(4), {"2"});
        addRow("decagon gives 8", t, polygonEntries(decagon), polygonCaptions(10), {"8"});
        addRow("three equal points are not convex", t, polygonEntries({{0, 0}, {0, 0}, {0, 0}}), polygonCaptions(3), {notConvex});
        addRow("concave notch is not convex", t, polygonEntries({{2, 2}, {0, 4}, {0, 0}, {4, 0}, {4, 4}}), polygonCaptions(5), {notConvex});
        addRow("star is not convex", t, polygonEntries({{0, 10}, {6, -8}, {-9, 3}, {9, 3}, {-6, -8}}), polygonCaptions(5), {notConvex});
        addRow("count -1 is a range error", t, {"-1"}, polygonCaptions(0), {}, {rangeError});
        addRow("count 65536 is a range error", t, {"65536"}, polygonCaptions(0), {}, {rangeError});
        addRow("count 65537 is a range error", t, {"65537"}, polygonCaptions(0), {}, {rangeError});
    }
    // clang-format on
    void results()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, entries);
        const Run seen = run(command, entries);
        QTEST(seen.captions, "captions");
        QTEST(seen.messages, "messages");
        QTEST(seen.errors, "errors");
        QVERIFY(seen.emptyPromptsAndDefaults);
    }

    // clang-format off
    // Cancel at every step of every command: the conversion error for the empty text, no
    // further dialog and no result.
    void cancel_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("captions");
        for (const Series &s : dialogSeries()) {
            for (qsizetype step = 0; step < s.captions.size(); ++step) {
                QStringList entries = s.entries.mid(0, step);
                entries << ScriptedDialogs::cancel;
                QTest::addRow("%s, cancel at dialog %d", s.command, int(step + 1))
                    << QString(s.command) << entries << s.captions.mid(0, step + 1);
            }
        }
    }
    // clang-format on
    void cancel()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, entries);
        const Run seen = run(command, entries);
        QTEST(seen.captions, "captions");
        QCOMPARE(seen.messages, QStringList());
        QCOMPARE(seen.errors, QStringList{cancelError});
        QVERIFY(seen.emptyPromptsAndDefaults);
    }

    // clang-format off
    // Entries the integer conversion takes or rejects, the rejection ending the command at once.
    void entries_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("errors");
        const auto bad = [](const char *entry) {
            return QStringList{expected::error("not an integer").arg(QString::fromUtf8(entry))};
        };
        const QString c = "centroid";
        addRow("fraction", c, {"1.5"}, centroidCaptions.mid(0, 1), {}, bad("1.5"));
        addRow("decimal comma", c, {"0", "1,5"}, centroidCaptions.mid(0, 2), {}, bad("1,5"));
        addRow("trailing blank", c, {"0", "0", "7 "}, centroidCaptions.mid(0, 3), {}, bad("7 "));
        addRow("blanks only", c, {"   "}, centroidCaptions.mid(0, 1), {}, bad("   "));
        addRow("letters", c, {"0", "0", "0", "0", "abc"}, centroidCaptions.mid(0, 5), {}, bad("abc"));
        addRow("above the 32-bit range", c, {"2147483648"}, centroidCaptions.mid(0, 1), {}, bad("2147483648"));
        addRow("below the 32-bit range", c, {"-2147483649"}, centroidCaptions.mid(0, 1), {}, bad("-2147483649"));
        addRow("last entry bad", c, {"0", "0", "0", "0", "0", "x"}, centroidCaptions, {}, bad("x"));
        addRow("leading blanks, sign and hexadecimal accepted", c, {" 3", "+0", "$3", "0x0", "X6", "-0"},
               centroidCaptions, {centroidAt.arg("0;4")});
    }
    // clang-format on
    void entries() { results(); }

    // Results at the far ends of the range, where only the magnitude can be checked by hand.
    void radiiOfTheWholeRange()
    {
        const Run seen = run("triangle radii", triangleEntries({intMin, intMin}, {intMax, intMin}, {intMin, intMax}));
        QCOMPARE(seen.errors, QStringList());
        QCOMPARE(seen.messages.size(), 1);
        const QStringList parts = seen.messages.first().split('\r');
        QCOMPARE(parts.size(), 3);
        const double inscribed = parts[0].section(" = ", 1).replace(',', '.').toDouble();
        const double circumscribed = parts[2].section(" = ", 1).replace(',', '.').toDouble();
        const double leg = 4294967295.0;
        QVERIFY(std::fabs(inscribed - leg * (2 - std::sqrt(2.0)) / 2) < 1e-3);
        QVERIFY(std::fabs(circumscribed - leg / std::sqrt(2.0)) < 1e-3);
    }
};

QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
