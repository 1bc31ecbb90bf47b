/*
 * Starts the calculator: the application object supplies the dialogs, the window is built on them,
 * and the message loop's exit code becomes the program's.
 */
#include "geometry/TForm1.h"
#include "platform/application/Application.h"

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    platform::Application application(
        argc, argv,
        {u"Геометрический калькулятор: точка, отрезок, треугольник, многоугольник.\n"
         "Команда «Найти точку, наиболее удаленную от центра» читает точки из файла points.txt "
         "в текущем каталоге: по два целых числа в строке."_s,
         u"A geometry calculator: point, segment, triangle, polygon.\n"
         "The command «Найти точку, наиболее удаленную от центра» reads its points from the file "
         "points.txt in the current folder: two integers per line."_s,
         QStringLiteral(DESKTOP_ENTRY_ID)});
    // Must follow the application object: Qt allows no widget before QApplication, and reverse
    // destruction removes the window before the dialogs it refers to.
    geometry::TForm1 Form1(application.dialogs());
    return application.run(Form1);
}
