// A key held down acts once on every control and dialog, however the window system repeats it:
// the X server's repeats (a release and a press with one time stamp), marked as repeats by Qt or,
// when Qt did not see the pair in time, not marked; or the program's own repeats (Wayland), marked.
// The keys are sent as the window system sends them, to the window that has the keyboard focus.
#include "platform/dialogs/HeldKeyRepeats.h"
#include "platform/window/Button.h"
#include "platform/window/RadioButton.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Repeats {
    xServerMarked,   // the X server's, seen in time by Qt
    xServerUnmarked, // the X server's, the press come in after its release was handled
    program,         // Qt's own on Wayland
};

// A window with what a user meets: a field, two options (choosing one hands the focus on to
// "next" and locks them, as the quiz does), "next", and a button that opens a dialog with a field,
// OK (the default button) and Cancel.
struct Window {
    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    platform::RadioButton *option = new platform::RadioButton(&window);
    platform::RadioButton *other = new platform::RadioButton(&window);
    platform::Button *next = new platform::Button(&window);
    platform::Button *command = new platform::Button(&window);
    QDialog dialog{&window};
    QLineEdit *entry = new QLineEdit(&dialog);
    QDialogButtonBox *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    int opened = 0;

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *control : std::initializer_list<QWidget *>{field, option, other, next, command})
            layout->addWidget(control);
        option->setText(u"; точка с запятой"_s);
        other->setText(u". точка"_s);
        next->setText(u"далее"_s);
        command->setText(u"Найти центр отрезка"_s);
        for (platform::RadioButton *button : {option, other}) {
            QObject::connect(button, &platform::RadioButton::selected, next, [this] {
                next->setFocus(Qt::OtherFocusReason);
                option->setEnabled(false);
                other->setEnabled(false);
            });
        }
        auto *dialogLayout = new QVBoxLayout(&dialog);
        dialogLayout->addWidget(entry);
        dialogLayout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        dialog.setModal(true);
        QObject::connect(command, &QPushButton::clicked, &dialog, [this] {
            ++opened;
            entry->clear();
            dialog.open();
        });
    }
};

// The window that has the keyboard focus: an open dialog's, else the main window's.
QWindow *keyboardWindow(QWidget &window)
{
    QWidget *modal = QApplication::activeModalWidget();
    return (modal ? modal : &window)->windowHandle();
}

void sendKey(QWidget &window, QEvent::Type type, int key, const QString &text, quint64 time, bool repeat)
{
    // Scan codes as X11 numbers the keys.
    const quint32 scanCode = key == Qt::Key_Return ? 36 : key == Qt::Key_Space ? 65 : key == Qt::Key_Escape ? 9 : 38;
    QKeyEvent event(type, key, Qt::NoModifier, scanCode, 0, 0, text, repeat);
    event.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QWindow *target = keyboardWindow(window);
    QVERIFY(target);
    QApplication::instance()->notify(target, &event);
    QCoreApplication::processEvents();
    // A dialog that opened takes the keyboard once it is shown, as the window manager gives it.
    if (QWidget *modal = QApplication::activeModalWidget())
        QVERIFY(QTest::qWaitForWindowExposed(modal));
}

// A key held for 1.5 s: its press, 30 repeats from 500 ms on, its release.
void holdKey(QWidget &window, int key, const QString &text, Repeats repeats)
{
    quint64 time = 100000;
    sendKey(window, QEvent::KeyPress, key, text, time, false);
    const bool marked = repeats != Repeats::xServerUnmarked;
    time += 500;
    for (int repeat = 0; repeat < 30; ++repeat, time += 33) {
        sendKey(window, QEvent::KeyRelease, key, text, time, marked);
        sendKey(window, QEvent::KeyPress, key, text, time, marked);
    }
    sendKey(window, QEvent::KeyRelease, key, text, time + 20, false);
}

} // namespace

class TestHeldKeyRepeats : public QObject {
    Q_OBJECT

private slots:
    void heldKeyActsOnce_data();
    void heldKeyActsOnce();
    void quickPressesEachAct();
};

