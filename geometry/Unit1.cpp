#include "geometry/Unit1.h"

#include "ui_Form1.h"

#include "geometry/Commands.h"
#include "platform/runtime/HandlerBoundary.h"
#include "platform/window/FormScaling.h"

#include <QPoint>

#include <cmath>

namespace {

// The family the layout was designed with comes from Form1.ui; where it is missing, this one
// takes its place: it has Cyrillic letters and the same 13-pixel line at 8 points, so the
// designed places hold as they are, and it is narrow enough for every caption to wrap inside
// its button.
const QString substituteFamily = QStringLiteral("DejaVu Sans Condensed");

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);

    QFont windowFont = font();
    windowFont.setFamilies({windowFont.family(), substituteFamily});
    setFont(windowFont);

    const double factor = platform::formScaleFactor(font(), property("designLineHeight").toInt());
    platform::scaleForm(*this, factor);
    resize(int(std::lround(width() * factor)), int(std::lround(height() * factor)));
    move(property("designPosition").toPoint());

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
        platform::connectHandler(binding.button, &QPushButton::clicked, this, binding.handler);
}

TForm1::~TForm1() = default;

void TForm1::Button1Click(QObject *) { geometry::CentroidCommand(); }
void TForm1::Button2Click(QObject *) { geometry::FarthestPointCommand(); }
void TForm1::Button3Click(QObject *) { geometry::SegmentCentreCommand(); }
void TForm1::Button4Click(QObject *) { geometry::SegmentLengthCommand(); }
void TForm1::Button5Click(QObject *) { geometry::TriangleAreaCommand(); }
void TForm1::Button6Click(QObject *) { geometry::TriangleRadiiCommand(); }
void TForm1::Button7Click(QObject *) { geometry::PerimeterCommand(); }
void TForm1::Button8Click(QObject *) { geometry::TriangleCountCommand(); }
