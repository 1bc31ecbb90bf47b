#include "platform/window/FormScaling.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QWidget>

#include <cmath>
#include <utility>
#include <vector>

namespace platform {
namespace {

int scaled(int value, double factor) { return int(std::lround(value * factor)); }

// A size in points already grows with the screen's density, so only the rest of the factor
// applies to it; a size in pixels takes the whole factor.
QFont scaledFont(QFont font, double factor, double density)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, scaled(font.pixelSize(), factor)));
    else
        font.setPointSizeF(font.pointSizeF() * factor / density);
    return font;
}

double sizeOf(const QFont &font) { return font.pixelSize() > 0 ? -font.pixelSize() : font.pointSizeF(); }

} // namespace

double formScaleFactor(const QFont &windowFont, int designLineHeight)
{
    return double(QFontMetrics(windowFont).height()) / designLineHeight;
}

void scaleForm(QWidget &form, double factor)
{
    if (std::abs(factor - 1.0) < 1e-9)
        return;
    const auto children = form.findChildren<QWidget *>();
    // A widget has a font size of its own when it differs from its parent's; the others follow
    // their parent's size and must not be scaled a second time. Taken before anything changes.
    std::vector<std::pair<QWidget *, QFont>> ownSizes;
    for (QWidget *child : children) {
        const QWidget *parent = child->parentWidget();
        if (!child->isWindow() && parent && sizeOf(child->font()) != sizeOf(parent->font()))
            ownSizes.emplace_back(child, child->font());
    }
    for (QWidget *child : children) {
        if (child->isWindow())
            continue;
        const QRect place = child->geometry();
        child->setGeometry(scaled(place.x(), factor), scaled(place.y(), factor),
                           scaled(place.width(), factor), scaled(place.height(), factor));
    }
    const double density = form.logicalDpiY() / 96.0;
    form.setFont(scaledFont(form.font(), factor, density));
    for (const auto &[child, font] : ownSizes)
        child->setFont(scaledFont(font, factor, density));
}

} // namespace platform
