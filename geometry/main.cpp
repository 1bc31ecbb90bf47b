#include "geometry/TForm1.h"
#include "platform/application/Application.h"

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    platform::Application application(
        argc, argv,
        {u"Геометрический калькулятор: точка, отрезок, треугольник, многоугольник."_s,
         u"A geometry calculator: point, segment, triangle, polygon."_s,
         QStringLiteral(DESKTOP_ENTRY_ID)});
    geometry::TForm1 Form1;
    return application.run(Form1);
}
