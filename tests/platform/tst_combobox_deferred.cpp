// An editable list builds its editing field and its drop-down list when it first comes on screen.
// Whatever happened to it before (items, name, hidden as its window showed, disabled), the list
// on screen is the one it would have been had it been built at once: editable with its own
// completion and no Qt completer, named for screen readers in its field, holding the same items
// and text, with its field next to it in the focus chain, drawn pixel for pixel alike, and its
// items off screen while closed.
#include "KeyTyping.h"
#include "platform/window/ComboBox.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestComboBoxDeferred : public QObject {
    Q_OBJECT

private slots:
    void shownListIsAsIfBuiltAtOnce_data();
    void shownListIsAsIfBuiltAtOnce();
};

namespace {

// A window that hides its list as it is shown, the way a window hides the controls of later
// steps when it first becomes active.
class HidingWindow : public QWidget {
public:
    QWidget *toHide = nullptr;

protected:
    void showEvent(QShowEvent *event) override
    {
        if (toHide)
            toHide->hide();
        QWidget::showEvent(event);
    }
};

// A list between two line edits in a window, put through the steps in order, and in the end
// shown and enabled.
struct ListInWindow {
    HidingWindow window;
    QLineEdit *before = new QLineEdit(&window);
    platform::ComboBox *list = new platform::ComboBox(&window);
    QLineEdit *after = new QLineEdit(&window);

    ListInWindow()
    {
        window.resize(300, 120);
        before->setGeometry(0, 0, 200, 25);
        list->setGeometry(0, 40, 145, 27);
        after->setGeometry(0, 80, 200, 25);
    }

    bool run(const QStringList &steps)
    {
        for (const QString &step : steps) {
            if (step == u"items"_s) {
                list->clear();
                list->addItems({u"а"_s, u"б"_s, u"в"_s});
                list->setCurrentIndex(-1);
                list->clearEditText();
            } else if (step == u"name"_s) {
                list->setAccessibleName(u"2"_s);
            } else if (step == u"hide"_s) {
                list->hide();
            } else if (step == u"show"_s) {
                list->show();
            } else if (step == u"prepare"_s) {
                list->prepare();
            } else if (step == u"disable"_s) {
                list->setEnabled(false);
            } else if (step == u"hidden as the window shows"_s) {
                window.toHide = list;
            } else if (step == u"show window"_s) {
                window.show();
                if (!QTest::qWaitForWindowActive(&window))
                    return false;
            } else {
                qFatal("unknown step %s", qPrintable(step));
            }
        }
        window.toHide = nullptr;
        list->show();
        list->setEnabled(true);
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }
};

QStringList itemsOf(const QComboBox &list)
{
    QStringList items;
    for (int index = 0; index < list.count(); ++index)
        items << list.itemText(index);
    return items;
}

// The names of the list's items that screen readers are told are on screen.
QStringList itemsOnScreen(QComboBox &list)
{
    QStringList shown;
    QAccessibleInterface *items = QAccessible::queryAccessibleInterface(list.view());
    for (int index = 0; items && index < items->childCount(); ++index) {
        if (!items->child(index)->state().invisible)
            shown << items->child(index)->text(QAccessible::Name);
    }
    return shown;
}

} // namespace

void TestComboBoxDeferred::shownListIsAsIfBuiltAtOnce_data()
{
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("shown with its window") << QStringList{u"name"_s, u"show window"_s, u"items"_s};
    QTest::newRow("hidden as its window shows, disabled, then shown") << QStringList{
        u"name"_s, u"hidden as the window shows"_s, u"show window"_s, u"disable"_s, u"show"_s, u"items"_s};
    QTest::newRow("hidden before its window shows, shown later")
        << QStringList{u"name"_s, u"hide"_s, u"show window"_s, u"show"_s, u"items"_s};
    QTest::newRow("items and name given while never shown")
        << QStringList{u"hide"_s, u"items"_s, u"name"_s, u"show window"_s, u"show"_s};
    QTest::newRow("named after it was shown") << QStringList{u"show window"_s, u"items"_s, u"name"_s};
    QTest::newRow("made ready while hidden, items given, then shown")
        << QStringList{u"name"_s, u"hide"_s, u"show window"_s, u"prepare"_s, u"items"_s, u"show"_s};
    QTest::newRow("made ready before its window shows, then named")
        << QStringList{u"hide"_s, u"prepare"_s, u"items"_s, u"name"_s, u"show window"_s, u"show"_s};
    QTest::newRow("shown, hidden and shown again")
        << QStringList{u"name"_s, u"show window"_s, u"hide"_s, u"items"_s, u"show"_s};
}

void TestComboBoxDeferred::shownListIsAsIfBuiltAtOnce()
{
    QFETCH(QStringList, steps);
    ListInWindow shown;
    QVERIFY(shown.run(steps));
    platform::ComboBox &list = *shown.list;

    QVERIFY(list.isEditable());
    QLineEdit *field = list.lineEdit();
    QVERIFY(field);
    QCOMPARE(list.completer(), nullptr);
    QCOMPARE(list.insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(field->accessibleName(), u"2"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), u"2"_s);
    QCOMPARE(itemsOf(list), QStringList({u"а"_s, u"б"_s, u"в"_s}));
    QCOMPARE(list.currentText(), QString());
    QCOMPARE(itemsOnScreen(list), QStringList());

    // Tab and Shift+Tab go round the three controls in order, both ways (the field, which hands
    // its focus to the list, follows the list in the focus chain).
    const auto focusAfter = [](QWidget *from, Qt::Key key) {
        from->setFocus();
        QTest::keyClick(from, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return QApplication::focusWidget();
    };
    QCOMPARE(focusAfter(shown.before, Qt::Key_Tab), &list);
    QCOMPARE(focusAfter(&list, Qt::Key_Tab), shown.after);
    QCOMPARE(focusAfter(shown.after, Qt::Key_Tab), shown.before);
    QCOMPARE(focusAfter(shown.before, Qt::Key_Backtab), shown.after);
    QCOMPARE(focusAfter(shown.after, Qt::Key_Backtab), &list);
    QCOMPARE(focusAfter(&list, Qt::Key_Backtab), shown.before);

    // It completes as it did: the typed letter stays, no Qt completer replaces it.
    typeText(&list, u"Б"_s);
    QCOMPARE(list.currentText(), u"Б"_s);
    list.clearEditText();

    // Drawn as a list shown at once, in a window shown first (neither with the focus, so that no
    // blinking cursor is drawn).
    ListInWindow atOnce;
    QVERIFY(atOnce.run({u"show window"_s, u"name"_s, u"items"_s}));
    shown.before->setFocus();
    atOnce.before->setFocus();
    QCOMPARE(list.grab().toImage(), atOnce.list->grab().toImage());
}

QTEST_MAIN(TestComboBoxDeferred)
#include "tst_combobox_deferred.moc"
