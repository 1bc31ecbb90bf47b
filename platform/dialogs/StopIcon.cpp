#include "platform/dialogs/StopIcon.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace platform {

namespace {

bool sameRatio(double first, double second) { return std::abs(first - second) < 1e-6; }

// Watches the icon's paint events; when it is about to be painted at another device pixel ratio
// than its pixels were chosen for, it is given the right ones.
class StopIconWatcher : public QObject {
public:
    StopIconWatcher(QLabel &icon, QIcon styleIcon)
        : QObject(&icon), icon_(icon), shownAtScale1_(icon.pixmap()),
          styleIcon_(std::move(styleIcon)),
          side_(qRound(shownAtScale1_.deviceIndependentSize().width()))
    {
        icon_.installEventFilter(this);
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &icon_ && event->type() == QEvent::Paint
            && !sameRatio(icon_.devicePixelRatio(), ratio_))
            update();
        return QObject::eventFilter(watched, event);
    }

private:
    void update()
    {
        ratio_ = icon_.devicePixelRatio();
        if (sameRatio(ratio_, 1)) {
            icon_.setPixmap(shownAtScale1_);
            return;
        }
        const QPixmap style = styleIcon_.pixmap(QSize(side_, side_), ratio_);
        icon_.setPixmap(style.width() >= std::lround(side_ * ratio_) ? style
                                                                     : drawStopIcon(side_, ratio_));
    }

    QLabel &icon_;
    const QPixmap shownAtScale1_;
    const QIcon styleIcon_;
    const int side_;
    double ratio_ = 0;
};

} // namespace

QPixmap drawStopIcon(int side, double ratio)
{
    constexpr int Designed = 32; // the coordinates below are those of the 32 x 32 icon
    const int pixels = int(std::lround(side * ratio));
    QPixmap icon(pixels, pixels);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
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
    icon.setDevicePixelRatio(double(pixels) / side);
    return icon;
}

void keepStopIconSharp(QMessageBox &box)
{
    auto *icon = box.findChild<QLabel *>(u"qt_msgboxex_icon_label"_s);
    if (!icon || box.icon() != QMessageBox::Critical)
        return;
    new StopIconWatcher(*icon,
                        box.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box));
}

} // namespace platform
