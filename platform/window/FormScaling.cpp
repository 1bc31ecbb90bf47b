#include "platform/window/FormScaling.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QWidget>

#include <cmath>

namespace platform {
namespace {

int scaled(int value, double factor) { return int(std::lround(value * factor)); }

// A font sized in points already grows with the screen's density, which the factor includes
// too; such a font is scaled by the rest of the factor only (pointFactor).
QFont scaledFont(QFont font, double factor, double pointFactor)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, scaled(font.pixelSize(), factor)));
    else
        font.setPointSizeF(font.pointSizeF() * pointFactor);
    return font;
}

} // namespace

double formScaleFactor(const QFont &windowFont, int designLineHeight)
{
    return double(QFontMetrics(windowFont).height()) / designLineHeight;
}

void scaleForm(QWidget &form, double factor)
{
    if (std::abs(factor - 1.0) < 1e-9)
        return;
    const double pointFactor = factor * 96.0 / form.logicalDpiY();
    const auto children = form.findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child->isWindow())
            continue;
        const QRect place = child->geometry();
        child->setGeometry(scaled(place.x(), factor), scaled(place.y(), factor),
                           scaled(place.width(), factor), scaled(place.height(), factor));
        if (child->testAttribute(Qt::WA_SetFont) && (child->font().resolveMask() & QFont::SizeResolved))
            child->setFont(scaledFont(child->font(), factor, pointFactor));
    }
    form.setFont(scaledFont(form.font(), factor, pointFactor));
}

} // namespace platform
