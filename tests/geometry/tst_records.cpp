// The geometry records: segment existence and length, closedness, convexity and the number of
// triangles; and the polygon's entry through the input dialogs handed to it (InputVertices, one
// of the commands' steps).
#include "CommandScripts.h"
#include "ScriptedDialogs.h"

#include "geometry/Commands.h"
#include "geometry/MyUnit.h"
#include "platform/runtime/Exceptions.h"

#include <QList>
#include <QPoint>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

using geometry::TMnogoygolqnik;
using geometry::TOtrezok;
using geometry::TTochka;

namespace {

// The limits of a 32-bit coordinate, used where a difference or product of coordinates outgrows 32
// or even 64 bits.
constexpr int intMin = std::numeric_limits<std::int32_t>::min();
constexpr int intMax = std::numeric_limits<std::int32_t>::max();

// Count is a field of its own and doesn't follow the size of Vertices, so both are set here
// together. The cast keeps 16 bits: a list of more than 65535 points would wrap the count.
void fill(TMnogoygolqnik &polygon, const QList<QPoint> &points)
{
    polygon.Count = std::uint16_t(points.size());
    polygon.Vertices.clear();
    for (const QPoint &point : points) {
        TTochka vertex;
        vertex.Init(point.x(), point.y());
        polygon.Vertices.push_back(vertex);
    }
}

// Takes the list by value, so the caller's list keeps its order. Walking the same corners
// backwards turns an anticlockwise polygon into a clockwise one.
QList<QPoint> reversed(QList<QPoint> points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

} // namespace

// Most tests fill the records directly and check a single measure; only the tests of InputVertices
// go through scripted dialogs. Each function with a matching _data function runs once per row of
// its table.
class TestRecords : public QObject {
    Q_OBJECT

private slots:
    void segmentExists_data()
    {
        // The order is X and Y of the first end, then X and Y of the second, as Init takes them.
        QTest::addColumn<QList<int>>("coordinates");
        QTest::addColumn<bool>("exists");
        QTest::newRow("coinciding endpoints") << QList<int>{2, 3, 2, 3} << false;
        QTest::newRow("differing in Y") << QList<int>{2, 3, 2, 4} << true;
        QTest::newRow("differing in X") << QList<int>{2, 3, 5, 3} << true;
        QTest::newRow("extreme coinciding") << QList<int>{intMin, intMax, intMin, intMax} << false;
    }
    void segmentExists()
    {
        QFETCH(QList<int>, coordinates);
        QFETCH(bool, exists);
        TOtrezok segment;
        segment.Init(coordinates[0], coordinates[1], coordinates[2], coordinates[3]);
        QCOMPARE(segment.Exists(segment), exists);
        // This segment has two different ends. If Exists looked at its own fields, the rows with
        // coinciding endpoints would get true here and fail.
        TOtrezok other;
        other.Init(0, 0, 1, 1);
        QCOMPARE(other.Exists(segment), exists); // judges its argument, not itself
    }

    void segmentLength_data()
    {
        QTest::addColumn<QList<int>>("coordinates");
        QTest::addColumn<long double>("length");
        QTest::newRow("3-4-5 from the origin") << QList<int>{0, 0, 3, 4} << 5.0L;
        QTest::newRow("3-4-5 across the axis") << QList<int>{-3, 0, 0, 4} << 5.0L;
        QTest::newRow("coinciding endpoints") << QList<int>{7, -7, 7, -7} << 0.0L;
        // 46341 squared is 2147488281, just above the 32-bit maximum of 2147483647, so squaring in
        // 32 bits would overflow.
        QTest::newRow("square beyond 32 bits") << QList<int>{0, 0, 46341, 0} << 46341.0L;
        // The difference is 2147483647 + 2147483648 = 4294967295, so even the subtraction needs
        // more than 32 bits.
        QTest::newRow("whole 32-bit range in X") << QList<int>{intMin, 0, intMax, 0} << 4294967295.0L;
        QTest::newRow("whole 32-bit range in Y, reversed") << QList<int>{5, intMax, 5, intMin} << 4294967295.0L;
        // Each squared difference is close to 2 to the 64th, so their sum doesn't fit 64 bits,
        // even unsigned.
        QTest::newRow("whole range diagonally") << QList<int>{intMin, intMin, intMax, intMax} << 6074000998.5378858225L;
    }
    void segmentLength()
    {
        QFETCH(QList<int>, coordinates);
        QFETCH(long double, length);
        TOtrezok segment;
        segment.Init(coordinates[0], coordinates[1], coordinates[2], coordinates[3]);
        // Coinciding endpoints must still yield a value here, 0; it is the command that shows a
        // message instead.
        const long double measured = segment.Length().value();
        // The tolerance is relative, about 6e-9 for the longest row, while neighbouring doubles of
        // that size lie about 1e-6 apart: a result rounded to double on the way could miss it. The
        // comparison includes equality so that a length of 0, with a tolerance of 0, can pass.
        QVERIFY2(std::fabs(measured - length) <= length * 1e-18L,
                 qPrintable(QString::number(double(measured), 'g', 17)));
    }

