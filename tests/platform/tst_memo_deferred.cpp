// A text box that has not been shown yet takes its font, tab stops and lines when it is first
// shown. Whatever the order of those steps, the box on screen is the one it would have been had
// each step taken effect at once: the same text, tab stops, font, cursor, undo history and
// modified state, drawn pixel for pixel alike.
#include "platform/window/Memo.h"

#include <QFontMetricsF>
#include <QTest>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

class TestMemoDeferred : public QObject {
    Q_OBJECT

private slots:
    void shownBoxIsAsIfSetAtOnce_data();
    void shownBoxIsAsIfSetAtOnce();
};

namespace {

QFont designedFont()
{
    QFont font(u"DejaVu Serif"_s);
    font.setPointSize(14);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

const QStringList Lines{u"a\tb"_s, u"\t\tc"_s,
                        u"a line long enough to wrap at the right edge of the box, and then some more"_s};

// A box in a window, put through the steps in order, and in the end shown.
struct Box {
    QWidget window;
    platform::Memo *memo = new platform::Memo(&window);

    Box()
    {
        window.resize(320, 140);
        memo->setGeometry(4, 4, 300, 120);
    }

    bool run(const QStringList &steps)
    {
        for (const QString &step : steps) {
            if (step == u"font"_s) {
                memo->setFont(designedFont());
            } else if (step == u"other font"_s) {
                QFont other(u"DejaVu Sans"_s);
                other.setPointSize(9);
                memo->setFont(other);
            } else if (step == u"lines"_s) {
                memo->setLines(Lines);
            } else if (step == u"other lines"_s) {
                memo->setLines({u"other"_s});
            } else if (step == u"show box"_s) {
                memo->show();
            } else if (step == u"hide box"_s) {
                memo->hide();
            } else if (step == u"prepare"_s) {
                memo->prepare();
            } else if (step == u"show window"_s) {
                window.show();
                if (!QTest::qWaitForWindowExposed(&window))
                    return false;
            } else {
                qFatal("unknown step %s", qPrintable(step));
            }
        }
        memo->show();
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

} // namespace

void TestMemoDeferred::shownBoxIsAsIfSetAtOnce_data()
{
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("font and lines, then the window shown") << QStringList{u"font"_s, u"lines"_s, u"show window"_s};
    QTest::newRow("hidden box given font and lines, shown after its window")
        << QStringList{u"hide box"_s, u"font"_s, u"lines"_s, u"show window"_s, u"show box"_s};
    QTest::newRow("lines before the font")
        << QStringList{u"hide box"_s, u"lines"_s, u"font"_s, u"show window"_s, u"show box"_s};
    QTest::newRow("lines given twice before the first show: the last ones")
        << QStringList{u"hide box"_s, u"other lines"_s, u"font"_s, u"lines"_s, u"show window"_s, u"show box"_s};
    QTest::newRow("font changed again before the first show")
        << QStringList{u"other font"_s, u"lines"_s, u"font"_s, u"show window"_s};
    QTest::newRow("font and lines after the first show") << QStringList{u"show window"_s, u"font"_s, u"lines"_s};
    QTest::newRow("font and lines while hidden after the first show")
        << QStringList{u"show window"_s, u"hide box"_s, u"other font"_s, u"font"_s, u"lines"_s, u"show box"_s};
    QTest::newRow("made ready while hidden, then shown")
        << QStringList{u"hide box"_s, u"font"_s, u"lines"_s, u"show window"_s, u"prepare"_s, u"show box"_s};
    QTest::newRow("made ready before its window shows, font and lines changed after")
        << QStringList{u"hide box"_s, u"other lines"_s, u"other font"_s,  u"prepare"_s,
                       u"font"_s,     u"lines"_s,       u"show window"_s, u"show box"_s};
    QTest::newRow("font changed after the first show")
        << QStringList{u"hide box"_s, u"other font"_s, u"lines"_s, u"show window"_s, u"show box"_s, u"font"_s};
}

void TestMemoDeferred::shownBoxIsAsIfSetAtOnce()
{
    QFETCH(QStringList, steps);
    Box box;
    QVERIFY(box.run(steps));
    platform::Memo &memo = *box.memo;

    QCOMPARE(memo.toPlainText(), Lines.join(u'\n'));
    QCOMPARE(memo.font(), designedFont());
    QCOMPARE(memo.document()->defaultFont(), designedFont());
    const QString letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s;
    QCOMPARE(memo.tabStopDistance(), 8 * QFontMetricsF(designedFont()).horizontalAdvance(letters) / 52);
    QCOMPARE(memo.textCursor().position(), 0);
    QCOMPARE(memo.textCursor().anchor(), 0);
    QVERIFY(!memo.document()->isModified());
    QVERIFY(!memo.document()->isUndoAvailable());
    QVERIFY(!memo.document()->isRedoAvailable());

    // Drawn as a box shown first and given its font and lines afterwards (neither with the focus,
    // so that no blinking cursor is drawn).
    Box atOnce;
    QVERIFY(atOnce.run({u"show window"_s, u"font"_s, u"lines"_s}));
    memo.clearFocus();
    atOnce.memo->clearFocus();
    QCOMPARE(memo.grab().toImage(), atOnce.memo->grab().toImage());
}

QTEST_MAIN(TestMemoDeferred)
#include "tst_memo_deferred.moc"
