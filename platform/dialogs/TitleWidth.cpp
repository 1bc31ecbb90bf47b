#include "platform/dialogs/TitleWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// Qt's Wayland title bar, in pixels (see qtTitleBarWidth).
constexpr int frameSide = 3;
constexpr int titlePixelSize = 14;
constexpr int cutOffRight = 77;

bool qtMayDrawTitleBar() { return QGuiApplication::platformName().startsWith("wayland"_L1); }

QFont boldFont()
{
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    return titleFont;
}

} // namespace

int windowManagerTitleWidth(const QString &title)
{
    const QFontMetrics metrics(boldFont());
    const int titleBarButtons = 4 * 2 * metrics.height();
    return metrics.horizontalAdvance(title) + titleBarButtons;
}

int qtTitleBarWidth(const QString &title)
{
    QFont titleFont = QApplication::font();
    titleFont.setPixelSize(titlePixelSize);
    const QFontMetricsF drawn(titleFont);
    const qreal width = drawn.horizontalAdvance(title);
    // Centred by the width in the application font: the title's right end lies half the
    // difference further right.
    const qreal firstWidth = QFontMetricsF(QApplication::font()).horizontalAdvance(title);
    const qreal rightShift = std::max<qreal>(0, (width - firstWidth) / 2);
    // Centred on the whole frame, the title ends (frame + width) / 2 + shift from the left edge,
    // which must stay a space short of the cut-off.
    const qreal space = drawn.horizontalAdvance(QLatin1Char(' '));
    const qreal frameWidth = width + 2 * (rightShift + space + cutOffRight);
    return int(std::ceil(frameWidth)) - 2 * frameSide;
}

int widthForTitle(const QString &title, const QWidget &window)
{
    int width = windowManagerTitleWidth(title);
    if (qtMayDrawTitleBar())
        width = std::max(width, qtTitleBarWidth(title));
    // The frame, half a line at each side, stays within the screen.
    if (const QScreen *shownOn = window.screen())
        width = std::min(width,
                         shownOn->availableGeometry().width() - QFontMetrics(boldFont()).height());
    return width;
}

void widenForTitle(QWidget &dialog, QWidget &fullWidthChild)
{
    const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
    fullWidthChild.setMinimumWidth(widthForTitle(dialog.windowTitle(), dialog) - margins.left()
                                   - margins.right());
}

} // namespace platform
