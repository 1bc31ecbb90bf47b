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

// The ends of the range an entry may have. The rows that go one past them write the number as
// text, 2147483648 or -2147483649, since an int cannot hold it.
constexpr int intMin = std::numeric_limits<std::int32_t>::min();
constexpr int intMax = std::numeric_limits<std::int32_t>::max();

// The messages with a point's coordinates take them as "X;Y" here.
QString withPoint(const char *message) { return expected::message(message).replace(u"%1;%2"_s, u"%1"_s); }

// Folding "%1;%2" into "%1" lets one arg("2;1") fill in both coordinates. With both markers left,
// arg would replace only the lower one and "%2" would stay in the expected text.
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

const QPoint largest(intMax, intMax);
const QPoint smallest(intMin, intMin);
const QList<QPoint> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
const QList<QPoint> diamond{{0, 1}, {1, 0}, {2, 1}, {1, 2}};
// Each side is 4294967295 long, one more than an unsigned 32-bit difference could exceed, so the
// perimeter is 4 * 4294967295 = 17179869180.
const QList<QPoint> extremeSquare{{intMin, intMin}, {intMax, intMin}, {intMax, intMax}, {intMin, intMax}};
// Ten distinct points in order on the circle of radius 10 (8² + 6² = 10²), so the polygon is
// convex for certain and gives 10 - 2 = 8 triangles.
const QList<QPoint> decagon{{10, 0}, {8, 6}, {6, 8}, {0, 10}, {-6, 8}, {-8, 6}, {-10, 0}, {-8, -6}, {-6, -8}, {0, -10}};

struct Run {
    QStringList captions;
    QStringList messages;
    QStringList errors;
    bool emptyPromptsAndDefaults = true;
};

// Plays one command against a fresh script, so no entry or caption carries over from an earlier
// row. A command that asks beyond its entries gets the empty default text and leaves an extra
// caption, which the comparison of captions then finds.
Run run(const QString &command, const QStringList &entries)
{
    ScriptedDialogs script(entries);
    // The handler boundary turns an error that ends the command into a showError text, so a
    // failing command comes back as an ordinary Run with its error listed.
    runCommand(command, script);
    // Every dialog of every command has an empty prompt and starts empty.
    const auto allEmpty = [](const QStringList &texts) {
        return std::all_of(texts.begin(), texts.end(), [](const QString &text) { return text.isEmpty(); });
    };
    // The values follow the order of Run's members. The first three have the same type, so
    // exchanging them would still compile and only mix up the results.
    return {script.captions, script.messages, script.errors, allEmpty(script.prompts) && allEmpty(script.defaults)};
}

// The values must go in the order in which the _data() functions add their columns. Qt Test checks
// the types only, and four of the five columns are string lists, so an exchange there would go
// unnoticed until rows fail.
void addRow(const char *name, const QString &command, const QStringList &entries, const QStringList &captions,
            const QStringList &messages, const QStringList &errors = {})
{
    QTest::newRow(name) << command << entries << captions << messages << errors;
}

// Rows of a command that asks for these points in its own order, under its own captions.
void centroidRow(const char *name, QPoint a, QPoint b, QPoint c, const QStringList &messages)
{
    addRow(name, u"centroid"_s, centroidEntries(a, b, c), centroidCaptions, messages);
}
// The entries start with the second point and end with the first one's Y and X: for (1;2) and
// (5;10) they are 5, 10, 2, 1.
void segmentRow(const char *name, const QString &command, QPoint a, QPoint b, const QStringList &messages)
{
    addRow(name, command, segmentEntries(a, b), segmentCaptions, messages);
}
void triangleRow(const char *name, const QString &command, QPoint a, QPoint b, QPoint c, const QStringList &messages,
                 const QStringList &errors = {})
{
    addRow(name, command, triangleEntries(a, b, c), triangleCaptions, messages, errors);
}
// The count entry comes from the list itself, so it always agrees with the vertices. Rows with a
// count of 0, -1 or 65536 therefore call addRow with the bare count, and polygonCaptions(0) stands
// for the count dialog alone.
void polygonRow(const char *name, const QString &command, const QList<QPoint> &vertices, const QStringList &messages)
{
    addRow(name, command, polygonEntries(vertices), polygonCaptions(int(vertices.size())), messages);
}

} // namespace

// Qt Test runs a slot once per row of the table that its _data() partner fills. The slots share no
// members, so rows and slots can be added or run singly.
class TestCommands : public QObject {
    Q_OBJECT

private slots:
    // Runs before the other slots, and its failure skips them: under another locale, expected
    // texts such as "2,5" would fail for a reason that has nothing to do with the commands.
    void initTestCase() { QCOMPARE(platform::decimalSeparator(), QChar(',')); }

