#include "platform/runtime/Application.h"

#include <QWidget>

int main(int argc, char **argv)
{
    platform::Application application(argc, argv);
    QWidget form;
    form.setObjectName(QStringLiteral("Form1"));
    form.setWindowTitle(QStringLiteral("Инкапсуляция"));
    return application.run(form);
}
