#include "platform/dialogs/TitleWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLayout>
#include <QRect>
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

int windowManagerTitleWidth(const QString &title, int titleBarHeight)
{
    const QFontMetrics metrics(boldFont());
    const int estimatedButtons = 4 * 2 * metrics.height();
    // Three square buttons and a margin of half a button each side of a title centred on the
    // whole width.
    const int reportedButtons = 7 * titleBarHeight;
    return metrics.horizontalAdvance(title) + std::max(estimatedButtons, reportedButtons);
}

int reportedTitleBarHeight(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const int top = client.top() - frame.top();
    const int bottom = frame.bottom() - client.bottom();
    return std::max(0, top - bottom);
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
    // The dialog's own frame once it has one, else the frame of the window it belongs to, which
    // the same window manager drew before the dialog is shown.
    int titleBar = window.isVisible() ? reportedTitleBarHeight(window) : 0;
    if (const QWidget *parent = window.parentWidget();
        titleBar == 0 && parent && parent->window()->isVisible())
        titleBar = reportedTitleBarHeight(*parent->window());
    int width = windowManagerTitleWidth(title, titleBar);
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
