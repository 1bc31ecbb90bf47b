// The result picture drawn again for screens at 1.5 and 2 times the scale (quiz/picture@1.5x.png,
// quiz/picture@2x.png) must stay the picture of quiz/picture.jpg: sampled down to 130 x 130, each
// matches the JPEG but for the JPEG's own losses, while the same art mirrored, moved by a single
// pixel of the picture, or another picture does not.
#include <QImage>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

QImage picture(const QString &file) { return QImage(QUIZ_DIR "/"_L1 + file).convertToFormat(QImage::Format_RGB32); }

// How far two pictures of one size are apart: for each pixel the largest difference of its red,
// green and blue, then the mean of those over the picture and the value that 99 % of the pixels
// stay within (the last 1 % being where the JPEG rings round its sharpest edges).
struct Difference {
    double mean;
    int percentile99;
};

Difference difference(const QImage &first, const QImage &second)
{
    std::vector<int> pixels;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb one = first.pixel(x, y);
            const QRgb other = second.pixel(x, y);
            pixels.push_back(std::max({std::abs(qRed(one) - qRed(other)), std::abs(qGreen(one) - qGreen(other)),
                                       std::abs(qBlue(one) - qBlue(other))}));
        }
    }
    double sum = 0;
    for (int value : pixels)
        sum += value;
    std::sort(pixels.begin(), pixels.end());
    return {sum / double(pixels.size()), pixels[pixels.size() * 99 / 100]};
}

// The art on white moved by `offset` pixels of its own.
QImage moved(const QImage &art, QPoint offset)
{
    QImage result(art.size(), art.format());
    result.fill(Qt::white);
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            const QPoint to = QPoint(x, y) + offset;
            if (result.rect().contains(to))
                result.setPixel(to, art.pixel(x, y));
        }
    }
    return result;
}

} // namespace

class TestQuizPicture : public QObject {
    Q_OBJECT

private slots:
    void scaledArtMatchesThePicture_data();
    void scaledArtMatchesThePicture();
};

void TestQuizPicture::scaledArtMatchesThePicture_data()
{
    QTest::addColumn<QImage>("art");
    QTest::addColumn<bool>("matches");

    const QImage art15 = picture(u"picture@1.5x.png"_s);
    const QImage art2 = picture(u"picture@2x.png"_s);
    QTest::newRow("1.5x") << art15 << true;
    QTest::newRow("2x") << art2 << true;
    QTest::newRow("2x mirrored") << art2.mirrored(true, false) << false;
    QTest::newRow("2x upside down") << art2.mirrored(false, true) << false;
    QTest::newRow("2x moved 1 picture pixel right") << moved(art2, {2, 0}) << false;
    QTest::newRow("2x moved 1 picture pixel up") << moved(art2, {0, -2}) << false;
    QTest::newRow("1.5x moved 1 picture pixel left") << moved(art15, {-2, 0}) << false;
    QTest::newRow("2x cut to its top-left 130 x 130") << art2.copy(0, 0, 130, 130) << false;
    QTest::newRow("the menu icon") << picture(u"icon.png"_s) << false;
}

void TestQuizPicture::scaledArtMatchesThePicture()
{
    QFETCH(QImage, art);
    QFETCH(bool, matches);
    const QImage jpeg = picture(u"picture.jpg"_s);
    QCOMPARE(jpeg.size(), QSize(130, 130));
    const QImage sampledDown = art.scaled(jpeg.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const Difference apart = difference(jpeg, sampledDown);
    // The JPEG itself is that far from the lossless drawing it was made from: a mean of 5.5 and 44
    // for 99 % of the pixels (its colours are stored at half the resolution). The 2x art sampled
    // down is within 0.2 and 7 of that drawing, the 1.5x art within 2.3 and 35, so both come out
    // at about the JPEG's own loss (2x 5.6 and 44, 1.5x 6.5 and 46). The same art moved by one
    // pixel of the picture is 14 and 179 away, mirrored 43 and 223.
    QCOMPARE(apart.mean <= 8 && apart.percentile99 <= 64, matches);
}

QTEST_GUILESS_MAIN(TestQuizPicture)
#include "tst_quizpicture.moc"
