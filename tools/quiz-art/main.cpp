// Draws the quiz's images:
//   picture.jpg  130 x 130, a cartoon figure whose head is a computer monitor, holding a
//                clipboard, on white; a baseline JFIF at 96 dots per inch with 3 components.
//   picture@1.5x.png, picture@2x.png
//                the same figure drawn again at 195 x 195 and 260 x 260 for screens at those
//                scales: the same shapes with every coordinate and line width multiplied, so
//                that downscaled they match the picture, but with the detail of their own size.
//   icon.png     32 x 32 in 16 colours: the same monitor head with a question mark.
// Usage: quiz-art <output folder>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int DotsPerMeterAt96Dpi = 3780;

const QColor Outline(40, 40, 48);
const QColor Casing(214, 210, 196);
const QColor CasingShade(170, 166, 152);
const QColor Screen(38, 94, 170);
const QColor ScreenGlow(120, 180, 235);
const QColor Shirt(230, 120, 40);
const QColor Trousers(52, 70, 120);
const QColor Skin(246, 200, 160);
const QColor Board(176, 120, 64);
const QColor Clip(180, 184, 192);
const QColor Paper(252, 252, 246);
const QColor Ink(90, 110, 150);
const QColor Tick(40, 150, 60);

void drawFigure(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen outline(Outline, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // An arm: a shirt-coloured sleeve inside a thicker outline.
    const auto drawArm = [&painter](QPointF shoulder, QPointF hand) {
        painter.setPen(QPen(Outline, 7.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(shoulder, hand);
        painter.setPen(QPen(Shirt, 4.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(shoulder, hand);
    };

    // Legs and shoes.
    painter.setPen(outline);
    painter.setBrush(Trousers);
    painter.drawRoundedRect(QRectF(47, 92, 13, 25), 3, 3);
    painter.drawRoundedRect(QRectF(64, 92, 13, 25), 3, 3);
    painter.setBrush(Outline);
    painter.drawEllipse(QRectF(41, 113, 20, 9));
    painter.drawEllipse(QRectF(63, 113, 20, 9));

    // Body.
    painter.setBrush(Shirt);
    QPainterPath body;
    body.moveTo(44, 100);
    body.lineTo(42, 66);
    body.quadTo(43, 57, 54, 56);
    body.lineTo(72, 56);
    body.quadTo(83, 57, 84, 66);
    body.lineTo(82, 100);
    body.closeSubpath();
    painter.drawPath(body);

    // The arm on the far side reaches round to the board's left edge.
    drawArm(QPointF(47, 62), QPointF(58, 84));

    // Neck: the monitor's stand.
    painter.setPen(outline);
    painter.setBrush(CasingShade);
    QPolygonF stand;
    stand << QPointF(57, 46) << QPointF(69, 46) << QPointF(72, 56) << QPointF(54, 56);
    painter.drawPolygon(stand);

    // Head: the monitor, with a smiling face on its screen.
    painter.setBrush(Casing);
    painter.drawRoundedRect(QRectF(33, 6, 60, 42), 6, 6);
    painter.setBrush(Screen);
    painter.drawRoundedRect(QRectF(39, 11, 48, 31), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ScreenGlow);
    painter.drawEllipse(QRectF(50, 19, 6, 7));
    painter.drawEllipse(QRectF(70, 19, 6, 7));
    painter.setPen(QPen(ScreenGlow, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(53, 22, 20, 13), 200 * 16, 140 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 60, 50));
    painter.drawEllipse(QRectF(83, 43, 4, 3)); // the power light

    // The clipboard, held in front of the body and tilted a little.
    painter.save();
    painter.translate(80, 80);
    painter.rotate(-12);
    painter.setPen(outline);
    painter.setBrush(Board);
    painter.drawRoundedRect(QRectF(-17, -22, 34, 42), 3, 3);
    painter.setBrush(Paper);
    painter.drawRect(QRectF(-13, -17, 26, 33));
    painter.setPen(QPen(Ink, 1.5));
    for (int row = 0; row < 4; ++row)
        painter.drawLine(QPointF(-4, -9 + row * 7), QPointF(9, -9 + row * 7));
    painter.setPen(QPen(Tick, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int row = 0; row < 4; ++row) {
        const qreal y = -9 + row * 7;
        painter.drawPolyline(
            QPolygonF{QPointF(-10, y - 1), QPointF(-8, y + 1.5), QPointF(-5, y - 3)});
    }
    painter.setPen(outline);
    painter.setBrush(Clip);
    painter.drawRoundedRect(QRectF(-8, -25, 16, 7), 2, 2);
    painter.restore();

    // The near arm and both hands, gripping the board's edges.
    drawArm(QPointF(81, 62), QPointF(96, 74));
    painter.setPen(outline);
    painter.setBrush(Skin);
    painter.drawEllipse(QRectF(93, 70, 8, 8));
    painter.drawEllipse(QRectF(60, 83, 8, 8));
}

constexpr int PictureSide = 130;

// The figure on white, `scale` times the picture's size (1 for the picture itself), at a
// density that many times 96 dots per inch.
QImage drawPicture(qreal scale)
{
    const int side = qRound(PictureSide * scale);
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setDotsPerMeterX(qRound(DotsPerMeterAt96Dpi * scale));
    picture.setDotsPerMeterY(qRound(DotsPerMeterAt96Dpi * scale));
    QPainter painter(&picture);
    painter.scale(scale, scale);
    drawFigure(painter);
    return picture;
}

bool writePicture(const QString &path)
{
    const QImage picture = drawPicture(1);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(80);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(true);
    return writer.write(picture);
}

// The figure for a screen at `scale`, lossless: a PNG has no JPEG's ringing round the lines.
bool writeScaledPicture(const QString &path, qreal scale)
{
    return QImageWriter(path, "png").write(drawPicture(scale));
}

// The sixteen colours of the classic 4-bit palette, black to white, plus nothing else.
QList<QRgb> sixteenColours()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgba(255, 255, 255, 0)};
}

bool writeIcon(const QString &path)
{
    // Drawn without smoothing in the palette's own colours, so that it converts exactly; the
    // last entry (white) is the transparent background.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        painter.setPen(QColor(0, 0, 0));
        painter.setBrush(QColor(192, 192, 192));
        painter.drawRect(2, 2, 27, 21); // the monitor casing
        painter.setBrush(QColor(0, 0, 128));
        painter.drawRect(5, 5, 21, 15); // its screen
        painter.setBrush(QColor(128, 128, 128));
        painter.drawRect(11, 24, 9, 2); // the stand
        painter.drawRect(7, 27, 17, 3); // the foot
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 0)); // a question mark on the screen
        painter.drawRect(12, 7, 7, 2);
        painter.drawRect(17, 8, 2, 5);
        painter.drawRect(14, 12, 4, 2);
        painter.drawRect(14, 13, 2, 3);
        painter.drawRect(14, 17, 2, 2);
        painter.setBrush(QColor(255, 0, 0));
        painter.drawRect(26, 20, 2, 2); // the power light
    }
    const QImage indexed = icon.convertToFormat(QImage::Format_Indexed8, sixteenColours(),
                                                Qt::ThresholdDither | Qt::AvoidDither);
    return QImageWriter(path, "png").write(indexed);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quiz-art <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!writePicture(folder + u"/picture.jpg"_s)
        || !writeScaledPicture(folder + u"/picture@1.5x.png"_s, 1.5)
        || !writeScaledPicture(folder + u"/picture@2x.png"_s, 2)
        || !writeIcon(folder + u"/icon.png"_s)) {
        std::fprintf(stderr, "quiz-art: could not write the images\n");
        return 1;
    }
    return 0;
}
