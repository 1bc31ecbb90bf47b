#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a form's window goes on the screen. The window keeps its designed position whenever it
// fits the screen's available area (on Wayland the area the compositor really gives a window,
// CompositorRoom); otherwise it is moved the least distance that makes it fit,
// and a window larger than the screen has its top-left corner on the screen. Fitting is decided
// in device pixels, so that at a fractional scale no pixel of the window runs off the screen. A
// window the user moves stays where the user put it, and is put back on the screen only when it
// grows past the size it settled at (the size it had once the last handler that changed it had
// returned): a control shown or hidden that leaves the window as large as it was never moves it,
// however its size passes through smaller ones inside the handler. On Wayland, where only the
// compositor places windows, a window that has grown since it was shown is shown anew, so that the
// compositor places it for its new size. It does not decide when to place: the form calls it
// when it is loaded, shown, moved and sized to its children.
namespace platform {

class FormPlacement {
public:
    // The window's place is where its outer corner is now.
    void placeHere(const QWidget &window);

    // Moves the window the least distance that puts its whole frame on the available area of the
    // screen its place is on.
    void keepOnScreen(QWidget &window);

    // The largest client area whose frame fits the available area of the screen the window's
    // place is on (roomOnScreen), with the frame as far as it is known yet.
    QSize room(const QWidget &window) const;

    // The window has been shown at its present size, the one the compositor knows.
    void shown(const QWidget &window);

    // The window has moved. When its frame has changed since it was placed (a frame becomes
    // known once the window is shown, under a window manager later still), its outer corner goes
    // back to its place and the whole frame has to fit; any other move is the user's and becomes
    // its place.
    void moved(QWidget &window);

    // The window has been sized to its children: where it is now larger, either way, than the
    // size it settled at, it is kept on the screen (keepOnScreen); the size it has once the
    // handler that is running has returned is the one it settles at.
    void sized(QWidget &window);

    // On Wayland: once the handler that is running has returned, shows the window anew if it is
    // larger than when it was last shown, nothing drawn in between, the focused control keeping
    // the focus and its focus frame. Elsewhere nothing.
    void placeAnewWhenGrown(QWidget &window);

private:
    QPoint place_;             // where the outer corner of the window belongs
    QMargins placedWithFrame_; // the frame known when that place was last decided
    QSize shownSize_;          // the size the window had when it was last shown
    QSize settledSize_;        // the size the window had once the last handler had returned
    bool placingAnew_ = false;
    bool settling_ = false;
};

// Where a window whose frame is `frame` goes so that it lies in `available`: where it is when it
// fits, else moved the least distance that makes it fit; along a side longer than the area, its
// top or left edge goes to the area's. Fitting is decided in the device pixels of a screen with
// this device pixel ratio (`screen`, or when none is given, one that is just the area), an area
// that ends where the screen does ending on the screen's last device pixel, one that ends before it
// taken as the fewest device pixels Qt reports as its logical ones.
QPoint positionOnScreen(const QRect &frame, const QRect &available, qreal ratio = 1,
                        const QRect &screen = {});

// The largest frame, in logical pixels, whose device pixels fit `available` on `screen` (as for
// positionOnScreen): rounded down in device pixels, so that at a fractional ratio the frame does
// not end a device pixel past the area (at 150 %, the 683 logical pixels of a 1024-pixel screen
// leave room for 682).
QSize roomOnScreen(const QRect &available, qreal ratio = 1, const QRect &screen = {});

} // namespace platform
