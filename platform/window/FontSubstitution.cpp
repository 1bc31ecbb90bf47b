#include "platform/window/FontSubstitution.h"

#include <QFont>
#include <QHash>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

QFont withPinnedFamilies(QFont font)
{
    const QStringList designed = font.families();
    if (designed.isEmpty())
        return font;
    const QStringList substitutes = fontSubstitutes(designed.front());
    if (substitutes.isEmpty() || designed.size() > 1)
        return font;
    font.setFamilies(QStringList{designed.front()} + substitutes);
    return font;
}

void pinFontOf(QWidget &widget)
{
    if (!widget.testAttribute(Qt::WA_SetFont))
        return;
    const QFont pinned = withPinnedFamilies(widget.font());
    if (pinned.families() != widget.font().families())
        widget.setFont(pinned);
}

} // namespace

QStringList fontSubstitutes(const QString &designedFamily)
{
    // "Bookman Old Style" bold italic: DejaVu Serif Condensed has the same line height at every
    // size (19 px at 16 px, 31 px at 27 px) and nearly the same widths; URW Bookman is the
    // same design, but taller, so a window set in it is scaled up.
    static const QHash<QString, QStringList> substitutes{
        {u"Bookman Old Style"_s, {u"DejaVu Serif Condensed"_s, u"URW Bookman"_s}},
    };
    return substitutes.value(designedFamily);
}

void pinFontFamilies(QWidget &window)
{
    pinFontOf(window);
    const auto descendants = window.findChildren<QWidget *>();
    for (QWidget *widget : descendants)
        pinFontOf(*widget);
}

} // namespace platform