    void countMeasures_data()
    {
        // A polygon is closed from three vertices on and then gives two triangles fewer than it
        // has vertices; below three the number is 0 and must not go negative or wrap.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("triangles");
        QTest::newRow("no vertices") << 0 << false << 0;
        QTest::newRow("one vertex") << 1 << false << 0;
        QTest::newRow("two vertices") << 2 << false << 0;
        QTest::newRow("three vertices") << 3 << true << 1;
        QTest::newRow("ten vertices") << 10 << true << 8;
        QTest::newRow("largest count") << 65535 << true << 65533;
    }
    void countMeasures()
    {
        QFETCH(int, count);
        TMnogoygolqnik polygon;
        polygon.Count = std::uint16_t(count);
        // The vertices keep their default values, because both measures are expected to follow
        // from the count alone.
        polygon.Vertices.resize(std::size_t(count));
        QTEST(polygon.IsClosed(), "closed");
        // The cast matches the type of the triangles column, which QTEST requires.
        QTEST(int(polygon.TriangleCount()), "triangles");
    }

    void isConvex_data()
    {
        QTest::addColumn<QList<QPoint>>("vertices");
        QTest::addColumn<bool>("convex");
        // The square and the diamond are also used reversed, as the direction of the walk must not
        // matter.
        const QList<QPoint> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        const QList<QPoint> diamond{{0, 1}, {1, 0}, {2, 1}, {1, 2}};
        const QList<QPoint> extremeSquare{{intMin, intMin}, {intMax, intMin}, {intMax, intMax}, {intMin, intMax}};
        // Fewer than three vertices count as convex, although such a polygon is not closed.
        QTest::newRow("no vertices") << QList<QPoint>{} << true;
        QTest::newRow("one vertex") << QList<QPoint>{{3, 3}} << true;
        QTest::newRow("two vertices") << QList<QPoint>{{0, 0}, {3, 4}} << true;
        QTest::newRow("square anticlockwise") << square << true;
        QTest::newRow("square clockwise") << reversed(square) << true;
        QTest::newRow("triangle with a peak in the middle") << QList<QPoint>{{0, 0}, {1, 5}, {2, 0}} << true;
        QTest::newRow("triangle with a dip in the middle") << QList<QPoint>{{0, 1}, {1, 0}, {2, 1}} << true;
        QTest::newRow("triangle with a dip in X") << QList<QPoint>{{1, 0}, {0, 1}, {1, 2}} << true;
        QTest::newRow("diamond") << diamond << true;
        QTest::newRow("diamond clockwise") << reversed(diamond) << true;
        // The vertex at (2, 0) makes no turn, yet the walk goes on in the same direction, so it is
        // allowed.
        QTest::newRow("straight on through a vertex") << QList<QPoint>{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}} << true;
        QTest::newRow("three equal points") << QList<QPoint>{{0, 0}, {0, 0}, {0, 0}} << false;
        // A repeated vertex gives a side of length 0, which has no direction; that is refused even
        // though the outline is a square.
        QTest::newRow("a repeated vertex") << QList<QPoint>{{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}} << false;
        QTest::newRow("last vertex repeating the one before") << square + QList<QPoint>{square.last()} << false;
        QTest::newRow("three points on one line") << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}} << false;
        // At (4, 0) the walk reverses along the same line. The cross product is 0 there, as in
        // going straight on, so only the direction of the sides tells the two cases apart.
        QTest::newRow("doubling back") << QList<QPoint>{{0, 0}, {4, 0}, {2, 0}, {2, 3}} << false;
        // The cross products at the corners are 16, 6, -4 and 6, starting from (4, 2): the change
        // of sign at (1, 2) marks the dent.
        QTest::newRow("concave arrow") << QList<QPoint>{{0, 0}, {4, 2}, {0, 4}, {1, 2}} << false;
        // The only wrong turn is at (2, 2), between the last side and the first: -8 against 8, 16,
        // 16 and 8. A loop that doesn't wrap round to the start would miss it.
        QTest::newRow("concave notch at the first vertex")
            << QList<QPoint>{{2, 2}, {0, 4}, {0, 0}, {4, 0}, {4, 4}} << false;
        QTest::newRow("crossed square") << QList<QPoint>{{0, 0}, {4, 4}, {4, 0}, {0, 4}} << false;
        // Every turn goes the same way, but the walk goes round twice before it closes, so equal
        // signs alone don't prove convexity. The square walked twice tests the same rule.
        QTest::newRow("five-pointed star") << QList<QPoint>{{0, 10}, {6, -8}, {-9, 3}, {9, 3}, {-6, -8}} << false;
        QTest::newRow("square walked twice") << square + square << false;
        QTest::newRow("whole 32-bit range square") << extremeSquare << true;
        QTest::newRow("whole 32-bit range square clockwise") << reversed(extremeSquare) << true;
        // With W = 4294967295, the turn at the first vertex is W * W - W * (W - 1) = W: a small
        // difference of two products that both exceed a signed 64-bit number.
        QTest::newRow("whole 32-bit range thin triangle")
            << QList<QPoint>{{intMin, intMin}, {intMax, intMax - 1}, {intMax, intMax}} << true;
        // The turns are W * W at two corners and only W at the other two, with W = 4294967295; the
        // small ones must keep their sign beside the large ones.
        QTest::newRow("whole 32-bit range, turns of very different sizes")
            << QList<QPoint>{{intMin, intMin}, {intMax, intMin}, {intMax, intMax}, {intMax - 1, intMax}} << true;
        QTest::newRow("whole 32-bit range on one line")
            << QList<QPoint>{{intMin, intMin}, {0, 0}, {intMax, intMax}} << false;
        QTest::newRow("whole 32-bit range with a notch")
            << QList<QPoint>{{intMin, intMin}, {intMax, intMin}, {0, intMin + 1}, {intMax, intMax}, {intMin, intMax}}
            << false;
    }
    void isConvex()
    {
        QFETCH(QList<QPoint>, vertices);
        TMnogoygolqnik polygon;
        fill(polygon, vertices);
        QTEST(polygon.IsConvex(), "convex");
    }

    // A complete entry takes one dialog for the count and two for each vertex, so three vertices
    // need seven. Rows with an error list the captions up to the dialog that failed.
    void inputVertices_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<QPoint>>("vertices");
        QTest::addColumn<QString>("error");
        QTest::newRow("three vertices, X before Y")
            << QStringList{"3", "1", "2", "3", "4", "5", "6"} << scripts::polygonCaptions(3).mid(0, 7)
            << QList<QPoint>{{1, 2}, {3, 4}, {5, 6}} << QString();
        QTest::newRow("count 0 asks nothing more")
            << QStringList{"0"} << scripts::polygonCaptions(0).mid(0, 1) << QList<QPoint>{} << QString();
        // The prefixes $, 0x and X all mark hexadecimal digits: 0x10 is 16 and X1f is 31. A
        // leading blank and a plus sign are accepted, unlike the trailing blank in the last row.
        QTest::newRow("hexadecimal and signed entries")
            << QStringList{"$2", "-7", "0x10", " +3", "X1f"} << scripts::polygonCaptions(2).mid(0, 5)
            << QList<QPoint>{{-7, 16}, {3, 31}} << QString();
        QTest::newRow("extreme coordinates")
            << QStringList{"1", "-2147483648", "2147483647"} << scripts::polygonCaptions(1).mid(0, 3)
            << QList<QPoint>{{intMin, intMax}} << QString();
        QTest::newRow("count -1 is out of range")
            << QStringList{"-1"} << scripts::polygonCaptions(0).mid(0, 1) << QList<QPoint>{} << "Range check error";
        // Each vertex differs from the others, so a skipped, repeated or swapped one would show in
        // the comparison.
        QList<QPoint> largest;
        for (int i = 0; i < 65535; ++i)
            largest << QPoint(i, -i);
        QTest::newRow("count 65535, the largest")
            << scripts::polygonEntries(largest) << scripts::polygonCaptions(65535) << largest << QString();
        // Cut to 16 bits, 65536 would become 0 and 65537 would become 1, both acceptable counts.
        // The range check therefore has to see the number before it is narrowed.
        QTest::newRow("count 65536 is out of range")
            << QStringList{"65536"} << scripts::polygonCaptions(0).mid(0, 1) << QList<QPoint>{} << "Range check error";
        QTest::newRow("count 65537 is out of range")
            << QStringList{"65537"} << scripts::polygonCaptions(0).mid(0, 1) << QList<QPoint>{} << "Range check error";
        // The third dialog fails, so the two entries left over must never be asked for.
        QTest::newRow("fraction for a coordinate")
            << QStringList{"2", "1", "1.5", "9", "9"} << scripts::polygonCaptions(2).mid(0, 3) << QList<QPoint>{}
            << "'1.5' is not a valid integer value";
        // A cancelled dialog hands on an empty text, which then fails as a number; hence the empty
        // quotes in the message.
        QTest::newRow("cancel on the count")
            << QStringList{ScriptedDialogs::cancel} << scripts::polygonCaptions(0).mid(0, 1) << QList<QPoint>{}
            << "'' is not a valid integer value";
        QTest::newRow("cancel on the last Y")
            << QStringList{"2", "1", "1", "2", ScriptedDialogs::cancel} << scripts::polygonCaptions(2).mid(0, 5)
            << QList<QPoint>{} << "'' is not a valid integer value";
        QTest::newRow("trailing blank on the count") << QStringList{"3 "} << scripts::polygonCaptions(0).mid(0, 1)
                                                     << QList<QPoint>{} << "'3 ' is not a valid integer value";
    }
    void inputVertices()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, captions);
        QFETCH(QList<QPoint>, vertices);
        QFETCH(QString, error);

        ScriptedDialogs script(entries);
        TMnogoygolqnik polygon;
        QString raised;
        // Only the two expected kinds of error are turned into text; an exception of another type
        // would leave the function and fail the test.
        try {
            geometry::InputVertices(polygon, script);
        } catch (const platform::ERangeError &e) {
            raised = e.message();
        } catch (const platform::EConvertError &e) {
            raised = e.message();
        }
        QCOMPARE(raised, error);
        QCOMPARE(script.captions, captions);
        QCOMPARE(script.prompts, QStringList(captions.size(), QString()));
        QCOMPARE(script.defaults, QStringList(captions.size(), QString()));
        // After an error the contents of the polygon are left unchecked; the captions, prompts and
        // defaults were compared above in either case.
        if (!error.isEmpty())
            return;
        // Count and the size of Vertices are separate, so both are compared, and before the loop
        // indexes the vertices.
        QCOMPARE(int(polygon.Count), vertices.size());
        QCOMPARE(polygon.Vertices.size(), std::size_t(vertices.size()));
        for (qsizetype i = 0; i < vertices.size(); ++i) {
            QCOMPARE(polygon.Vertices[std::size_t(i)].X, vertices[i].x());
            QCOMPARE(polygon.Vertices[std::size_t(i)].Y, vertices[i].y());
        }
    }

    void captionLettersAreTheRightScripts()
    {
        ScriptedDialogs script({"1", "0", "0"});
        TMnogoygolqnik polygon;
        geometry::InputVertices(polygon, script);
        // Checked first because a failed QCOMPARE leaves the function, which keeps the indexing
        // below within the list.
        QCOMPARE(script.captions.size(), 3);
        QCOMPARE(script.captions[1].at(8), QChar(0x0425)); // Cyrillic Х
        QCOMPARE(script.captions[2].at(8), QChar('Y'));    // Latin Y
    }
};

// The scripted dialogs open no windows, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
