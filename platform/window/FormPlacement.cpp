#include "platform/window/FormPlacement.h"

#include "platform/window/CompositorRoom.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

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

// A length in logical pixels in the device pixels Qt maps it to at this ratio: times the ratio,
// rounded.
qint64 toDevice(qint64 logical, qreal ratio) { return std::llround(double(logical) * ratio); }

// A ratio Qt can scale by: a missing or broken one counts as 1.
qreal usableRatio(qreal ratio) { return ratio > 0 ? ratio : 1; }

// The device pixels an extent reported as `logical` pixels can stand for. Qt reports the screen's
// device pixels over the ratio rounded to a whole logical pixel, so at a fractional ratio one
// logical extent stands for one or two device extents, of which the one it maps back to can be a
// pixel more than the screen has (1024 at 150 % is reported as 683, which maps back to 1025):
// the fewest of them, or for a whole screen, whose modes all have an even number of pixels each
// way, the fewest even one (683 at 150 % stands for 1024 or 1025, 933 for 1399 or 1400).
qint64 deviceExtent(qint64 logical, qreal ratio, bool wholeScreen)
{
    if (logical <= 0)
        return 0;
    // The margins keep a product that lands exactly on a whole pixel from being rounded the wrong
    // way by the floating-point error.
    const qint64 fewest =
        std::max<qint64>(0, qint64(std::ceil((double(logical) - 0.5) * ratio - 1e-6)));
    const double past = (double(logical) + 0.5) * ratio - 1e-6;
    if (wholeScreen && fewest % 2 != 0 && double(fewest + 1) < past)
        return fewest + 1;
    return fewest;
}

// Along one axis, the device pixels [start, end) of an available area that starts at `first`
// and is `extent` logical pixels long on a screen that starts at `screenFirst` and is
// `screenExtent` long.
std::pair<qint64, qint64> deviceArea(int first, int extent, int screenFirst, int screenExtent,
                                     qreal ratio)
{
    const qint64 start = toDevice(qint64(first) - screenFirst, ratio);
    // An area that ends where the screen does ends on the screen's last device pixel.
    if (qint64(first) + extent == qint64(screenFirst) + screenExtent)
        return {start, std::max(start, deviceExtent(screenExtent, ratio, true))};
    return {start, start + deviceExtent(extent, ratio, false)};
}

// The longest length in logical pixels whose device pixels fit in `device` of them.
int longestWithin(qint64 device, qreal ratio)
{
    qint64 length = qint64(std::floor(double(device) / ratio));
    while (length > 0 && toDevice(length, ratio) > device)
        --length;
    while (toDevice(length + 1, ratio) <= device)
        ++length;
    return int(std::clamp<qint64>(length, 0, QWIDGETSIZE_MAX));
}

} // namespace

void FormPlacement::placeHere(const QWidget &window) { place_ = window.pos(); }

void FormPlacement::keepOnScreen(QWidget &window)
{
    const QScreen *on = QGuiApplication::screenAt(place_);
    if (!on)
        on = window.screen();
    if (!on)
        return;
    place_ = positionOnScreen(QRect(place_, window.frameGeometry().size()), usableArea(*on),
                              on->devicePixelRatio(), on->geometry());
    placedWithFrame_ = frameMarginsOf(window);
    if (place_ != window.frameGeometry().topLeft())
        window.move(place_);
}

QSize FormPlacement::room(const QWidget &window) const
{
    const QScreen *on = QGuiApplication::screenAt(place_);
    if (!on)
        on = window.screen();
    if (!on)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return roomOnScreen(usableArea(*on), on->devicePixelRatio(), on->geometry())
        .shrunkBy(frameMarginsOf(window))
        .expandedTo({0, 0});
}

void FormPlacement::shown(const QWidget &window)
{
    shownSize_ = window.size();
    if (!settling_)
        settledSize_ = shownSize_;
}

void FormPlacement::sized(QWidget &window)
{
    if (!settling_) {
        settling_ = true;
        // The placement lives as long as its window.
        QMetaObject::invokeMethod(
            &window,
            [this, &window] {
                settling_ = false;
                settledSize_ = window.size();
            },
            Qt::QueuedConnection);
    }
    if (window.width() > settledSize_.width() || window.height() > settledSize_.height())
        keepOnScreen(window);
}

