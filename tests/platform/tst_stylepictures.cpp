// Under Qt's Fusion style a group box's frame is drawn from a picture in Qt's resources, which the
// style reads on first use guessing its format, and guessing loads every installed image plug-in.
// A window puts that picture into Qt's pixmap cache before its first group box is drawn: the
// style then draws from the cache, with no plug-in loaded, and draws exactly what it draws when it
// reads the picture itself.
#include "platform/window/Form.h"
#include "platform/window/StylePictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestStylePictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Must run first: once a plug-in is loaded it stays for the rest of the process.
    void groupBoxesDrawnWithoutImagePlugins();
    void groupBoxDrawnAsTheStyleDrawsIt();
};

namespace {

// Whether an image-format plug-in is mapped into this process.
bool imagePluginLoaded()
{
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("/imageformats/");
}

// A window holding a group box, shown with the window or after it.
struct WindowWithGroupBox {
    platform::Form window;
    QGroupBox *box = new QGroupBox(u"Для точки"_s, &window);

    explicit WindowWithGroupBox(bool shownLater)
    {
        window.resize(200, 120);
        box->setGeometry(10, 10, 180, 100);
        if (shownLater)
            box->hide();
        window.finishLoading();
    }

    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        box->show();
        QCoreApplication::processEvents();
        return true;
    }
};

} // namespace

void TestStylePictures::initTestCase() { QApplication::setStyle(QStyleFactory::create(u"Fusion"_s)); }

void TestStylePictures::groupBoxesDrawnWithoutImagePlugins()
{
    const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/imageformats"_s);
    if (plugins.entryList(QDir::Files).isEmpty())
        QSKIP("no image-format plug-in is installed");
    QVERIFY(!imagePluginLoaded());

    for (const bool shownLater : {false, true}) {
        QPixmapCache::clear();
        WindowWithGroupBox shown(shownLater);
        QVERIFY(shown.show());
        shown.box->grab(); // drawn once more, off screen
        QVERIFY2(!imagePluginLoaded(), shownLater ? "group box shown after its window" : "group box shown with it");
    }

    // A picture read by guessing its format does load them: the check above can tell.
    QImageReader guessing(u":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"_s);
    QVERIFY(!guessing.read().isNull());
    QVERIFY(imagePluginLoaded());
}

void TestStylePictures::groupBoxDrawnAsTheStyleDrawsIt()
{
    QPixmapCache::clear();
    WindowWithGroupBox cached(false);
    QVERIFY(cached.show());
    const QImage fromCache = cached.box->grab().toImage();

    // The same group box in a plain window, the style reading its picture itself.
    QPixmapCache::clear();
    QWidget plain;
    plain.resize(200, 120);
    auto *box = new QGroupBox(u"Для точки"_s, &plain);
    box->setGeometry(10, 10, 180, 100);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QCOMPARE(fromCache, box->grab().toImage());
}

QTEST_MAIN(TestStylePictures)
#include "tst_stylepictures.moc"
