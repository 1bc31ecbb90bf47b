#pragma once

#include "platform/window/Form.h"

#include <memory>

namespace platform {
class Dialogs;
}

namespace geometry {

namespace Ui {
class TForm1;
}

// The geometry calculator's window "Инкапсуляция": four group boxes (point, segment, triangle,
// polygon) holding the eight command buttons, all loaded from Form1.ui at fixed places. The
// window binds each button to its command and does nothing else: it hands the command the
// dialogs it was built with (the real modal ones from the program's Application, or a test's),
// in which the command asks, computes and reports (Commands.h); its errors end at the handler
// boundary, which shows the error box in the same dialogs. The dialogs outlive the window.
class TForm1 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm1(platform::Dialogs &dialogs, QWidget *parent = nullptr);
    ~TForm1() override;

    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Button5Click(QObject *Sender);
    void Button6Click(QObject *Sender);
    void Button7Click(QObject *Sender);
    void Button8Click(QObject *Sender);

private:
    std::unique_ptr<Ui::TForm1> ui;
    platform::Dialogs &dialogs_;
};

} // namespace geometry
