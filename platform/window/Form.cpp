#include "platform/window/Form.h"

#include "platform/window/AccessibleInterfaces.h"
#include "platform/window/FontSubstitution.h"
#include "platform/window/FormScaling.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// The frame a window manager (or the platform) puts round the window, as far as it is known yet.
QMargins frameMarginsOf(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

} // namespace

Form::Form(QWidget *parent) : QWidget(parent)
{
    installAccessibleInterfaces();
    installFontSubstitutes();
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
    if (!designedPosition_.isNull())
        move(designedPosition_);
    place_ = pos();
    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        child->installEventFilter(this);
    loaded_ = true;
    fitToChildren();
    keepOnScreen();
}

void Form::fitToChildren()
{
    if (!autoSize_ || !loaded_ || fitting_)
        return;
    const QScopedValueRollback<bool> fitting(fitting_, true);

    QList<QWidget *> shown;
    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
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
    // Minimum and maximum both at the fitted size keep the user from resizing; a size forced on
    // the window anyway (maximising on a system that ignores those limits) is replaced.
    const QSize fitted(right - left, bottom - top);
    if (minimumSize() != fitted || maximumSize() != fitted)
        setFixedSize(fitted);
    else if (size() != fitted)
        resize(fitted);
    if (isVisible()) {
        keepOnScreen();
        placeAnewWhenGrown();
    }
}

void Form::keepOnScreen()
{
    if (!isWindow() || !loaded_)
        return;
    const QScreen *on = QGuiApplication::screenAt(place_);
    if (!on)
        on = screen();
    if (!on)
        return;
    place_ = positionOnScreen(QRect(place_, frameGeometry().size()), on->availableGeometry(),
                              on->devicePixelRatio(), on->geometry().topLeft());
    placedWithFrame_ = frameMarginsOf(*this);
    if (place_ != frameGeometry().topLeft())
        move(place_);
}

void Form::placeAnewWhenGrown()
{
    if (placingAnew_ || !isWindow() || !QGuiApplication::platformName().startsWith("wayland"_L1))
        return;
    placingAnew_ = true;
    // Sizes passed through inside one handler never reach the screen: only the size the window
    // has when the handler has returned counts.
    QMetaObject::invokeMethod(
        this,
        [this] {
            placingAnew_ = false;
            if (isVisible() && (width() > shownSize_.width() || height() > shownSize_.height())) {
                hide();
                show();
            }
        },
        Qt::QueuedConnection);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        if (watched->parent() == this)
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
        }
        if (isWindow()) {
            shownSize_ = size();
            keepOnScreen();
        }
        break;
    case QEvent::Move:
        // The frame round the window is known only once it is shown (under a window manager,
        // later still): its outer corner then goes where the window was placed, and the whole
        // frame has to fit. Any other move (by the user) becomes the window's place.
        if (isWindow() && loaded_) {
            if (frameMarginsOf(*this) != placedWithFrame_)
                keepOnScreen();
            else
                place_ = frameGeometry().topLeft();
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

void Form::raiseActivated()
{
    if (activatedOnce_)
        return;
    activatedOnce_ = true;
    emit activated();
}

QPoint positionOnScreen(const QRect &frame, const QRect &available, qreal ratio,
                        QPoint screenOrigin)
{
    // Qt puts a window into device pixels coordinate by coordinate: counted from the screen's
    // top-left corner (the same point in both), times the ratio, rounded; a length likewise. At
    // a fractional ratio a window that fits in logical pixels can still end a device pixel past
    // the area (at 150 %, 103 + 497 = 600 logical pixels become 155 + 746 = 901 device pixels),
    // so whether it fits is decided in device pixels.
    if (!(ratio > 0))
        ratio = 1;
    const auto device = [ratio](qint64 logical) { return std::llround(double(logical) * ratio); };
    // Along each axis: where it is when it fits; never before the area's first pixel (which
    // wins when the window is the longer); else the furthest start, no later than where it is,
    // whose end is still in the area.
    const auto along = [&device, ratio](int at, int length, int first, int extent, int origin) {
        const qint64 areaStart = device(qint64(first) - origin);
        const qint64 areaEnd = areaStart + device(extent);
        const qint64 deviceLength = device(length);
        if (at <= first || deviceLength >= areaEnd - areaStart)
            return first;
        // The last start that fits in logical pixels, give or take the rounding.
        const qint64 slack = 1 + qint64(std::ceil(1 / ratio));
        qint64 start = std::min<qint64>(at, qint64(first) + extent - length + slack);
        while (start > first && device(start - origin) + deviceLength > areaEnd)
            --start;
        return int(std::max<qint64>(first, start));
    };
    return {along(frame.x(), frame.width(), available.x(), available.width(), screenOrigin.x()),
            along(frame.y(), frame.height(), available.y(), available.height(), screenOrigin.y())};
}

} // namespace platform
