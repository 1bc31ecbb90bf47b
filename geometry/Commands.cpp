#include "geometry/Commands.h"

#include "geometry/FarthestPoint.h"
#include "geometry/Measures.h"
#include "geometry/MyUnit.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/IntegerConversion.h"
#include "platform/runtime/NumberFormat.h"

#include <QString>

#include <cstdint>
#include <span>

using namespace Qt::Literals::StringLiterals;

namespace geometry {
namespace {

// Coordinate captions. The coordinate and point letters mix scripts; the escapes say which:
// \u0425 is the Cyrillic Х, \u0410 the Cyrillic А; X, Y, B and C are Latin.
const QString captionXofA = u"Значение координаты \u0425 точки \u0410"_s;
const QString captionYofA = u"Значение координаты Y точки \u0410"_s;
const QString captionXofB = u"Значение координаты \u0425 точки B"_s;
const QString captionYofB = u"Значение координаты Y точки B"_s;
const QString captionCyrillicXofC = u"Значение координаты \u0425 точки C"_s;
const QString captionLatinXofC = u"Значение координаты X точки C"_s;
const QString captionYofC = u"Значение координаты Y точки C"_s;
// The polygon's captions; here too "Х" is the Cyrillic letter and "Y" the Latin one.
const QString captionCount = u"Введите кол-во углов"_s;
const QString captionVertexX = u"Введите Х[%1]"_s;
const QString captionVertexY = u"Введите Y[%1]"_s;

const QString pointsFile = u"points.txt"_s;

const QString centroidMessage = u"Центр тяжести треугольника в точке\rс координатами (%1;%2)"_s;
const QString farthestPointMessage = u"Точка с координатами (%1;%2) \rнаиболее удалена от центра"_s;
const QString noPointMessage = u"В файле points.txt нет ни одной точки"_s;
const QString segmentCentreMessage = u"Центр отрезка в точке с координатами (%1;%2)"_s;
const QString noSegmentMessage = u"Отрезок не существует"_s;
const QString lengthMessage = u"Длина отрезка = %1"_s;
const QString radiiMessage =
    u"Радиус вписанной окружности = %1\r\rРадиус описанной окружности = %2"_s;
const QString perimeterMessage = u"Периметр многоугольника = %1"_s;
const QString notClosedMessage = u"Многоугольник не замкнутый!"_s;
const QString notConvexMessage = u"Многоугольник не выпуклый!"_s;

// One dialog of a command's fixed series, and the coordinate it fills in. Every command asks for
// the corners of a triangle A, B, C, or for some of them: a segment runs from A to B.
struct Question {
    const QString &caption;
    std::int32_t TTreugolnik::*field;
};

// The dialog series, in the order each command asks.
const Question centroidQuestions[] = {
    {.caption = captionYofA, .field = &TTreugolnik::YA},
    {.caption = captionXofA, .field = &TTreugolnik::XA},
    {.caption = captionYofB, .field = &TTreugolnik::YB},
    {.caption = captionXofB, .field = &TTreugolnik::XB},
    {.caption = captionYofC, .field = &TTreugolnik::YC},
    {.caption = captionCyrillicXofC, .field = &TTreugolnik::XC},
};
const Question segmentQuestions[] = {
    {.caption = captionXofB, .field = &TTreugolnik::XB},
    {.caption = captionYofB, .field = &TTreugolnik::YB},
    {.caption = captionYofA, .field = &TTreugolnik::YA},
    {.caption = captionXofA, .field = &TTreugolnik::XA},
};
const Question triangleQuestions[] = {
    {.caption = captionXofB, .field = &TTreugolnik::XB},
    {.caption = captionYofB, .field = &TTreugolnik::YB},
    {.caption = captionLatinXofC, .field = &TTreugolnik::XC},
    {.caption = captionYofC, .field = &TTreugolnik::YC},
    {.caption = captionYofA, .field = &TTreugolnik::YA},
    {.caption = captionXofA, .field = &TTreugolnik::XA},
};

// Asks for one integer in an input dialog captioned with the question (its own prompt line and
// default text empty) and converts the entry as soon as the dialog closes: EConvertError for an
// entry that is not an integer (an empty one after Cancel included).
std::int32_t askInteger(platform::Dialogs &dialogs, const QString &caption)
{
    return platform::StrToInt(dialogs.inputBox(caption, QString(), QString()));
}

TTreugolnik ask(platform::Dialogs &dialogs, std::span<const Question> questions)
{
    TTreugolnik entries;
    for (const Question &question : questions)
        entries.*question.field = askInteger(dialogs, question.caption);
    return entries;
}

QString number(platform::Extended value)
{
    return platform::formatGeneral(value.value(), platform::decimalSeparator());
}

QString coordinates(const QString &message, const TTochka &point)
{
    return message.arg(platform::IntToStr(point.X), platform::IntToStr(point.Y));
}

TOtrezok askSegment(platform::Dialogs &dialogs)
{
    const TTreugolnik e = ask(dialogs, segmentQuestions);
    TOtrezok segment;
    segment.Init(e.XA, e.YA, e.XB, e.YB);
    return segment;
}

} // namespace

void InputVertices(TMnogoygolqnik &polygon, platform::Dialogs &dialogs)
{
    const std::int32_t count = askInteger(dialogs, captionCount);
    if (count < 0 || count > 65535)
        throw platform::ERangeError();
    polygon.Count = std::uint16_t(count);
    polygon.Vertices.assign(polygon.Count, TTochka());
    for (int i = 1; i <= polygon.Count; ++i) {
        TTochka &vertex = polygon.Vertices[std::size_t(i - 1)];
        vertex.X = askInteger(dialogs, captionVertexX.arg(i));
        vertex.Y = askInteger(dialogs, captionVertexY.arg(i));
    }
}

void centroidCommand(platform::Dialogs &dialogs)
{
    const TTreugolnik e = ask(dialogs, centroidQuestions);
    TTochka a, b, c;
    a.Init(e.XA, e.YA);
    b.Init(e.XB, e.YB);
    c.Init(e.XC, e.YC);
    dialogs.showMessage(coordinates(centroidMessage, centroid(a, b, c)));
}

void farthestPointCommand(platform::Dialogs &dialogs)
{
    const std::optional<TTochka> farthest = findFarthestPoint(pointsFile);
    dialogs.showMessage(farthest ? coordinates(farthestPointMessage, *farthest) : noPointMessage);
}

void segmentCentreCommand(platform::Dialogs &dialogs)
{
    const TOtrezok segment = askSegment(dialogs);
    if (!segment.Exists(segment)) {
        dialogs.showMessage(noSegmentMessage);
        return;
    }
    dialogs.showMessage(coordinates(segmentCentreMessage, segmentCentre(segment)));
}

void segmentLengthCommand(platform::Dialogs &dialogs)
{
    const TOtrezok segment = askSegment(dialogs);
    if (!segment.Exists(segment)) {
        dialogs.showMessage(noSegmentMessage);
        return;
    }
    dialogs.showMessage(lengthMessage.arg(number(platform::storeAsDouble(segment.Length()))));
}

void triangleAreaCommand(platform::Dialogs &dialogs)
{
    dialogs.showMessage(number(triangleArea(ask(dialogs, triangleQuestions))));
}

void triangleRadiiCommand(platform::Dialogs &dialogs)
{
    const Radii radii = triangleRadii(ask(dialogs, triangleQuestions));
    dialogs.showMessage(radiiMessage.arg(number(radii.inscribed), number(radii.circumscribed)));
}

void perimeterCommand(platform::Dialogs &dialogs)
{
    TMnogoygolqnik polygon;
    InputVertices(polygon, dialogs);
    dialogs.showMessage(perimeterMessage.arg(number(perimeter(polygon))));
}

void triangleCountCommand(platform::Dialogs &dialogs)
{
    TMnogoygolqnik polygon;
    InputVertices(polygon, dialogs);
    if (!polygon.IsClosed())
        dialogs.showMessage(notClosedMessage);
    else if (polygon.IsConvex())
        dialogs.showMessage(platform::IntToStr(polygon.TriangleCount()));
    else
        dialogs.showMessage(notConvexMessage);
}

} // namespace geometry
