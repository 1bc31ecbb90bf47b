// The baseline of Geomka's dialogs (bench/actions.py): a plain Qt window whose buttons, named as
// Geomka's, open Qt's own dialogs the way Geomka's commands open theirs. Button1 and Button3 ask
// for six integers in a row with QInputDialog; an entry that is not an integer (Cancel included)
// ends the series in a QMessageBox::critical. Button2 shows a QMessageBox::information. Started
// through platform::Application like the programs it is compared with.
#include "platform/application/Application.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    platform::Application application(argc, argv);
    QWidget window;
    window.resize(400, 200);
    auto askSeries = [&window] {
        for (int question = 0; question < 6; ++question) {
            bool isNumber = false;
            const QString text = QInputDialog::getText(&window, u"Значение координаты Y точки А"_s,
                                                       QString(), QLineEdit::Normal);
            text.toInt(&isNumber);
            if (!isNumber) {
                QMessageBox::critical(&window, u"bare"_s,
                                      u"'%1' is not a valid integer value."_s.arg(text));
                return;
            }
        }
    };
    for (int index = 1; index <= 3; ++index) {
        auto *button = new QPushButton(u"Команда %1"_s.arg(index), &window);
        button->setObjectName(u"Button%1"_s.arg(index));
        button->setGeometry(10, 10 + 50 * (index - 1), 300, 40);
        if (index == 2) {
            QObject::connect(button, &QPushButton::clicked, [&window] {
                QMessageBox::information(
                    &window, u"bare"_s,
                    u"Точка с координатами (1;2) \nнаиболее удалена от центра"_s);
            });
        } else {
            QObject::connect(button, &QPushButton::clicked, askSeries);
        }
    }
    return application.run(window);
}
