#pragma once

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// The size in device pixels of the screen the offscreen platform was given in its configuration file
// (QT_QPA_PLATFORM=offscreen:configfile=...), the screens taken in the file's order; an invalid
// size when the run gives none. Qt reports that size over the ratio rounded to whole logical
// pixels, which at a fractional ratio can stand for a device pixel more than the screen has.
inline QSize describedScreenSize(const QScreen &screen)
{
    using namespace Qt::Literals::StringLiterals;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const qsizetype at = platform.indexOf(u"configfile="_s);
    if (!platform.startsWith(u"offscreen"_s) || at < 0)
        return {};
    QFile file(platform.mid(at + 11).section(u':', 0, 0));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray screens = QJsonDocument::fromJson(file.readAll()).object().value(u"screens"_s).toArray();
    const QJsonObject described = screens.at(QGuiApplication::screens().indexOf(&screen)).toObject();
    return {described.value(u"width"_s).toInt(-1), described.value(u"height"_s).toInt(-1)};
}

// A shown window's frame and its screen's available area, in logical pixels and in the device
// pixels the screen really has: a coordinate counted from the screen's top-left corner (the same
// point in both) times the ratio, rounded, and a length likewise, as Qt maps them, but for a
// screen whose size in device pixels the run describes, which is taken as it is.
struct DevicePlacement {
    struct Span {
        qint64 start;
        qint64 end; // past the last pixel
        bool within(Span area) const { return start >= area.start && end <= area.end; }
    };

    explicit DevicePlacement(const QWidget &window)
        : frame(window.frameGeometry()), available(window.screen()->availableGeometry()),
          ratio(window.screen()->devicePixelRatio()), origin(window.screen()->geometry().topLeft()),
          described(available == window.screen()->geometry() ? describedScreenSize(*window.screen()) : QSize())
    {
    }

    Span spanX(qint64 at, int length) const { return span(at, length, origin.x()); }
    Span spanY(qint64 at, int length) const { return span(at, length, origin.y()); }
    Span frameX() const { return spanX(frame.x(), frame.width()); }
    Span frameY() const { return spanY(frame.y(), frame.height()); }
    Span areaX() const
    {
        return described.isValid() ? Span{0, described.width()} : spanX(available.x(), available.width());
    }
    Span areaY() const
    {
        return described.isValid() ? Span{0, described.height()} : spanY(available.y(), available.height());
    }
    bool frameWithinArea() const { return frameX().within(areaX()) && frameY().within(areaY()); }

    const QRect frame;
    const QRect available;
    const double ratio;
    const QPoint origin;
    const QSize described; // the whole screen's size in device pixels, where the run describes it

private:
    Span span(qint64 at, int length, int screenStart) const
    {
        const qint64 start = std::llround(double(at - screenStart) * ratio);
        return Span{start, start + std::llround(length * ratio)};
    }
};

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
    using Span = DevicePlacement::Span;
    const DevicePlacement place(window);
    const QRect &frame = place.frame;
    const QRect &available = place.available;
    const Span areaX = place.areaX();
    const Span areaY = place.areaY();
    const Span frameX = place.frameX();
    const Span frameY = place.frameY();
    const QString where = u"frame %1 on %2 at %3: device pixels %4 to %5, %6 to %7 on %8 to %9, %10 to %11"_s
                              .arg(rectangleText(frame), rectangleText(available))
                              .arg(place.ratio)
                              .arg(frameX.start)
                              .arg(frameX.end)
                              .arg(frameY.start)
                              .arg(frameY.end)
                              .arg(areaX.start)
                              .arg(areaX.end)
                              .arg(areaY.start)
                              .arg(areaY.end);

    if (place.spanX(designed.x(), frame.width()).within(areaX)
        && place.spanY(designed.y(), frame.height()).within(areaY)) {
        if (qEnvironmentVariableIsSet("SCREEN_TOO_SMALL"))
            return u"the design fits this screen: "_s + where;
        return frame.topLeft() == designed ? QString() : u"moved although it fits: "_s + where;
    }
    const auto axisFault = [](Span shown, Span nextOne, bool atDesigned, bool atFirst, Span area) {
        if (shown.end - shown.start > area.end - area.start)
            return !atFirst;
        if (!shown.within(area))
            return true;
        return !atDesigned && !atFirst && nextOne.end <= area.end;
    };
    if (axisFault(frameX, place.spanX(qint64(frame.x()) + 1, frame.width()), frame.x() == designed.x(),
                  frame.x() == available.x(), areaX))
        return u"not moved onto the screen as little as needed: "_s + where;
    if (axisFault(frameY, place.spanY(qint64(frame.y()) + 1, frame.height()), frame.y() == designed.y(),
                  frame.y() == available.y(), areaY))
        return u"not moved onto the screen as little as needed: "_s + where;
    return {};
}

// Checks that a shown window lies wholly within its screen's available area, frame and all, in the
// device pixels the screen really has. Returns what is wrong, or an empty string.
inline QString offScreenFault(const QWidget &window)
{
    using namespace Qt::Literals::StringLiterals;
    const DevicePlacement place(window);
    if (place.frameWithinArea())
        return {};
    return u"frame %1 not within %2 at %3"_s.arg(rectangleText(place.frame), rectangleText(place.available))
        .arg(place.ratio);
}