void FormPlacement::moved(QWidget &window)
{
    if (frameMarginsOf(window) != placedWithFrame_)
        keepOnScreen(window);
    else
        place_ = window.frameGeometry().topLeft();
}

void FormPlacement::placeAnewWhenGrown(QWidget &window)
{
    if (placingAnew_ || !QGuiApplication::platformName().startsWith("wayland"_L1))
        return;
    placingAnew_ = true;
    // Nothing is drawn until then: a frame of the grown window would show at the old place,
    // running off the output, before the window is shown anew.
    window.setUpdatesEnabled(false);
    // Sizes passed through inside one handler never reach the screen: only the size the window
    // has when the handler has returned counts. The placement lives as long as its window.
    QMetaObject::invokeMethod(
        &window,
        [this, &window] {
            placingAnew_ = false;
            if (window.isVisible()
                && (window.width() > shownSize_.width() || window.height() > shownSize_.height())) {
                // The control with the focus keeps it, drawn as focused as before.
                const QPointer<QWidget> focused = window.focusWidget();
                const bool keyboardFocus = window.testAttribute(Qt::WA_KeyboardFocusChange);
                window.hide();
                window.setUpdatesEnabled(true);
                window.show();
                window.setAttribute(Qt::WA_KeyboardFocusChange, keyboardFocus);
                if (focused)
                    focused->setFocus(Qt::OtherFocusReason);
            } else {
                window.setUpdatesEnabled(true);
            }
        },
        Qt::QueuedConnection);
}

QPoint positionOnScreen(const QRect &frame, const QRect &available, qreal ratio,
                        const QRect &screen)
{
    // Qt puts a window into device pixels coordinate by coordinate: counted from the screen's
    // top-left corner (the same point in both), times the ratio, rounded; a length likewise. At
    // a fractional ratio a window that fits in logical pixels can still end a device pixel past
    // the area (at 150 %, 103 + 497 = 600 logical pixels become 155 + 746 = 901 device pixels),
    // so whether it fits is decided in device pixels.
    ratio = usableRatio(ratio);
    const QRect on = screen.isEmpty() ? available : screen;
    const auto device = [ratio](qint64 logical) { return toDevice(logical, ratio); };
    // Along each axis: where it is when it fits; never before the area's first pixel (which
    // wins when the window is the longer); else the furthest start, no later than where it is,
    // whose end is still in the area.
    const auto along = [&device, ratio](int at, int length, int first, int extent, int screenFirst,
                                        int screenExtent) {
        const auto [areaStart, areaEnd] =
            deviceArea(first, extent, screenFirst, screenExtent, ratio);
        const qint64 deviceLength = device(length);
        if (at <= first || deviceLength >= areaEnd - areaStart)
            return first;
        // The last start that fits in logical pixels, give or take the rounding.
        const qint64 slack = 1 + qint64(std::ceil(1 / ratio));
        qint64 start = std::min<qint64>(at, qint64(first) + extent - length + slack);
        while (start > first && device(start - screenFirst) + deviceLength > areaEnd)
            --start;
        return int(std::max<qint64>(first, start));
    };
    return {
        along(frame.x(), frame.width(), available.x(), available.width(), on.x(), on.width()),
        along(frame.y(), frame.height(), available.y(), available.height(), on.y(), on.height())};
}

QSize roomOnScreen(const QRect &available, qreal ratio, const QRect &screen)
{
    ratio = usableRatio(ratio);
    const QRect on = screen.isEmpty() ? available : screen;
    const auto longest = [ratio](int first, int extent, int screenFirst, int screenExtent) {
        const auto [start, end] = deviceArea(first, extent, screenFirst, screenExtent, ratio);
        return longestWithin(end - start, ratio);
    };
    return {longest(available.x(), available.width(), on.x(), on.width()),
            longest(available.y(), available.height(), on.y(), on.height())};
}

} // namespace platform
