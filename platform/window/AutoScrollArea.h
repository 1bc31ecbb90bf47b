#pragma once

#include <QScrollArea>
#include <QSize>

// The client area of a window whose controls stand at fixed places: it fills the window and
// shows a scroll bar for each direction in which it is smaller than the controls need, that is
// than the right and bottom edges furthest out among the controls on it that are not hidden. The
// controls never move; scrolling only shifts the view. Its window is seen by assistive tools as a
// frame holding the controls themselves, without the area and its wrappers between them. The
// extent is taken when the area is first shown (after any scaling of the layout) and can be taken
// again with updateScrollRange(); a form that sizes itself to its controls takes it at each fit.
// A window's description builds the scrolled widget on the area itself and hands it over with
// setWidget() once its controls are in (the area is described as a container of plain widgets),
// so that the controls are built, and measure their texts, in the window's font and palette from
// the start instead of in the application's and again once the widget joins the window.
// The area takes no focus, but the keys a focused control leaves unused reach it, so that a window
// cut to a small screen scrolls from the keyboard too: Page Up and Page Down page up and down, or
// left and right where the area scrolls only sideways; Home and End go to the top-left and the
// bottom-right corner.
namespace platform {

class AutoScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit AutoScrollArea(QWidget *parent = nullptr);

    // The right and bottom edges furthest out among the children of the scrolled widget that are
    // not hidden (a control hidden until it is needed needs no room yet).
    QSize controlsExtent() const;

    void updateScrollRange();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace platform
