#include "platform/window/Form.h"

#include "platform/window/AccessibleInterfaces.h"
#include "platform/window/AutoScrollArea.h"
#include "platform/window/FontFallbackOnDemand.h"
#include "platform/window/FontSubstitution.h"
#include "platform/window/FormScaling.h"
#include "platform/window/StylePictures.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// Whether `widget`, or a group box inside it, is a group box shown in `window`.
bool showsGroupBox(QWidget &widget, const QWidget &window)
{
    QList<QGroupBox *> boxes = widget.findChildren<QGroupBox *>();
    if (auto *box = qobject_cast<QGroupBox *>(&widget))
        boxes.append(box);
    return std::any_of(boxes.cbegin(), boxes.cend(),
                       [&window](const QGroupBox *box) { return box->isVisibleTo(&window); });
}

// Whether a box of controls of this size runs past the room in either direction: a window sized
// to it is cut to the room and scrolls.
bool exceeds(QSize size, QSize room)
{
    return size.width() > room.width() || size.height() > room.height();
}

} // namespace

Form::Form(QWidget *parent) : QWidget(parent)
{
    installAccessibleInterfaces();
    installFontSubstitutes();
}

bool Form::fontMerging() const { return mergesFonts(font()); }

void Form::setFontMerging(bool on)
{
    setFont(withFontMerging(font(), on));
    if (!on && isVisible())
        watchTextFields();
}

void Form::watchTextFields()
{
    if (textFieldsWatched_)
        return;
    textFieldsWatched_ = true;
    mergeFontsOnDemand(*this);
}

void Form::setAutoSize(bool on)
{
    autoSize_ = on;
    if (loaded_)
        fitToChildren();
}

void Form::finishLoading()
{
    if (designedLineHeight_ > 0) {
        scaleFactor_ = formScaleFactor(font(), designedLineHeight_);
        scaleForm(*this, scaleFactor_);
        if (!autoSize_)
            resize(int(std::lround(width() * scaleFactor_)),
                   int(std::lround(height() * scaleFactor_)));
    }
    designedSize_ = size();
    if (!designedPosition_.isNull())
        move(designedPosition_);
    placement_.placeHere(*this);
    scrollArea_ = findChild<AutoScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    const auto children = controlsHolder().findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        child->installEventFilter(this);
    loaded_ = true;
    fitToChildren();
    followRoom();
    keepOnScreen();
}

// The widget the controls stand on: the window itself, or the widget its scroll area scrolls.
QWidget &Form::controlsHolder()
{
    if (scrollArea_ && scrollArea_->widget())
        return *scrollArea_->widget();
    return *this;
}

void Form::fitToChildren()
{
    if (!autoSize_ || !loaded_ || fitting_)
        return;
    const QScopedValueRollback<bool> fitting(fitting_, true);

    QList<QWidget *> shown;
    const auto children = controlsHolder().findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->isWindow() && !child->isHidden())
            shown.append(child);
    }
    if (shown.isEmpty())
        return;

    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const QWidget *child : std::as_const(shown)) {
        const QRect place = child->geometry();
        left = std::min(left, place.x());
        top = std::min(top, place.y());
        right = std::max(right, place.x() + place.width());
        bottom = std::max(bottom, place.y() + place.height());
    }
    if (left != 0 || top != 0) {
        for (QWidget *child : std::as_const(shown))
            child->move(child->x() - left, child->y() - top);
    }
    if (scrollArea_)
        scrollArea_->updateScrollRange();
    takeSize(QSize(right - left, bottom - top));
    if (isVisible() && isWindow() && loaded_) {
        placement_.sized(*this);
        placement_.placeAnewWhenGrown(*this);
    }
}

// Gives the window the size the controls' box asks for or, where the box and the frame do not fit
// the screen's available area and the controls can scroll, the size within that area.
void Form::takeSize(QSize fitted)
{
    fitted_ = fitted;
    room_ = scrollArea_ && isWindow() ? placement_.room(*this)
                                      : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const bool cut = exceeds(fitted, room_);
    const QSize size = cut ? sizeWithin(fitted, room_) : fitted;
    if (cut && size != this->size())
        showFocusWhenDone();
    // Minimum and maximum both at that size keep the user from resizing, scrolled or not: a
    // window manager may draw another frame round a window that can be resized (openbox adds a
    // grip along the bottom) once it has been placed, without the window hearing of it. A size
    // forced on the window anyway (maximising on a system that ignores those limits) is replaced.
    if (minimumSize() != size || maximumSize() != size)
        setFixedSize(size);
    else if (this->size() != size)
        resize(size);
    // Where the box fits, no scroll bar, not even for the moment within a handler when the box has
    // grown and the window not yet (a scroll bar shown then can stay).
    setScrollBars(cut ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Once the handler that is running has returned, and the scroll area has followed the window's new
// size, the control with the focus is scrolled into view, whole where the view is large enough:
// in a window cut to the screen the button that has just been pressed stays in sight, though
// the view then no longer starts at the top.
void Form::showFocusWhenDone()
{
    if (showingFocus_)
        return;
    showingFocus_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            showingFocus_ = false;
            QWidget *focused = focusWidget();
            if (scrollArea_ && focused && scrollArea_->widget()
                && scrollArea_->widget()->isAncestorOf(focused))
                scrollArea_->ensureWidgetVisible(focused, 0, 0);
        },
        Qt::QueuedConnection);
}

