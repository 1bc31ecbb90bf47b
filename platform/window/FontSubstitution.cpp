#include "platform/window/FontSubstitution.h"

#include <QFont>
#include <QList>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// "Bookman Old Style" bold italic: DejaVu Serif Condensed has the same line height at every
// size (19 px at 16 px, 31 px at 27 px) and nearly the same widths; URW Bookman is the same
// design, but taller, so a window set in it is scaled up.
// "MS Sans Serif" 8 pt: DejaVu Sans Condensed has Cyrillic letters and the same 13-pixel line at
// 8 points, so a layout designed for it holds as it is, and it is narrow enough for every caption
// to wrap inside its button.
using Substitutions = QList<std::pair<QString, QStringList>>;

const Substitutions &substitutions()
{
    static const Substitutions designedToInstalled{
        {u"Bookman Old Style"_s, {u"DejaVu Serif Condensed"_s, u"URW Bookman"_s}},
        {u"MS Sans Serif"_s, {u"DejaVu Sans Condensed"_s}},
    };
    return designedToInstalled;
}

} // namespace

QStringList fontSubstitutes(const QString &designedFamily)
{
    for (const auto &[designed, installed] : substitutions()) {
        if (designed == designedFamily)
            return installed;
    }
    return {};
}

void installFontSubstitutes()
{
    static const bool registered = [] {
        for (const auto &[designed, installed] : substitutions())
            QFont::insertSubstitutions(designed, installed);
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace platform