    void results_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("errors");

        centroidRow("centroid of (0;0) (3;0) (0;3)", {0, 0}, {3, 0}, {0, 3}, {centroidAt.arg("1;1")});
        centroidRow("centroid keeps X and Y apart", {0, 0}, {6, 0}, {0, 3}, {centroidAt.arg("2;1")});
        centroidRow("centroid 2/3 rounds to 1", {0, 0}, {1, 0}, {1, 0}, {centroidAt.arg("1;0")});
        centroidRow("centroid -2/3 rounds to -1", {-1, 0}, {-1, 0}, {0, 0}, {centroidAt.arg("-1;0")});
        // The X values add up to 6442450941, so the sum needs more than 32 bits although the
        // result fits.
        centroidRow("centroid of three largest points", largest, largest, largest,
                    {centroidAt.arg("2147483647;2147483647")});
        centroidRow("centroid of three smallest points", smallest, smallest, smallest,
                    {centroidAt.arg("-2147483648;-2147483648")});
        // Both divisions come out even: 2147483646 / 3 = 715827882 for X and -2147483649 / 3 =
        // -715827883 for Y.
        centroidRow("centroid of mixed extremes", {intMax, intMin}, {intMax, intMin}, {intMin, intMax},
                    {centroidAt.arg("715827882;-715827883")});

        const QString m = "segment centre";
        // Halves go to the even neighbour: 1.5 becomes 2 and 3.5 becomes 4, but 2.5 becomes 2 and
        // 0.5 becomes 0. Rounding halves up would pass this row and fail the one with 2.5.
        segmentRow("centre 1.5 rounds to 2", m, {0, 0}, {3, 0}, {centreAt.arg("2;0")});
        segmentRow("centre 1.5 rounds to 2, endpoints exchanged", m, {3, 0}, {0, 0}, {centreAt.arg("2;0")});
        segmentRow("centre 2.5 to 2 and 3.5 to 4", m, {0, 0}, {5, 7}, {centreAt.arg("2;4")});
        segmentRow("centre 2.5 to 2 and 3.5 to 4, exchanged", m, {5, 7}, {0, 0}, {centreAt.arg("2;4")});
        segmentRow("centre 0.5 rounds to 0", m, {0, 0}, {1, 1}, {centreAt.arg("0;0")});
        segmentRow("centre across the origin", m, {-4, -6}, {4, 6}, {centreAt.arg("0;0")});
        segmentRow("centre keeps X and Y apart", m, {1, 2}, {5, 10}, {centreAt.arg("3;6")});
        // Each coordinate is (-2147483648 + 2147483647) / 2 = -0.5, which rounds to 0 and must
        // show without a minus sign.
        segmentRow("centre of the whole range", m, smallest, largest, {centreAt.arg("0;0")});
        segmentRow("centre near the largest X", m, {intMax, intMin}, {intMax - 2, intMax},
                   {centreAt.arg("2147483646;0")});
        segmentRow("centre of no segment", m, {2, 3}, {2, 3}, {noSegment});

        const QString l = "segment length";
        segmentRow("length 5", l, {0, 0}, {3, 4}, {lengthIs.arg("5")});
        // With 15 significant digits the root is 1,41421356237310; the closing zero is not shown,
        // which leaves 14.
        segmentRow("length root 2 to 14 digits", l, {1, 1}, {2, 2}, {lengthIs.arg("1,4142135623731")});
        // The length goes through a double variable before it is shown: 4,24264068711929 in full
        // extended precision.
        segmentRow("length 3 root 2 rounded to double", l, {0, 0}, {3, 3}, {lengthIs.arg("4,24264068711928")});
        segmentRow("length root 5", l, {0, 0}, {1, 2}, {lengthIs.arg("2,23606797749979")});
        // 46341 is the first integer whose square, 2147488281, is above the largest 32-bit value.
        segmentRow("length with a square beyond 32 bits", l, {0, 0}, {46341, 0}, {lengthIs.arg("46341")});
        segmentRow("length of the whole range", l, {intMin, 0}, {intMax, 0}, {lengthIs.arg("4294967295")});
        segmentRow("length of no segment", l, {2, 3}, {2, 3}, {noSegment});

