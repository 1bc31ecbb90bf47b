#include "geometry/Commands.h"

#include "geometry/FarthestPoint.h"
#include "geometry/Measures.h"
#include "geometry/MyUnit.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/IntegerConversion.h"
#include "platform/runtime/NumberFormat.h"

#include <QString>

#include <cstdint>
#include <span>

namespace geometry {
namespace {

// Coordinate prompts. The coordinate and point letters mix scripts; the escapes say which:
// \u0425 is the Cyrillic Х, \u0410 the Cyrillic А; X, Y, B and C are Latin.
const QString promptXofA = QStringLiteral(u"Значение координаты \u0425 точки \u0410");
const QString promptYofA = QStringLiteral(u"Значение координаты Y точки \u0410");
const QString promptXofB = QStringLiteral(u"Значение координаты \u0425 точки B");
const QString promptYofB = QStringLiteral(u"Значение координаты Y точки B");
const QString promptCyrillicXofC = QStringLiteral(u"Значение координаты \u0425 точки C");
const QString promptLatinXofC = QStringLiteral(u"Значение координаты X точки C");
const QString promptYofC = QStringLiteral(u"Значение координаты Y точки C");

const QString pointsFile = QStringLiteral("points.txt");

const QString centroidMessage = QStringLiteral("Центр тяжести треугольника в точке\rс координатами (%1;%2)");
const QString farthestPointMessage = QStringLiteral("Точка с координатами (%1;%2) \rнаиболее удалена от центра");
const QString noPointMessage = QStringLiteral("В файле points.txt нет ни одной точки");
const QString segmentCentreMessage = QStringLiteral("Центр отрезка в точке с координатами (%1;%2)");
const QString noSegmentMessage = QStringLiteral("Отрезок не существует");
const QString lengthMessage = QStringLiteral("Длина отрезка = %1");
const QString radiiMessage = QStringLiteral("Радиус вписанной окружности = %1\r\rРадиус описанной окружности = %2");
const QString perimeterMessage = QStringLiteral("Периметр многоугольника = %1");
const QString notClosedMessage = QStringLiteral("Многоугольник не замкнутый!");
const QString notConvexMessage = QStringLiteral("Многоугольник не выпуклый!");

// One dialog of a command's fixed series, and the coordinate it fills in. Every command asks for
// the corners of a triangle A, B, C, or for some of them: a segment runs from A to B.
struct Question {
    const QString &prompt;
    std::int32_t TTreugolnik::*field;
};

// The dialog series, in the order each command asks.
const Question centroidQuestions[] = {
    {promptYofA, &TTreugolnik::YA}, {promptXofA, &TTreugolnik::XA},
    {promptYofB, &TTreugolnik::YB}, {promptXofB, &TTreugolnik::XB},
    {promptYofC, &TTreugolnik::YC}, {promptCyrillicXofC, &TTreugolnik::XC},
};
const Question segmentQuestions[] = {
    {promptXofB, &TTreugolnik::XB}, {promptYofB, &TTreugolnik::YB},
    {promptYofA, &TTreugolnik::YA}, {promptXofA, &TTreugolnik::XA},
};
const Question triangleQuestions[] = {
    {promptXofB, &TTreugolnik::XB}, {promptYofB, &TTreugolnik::YB},
    {promptLatinXofC, &TTreugolnik::XC}, {promptYofC, &TTreugolnik::YC},
    {promptYofA, &TTreugolnik::YA}, {promptXofA, &TTreugolnik::XA},
};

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

void CentroidCommand()
{
    const TTreugolnik e = ask(centroidQuestions);
    TTochka a, b, c;
    a.Init(e.XA, e.YA);
    b.Init(e.XB, e.YB);
    c.Init(e.XC, e.YC);
    platform::ShowMessage(coordinates(centroidMessage, Centroid(a, b, c)));
}

void FarthestPointCommand()
{
    const std::optional<TTochka> farthest = FindFarthestPoint(pointsFile);
    platform::ShowMessage(farthest ? coordinates(farthestPointMessage, *farthest) : noPointMessage);
}

void SegmentCentreCommand()
{
    const TOtrezok segment = askSegment();
    if (!segment.Exists(segment)) {
        platform::ShowMessage(noSegmentMessage);
        return;
    }
    platform::ShowMessage(coordinates(segmentCentreMessage, SegmentCentre(segment)));
}

void SegmentLengthCommand()
{
    const TOtrezok segment = askSegment();
    if (!segment.Exists(segment)) {
        platform::ShowMessage(noSegmentMessage);
        return;
    }
    platform::ShowMessage(lengthMessage.arg(number(platform::storeAsDouble(segment.Length()))));
}

void TriangleAreaCommand()
{
    platform::ShowMessage(number(TriangleArea(ask(triangleQuestions))));
}

void TriangleRadiiCommand()
{
    const Radii radii = TriangleRadii(ask(triangleQuestions));
    platform::ShowMessage(radiiMessage.arg(number(radii.inscribed), number(radii.circumscribed)));
}

void PerimeterCommand()
{
    TMnogoygolqnik polygon;
    polygon.InputVertices();
    platform::ShowMessage(perimeterMessage.arg(number(Perimeter(polygon))));
}

void TriangleCountCommand()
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
