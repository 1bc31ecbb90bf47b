#pragma once

#include <QAccessible>
#include <QGuiApplication>
#include <QHash>
#include <QObject>

class QKeyEvent;

// A key held down acts once. While a key is held, the window system repeats it, and the
// repeats of the keys that act (Return, the keypad's Enter, Space, Select and Esc) would press a
// button, choose an option, accept or cancel a dialog again and again, or press whatever took
// the focus after the first press (the next question's "далее", a dialog that the press opened,
// the button a closed dialog hands the focus back to). An instance, on the application, takes
// every key event as it comes in from the window system to a window, before anything else sees
// it, and drops the repeated presses of those keys, whichever control or dialog has the focus.
// Space still repeats in a field that takes text, and every other key repeats as everywhere
// (the arrows, Backspace, typing).
//
// A press is a repeat when Qt marks it so, which it does for the repeats it makes itself
// (Wayland, where the program repeats a held key) and, on X11, when it sees them in time. The X
// server repeats a held key as a release and a press that carry one time stamp; Qt's X11 plug-in
// marks the pair only when the press has already come in at the moment the release is handled,
// and it often has not: the server sends the press a moment after the release while it is busy
// (drawing what the last press changed, or on a loaded machine), and then Qt marks neither.
// So on X11 a press that carries the time stamp of the release of the same key just before it
// is a repeat too, whatever Qt says: no hand lets a key go and presses it again within the same
// millisecond. The release of such a pair cannot be told from a real one when it comes in, and
// is let through: a button that acts on Space's release (Qt's buttons do) is then pressed at
// the first repeat instead of the real release, still once, as the presses after it are dropped.
//
// With accessibility on, Qt's bridge to the accessibility bus takes every key event in with a
// filter of its own and hands on a copy later, without its time stamp: this filter has to see
// the event first. It puts itself in front again once accessibility comes on (after the bridge
// has put its filter), and when a key event reaches it only as such a copy.
namespace platform {

class HeldKeyRepeats : public QObject, public QAccessible::ActivationObserver {
public:
    // pairedByTime: whether a release and a press of one key with one time stamp are a repeat
    // (the X server's way; on by default on X11).
    explicit HeldKeyRepeats(bool pairedByTime = QGuiApplication::platformName()
                                                == QLatin1String("xcb"));
    ~HeldKeyRepeats() override;
    HeldKeyRepeats(const HeldKeyRepeats &) = delete;
    HeldKeyRepeats &operator=(const HeldKeyRepeats &) = delete;

    // Puts an instance on the application, unless there is one already.
    static void install();
    // Whether the latest instance drops this event on its way to the window watched (read only:
    // for other filters on the application that may see it first).
    static bool drops(const QObject *watched, const QEvent *event);

    void accessibilityActiveChanged(bool active) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isRepeat(const QKeyEvent &press) const;
    bool dropsPress(const QObject *window, const QKeyEvent &press) const;
    void goFirst();

    bool pairedByTime_;
    bool cameIn_ = false; // a key event has reached this filter straight from the window system
    QHash<quint32, quint64> released_; // the time stamp of each key's last release
    static HeldKeyRepeats *latest_;
};

} // namespace platform
