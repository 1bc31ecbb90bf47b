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

} // namespace

double formScaleFactor(const QFont &windowFont, int designLineHeight)
{
    return double(QFontMetrics(windowFont).height()) / designLineHeight;
}

void scaleForm(QWidget &form, double factor)
{
    if (std::abs(factor - 1.0) < 1e-9)
        return;
    // Every widget's font as it stands, taken before anything changes, then each set explicitly
    // to its scaled size: whether a size was the widget's own or inherited from its parent, it
    // is scaled exactly once.
    std::vector<std::pair<QWidget *, QFont>> fonts{{&form, form.font()}};
    const auto children = form.findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (!child->isWindow())
            fonts.emplace_back(child, child->font());
    }
    for (QWidget *child : children) {
        if (child->isWindow())
            continue;
        const QRect place = child->geometry();
        child->setGeometry(scaled(place.x(), factor), scaled(place.y(), factor),
                           scaled(place.width(), factor), scaled(place.height(), factor));
    }
    // Children before their parents: a parent's new font reaches every child that inherits it,
    // so setting the parents first would tell each of those children of a font change twice.
    const double density = form.logicalDpiY() / 96.0;
    for (auto it = fonts.rbegin(); it != fonts.rend(); ++it)
        it->first->setFont(scaledFont(it->second, factor, density));
}

} // namespace platform