        const QString a = "triangle area";
        triangleRow("area 6", a, {0, 0}, {4, 0}, {0, 3}, {"6"});
        triangleRow("area 0,5", a, {0, 0}, {1, 0}, {0, 1}, {"0,5"});
        triangleRow("area keeps X and Y apart", a, {1, 2}, {5, 2}, {1, 9}, {"14"});
        triangleRow("area of three equal points", a, {1, 1}, {1, 1}, {1, 1}, {"0"});
        triangleRow("area of points on one line", a, {0, 0}, {1, 0}, {2, 0}, {"0"});
        // The cross product is 1 * 2147483647 - 1 * 2147483647, so the area must be exactly 0,
        // with no rounding residue from the large coordinates.
        triangleRow("area of far points on one line", a, {0, 0}, {1, 1}, largest, {"0"});
        // Twice the area is 2147483647 * 1 - 2147483646 * 1 = 1: the result hangs on the last unit
        // of two large products.
        triangleRow("area of a thin long triangle", a, {0, 0}, {intMax, intMax - 1}, {1, 1}, {"0,5"});
        // The legs are 4294967295 long. Their product, about 1.8E19, is beyond a signed 64-bit
        // integer, while half of it, the area, is not.
        triangleRow("area of the whole range", a, smallest, {intMax, intMin}, {intMin, intMax},
                    {"9,22337203255981E18"});

        const QString r = "triangle radii";
        triangleRow("radii 1 and 2,5", r, {0, 0}, {4, 0}, {0, 3}, {radiiAre.arg("1", "2,5")});
        // The sides are 6, 5 and 5 and the area is 12, so the radii are 12 / 8 = 1,5 and 6 * 5 * 5
        // / (4 * 12) = 3,125.
        triangleRow("radii 1,5 and 3,125", r, {0, 0}, {6, 0}, {3, 4}, {radiiAre.arg("1,5", "3,125")});
        // Points on one line give a nonzero product of sides over a zero area, a division by zero.
        // Where a side has length 0, as in the last two radii rows, the product is 0 too, and 0 /
        // 0 is an invalid operation. No message appears in either case.
        triangleRow("radii of points on one line", r, {0, 0}, {1, 0}, {2, 0}, {}, {zeroDivide});
        triangleRow("radii of far points on one line", r, {0, 0}, {1, 1}, largest, {}, {zeroDivide});
        triangleRow("radii of three equal points", r, {1, 1}, {1, 1}, {1, 1}, {}, {invalidOp});
        triangleRow("radii with a side of length 0", r, {0, 0}, {0, 0}, {3, 4}, {}, {invalidOp});

        const QString p = "perimeter";
        polygonRow("perimeter of a square", p, square, {perimeterIs.arg("16")});
        polygonRow("perimeter of a triangle", p, {{0, 0}, {3, 0}, {3, 4}}, {perimeterIs.arg("12")});
        polygonRow("perimeter of one vertex", p, {{5, 5}}, {perimeterIs.arg("0")});
        // The closing side from the last vertex to the first is counted as well: 5 there and 5
        // back.
        polygonRow("perimeter of two vertices counts the side twice", p, {{0, 0}, {3, 4}}, {perimeterIs.arg("10")});
        addRow("perimeter of no vertices", p, {"0"}, polygonCaptions(0), {perimeterIs.arg("0")});
        polygonRow("perimeter of the whole range", p, extremeSquare, {perimeterIs.arg("17179869180")});
        addRow("perimeter with count -1", p, {"-1"}, polygonCaptions(0), {}, {rangeError});

