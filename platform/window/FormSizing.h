#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;

// How large a form's window is and how its controls scroll; where it goes is FormPlacement's.
// - Auto-size (off unless the form's description turns it on): the client area is kept exactly
//   as large as the bounding box of the visible controls, the window's direct children or, where
//   the client area is an AutoScrollArea, the children of the widget it scrolls, and the user
//   cannot resize the window. When that box does not start at the top-left corner, the visible
//   controls are moved left and up so that it does: at once, at each show, hide, move or resize of
//   a control, so that a control shown later lands where the ones already shown have been moved
//   to. The window's size, the scroll range and the window's place follow at once, or, for the
//   changes an event handler makes, once when the handler has returned (whenHandlerReturns), or
//   sooner where the handler runs an event loop of its own; and before the window first shows.
//   Where the controls are in an AutoScrollArea and the box with the frame does not fit the room on
//   the screen, the window is cut to the room instead and scrolls to every control (a scroll bar
//   along a side that is cut lengthens the other side, as far as the room allows); each time it is
//   cut to a new size, or the controls it is cut from change their box, the control with the
//   focus is scrolled into view once the handler has returned. Otherwise it never scrolls.
// - Without auto-size the window keeps its designed size wherever that size with the frame fits
//   the room. Where the client area is an AutoScrollArea and it does not, the window is cut to the
//   room along each side that does not fit and scrolls to every control; when the room changes it
//   is sized anew from the designed size, unless the user has resized it.
// The room is taken anew when it may have changed (a frame that has become known, another screen).
namespace platform {

class AutoScrollArea;
class FormPlacement;

class FormSizing : public QObject {
public:
    FormSizing(QWidget &window, FormPlacement &placement);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // The window has been loaded at its designed size: its controls are watched from now on, and
    // it is sized to them at once.
    void loaded();

    // A control has been shown, hidden, moved or resized.
    void controlsChanged();

    // Sizes the window to its controls now, or only if a change is waiting for it (before the
    // window shows).
    void fit();
    void fitNow();

    // The room on the screen may have changed: a window that scrolls, or would no longer fit, is
    // sized anew.
    void followRoom();

    // The widget the controls stand on: the window itself, or the widget its scroll area scrolls.
    QWidget &controlsHolder() const;

private:
    void moveToCorner();
    void takeSize(QSize fitted);
    QSize sizeWithin(QSize fitted, QSize room) const;
    void setScrollBars(Qt::ScrollBarPolicy policy);
    void showFocusWhenDone();
    void cutToRoom();

    QWidget &window_;
    FormPlacement &placement_;
    QPointer<AutoScrollArea> scrollArea_; // the client area, where it scrolls the controls
    bool autoSize_ = false;
    bool loaded_ = false;
    bool fitting_ = false; // inside a fit, where the window's own changes are not the controls'
    bool fitWaiting_ = false;
    bool showingFocus_ = false;
    QSize fitted_;       // the controls' box at the last fit
    QSize room_;         // the room on the screen at the last fit
    QSize designedSize_; // the size as loaded, where not auto-size
    QSize cutSize_;      // the size last cut to the room, where not auto-size
};

} // namespace platform
