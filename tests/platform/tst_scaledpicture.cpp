// A picture drawn at several scales, shown in the pixels of the screen's scale: which file is read
// for which device pixel ratio, how it is resampled when no file was drawn for that ratio, and a
// label that follows its window to a screen of another scale. The program runs on two screens side
// by side, "one" at scale 1 and "two" at scale 2.
#include "platform/window/ScaledPicture.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The test picture: 40 x 30 logical pixels, so that width and height cannot be mixed up; each
// version filled with a colour of its own, with a black diagonal so that no version is uniform.
constexpr QSize LogicalSize(40, 30);
const QList<std::pair<double, QColor>> Versions{{1, Qt::red}, {1.5, Qt::green}, {2, Qt::blue}};

QString versionFile(const QTemporaryDir &folder, double scale)
{
    return folder.filePath(u"picture-%1.png"_s.arg(scale));
}

} // namespace

class TestScaledPicture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pixelsForTheRatio_data();
    void pixelsForTheRatio();
    void labelFollowsItsWindowToAnotherScale();

private:
    std::vector<platform::PictureVersion> versions() const;

    QTemporaryDir folder_;
};

void TestScaledPicture::initTestCase()
{
    QVERIFY(folder_.isValid());
    for (const auto &[scale, colour] : Versions) {
        QImage picture((QSizeF(LogicalSize) * scale).toSize(), QImage::Format_RGB32);
        picture.fill(colour);
        QPainter(&picture).drawLine(0, 0, picture.width() - 1, picture.height() - 1);
        QVERIFY(picture.save(versionFile(folder_, scale), "png"));
    }
}

std::vector<platform::PictureVersion> TestScaledPicture::versions() const
{
    std::vector<platform::PictureVersion> all;
    for (const auto &[scale, colour] : Versions)
        all.push_back({versionFile(folder_, scale), "png", scale});
    return all;
}

void TestScaledPicture::pixelsForTheRatio_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("version"); // the scale of the file the pixels come from
    QTest::addColumn<QSize>("devicePixels");

    QTest::newRow("1: the scale-1 file as read") << 1.0 << 1.0 << QSize(40, 30);
    QTest::newRow("1.5: its own file as read") << 1.5 << 1.5 << QSize(60, 45);
    QTest::newRow("2: its own file as read") << 2.0 << 2.0 << QSize(80, 60);
    QTest::newRow("1.25: the 1.5 file sampled down") << 1.25 << 1.5 << QSize(50, 38);
    QTest::newRow("1.75: the 2 file sampled down") << 1.75 << 2.0 << QSize(70, 53);
    QTest::newRow("3: the 2 file, the largest, sampled up") << 3.0 << 2.0 << QSize(120, 90);
    QTest::newRow("0.5: the 1 file sampled down") << 0.5 << 1.0 << QSize(20, 15);
}

void TestScaledPicture::pixelsForTheRatio()
{
    QFETCH(double, ratio);
    QFETCH(double, version);
    QFETCH(QSize, devicePixels);

    const QPixmap pixels = platform::readPixmapForRatio(versions(), ratio);
    QCOMPARE(pixels.size(), devicePixels);
    // Whatever its pixels, the picture covers the logical size of its scale-1 file.
    QCOMPARE(pixels.deviceIndependentSize().width(), 40.0);
    QVERIFY(std::abs(pixels.deviceIndependentSize().height() - 30.0) < 0.5);

    QCOMPARE(pixels.devicePixelRatio(), devicePixels.width() / 40.0);

    QImage read = QImage(versionFile(folder_, version)).convertToFormat(QImage::Format_RGB32);
    read.setDevicePixelRatio(pixels.devicePixelRatio());
    const QImage shown = pixels.toImage().convertToFormat(QImage::Format_RGB32);
    if (pixels.size() == read.size()) {
        QCOMPARE(shown, read);
    } else {
        const QColor fill = std::find_if(Versions.begin(), Versions.end(), [version](const auto &entry) {
                                return entry.first == version;
                            })->second;
        QCOMPARE(shown.pixelColor(shown.width() - 2, 1), fill);
    }
}

void TestScaledPicture::labelFollowsItsWindowToAnotherScale()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens[0]->devicePixelRatio(), 1.0);
    QCOMPARE(screens[1]->devicePixelRatio(), 2.0);

    QWidget window;
    window.resize(100, 80);
    window.setScreen(screens[0]);
    auto *label = new QLabel(&window);
    label->setGeometry(10, 10, 50, 40);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    platform::showScaledPicture(*label, versions());
    QCOMPARE(label->pixmap().size(), QSize(40, 30));

    // The colour the window shows near the picture's top-right corner.
    const auto shownColour = [&window, label](double ratio) {
        const QImage grabbed = window.grab().toImage();
        return grabbed.pixelColor((label->pos() + QPoint(38, 1)) * ratio);
    };
    QCOMPARE(shownColour(1), QColor(Qt::red));
    for (int move = 0; move < 2; ++move) {
        window.setScreen(screens[1]);
        QCOMPARE(shownColour(2), QColor(Qt::blue));
        QCOMPARE(label->pixmap().size(), QSize(80, 60));
        QCOMPARE(label->pixmap().devicePixelRatio(), 2.0);
        window.setScreen(screens[0]);
        QCOMPARE(shownColour(1), QColor(Qt::red));
        QCOMPARE(label->pixmap().size(), QSize(40, 30));
        QCOMPARE(label->pixmap().devicePixelRatio(), 1.0);
    }
}

int main(int argc, char **argv)
{
    // Set here rather than by CTest: a list in CTest's environment cannot hold the semicolon.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCREENS_FILE);
    qputenv("QT_SCREEN_SCALE_FACTORS", "one=1;two=2");
    QApplication application(argc, argv);
    TestScaledPicture test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_scaledpicture.moc"
