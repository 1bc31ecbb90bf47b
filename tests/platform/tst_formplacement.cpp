// Where the platform's form goes on the screen: the rule for a frame on an available area, in
// logical and in device pixels, and a form on the offscreen platform's screen, placed, shown,
// moved by the user and grown.
#include "FormChildren.h"
#include "OffscreenNoise.h"

#include "platform/window/Form.h"
#include "platform/window/FormPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <climits>

namespace {

// A frame, the available area and the place expected; at a device pixel ratio and on a screen
// larger than the area where given.
void addRow(const char *name, QRect frame, QRect available, QPoint place, double ratio = 1.0, QRect screen = {})
{
    QTest::newRow(name) << frame << available << ratio << screen << place;
}

} // namespace

class TestFormPlacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenLimits(); }

    void positionOnScreen_data()
    {
        const QRect screen(0, 0, 1400, 900); // the available area of most rows
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("place");
        addRow("fits: stays", QRect(68, 143, 813, 501), screen, QPoint(68, 143));
        addRow("touching the far edges: stays", QRect(600, 400, 800, 500), screen, QPoint(600, 400));
        addRow("below the bottom: moved up", QRect(68, 143, 1217, 800), screen, QPoint(68, 100));
        addRow("past the right: moved left", QRect(192, 114, 1250, 475), screen, QPoint(150, 114));
        addRow("past both: moved up and left", QRect(900, 700, 600, 300), screen, QPoint(800, 600));
        addRow("above and left of the area: moved in", QRect(-50, -20, 300, 200), screen, QPoint(0, 0));
        addRow("wider than the area: left edge on it", QRect(68, 143, 1769, 600), screen, QPoint(0, 143));
        addRow("larger both ways: top-left corner on it", QRect(300, 200, 1500, 1000), screen, QPoint(0, 0));
        addRow("area below a panel, right of a dock", QRect(10, 10, 400, 300), QRect(64, 32, 1336, 868),
               QPoint(64, 32));
        addRow("second screen to the right", QRect(1900, 10, 400, 300), QRect(1400, 0, 1024, 768), QPoint(1900, 10));
        addRow("far out at the integer limits", QRect(INT_MAX - 100, INT_MIN, 100, 100), screen, QPoint(1300, 0));
        // At 150 % Qt rounds each device coordinate and length on its own: 103 + 497 logical pixels
        // are 155 + 746 = 901 device pixels on a screen of 900.
        const QRect scaled(0, 0, 933, 600);
        addRow("150 %: fits in logical but not in device pixels: moved up", QRect(68, 103, 809, 497), scaled,
               QPoint(68, 102), 1.5);
        addRow("150 %: ending on the last device pixel: stays", QRect(68, 102, 809, 498), scaled, QPoint(68, 102), 1.5);
        addRow("150 %: below the bottom: moved up until the device pixels fit", QRect(68, 143, 809, 497), scaled,
               QPoint(68, 102), 1.5);
        addRow("150 %: past the right: moved left until the device pixels fit", QRect(192, 114, 791, 314), scaled,
               QPoint(142, 114), 1.5);
        addRow("150 %: as wide as the screen in device pixels: left edge on it", QRect(50, 0, 933, 100), scaled,
               QPoint(0, 0), 1.5);
        addRow("150 %: second screen, counted from its own corner", QRect(68, 1004, 809, 497), QRect(0, 901, 933, 600),
               QPoint(68, 1003), 1.5, QRect(0, 901, 933, 600));
        addRow("150 %: area below a panel", QRect(68, 143, 809, 497), QRect(0, 32, 933, 568), QPoint(68, 102), 1.5,
               scaled);
        addRow("125 %: past the right in device pixels only: moved left", QRect(91, 0, 1002, 100),
               QRect(0, 0, 1093, 614), QPoint(90, 0), 1.25);
        // Qt reports a screen's device pixels over the ratio rounded: 1024 at 150 % as 683, 1366 at
        // 175 % as 781, each a device pixel more than the screen has.
        addRow("150 %: 1024 device pixels reported as 683: ends on the last of them", QRect(0, 200, 853, 575),
               QRect(0, 0, 853, 683), QPoint(0, 107), 1.5);
        addRow("175 %: 1366 device pixels reported as 781: ends on the last of them", QRect(100, 0, 700, 400),
               QRect(0, 0, 781, 439), QPoint(80, 0), 1.75);
        addRow("150 %: 997 device pixels above a panel reported as 665: ends on the last of them",
               QRect(0, 200, 853, 466), QRect(0, 0, 853, 665), QPoint(0, 198), 1.5, QRect(0, 0, 853, 683));
    }

    void positionOnScreen()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(double, ratio);
        QFETCH(QRect, screen);
        QFETCH(QPoint, place);
        QCOMPARE(platform::positionOnScreen(frame, available, ratio, screen), place);
    }

    void roomOnScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("room");
        QTest::newRow("100 %: the whole area") << QRect(0, 0, 1400, 900) << 1.0 << QRect() << QSize(1400, 900);
        QTest::newRow("150 %: 1280 x 1024 reported as 853 x 683")
            << QRect(0, 0, 853, 683) << 1.5 << QRect() << QSize(853, 682);
        QTest::newRow("150 %: 1400 x 900 reported as 933 x 600, room for all of it")
            << QRect(0, 0, 933, 600) << 1.5 << QRect() << QSize(933, 600);
        QTest::newRow("175 %: 1366 x 768 reported as 781 x 439")
            << QRect(0, 0, 781, 439) << 1.75 << QRect() << QSize(780, 439);
        QTest::newRow("150 %: 997 device pixels above a panel reported as 665")
            << QRect(0, 0, 853, 665) << 1.5 << QRect(0, 0, 853, 683) << QSize(853, 664);
    }

    void roomOnScreen()
    {
        QFETCH(QRect, available);
        QFETCH(double, ratio);
        QFETCH(QRect, screen);
        QFETCH(QSize, room);
        QCOMPARE(platform::roomOnScreen(available, ratio, screen), room);
    }

    void formKeepsToTheScreen()
    {
        // On the offscreen platform's screen: placed where designed when that fits, moved onto the
        // screen when not, and moved again when it grows past the screen's edge while shown.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        platform::Form fits;
        child(fits, {0, 0, 200, 100});
        fits.setDesignedPosition({20, 30});
        fits.finishLoading();
        fits.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fits));
        QCOMPARE(fits.pos(), QPoint(20, 30));

        platform::Form form;
        form.setAutoSize(true);
        child(form, {0, 0, 200, 100});
        QWidget *grows = child(form, {0, 0, 300, 200}, false);
        form.setDesignedPosition(available.bottomRight() - QPoint(150, 50));
        form.finishLoading();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(available.contains(form.frameGeometry()));
        QCOMPARE(form.frameGeometry().bottomRight(), available.bottomRight());

        const QPoint usersPlace = available.topLeft() + QPoint(available.width() - 250, 10); // on screen
        form.move(usersPlace);
        QCOMPARE(form.pos(), usersPlace);
        grows->show();
        QCOMPARE(form.size(), QSize(300, 200));
        QVERIFY(available.contains(form.frameGeometry()));
        QCOMPARE(form.frameGeometry().right(), available.right());
        QCOMPARE(form.y(), available.y() + 10);

        grows->resize(available.width() + 100, 200); // wider than the screen
        QCOMPARE(form.frameGeometry().left(), available.left());
        QCOMPARE(form.y(), available.y() + 10);
    }
};

QTEST_MAIN(TestFormPlacement)
#include "tst_formplacement.moc"
