#include "platform/window/FontSubstitution.h"

#include <QChildEvent>
#include <QEvent>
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

// Pins the font set on the widget, if any; true when that changed its font.
bool pinFontOf(QWidget &widget)
{
    if (!widget.testAttribute(Qt::WA_SetFont))
        return false;
    const QFont pinned = withPinnedFamilies(widget.font());
    if (pinned.families() == widget.font().families())
        return false;
    widget.setFont(pinned);
    return true;
}

// Watches the window and each widget inside it; a font set on one of them with a designed family
// and no stand-ins is replaced at once by the pinned one, and the change to the unpinned font
// goes no further.
class FontPinner : public QObject {
public:
    explicit FontPinner(QWidget &window) : QObject(&window) { watch(window); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                watch(*static_cast<QWidget *>(child));
        } else if (event->type() == QEvent::FontChange && watched->isWidgetType()
                   && pinFontOf(*static_cast<QWidget *>(watched))) {
            return true; // the pinned font sent its own FontChange, which passes
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QWidget &widget)
    {
        widget.installEventFilter(this);
        const auto descendants = widget.findChildren<QWidget *>();
        for (QWidget *descendant : descendants)
            descendant->installEventFilter(this);
    }
};

} // namespace

QStringList fontSubstitutes(const QString &designedFamily)
{
    // "Bookman Old Style" bold italic: DejaVu Serif Condensed has the same line height at every
    // size (19 px at 16 px, 31 px at 27 px) and nearly the same widths; URW Bookman is the
    // same design, but taller, so a window set in it is scaled up.
    // "MS Sans Serif" 8 pt: DejaVu Sans Condensed has Cyrillic letters and the same 13-pixel line
    // at 8 points, so a layout designed for it holds as it is, and it is narrow enough for every
    // caption to wrap inside its button.
    static const QHash<QString, QStringList> substitutes{
        {u"Bookman Old Style"_s, {u"DejaVu Serif Condensed"_s, u"URW Bookman"_s}},
        {u"MS Sans Serif"_s, {u"DejaVu Sans Condensed"_s}},
    };
    return substitutes.value(designedFamily);
}

void pinFontFamiliesAsSet(QWidget &window)
{
    pinFontFamilies(window);
    new FontPinner(window);
}

void pinFontFamilies(QWidget &window)
{
    pinFontOf(window);
    const auto descendants = window.findChildren<QWidget *>();
    for (QWidget *widget : descendants)
        pinFontOf(*widget);
}

} // namespace platform