void Form::setScrollBars(Qt::ScrollBarPolicy policy)
{
    if (!scrollArea_)
        return;
    scrollArea_->setHorizontalScrollBarPolicy(policy);
    scrollArea_->setVerticalScrollBarPolicy(policy);
}

// The size within the room for a window whose controls need `fitted`: the room along each side
// that is cut, where a scroll bar then shows; along the other side what the controls need, plus
// that scroll bar where the room allows.
QSize Form::sizeWithin(QSize fitted, QSize room) const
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

// The room on the screen may have changed (a frame has become known, the window is on another
// screen): a window that scrolls, or would no longer fit, is sized anew.
void Form::followRoom()
{
    if (!loaded_ || !scrollArea_ || !isWindow())
        return;
    if (!autoSize_) {
        cutToRoom();
        return;
    }
    const QSize room = placement_.room(*this);
    if (room == room_)
        return;
    if (exceeds(fitted_, room_) || exceeds(fitted_, room))
        fitToChildren();
    else
        room_ = room;
}

// A window that keeps its own size has its designed size wherever that fits the room on the screen,
// and is cut to the room along each side that does not fit, the controls scrolling; where the room
// changes, it is sized anew from the designed size. A size the user has given it stays.
void Form::cutToRoom()
{
    if (size() != designedSize_ && size() != cutSize_)
        return;
    const QSize size = designedSize_.boundedTo(placement_.room(*this));
    if (size == this->size())
        return;
    cutSize_ = size;
    resize(size);
    keepOnScreen();
}

void Form::keepOnScreen()
{
    if (isWindow() && loaded_)
        placement_.keepOnScreen(*this);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
        // Children shown with the window are prepared for when the window's own show is handled
        // (by then its handler may have hidden some again); those shown later, here.
        if (watched->parent() == &controlsHolder() && windowHandle() && windowHandle()->isVisible())
            prepareToDraw(*static_cast<QWidget *>(watched));
        [[fallthrough]];
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        if (watched->parent() == &controlsHolder())
            fitToChildren();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool Form::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A window shown normally becomes the active one, with or without a window manager
        // to hand it the focus; its first activation counts from here.
        if (isWindow() && !testAttribute(Qt::WA_ShowWithoutActivating) && !isMinimized()) {
            raiseActivated();
            activateWindow();
            // On Wayland the window becomes a toplevel of the compositor's only after this
            // event, and Qt passes the request on once the window has been drawn, which the
            // compositor may hold back (GNOME does under its overview, where a launch from its
            // search starts). Asked again once shown, Qt hands the compositor the launcher's
            // activation token (XDG_ACTIVATION_TOKEN) at once, which ends the launch the desktop
            // shows as under way.
            if (QGuiApplication::platformName().startsWith("wayland"_L1))
                QMetaObject::invokeMethod(
                    this, [this] { activateWindow(); }, Qt::QueuedConnection);
        }
        if (isWindow()) {
            placement_.shown(*this);
            followRoom();
            keepOnScreen();
        }
        prepareToDraw(*this);
        // The user can type only once the window is on screen.
        if (!fontMerging())
            watchTextFields();
        break;
    case QEvent::Move:
        // A frame that has just become known, or the user's move.
        if (isWindow() && loaded_) {
            placement_.moved(*this);
            followRoom();
        }
        break;
    case QEvent::WindowActivate:
        raiseActivated();
        break;
    case QEvent::Resize:
        fitToChildren();
        break;
    case QEvent::WindowStateChange:
        // Maximised or full screen, the window would take the screen's size whatever its
        // limits on a system that does not honour them: it stays as it is instead.
        if (autoSize_ && isWindow()
            && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Form::prepareToDraw(QWidget &shown)
{
    if (!stylePicturesCached_ && showsGroupBox(shown, *this)) {
        stylePicturesCached_ = true;
        cacheStylePictures(*style());
    }
}

void Form::raiseActivated()
{
    if (activatedOnce_)
        return;
    activatedOnce_ = true;
    emit activated();
}

} // namespace platform
