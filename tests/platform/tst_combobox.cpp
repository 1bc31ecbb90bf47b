// The completing combo box: completion that keeps the typed letters, no completion after
// deleting, typed text kept and never added, its field named with it, a closed list's items off
// screen, a picked item replaced by what is typed next, the wheel only with the focus, and Alt+F4
// with the list dropped down.
#include "KeyTyping.h"

#include "platform/window/ComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

class TestComboBox : public QObject {
    Q_OBJECT

private slots:
    void comboBoxCompletes_data();
    void comboBoxCompletes();
    void comboBoxDeletingDoesNotComplete();
    void comboBoxKeepsTypedText();
    void comboBoxNamesItsField();
    void closedListItemsAreOffScreen();
    void typingReplacesAPickedItem_data();
    void typingReplacesAPickedItem();
    void wheelChangesOnlyAFocusedList();
    void altF4WithTheListDroppedDownClosesTheWindow();
};

namespace {

// Turns the wheel one notch down over the list's arrow (the part of the list no field covers), as
// the window system delivers it.
void turnWheel(QComboBox *list)
{
    const QPointF arrow(list->width() - 6, list->height() / 2.0);
    QWheelEvent notch(arrow, list->mapToGlobal(arrow), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&notch);
    QApplication::sendEvent(list->childAt(arrow.toPoint()) ? list->childAt(arrow.toPoint()) : list, &notch);
}

} // namespace

void TestComboBox::comboBoxCompletes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");

    QTest::newRow("first item that begins so") << u"ap"_s << u"apple"_s << u"ple"_s;
    QTest::newRow("other case: typed letters stay") << u"AP"_s << u"APple"_s << u"ple"_s;
    QTest::newRow("later item, other case") << u"apr"_s << u"apricot"_s << u"icot"_s;
    QTest::newRow("Cyrillic, other case") << u"Б"_s << u"Б"_s << QString();
    QTest::newRow("Cyrillic completed") << u"в"_s << u"вишня"_s << u"ишня"_s;
    QTest::newRow("no item begins so") << u"x"_s << u"x"_s << QString();
    QTest::newRow("typed past the item") << u"applesauce"_s << u"applesauce"_s << QString();
}

void TestComboBox::comboBoxCompletes()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, selected);

    platform::ComboBox list;
    list.addItems({u"apple"_s, u"Apricot"_s, u"б"_s, u"вишня"_s});
    list.setCurrentIndex(-1);
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    typeText(&list, typed);
    QCOMPARE(list.currentText(), text);
    QCOMPARE(list.lineEdit()->selectedText(), selected);
}

void TestComboBox::comboBoxDeletingDoesNotComplete()
{
    platform::ComboBox list;
    list.addItems({u"apple"_s});
    list.setCurrentIndex(-1);
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    typeText(&list, u"app"_s);
    QCOMPARE(list.currentText(), u"apple"_s);
    QTest::keyClick(&list, Qt::Key_Backspace); // removes the completed rest
    QCOMPARE(list.currentText(), u"app"_s);
    QTest::keyClick(&list, Qt::Key_Backspace);
    QCOMPARE(list.currentText(), u"ap"_s);
    typeText(&list, u"p"_s);
    QCOMPARE(list.currentText(), u"apple"_s);
}

void TestComboBox::comboBoxKeepsTypedText()
{
    QWidget window;
    auto *list = new platform::ComboBox(&window);
    auto *after = new QLineEdit(&window);
    after->move(0, 40);
    list->addItems({u"apple"_s, u"б"_s});
    list->setCurrentIndex(-1);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    list->setFocus();
    typeText(list, u"APPLE"_s);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(list->currentText(), u"APPLE"_s);
    QCOMPARE(list->count(), 2);
    typeText(list, u"!"_s);
    after->setFocus();
    QCOMPARE(list->currentText(), u"APPLE!"_s);
    QCOMPARE(list->count(), 2);
}

void TestComboBox::comboBoxNamesItsField()
{
    platform::ComboBox list;
    list.setAccessibleName(u"2"_s);
    list.show(); // the field is built when the list first comes on screen
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(QAccessible::queryAccessibleInterface(&list)->text(QAccessible::Name), u"2"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(list.lineEdit())->text(QAccessible::Name), u"2"_s);
    QVERIFY(list.setProperty("accessibleName", u"3"_s));
    QCOMPARE(list.lineEdit()->accessibleName(), u"3"_s);
}

