#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

// Keeps a closed dialog until the key events held for it have been handed on. With accessibility
// on, Qt's bridge to the accessibility bus holds every key event the program receives until the
// bus's registry has said whether a screen reader takes it, and then hands it on to its widget;
// when that widget is gone by then, the event is kept for good. A key whose press closes a dialog
// has its release held for the dialog's widgets, so a dialog destroyed as soon as it closes
// leaves that release behind. Built before a dialog runs, an instance counts the key events the
// bridge takes in meanwhile and those it hands on. retire, once the dialog has closed, destroys
// the dialog at once when the counts meet, and otherwise takes it over, hidden, until they do or
// for at most keepLimit milliseconds (the registry may keep a key for a screen reader, or the
// program end first); nobody waits for that. Without accessibility (as Qt reports it when the
// instance is built) it counts nothing, and retire destroys the dialog at once.
namespace platform {

class HeldKeyEvents : public QObject {
public:
    // Far beyond the bridge's own 100 ms wait for an answer, however busy the machine.
    static constexpr int keepLimit = 5000;

    explicit HeldKeyEvents(bool accessibilityOn = QAccessible::isActive());

    // Key events taken in by the bridge since construction and not yet handed on.
    int held() const { return held_; }

    static void retire(std::unique_ptr<HeldKeyEvents> counting, std::unique_ptr<QWidget> dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isAncestor(const QObject *object, const QObject *of);

    bool accessibilityOn_;
    int held_ = 0;
    std::unique_ptr<QWidget> retired_;
    // The key event seen last, and the widget it was offered to (only compared, never read).
    const QEvent *lastEvent_ = nullptr;
    QPointer<QObject> lastReceiver_;
};

} // namespace platform
