#pragma once

// What the geometry commands ask: the dialog captions in each command's order, from the expected
// texts (ExpectedTexts.h), and the entries for given points laid out in that order.
#include "ExpectedTexts.h"

#include "geometry/Commands.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/HandlerBoundary.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace scripts {

using namespace Qt::Literals::StringLiterals;

inline const QStringList centroidCaptions = expected::dialogCaptions("centroid");
inline const QStringList segmentCaptions = expected::dialogCaptions("segment");
inline const QStringList triangleCaptions = expected::dialogCaptions("triangle");

inline QString n(qint64 value) { return QString::number(value); }

inline QStringList centroidEntries(QPoint a, QPoint b, QPoint c)
{
    return {n(a.y()), n(a.x()), n(b.y()), n(b.x()), n(c.y()), n(c.x())};
}
inline QStringList segmentEntries(QPoint a, QPoint b) { return {n(b.x()), n(b.y()), n(a.y()), n(a.x())}; }
inline QStringList triangleEntries(QPoint a, QPoint b, QPoint c)
{
    return {n(b.x()), n(b.y()), n(c.x()), n(c.y()), n(a.y()), n(a.x())};
}
inline QStringList polygonEntries(const QList<QPoint> &vertices)
{
    QStringList entries{n(vertices.size())};
    for (const QPoint &v : vertices)
        entries << n(v.x()) << n(v.y());
    return entries;
}

// The count caption, then X and Y of vertex 1, 2, ... up to `vertices`.
inline QStringList polygonCaptions(int vertices) { return expected::dialogCaptions("polygon", vertices); }

// Each command by name; it asks and reports in the dialogs it is handed.
using Command = void (*)(platform::Dialogs &);
inline const QHash<QString, Command> commands{
    {u"centroid"_s, &geometry::centroidCommand},
    {u"farthest point"_s, &geometry::farthestPointCommand},
    {u"segment centre"_s, &geometry::segmentCentreCommand},
    {u"segment length"_s, &geometry::segmentLengthCommand},
    {u"triangle area"_s, &geometry::triangleAreaCommand},
    {u"triangle radii"_s, &geometry::triangleRadiiCommand},
    {u"perimeter"_s, &geometry::perimeterCommand},
    {u"triangle count"_s, &geometry::triangleCountCommand},
};

// Runs the command as a click does: inside the handler boundary, with the window's dialogs, in
// which the command asks and reports and the boundary shows an error that ends it.
inline void runCommand(const QString &command, platform::Dialogs &dialogs)
{
    platform::runHandler([&] { commands.value(command)(dialogs); }, dialogs);
}

// The dialog series of each command that asks for entries: the button that runs it, its
// captions, and entries for a figure it accepts, one per caption.
struct Series {
    const char *command;
    const char *button;
    QStringList captions;
    QStringList entries;
};
inline QList<Series> dialogSeries()
{
    const QList<QPoint> triangle{{0, 0}, {3, 0}, {3, 4}};
    return {
        {"centroid", "Button1", centroidCaptions, centroidEntries({1, 2}, {3, 4}, {5, 6})},
        {"segment centre", "Button3", segmentCaptions, segmentEntries({1, 2}, {3, 4})},
        {"segment length", "Button4", segmentCaptions, segmentEntries({1, 2}, {3, 4})},
        {"triangle area", "Button5", triangleCaptions, triangleEntries({1, 2}, {3, 4}, {5, 7})},
        {"triangle radii", "Button6", triangleCaptions, triangleEntries({1, 2}, {3, 4}, {5, 7})},
        {"perimeter", "Button7", polygonCaptions(3), polygonEntries(triangle)},
        {"triangle count", "Button8", polygonCaptions(3), polygonEntries(triangle)},
    };
}

// The error a cancelled dialog ends a command with: its empty default text is no integer.
inline const QString cancelError = expected::error("not an integer").arg(QString());

} // namespace scripts
