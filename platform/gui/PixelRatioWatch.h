#pragma once

#include <functional>
#include <utility>

class QObject;
class QPaintDevice;

// Pixels chosen for a device pixel ratio, chosen again when the ratio changes: the window moved
// to a screen of another scale, or its screen's scale changed. Qt 6.4 has no event of its own for
// a change of ratio; every such change repaints the window, so a paint is where it shows first,
// and the new pixels are in place before that paint. It knows paint devices and events, not what
// is drawn: the caller's function chooses and sets the pixels.
namespace platform {

// Whether two device pixel ratios are the same one (they are computed, so compared with a margin).
bool sameRatio(double first, double second);

// Calls `showAtRatio` with `device`'s ratio now, and again whenever `painted` is about to be
// painted at another ratio than the last call's. `painted` and `device` are one object, a widget
// (a QObject that is a QPaintDevice); the watch ends with it.
void watchPixelRatio(QObject &painted, const QPaintDevice &device,
                     std::function<void(double ratio)> showAtRatio);

// The same for a widget, which is both.
template <typename Widget>
void watchPixelRatio(Widget &widget, std::function<void(double ratio)> showAtRatio)
{
    watchPixelRatio(widget, widget, std::move(showAtRatio));
}

} // namespace platform
