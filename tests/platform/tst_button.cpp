// The platform's push button: Return and Enter, from the main keyboard or from the numeric keypad
// (which Qt reports as Key_Enter with the keypad modifier), press it as Space does, outside a dialog
// too; a key held down presses it once.
#include "platform/window/Button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestButton : public QObject {
    Q_OBJECT

private slots:
    void enterPresses_data();
    void enterPresses();
};

void TestButton::enterPresses_data()
{
    QTest::addColumn<bool>("held"); // the key held down until the keyboard repeats it
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("pressed");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    for (const bool held : {false, true}) {
        const char *name = held ? "button, key held down" : "button";
        QTest::addRow("%s: Return", name) << held << int(Qt::Key_Return) << none << true;
        QTest::addRow("%s: keypad Enter", name) << held << int(Qt::Key_Enter) << keypad << true;
    }
    QTest::newRow("button: Enter without the keypad flag") << false << int(Qt::Key_Enter) << none << true;
    QTest::newRow("button: Shift+Return is no press")
        << false << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("button: Ctrl+keypad Enter is no press")
        << false << int(Qt::Key_Enter) << (keypad | Qt::ControlModifier) << false;
}

void TestButton::enterPresses()
{
    QFETCH(bool, held);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, pressed);

    QWidget window;
    auto *button = new platform::Button(&window);
    button->setText(u"Найти центр тяжести треугольника"_s);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QSignalSpy clicked(button, &QPushButton::clicked);
    if (!held) {
        QTest::keyClick(button, Qt::Key(key), modifiers);
    } else {
        // A key held down: its press, then the keyboard's repeats (on X11 each a release and a
        // press, both marked as repeats), then its release. One press, one click: a held Enter
        // on "далее" would otherwise skip questions.
        QTest::keyPress(button, Qt::Key(key), modifiers);
        for (int repeat = 0; repeat < 3; ++repeat) {
            QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), true);
            QApplication::sendEvent(button, &release);
            QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), true);
            QApplication::sendEvent(button, &press);
        }
        QTest::keyRelease(button, Qt::Key(key), modifiers);
    }
    QCOMPARE(clicked.size(), pressed ? 1 : 0);
}

QTEST_MAIN(TestButton)
#include "tst_button.moc"
