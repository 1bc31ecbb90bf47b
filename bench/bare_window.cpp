// The start-up baseline: the smallest window with one button, built and started exactly the way
// the two programs are, so their start-up can be compared with it.
#include "platform/application/Application.h"

#include <QPushButton>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    platform::Application application(argc, argv);
    QWidget window;
    window.resize(320, 200);
    QPushButton button(u"OK"_s, &window);
    button.move(10, 10);
    return application.run(window);
}