void TestHeldKeyRepeats::heldKeyActsOnce_data()
{
    QTest::addColumn<Repeats>("repeats");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    const std::pair<const char *, Repeats> kinds[] = {{"X server, marked", Repeats::xServerMarked},
                                                      {"X server, unmarked", Repeats::xServerUnmarked},
                                                      {"the program's own", Repeats::program}};
    for (const auto &[name, repeats] : kinds) {
        QTest::addRow("%s: Enter on a button", name) << repeats << u"next"_s << int(Qt::Key_Return);
        QTest::addRow("%s: Space on a button", name) << repeats << u"next"_s << int(Qt::Key_Space);
        QTest::addRow("%s: Space on an option", name) << repeats << u"option"_s << int(Qt::Key_Space);
        QTest::addRow("%s: Enter on a button opening a dialog", name) << repeats << u"command"_s << int(Qt::Key_Return);
        QTest::addRow("%s: Enter in a dialog", name) << repeats << u"dialog"_s << int(Qt::Key_Return);
        QTest::addRow("%s: Esc in a dialog", name) << repeats << u"dialog"_s << int(Qt::Key_Escape);
        QTest::addRow("%s: Space in a field", name) << repeats << u"field"_s << int(Qt::Key_Space);
        QTest::addRow("%s: a letter in a field", name) << repeats << u"field"_s << int(Qt::Key_A);
    }
}

void TestHeldKeyRepeats::heldKeyActsOnce()
{
    QFETCH(Repeats, repeats);
    QFETCH(QString, control);
    QFETCH(int, key);

    platform::HeldKeyRepeats filter(repeats != Repeats::program);
    Window form;
    form.window.show();
    QApplication::setActiveWindow(&form.window);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    QSignalSpy nextClicked(form.next, &QPushButton::clicked);
    QSignalSpy chosen(form.option, &platform::RadioButton::selected);
    QSignalSpy accepted(&form.dialog, &QDialog::accepted);
    QSignalSpy rejected(&form.dialog, &QDialog::rejected);
    const QString text = key == Qt::Key_Space ? u" "_s : key == Qt::Key_A ? u"a"_s : QString();

    if (control == u"field") {
        form.field->setFocus();
        holdKey(form.window, key, text, repeats);
        // Typing repeats as everywhere: the press and its 30 repeats.
        QCOMPARE(form.field->text(), text.repeated(31));
        return;
    }
    if (control == u"dialog") {
        form.command->setFocus();
        form.command->click();
        QVERIFY(QTest::qWaitForWindowExposed(&form.dialog));
        form.entry->setFocus();
        form.entry->setText(u"1"_s);
        QSignalSpy commandClicked(form.command, &QPushButton::clicked);
        holdKey(form.window, key, text, repeats);
        // The dialog closes once, and the repeats neither reach the button that has the focus
        // again nor open the dialog anew.
        QCOMPARE(accepted.size() + rejected.size(), 1);
        QCOMPARE(accepted.size(), key == Qt::Key_Return ? 1 : 0);
        QCOMPARE(commandClicked.size(), 0);
        QVERIFY(!form.dialog.isVisible());
        return;
    }
    if (control == u"command") {
        form.command->setFocus();
        holdKey(form.window, key, text, repeats);
        // One dialog, left open and untouched.
        QCOMPARE(form.opened, 1);
        QVERIFY(form.dialog.isVisible());
        QCOMPARE(accepted.size() + rejected.size(), 0);
        return;
    }
    if (control == u"option") {
        form.option->setFocus();
        holdKey(form.window, key, text, repeats);
        // Chosen once; "next", which the choice hands the focus to, is not pressed.
        QCOMPARE(chosen.size(), 1);
        QVERIFY(form.option->isChecked());
        QCOMPARE(nextClicked.size(), 0);
        return;
    }
    form.next->setFocus();
    holdKey(form.window, key, text, repeats);
    QCOMPARE(nextClicked.size(), 1);
}

void TestHeldKeyRepeats::quickPressesEachAct()
{
    // Enter pressed again 20 ms after it was let go: two presses, two clicks.
    platform::HeldKeyRepeats filter(true);
    Window form;
    form.window.show();
    QApplication::setActiveWindow(&form.window);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.next->setFocus();
    QSignalSpy clicked(form.next, &QPushButton::clicked);
    sendKey(form.window, QEvent::KeyPress, Qt::Key_Return, {}, 1000, false);
    sendKey(form.window, QEvent::KeyRelease, Qt::Key_Return, {}, 1080, false);
    sendKey(form.window, QEvent::KeyPress, Qt::Key_Return, {}, 1100, false);
    sendKey(form.window, QEvent::KeyRelease, Qt::Key_Return, {}, 1180, false);
    QCOMPARE(clicked.size(), 2);
}

QTEST_MAIN(TestHeldKeyRepeats)
#include "tst_heldkeyrepeats.moc"
