#pragma once

#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <cmath>

// A rectangle as the failure messages give it: "x,y wxh".
inline QString rectangleText(const QRect &rectangle)
{
    using namespace Qt::Literals::StringLiterals;
    return u"%1,%2 %3x%4"_s.arg(rectangle.x()).arg(rectangle.y()).arg(rectangle.width()).arg(rectangle.height());
}

// Checks where a shown window stands on its screen, in the device pixels the screen really has
// (at a fractional scale a window inside the area in logical pixels can still end a device pixel
// past it): at its designed place when its whole frame fits the screen's available area there;
// otherwise inside the area, each axis either as designed or against an edge of the area (moved
// no further than needed: one logical pixel further would run past it), and along a side longer
// than the area, against the area's first edge. Returns what is wrong, or an empty string.
// A run on a screen too small for the design (SCREEN_TOO_SMALL set) also checks that the design
// really does not fit there.
inline QString screenPlacementFault(const QWidget &window, QPoint designed)
{
    using namespace Qt::Literals::StringLiterals;
    const QScreen &screen = *window.screen();
    const QRect frame = window.frameGeometry();
    const QRect available = screen.availableGeometry();
    const double ratio = screen.devicePixelRatio();
    const QPoint origin = screen.geometry().topLeft();

    // Qt's mapping into device pixels: a coordinate counted from the screen's top-left corner
    // (the same point in both) times the ratio, rounded, and a length likewise.
    struct Span {
        qint64 start;
        qint64 end; // past the last pixel
    };
    const auto span = [ratio](qint64 at, int length, int screenStart) {
        const qint64 start = std::llround(double(at - screenStart) * ratio);
        return Span{start, start + std::llround(length * ratio)};
    };
    const auto inside = [](Span s, Span area) { return s.start >= area.start && s.end <= area.end; };
    const Span areaX = span(available.x(), available.width(), origin.x());
    const Span areaY = span(available.y(), available.height(), origin.y());
    const Span frameX = span(frame.x(), frame.width(), origin.x());
    const Span frameY = span(frame.y(), frame.height(), origin.y());
    const QString where = u"frame %1 on %2 at %3: device pixels %4 to %5, %6 to %7 on %8 to %9, %10 to %11"_s
                              .arg(rectangleText(frame), rectangleText(available))
                              .arg(ratio)
                              .arg(frameX.start)
                              .arg(frameX.end)
                              .arg(frameY.start)
                              .arg(frameY.end)
                              .arg(areaX.start)
                              .arg(areaX.end)
                              .arg(areaY.start)
                              .arg(areaY.end);

    if (inside(span(designed.x(), frame.width(), origin.x()), areaX)
        && inside(span(designed.y(), frame.height(), origin.y()), areaY)) {
        if (qEnvironmentVariableIsSet("SCREEN_TOO_SMALL"))
            return u"the design fits this screen: "_s + where;
        return frame.topLeft() == designed ? QString() : u"moved although it fits: "_s + where;
    }
    const auto axisFault = [&](int at, int length, int designedAt, int first, Span area, int screenStart) {
        const Span shown = span(at, length, screenStart);
        if (shown.end - shown.start > area.end - area.start)
            return at != first;
        if (!inside(shown, area))
            return true;
        return at != designedAt && at != first && span(qint64(at) + 1, length, screenStart).end <= area.end;
    };
    if (axisFault(frame.x(), frame.width(), designed.x(), available.x(), areaX, origin.x()))
        return u"not moved onto the screen as little as needed: "_s + where;
    if (axisFault(frame.y(), frame.height(), designed.y(), available.y(), areaY, origin.y()))
        return u"not moved onto the screen as little as needed: "_s + where;
    return {};
}

// Checks that a shown window lies wholly within its screen's available area, frame and all, in the
// device pixels the screen really has. Returns what is wrong, or an empty string.
inline QString offScreenFault(const QWidget &window)
{
    using namespace Qt::Literals::StringLiterals;
    const QScreen &screen = *window.screen();
    const QRect frame = window.frameGeometry();
    const QRect available = screen.availableGeometry();
    const double ratio = screen.devicePixelRatio();
    const QPoint origin = screen.geometry().topLeft();
    const auto device = [ratio](qint64 logical) { return std::llround(double(logical) * ratio); };
    const auto inside = [&](int at, int length, int first, int extent, int screenStart) {
        const qint64 start = device(qint64(at) - screenStart);
        const qint64 areaStart = device(qint64(first) - screenStart);
        return start >= areaStart && start + device(length) <= areaStart + device(extent);
    };
    if (inside(frame.x(), frame.width(), available.x(), available.width(), origin.x())
        && inside(frame.y(), frame.height(), available.y(), available.height(), origin.y()))
        return {};
    return u"frame %1 not within %2 at %3"_s.arg(rectangleText(frame), rectangleText(available)).arg(ratio);
}