        const QString t = "triangle count";
        // Fewer than three vertices are answered with a message, not an error, and only after the
        // coordinates have been asked for.
        polygonRow("two vertices are not closed", t, {{0, 0}, {3, 4}}, {notClosed});
        addRow("no vertices are not closed", t, {"0"}, polygonCaptions(0), {notClosed});
        polygonRow("square gives 2", t, square, {"2"});
        polygonRow("peaked triangle gives 1", t, {{0, 0}, {1, 5}, {2, 0}}, {"1"});
        polygonRow("diamond gives 2", t, diamond, {"2"});
        polygonRow("decagon gives 8", t, decagon, {"8"});
        polygonRow("three equal points are not convex", t, {{0, 0}, {0, 0}, {0, 0}}, {notConvex});
        polygonRow("concave notch is not convex", t, {{2, 2}, {0, 4}, {0, 0}, {4, 0}, {4, 4}}, {notConvex});
        // The star turns the same way at each of its vertices but goes round twice, so comparing
        // the directions of the turns alone would take it for convex.
        polygonRow("star is not convex", t, {{0, 10}, {6, -8}, {-9, 3}, {9, 3}, {-6, -8}}, {notConvex});
        addRow("count -1 is a range error", t, {"-1"}, polygonCaptions(0), {}, {rangeError});
        // Cut to 16 bits, 65536 would turn into 0 and 65537 into 1. These two rows make sure that
        // such a count is refused before a vertex is asked for.
        addRow("count 65536 is a range error", t, {"65536"}, polygonCaptions(0), {}, {rangeError});
        addRow("count 65537 is a range error", t, {"65537"}, polygonCaptions(0), {}, {rangeError});
    }
    // Also serves as the body of entries(), so both tables need the same five column names.
    // Captions are compared first: a wrong number of dialogs is reported before the result that
    // follows from it.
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

    // Cancel at every step of every command: the conversion error for the empty text, no
    // further dialog and no result.
    void cancel_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("captions");
        // One row per dialog: a segment command gives 4, a polygon command with three vertices 1 +
        // 3 * 2 = 7.
        for (const Series &s : dialogSeries()) {
            for (qsizetype step = 0; step < s.captions.size(); ++step) {
                // Accepted entries lead up to the cancelled dialog. At dialog 3 that is two
                // entries, then the cancel, and three captions expected; at dialog 1 the cancel
                // stands alone.
                QStringList entries = s.entries.mid(0, step);
                entries << ScriptedDialogs::cancel;
                QTest::addRow("%s, cancel at dialog %d", s.command, int(step + 1))
                    << QString(s.command) << entries << s.captions.mid(0, step + 1);
            }
        }
    }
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

    // Entries the integer conversion takes or rejects, the rejection ending the command at once.
    void entries_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("errors");
        // The error quotes the entry exactly as typed, blanks included.
        const auto bad = [](const char *entry) {
            return QStringList{expected::error("not an integer").arg(QString::fromUtf8(entry))};
        };
        const QString c = "centroid";
        // The bad entry is the last one in each rejecting row, so the captions expected are as
        // many as the entries.
        addRow("fraction", c, {"1.5"}, centroidCaptions.mid(0, 1), {}, bad("1.5"));
        addRow("decimal comma", c, {"0", "1,5"}, centroidCaptions.mid(0, 2), {}, bad("1,5"));
        addRow("trailing blank", c, {"0", "0", "7 "}, centroidCaptions.mid(0, 3), {}, bad("7 "));
        addRow("blanks only", c, {"   "}, centroidCaptions.mid(0, 1), {}, bad("   "));
        addRow("letters", c, {"0", "0", "0", "0", "abc"}, centroidCaptions.mid(0, 5), {}, bad("abc"));
        addRow("above the 32-bit range", c, {"2147483648"}, centroidCaptions.mid(0, 1), {}, bad("2147483648"));
        addRow("below the 32-bit range", c, {"-2147483649"}, centroidCaptions.mid(0, 1), {}, bad("-2147483649"));
        addRow("last entry bad", c, {"0", "0", "0", "0", "0", "x"}, centroidCaptions, {}, bad("x"));
        // The centroid asks for Y before X, so the entries read as Y = 3, 3, 6 and X = 0, 0, 0,
        // which gives 0 and 12 / 3 = 4.
        addRow("leading blanks, sign and hexadecimal accepted", c, {" 3", "+0", "$3", "0x0", "X6", "-0"},
               centroidCaptions, {centroidAt.arg("0;4")});
    }
    void entries() { results(); }

    // Results at the far ends of the range, where only the magnitude can be checked by hand.
    void radiiOfTheWholeRange()
    {
        const Run seen = run("triangle radii", triangleEntries({intMin, intMin}, {intMax, intMin}, {intMin, intMax}));
        QCOMPARE(seen.errors, QStringList());
        QCOMPARE(seen.messages.size(), 1);
        // The message must split into three parts at the carriage returns, with the radii in the
        // first and the last.
        const QStringList parts = seen.messages.first().split('\r');
        QCOMPARE(parts.size(), 3);
        const double inscribed = parts[0].section(" = ", 1).replace(',', '.').toDouble();
        const double circumscribed = parts[2].section(" = ", 1).replace(',', '.').toDouble();
        const double leg = 4294967295.0;
        // In a right triangle with equal legs the inscribed radius is (leg + leg - leg * √2) / 2
        // and the circumscribed one is half the hypotenuse, leg / √2. Both have ten digits before
        // the comma, so a text of 15 digits still keeps five decimals, well within the tolerance.
        QVERIFY(std::fabs(inscribed - leg * (2 - std::sqrt(2.0)) / 2) < 1e-3);
        QVERIFY(std::fabs(circumscribed - leg / std::sqrt(2.0)) < 1e-3);
    }
};

// The dialogs are scripted objects and no widget is created, so the test needs no GUI application.
QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
