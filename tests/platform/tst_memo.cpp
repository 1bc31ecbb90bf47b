// The memo: tab stops in dialog units of its font, Return and Tab, and never a scroll bar.
#include "platform/window/Memo.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

using namespace Qt::Literals::StringLiterals;

// Shows real memos on screen and checks what a user would meet: where text after a tab lands,
// which keys the memo keeps and which it passes on, and that overlong text wraps without scroll
// bars. Each test builds its own memo and waits for its window before checking, because focus and
// visibility mean nothing on a window not yet shown.
class TestMemo : public QObject {
    Q_OBJECT

private slots:
    void memoTabStops();
    void memoKeys();
    void memoNeverScrolls();
};

void TestMemo::memoTabStops()
{
    platform::Memo memo;
    QFont font(u"DejaVu Serif"_s);
    font.setPointSize(14);
    memo.setFont(font);
    const QString letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s;
    const qreal averageWidth = QFontMetricsF(font).horizontalAdvance(letters) / 52;
    memo.resize(600, 200);
    memo.setLines({u"a\tb"_s, u"\t\tc"_s});
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    QCOMPARE(memo.tabStopDistance(), 8 * averageWidth);
    QTextCursor cursor(memo.document());
    cursor.setPosition(2); // before "b"
    const int firstLineStart = memo.cursorRect(QTextCursor(memo.document())).left();
    // The cursor rectangle is in whole pixels while the tab stop is fractional, hence the
    // tolerance of one pixel.
    QVERIFY(std::abs(memo.cursorRect(cursor).left() - firstLineStart - memo.tabStopDistance()) <= 1);
    // Positions count the line break too: a, tab, b and the break are 0 to 3, the two tabs 4 and
    // 5, so c is 6.
    cursor.setPosition(6); // before "c", two stops in
    QVERIFY(std::abs(memo.cursorRect(cursor).left() - firstLineStart - 2 * memo.tabStopDistance()) <= 1);
}

void TestMemo::memoKeys()
{
    QWidget window;
    auto *memo = new platform::Memo(&window);
    auto *after = new QLineEdit(&window);
    memo->setGeometry(0, 0, 300, 100);
    after->setGeometry(0, 110, 300, 20);
    memo->setLines({u"first"_s});
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "second");
    QCOMPARE(memo->toPlainText(), u"first\nsecond"_s);
    QTest::keyClick(memo, Qt::Key_Tab);
    QVERIFY(after->hasFocus());
    QCOMPARE(memo->toPlainText(), u"first\nsecond"_s);
}

void TestMemo::memoNeverScrolls()
{
    platform::Memo memo;
    memo.resize(200, 60);
    memo.setLines(QStringList(30, u"a line long enough to wrap at the right edge of the box"_s));
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    // Scroll bars of an unshown memo are invisible anyway, so these checks need the wait above.
    QVERIFY(!memo.verticalScrollBar()->isVisible());
    QVERIFY(!memo.horizontalScrollBar()->isVisible());
    QVERIFY(memo.document()->lastBlock().layout()->lineCount() > 1); // wrapped, not cut
}

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