void TestComboBox::closedListItemsAreOffScreen()
{
    QWidget window;
    window.resize(300, 200);
    auto *list = new platform::ComboBox(&window);
    auto *plain = new QComboBox(&window); // Qt's own list, drawn the way ours must be
    plain->setEditable(true);
    for (QComboBox *combo : {static_cast<QComboBox *>(list), plain}) {
        combo->setGeometry(10, 10 + (combo == plain ? 60 : 0), 145, 27);
        combo->addItems({u"а"_s, u"б"_s, u"в"_s});
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface *items = QAccessible::queryAccessibleInterface(list->view());
    QVERIFY(items);
    const auto onScreen = [items] {
        QStringList shown;
        for (int index = 0; index < items->childCount(); ++index) {
            if (!items->child(index)->state().invisible)
                shown << items->child(index)->text(QAccessible::Name);
        }
        return shown;
    };
    QCOMPARE(items->childCount(), 3);
    QCOMPARE(onScreen(), QStringList());

    // Open, the list shows its items, drawn exactly as Qt's own list draws them.
    const auto opened = [](QComboBox *combo) {
        combo->showPopup();
        return QTest::qWaitForWindowExposed(combo->view()->window());
    };
    const auto closed = [](QComboBox *combo) {
        combo->hidePopup();
        return QTest::qWaitFor([combo] { return !combo->view()->isVisible(); });
    };
    QVERIFY(opened(plain));
    const QImage plainLook = plain->view()->grab().toImage();
    const QSize plainSize = plain->view()->window()->size();
    QVERIFY(closed(plain));
    QVERIFY(opened(list));
    QCOMPARE(onScreen(), QStringList({u"а"_s, u"б"_s, u"в"_s}));
    QCOMPARE(list->view()->window()->size(), plainSize);
    QCOMPARE(list->view()->grab().toImage(), plainLook);
    QVERIFY(closed(list));
    QCOMPARE(onScreen(), QStringList());
}

void TestComboBox::typingReplacesAPickedItem_data()
{
    QTest::addColumn<bool>("withMouse");
    QTest::newRow("picked with the mouse from the dropped-down list") << true;
    QTest::newRow("picked with the Down key") << false;
}

// A letter picked, then a letter typed: the typed one replaces the pick, as the picked text is
// selected.
void TestComboBox::typingReplacesAPickedItem()
{
    QFETCH(bool, withMouse);
    platform::ComboBox list;
    list.addItems({u"а"_s, u"б"_s, u"в"_s});
    list.setCurrentIndex(0);
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    if (withMouse) {
        list.showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(list.view()->window()));
        const QModelIndex second = list.model()->index(1, 0);
        QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, list.view()->visualRect(second).center());
        QTRY_VERIFY(!list.view()->isVisible());
    } else {
        QTest::keyClick(&list, Qt::Key_Down);
    }
    QCOMPARE(list.currentText(), u"б"_s);
    QCOMPARE(list.lineEdit()->selectedText(), u"б"_s);
    typeText(&list, u"а"_s);
    QCOMPARE(list.currentText(), u"а"_s);
}

// A stray turn of the wheel over a list without the focus neither changes its answer nor takes
// the focus; with the focus, the wheel goes through the items.
void TestComboBox::wheelChangesOnlyAFocusedList()
{
    QWidget window;
    window.resize(300, 120);
    auto *field = new QLineEdit(&window);
    auto *list = new platform::ComboBox(&window);
    list->move(0, 40);
    list->addItems({u"а"_s, u"б"_s, u"в"_s});
    list->setCurrentIndex(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QVERIFY(list->lineEdit());

    turnWheel(list);
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), field);

    list->setFocus();
    turnWheel(list);
    QCOMPARE(list->currentIndex(), 1);
}

// The dropped-down list holds the keyboard: Alt+F4 there closes the window at once, as anywhere
// else, and does not pick the highlighted item.
void TestComboBox::altF4WithTheListDroppedDownClosesTheWindow()
{
    QWidget window;
    auto *list = new platform::ComboBox(&window);
    list->addItems({u"а"_s, u"б"_s});
    list->setCurrentIndex(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    list->setFocus();
    list->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(list->view()->window()));
    list->view()->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list->view(), Qt::Key_F4, Qt::AltModifier);
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(!list->view()->isVisible());
    QCOMPARE(list->currentIndex(), 0);
}

QTEST_MAIN(TestComboBox)
#include "tst_combobox.moc"
