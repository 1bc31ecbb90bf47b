/*
 * Builds the window from its form and ties its buttons to the geometry commands. The constructor
 * sets up the form, then the icon, then the handlers; after that a click reaches the bound method
 * through connectHandler, and the method runs its command with the stored dialogs_. The window
 * keeps no input or result between clicks.
 */
#include "geometry/TForm1.h"

#include "ui_Form1.h"

#include "geometry/Commands.h"
#include "platform/runtime/HandlerBoundary.h"
#include "platform/window/ImageReading.h"
#include "platform/window/WindowIcon.h"

#include <QIcon>

using namespace Qt::Literals::StringLiterals;

namespace geometry {

TForm1::TForm1(platform::Dialogs &dialogs, QWidget *parent)
    : platform::Form(parent), ui(std::make_unique<Ui::TForm1>()), dialogs_(dialogs)
{
    // Creates the buttons: the ui->Button pointers read by the table below are not set before this
    // call.
    ui->setupUi(this);
    platform::installWindowIcon(*this,
                                QIcon(platform::readPixmap(u":/geometry/Geomka.xpm"_s, "xpm")),
                                u":/geometry/icon-sizes"_s);
    finishLoading();

    using Handler = void (TForm1::*)(QObject *);
    const struct {
        platform::Button *button;
        Handler handler;
    } bindings[] = {
        {ui->Button1, &TForm1::Button1Click}, {ui->Button2, &TForm1::Button2Click},
        {ui->Button3, &TForm1::Button3Click}, {ui->Button4, &TForm1::Button4Click},
        {ui->Button5, &TForm1::Button5Click}, {ui->Button6, &TForm1::Button6Click},
        {ui->Button7, &TForm1::Button7Click}, {ui->Button8, &TForm1::Button8Click},
    };
    for (const auto &binding : bindings)
        platform::connectHandler(binding.button, &QPushButton::clicked, this, binding.handler,
                                 dialogs_);
}

// Defined here because ui_Form1.h makes Ui::TForm1 complete; the unique_ptr could not delete it
// from the header's forward declaration alone.
TForm1::~TForm1() = default;

void TForm1::Button1Click(QObject *) { geometry::centroidCommand(dialogs_); }
void TForm1::Button2Click(QObject *) { geometry::farthestPointCommand(dialogs_); }
void TForm1::Button3Click(QObject *) { geometry::segmentCentreCommand(dialogs_); }
void TForm1::Button4Click(QObject *) { geometry::segmentLengthCommand(dialogs_); }
void TForm1::Button5Click(QObject *) { geometry::triangleAreaCommand(dialogs_); }
void TForm1::Button6Click(QObject *) { geometry::triangleRadiiCommand(dialogs_); }
void TForm1::Button7Click(QObject *) { geometry::perimeterCommand(dialogs_); }
void TForm1::Button8Click(QObject *) { geometry::triangleCountCommand(dialogs_); }

} // namespace geometry
