/*
 * Swaps the pixmap in a message box's icon label to suit the current device pixel ratio.
 * keepStopIconSharp reads the style's icon and its logical size once, then gives watchPixelRatio a
 * function that runs at once and again before a paint at another ratio. That function picks
 * between the style's pixmap and one painted by drawStopIcon.
 */
#include "platform/dialogs/StopIcon.h"

#include "platform/gui/PixelRatioWatch.h"

#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace platform {

QPixmap drawStopIcon(int side, double ratio)
{
    constexpr int Designed = 32; // the coordinates below are those of the 32 x 32 icon
    const int pixels = int(std::lround(side * ratio));
    QPixmap icon(pixels, pixels);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // Side 32 at ratio 1.5 gives 48 pixels and a scale of 1.5, so the 32-unit coordinates fill the
    // pixmap.
    painter.scale(double(pixels) / Designed, double(pixels) / Designed);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x99, 0x99, 0x99));
    painter.drawEllipse(QRectF(2, 2, 30, 30)); // the shadow
    painter.setBrush(QColor(0xFF, 0, 0));
    painter.drawEllipse(QRectF(0, 0, 30, 30));
    painter.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(8, 8), QPointF(22, 22));
    painter.drawLine(QPointF(22, 8), QPointF(8, 22));
    painter.end();
    // Taken from the rounded pixel count, so the logical size stays `side`: 32 at 1.3 gives 42
    // pixels and a ratio of 1.3125.
    icon.setDevicePixelRatio(double(pixels) / side);
    return icon;
}

void keepStopIconSharp(QMessageBox &box)
{
    auto *icon = box.findChild<QLabel *>(u"qt_msgboxex_icon_label"_s);
    if (!icon || box.icon() != QMessageBox::Critical)
        return;
    const QIcon styleIcon = box.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box);
    // Kept before the first replacement, so that a return to scale 1 can put it back.
    const QPixmap shownAtScale1 = icon->pixmap();
    const int side = qRound(shownAtScale1.deviceIndependentSize().width());
    watchPixelRatio(*icon, [icon, styleIcon, shownAtScale1, side](double ratio) {
        if (sameRatio(ratio, 1)) {
            icon->setPixmap(shownAtScale1);
            return;
        }
        const QPixmap style = styleIcon.pixmap(QSize(side, side), ratio);
        // A style with only 32 pixels falls short of the 64 needed at ratio 2, so the icon is
        // drawn.
        icon->setPixmap(style.width() >= std::lround(side * ratio) ? style
                                                                   : drawStopIcon(side, ratio));
    });
}

} // namespace platform
