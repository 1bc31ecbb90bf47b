#include "geometry/Unit1.h"
#include "platform/runtime/Application.h"

int main(int argc, char **argv)
{
    platform::Application application(argc, argv,
                                      {QStringLiteral("Геометрический калькулятор: точка, отрезок, треугольник, многоугольник."),
                                       QStringLiteral("A geometry calculator: point, segment, triangle, polygon.")});
    TForm1 form;
    return application.run(form);
}
