#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>

class QEventLoop;

// Keeps a dialog until the key events held for it have been handed on. With accessibility on,
// Qt's bridge to the accessibility bus holds every key event the program receives until the bus's
// registry has said whether a screen reader takes it, and then hands it on to its widget; when
// that widget is gone by then, the event is kept for good. A key whose press closes a dialog has
// its release held for the dialog's widgets, so a dialog destroyed as soon as it closes leaves
// that release behind. Built before a dialog runs, an instance counts the key events the bridge
// takes in meanwhile and those it hands on; awaitHandedOn, called once the dialog has closed and
// before it is destroyed, lets the event loop run (user input aside) until the counts meet, or
// for at most holdLimit milliseconds, since the registry may keep a key for a screen reader.
// Without accessibility (as Qt reports it when the instance is built) it does nothing.
namespace platform {

class HeldKeyEvents : public QObject {
public:
    // The bridge waits 100 ms for the registry's answer; as long again for a busy machine.
    static constexpr int holdLimit = 200;

    explicit HeldKeyEvents(bool accessibilityOn = QAccessible::isActive());

    // Key events taken in by the bridge since construction and not yet handed on.
    int held() const { return held_; }

    void awaitHandedOn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isAncestor(const QObject *object, const QObject *of);

    bool accessibilityOn_;
    int held_ = 0;
    QEventLoop *waiting_ = nullptr;
    // The key event seen last, and the widget it was offered to (only compared, never read).
    const QEvent *lastEvent_ = nullptr;
    QPointer<QObject> lastReceiver_;
};

} // namespace platform
