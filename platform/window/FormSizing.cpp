#include "platform/window/FormSizing.h"

#include "platform/runtime/HandlerBoundary.h"
#include "platform/window/AutoScrollArea.h"
#include "platform/window/FormPlacement.h"

#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

// Whether a box of controls of this size runs past the room in either direction: a window sized
// to it is cut to the room and scrolls.
bool exceeds(QSize size, QSize room)
{
    return size.width() > room.width() || size.height() > room.height();
}

// The controls on `holder` that are not hidden.
QList<QWidget *> shownControls(const QWidget &holder)
{
    QList<QWidget *> shown;
    const auto children = holder.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->isWindow() && !child->isHidden())
            shown.append(child);
    }
    return shown;
}

// The bounding box of the controls, at least one.
QRect boxOf(const QList<QWidget *> &controls)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const QWidget *control : controls) {
        const QRect place = control->geometry();
        left = std::min(left, place.x());
        top = std::min(top, place.y());
        right = std::max(right, place.x() + place.width());
        bottom = std::max(bottom, place.y() + place.height());
    }
    return {left, top, right - left, bottom - top};
}

} // namespace

FormSizing::FormSizing(QWidget &window, FormPlacement &placement)
    : window_(window), placement_(placement)
{
}

void FormSizing::setAutoSize(bool on)
{
    autoSize_ = on;
    if (loaded_)
        fit();
}

void FormSizing::loaded()
{
    designedSize_ = window_.size();
    scrollArea_ = window_.findChild<AutoScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    loaded_ = true;
    fit();
    followRoom();
}

QWidget &FormSizing::controlsHolder() const
{
    if (scrollArea_ && scrollArea_->widget())
        return *scrollArea_->widget();
    return window_;
}

void FormSizing::controlsChanged()
{
    if (!autoSize_ || !loaded_ || fitting_)
        return;
    if (!handlerRunning()) {
        fit();
        return;
    }
    {
        const QScopedValueRollback<bool> fitting(fitting_, true);
        moveToCorner();
    }
    if (fitWaiting_)
        return;
    fitWaiting_ = true;
    const QPointer<FormSizing> self(this);
    whenHandlerReturns([self] {
        if (self)
            self->fitNow();
    });
    // Sooner where the handler runs an event loop of its own (a dialog) before it returns.
    QMetaObject::invokeMethod(this, &FormSizing::fitNow, Qt::QueuedConnection);
}

void FormSizing::fitNow()
{
    if (fitWaiting_)
        fit();
}

// Moves the visible controls left and up by as much as their box starts from the top-left corner.
void FormSizing::moveToCorner()
{
    const QList<QWidget *> shown = shownControls(controlsHolder());
    const QPoint corner = boxOf(shown).topLeft();
    if (shown.isEmpty() || corner.isNull())
        return;
    for (QWidget *control : shown)
        control->move(control->pos() - corner);
}

void FormSizing::fit()
{
    fitWaiting_ = false;
    if (!autoSize_ || !loaded_ || fitting_)
        return;
    const QScopedValueRollback<bool> fitting(fitting_, true);
    moveToCorner();
    const QList<QWidget *> shown = shownControls(controlsHolder());
    if (shown.isEmpty())
        return;
    const QRect box = boxOf(shown);
    if (scrollArea_)
        scrollArea_->updateScrollRange();
    takeSize(box.size());
    if (window_.isVisible() && window_.isWindow()) {
        placement_.sized(window_);
        placement_.placeAnewWhenGrown(window_);
    }
}

// Gives the window the size the controls' box asks for or, where the box and the frame do not fit
// the screen's available area and the controls can scroll, the size within that area.
void FormSizing::takeSize(QSize fitted)
{
    const bool boxChanged = fitted != fitted_;
    fitted_ = fitted;
    room_ = scrollArea_ && window_.isWindow() ? placement_.room(window_)
                                              : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const bool cut = exceeds(fitted, room_);
    const QSize size = cut ? sizeWithin(fitted, room_) : fitted;
    if (cut && (boxChanged || size != window_.size()))
        showFocusWhenDone();
    // Minimum and maximum both at that size keep the user from resizing, scrolled or not: a
    // window manager may draw another frame round a window that can be resized (openbox adds a
    // grip along the bottom) once it has been placed, without the window hearing of it. A size
    // forced on the window anyway (maximising on a system that ignores those limits) is replaced.
    if (window_.minimumSize() != size || window_.maximumSize() != size)
        window_.setFixedSize(size);
    else if (window_.size() != size)
        window_.resize(size);
    // Where the box fits, no scroll bar, not even for the moment within a handler when the box has
    // grown and the window not yet (a scroll bar shown then can stay).
    setScrollBars(cut ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Once the handler that is running has returned, and the scroll area has followed the window's new
// size, the control with the focus is scrolled into view, whole where the view is large enough:
// in a window cut to the screen the button that has just been pressed stays in sight, though
// the view then no longer starts at the top.
void FormSizing::showFocusWhenDone()
{
    if (showingFocus_)
        return;
    showingFocus_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            showingFocus_ = false;
            QWidget *focused = window_.focusWidget();
            if (scrollArea_ && focused && scrollArea_->widget()
                && scrollArea_->widget()->isAncestorOf(focused))
                scrollArea_->ensureWidgetVisible(focused, 0, 0);
        },
        Qt::QueuedConnection);
}

void FormSizing::setScrollBars(Qt::ScrollBarPolicy policy)
{
    if (!scrollArea_)
        return;
    scrollArea_->setHorizontalScrollBarPolicy(policy);
    scrollArea_->setVerticalScrollBarPolicy(policy);
}

// The size within the room for a window whose controls need `fitted`: the room along each side
// that is cut, where a scroll bar then shows; along the other side what the controls need, plus
// that scroll bar where the room allows.
QSize FormSizing::sizeWithin(QSize fitted, QSize room) const
{
    const int barHeight = scrollArea_->horizontalScrollBar()->sizeHint().height();
    const int barWidth = scrollArea_->verticalScrollBar()->sizeHint().width();
    QSize size = fitted.boundedTo(room);
    // A scroll bar along one side takes room from the other, which may then need one too.
    for (int pass = 0; pass < 2; ++pass) {
        if (size.width() < fitted.width())
            size.setHeight(std::min(room.height(), fitted.height() + barHeight));
        if (size.height() < fitted.height())
            size.setWidth(std::min(room.width(), fitted.width() + barWidth));
    }
    return size;
}

void FormSizing::followRoom()
{
    if (!loaded_ || !scrollArea_ || !window_.isWindow())
        return;
    if (!autoSize_) {
        cutToRoom();
        return;
    }
    const QSize room = placement_.room(window_);
    if (room == room_)
        return;
    if (exceeds(fitted_, room_) || exceeds(fitted_, room))
        fit();
    else
        room_ = room;
}

// A window that keeps its own size has its designed size wherever that fits the room on the screen,
// and is cut to the room along each side that does not fit, the controls scrolling; where the room
// changes, it is sized anew from the designed size. A size the user has given it stays.
void FormSizing::cutToRoom()
{
    if (window_.size() != designedSize_ && window_.size() != cutSize_)
        return;
    const QSize size = designedSize_.boundedTo(placement_.room(window_));
    if (size == window_.size())
        return;
    cutSize_ = size;
    window_.resize(size);
    placement_.keepOnScreen(window_);
}

} // namespace platform
