#include "platform/window/FormPlacement.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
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

void FormPlacement::placeHere(const QWidget &window) { place_ = window.pos(); }

void FormPlacement::keepOnScreen(QWidget &window)
{
    const QScreen *on = QGuiApplication::screenAt(place_);
    if (!on)
        on = window.screen();
    if (!on)
        return;
    place_ = positionOnScreen(QRect(place_, window.frameGeometry().size()), on->availableGeometry(),
                              on->devicePixelRatio(), on->geometry().topLeft());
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
    return on->availableGeometry().size().shrunkBy(frameMarginsOf(window)).expandedTo({0, 0});
}

void FormPlacement::shown(const QWidget &window) { shownSize_ = window.size(); }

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
