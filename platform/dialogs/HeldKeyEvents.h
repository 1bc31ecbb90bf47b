#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QEventLoop;

// Keeps what key events are held for until they have been handed on. With accessibility on, Qt's
// bridge to the accessibility bus holds every key event the program receives until the bus's
// registry has said whether a screen reader takes it, and then hands it on to its widget; when
// that widget is gone by then, or the program ends first, the event is kept for good. A key
// whose press closes a dialog has its release held for the dialog's widgets, and a key pressed
// as the program's window closes is held as the program ends.
// An instance counts, while accessibility is on, the key events the bridge takes in and those it
// hands on. retire, once a dialog has closed, destroys the dialog at once when the counts meet,
// and otherwise takes it over, hidden, until they do or for at most keepLimit milliseconds (the
// registry may keep a key for a screen reader, or the program end first); nobody waits for that.
// awaitHandedOn, as the program ends, lets the event loop run (user input aside) until the counts
// meet, or for at most endLimit milliseconds.
namespace platform {

class HeldKeyEvents : public QObject {
public:
    // Far beyond the bridge's own 100 ms wait for an answer, however busy the machine; the
    // program's window is gone when it waits at the end.
    static constexpr int keepLimit = 5000;
    static constexpr int endLimit = 1000;

    // accessibilityOn tells whether accessibility is on at the moment (Qt's own word by default).
    explicit HeldKeyEvents(bool (*accessibilityOn)() = &QAccessible::isActive);
    ~HeldKeyEvents() override;
    HeldKeyEvents(const HeldKeyEvents &) = delete;
    HeldKeyEvents &operator=(const HeldKeyEvents &) = delete;

    static void retire(std::unique_ptr<HeldKeyEvents> counting, std::unique_ptr<QWidget> dialog);
    void awaitHandedOn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool (*accessibilityOn_)();
    int held_ = 0;
    QEventLoop *waiting_ = nullptr;
    QPointer<QWidget> retired_; // owned; gone already where its window has taken it along
};

} // namespace platform
