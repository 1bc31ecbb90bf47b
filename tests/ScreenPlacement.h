#pragma once

#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QtGlobal>

// Checks where a shown window stands on its screen: at its designed place when its whole frame
// fits the screen's available area there; otherwise inside the area, each axis either as
// designed or against an edge of the area (moved no further than needed), and along a side
// longer than the area, against the area's first edge. Returns what is wrong, or an empty string.
// A run on a screen too small for the design (SCREEN_TOO_SMALL set) also checks that the design
// really does not fit there.
inline QString screenPlacementFault(const QWidget &window, QPoint designed)
{
    using namespace Qt::Literals::StringLiterals;
    const QRect frame = window.frameGeometry();
    const QRect available = window.screen()->availableGeometry();
    const QRect asDesigned(designed, frame.size());
    const QString where = u"frame %1,%2 %3x%4 on %5,%6 %7x%8"_s.arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(available.x())
                              .arg(available.y())
                              .arg(available.width())
                              .arg(available.height());
    if (available.contains(asDesigned)) {
        if (qEnvironmentVariableIsSet("SCREEN_TOO_SMALL"))
            return u"the design fits this screen: "_s + where;
        return frame.topLeft() == designed ? QString() : u"moved although it fits: "_s + where;
    }
    const auto axisFault = [](int at, int length, int designedAt, int first, int extent) {
        const int last = first + extent - 1;
        if (length > extent)
            return at != first;
        if (at < first || at + length - 1 > last)
            return true;
        return at != designedAt && at != first && at + length - 1 != last;
    };
    if (axisFault(frame.x(), frame.width(), designed.x(), available.x(), available.width())
        || axisFault(frame.y(), frame.height(), designed.y(), available.y(), available.height()))
        return u"not moved onto the screen as little as needed: "_s + where;
    return {};
}
