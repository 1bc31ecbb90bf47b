#include "geometry/Commands.h"

#include "geometry/FarthestPoint.h"
#include "geometry/Measures.h"
#include "geometry/MyUnit.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/IntegerConversion.h"
#include "platform/runtime/NumberFormat.h"

#include <QString>

#include <cstdint>
#include <span>

using namespace Qt::Literals::StringLiterals;

namespace geometry {
namespace {

// Coordinate prompts. The coordinate and point letters mix scripts; the escapes say which:
// \u0425 is the Cyrillic Х, \u0410 the Cyrillic А; X, Y, B and C are Latin.
const QString promptXofA = u"Значение координаты \u0425 точки \u0410"_s;
const QString promptYofA = u"Значение координаты Y точки \u0410"_s;
const QString promptXofB = u"Значение координаты \u0425 точки B"_s;
const QString promptYofB = u"Значение координаты Y точки B"_s;
const QString promptCyrillicXofC = u"Значение координаты \u0425 точки C"_s;
const QString promptLatinXofC = u"Значение координаты X точки C"_s;
const QString promptYofC = u"Значение координаты Y точки C"_s;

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
    const QString &prompt;
    std::int32_t TTreugolnik::*field;
};

// clang-format off
// The dialog series, in the order each command asks.
const Question centroidQuestions[] = {
    {promptYofA, &TTreugolnik::YA}, {promptXofA, &TTreugolnik::XA},
    {promptYofB, &TTreugolnik::YB}, {promptXofB, &TTreugolnik::XB},
    {promptYofC, &TTreugolnik::YC}, {promptCyrillicXofC, &TTreugolnik::XC},
};
// clang-format on
// clang-format off
const Question segmentQuestions[] = {
    {promptXofB, &TTreugolnik::XB}, {promptYofB, &TTreugolnik::YB},
    {promptYofA, &TTreugolnik::YA}, {promptXofA, &TTreugolnik::XA},
};
// clang-format on
// clang-format off
const Question triangleQuestions[] = {
    {promptXofB, &TTreugolnik::XB}, {promptYofB, &TTreugolnik::YB},
    {promptLatinXofC, &TTreugolnik::XC}, {promptYofC, &TTreugolnik::YC},
    {promptYofA, &TTreugolnik::YA}, {promptXofA, &TTreugolnik::XA},
};
// clang-format on

TTreugolnik ask(std::span<const Question> questions)
{
    TTreugolnik entries;
    for (const Question &question : questions)
        entries.*question.field = askInteger(question.prompt);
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

TOtrezok askSegment()
{
    const TTreugolnik e = ask(segmentQuestions);
    TOtrezok segment;
    segment.Init(e.XA, e.YA, e.XB, e.YB);
    return segment;
}

} // namespace

void centroidCommand()
{
    const TTreugolnik e = ask(centroidQuestions);
    TTochka a, b, c;
    a.Init(e.XA, e.YA);
    b.Init(e.XB, e.YB);
    c.Init(e.XC, e.YC);
    platform::ShowMessage(coordinates(centroidMessage, centroid(a, b, c)));
}

void farthestPointCommand()
{
    const std::optional<TTochka> farthest = findFarthestPoint(pointsFile);
    platform::ShowMessage(farthest ? coordinates(farthestPointMessage, *farthest) : noPointMessage);
}

void segmentCentreCommand()
{
    const TOtrezok segment = askSegment();
    if (!segment.Exists(segment)) {
        platform::ShowMessage(noSegmentMessage);
        return;
    }
    platform::ShowMessage(coordinates(segmentCentreMessage, segmentCentre(segment)));
}

void segmentLengthCommand()
{
    const TOtrezok segment = askSegment();
    if (!segment.Exists(segment)) {
        platform::ShowMessage(noSegmentMessage);
        return;
    }
    platform::ShowMessage(lengthMessage.arg(number(platform::storeAsDouble(segment.Length()))));
}

void triangleAreaCommand() { platform::ShowMessage(number(triangleArea(ask(triangleQuestions)))); }

void triangleRadiiCommand()
{
    const Radii radii = triangleRadii(ask(triangleQuestions));
    platform::ShowMessage(radiiMessage.arg(number(radii.inscribed), number(radii.circumscribed)));
}

void perimeterCommand()
{
    TMnogoygolqnik polygon;
    polygon.InputVertices();
    platform::ShowMessage(perimeterMessage.arg(number(perimeter(polygon))));
}

void triangleCountCommand()
{
    TMnogoygolqnik polygon;
    polygon.InputVertices();
    if (!polygon.IsClosed())
        platform::ShowMessage(notClosedMessage);
    else if (polygon.IsConvex())
        platform::ShowMessage(platform::IntToStr(polygon.TriangleCount()));
    else
        platform::ShowMessage(notConvexMessage);
}

} // namespace geometry
