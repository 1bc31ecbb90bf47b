// The room a Wayland compositor really gives a window: Qt's available area cut down by what the
// compositor said of its outputs (mode, scale, name) and of the bounds of a new window.
#include "platform/window/CompositorRoom.h"

#include <QTest>

using platform::CompositorAnswer;
using platform::CompositorOutput;

class TestCompositorRoom : public QObject {
    Q_OBJECT

private slots:
    void usableArea_data()
    {
        QTest::addColumn<QRect>("available"); // Qt's, which on Wayland is the whole screen
        QTest::addColumn<QString>("name");
        QTest::addColumn<qsizetype>("screens");
        QTest::addColumn<CompositorAnswer>("answer");
        QTest::addColumn<QRect>("usable");

        const QRect fullHd(0, 0, 1920, 1080);
        const CompositorOutput virtualAt1{{}, {1920, 1080}, 1};
        const CompositorOutput virtualAt2{{}, {1920, 1080}, 2};
        QTest::newRow("not asked: Qt's area") << fullHd << QString() << qsizetype(1) << CompositorAnswer{} << fullHd;
        QTest::newRow("GNOME at 100 %: the top bar left out of the bounds")
            << fullHd << QString() << qsizetype(1) << CompositorAnswer{{virtualAt1}, {1920, 1048}}
            << QRect(0, 0, 1920, 1048);
        // mutter's own layout at scale 2 reports the mode as the logical size, and the bounds in
        // the monitor's pixels too.
        QTest::newRow("GNOME at 200 %, the monitor's pixels: over the scale, top bar left out")
            << fullHd << QString() << qsizetype(1) << CompositorAnswer{{virtualAt2}, {1920, 1016}}
            << QRect(0, 0, 960, 508);
        QTest::newRow("layout in the monitor's pixels without bounds: the mode over the scale")
            << fullHd << QString() << qsizetype(1) << CompositorAnswer{{virtualAt2}, {}} << QRect(0, 0, 960, 540);
        QTest::newRow("odd mode over scale 2: rounded down")
            << QRect(0, 0, 1366, 767) << QString() << qsizetype(1) << CompositorAnswer{{{{}, {1366, 767}, 2}}, {}}
            << QRect(0, 0, 683, 383);
        // A logical layout (KWin, mutter with fractional scaling) reports the mode over the
        // scale: already a window's coordinates.
        QTest::newRow("logical layout at 150 %: Qt's size, cut to the bounds")
            << QRect(0, 0, 1280, 720) << QString() << qsizetype(1)
            << CompositorAnswer{{{{}, {1920, 1080}, 2}}, {1280, 680}} << QRect(0, 0, 1280, 680);
        QTest::newRow("logical layout at 200 %: Qt's size")
            << QRect(0, 0, 960, 540) << QString() << qsizetype(1) << CompositorAnswer{{virtualAt2}, {}}
            << QRect(0, 0, 960, 540);
        QTest::newRow("second screen, by name, in the monitor's pixels")
            << QRect(1920, 0, 3840, 2160) << u"DP-2"_qs << qsizetype(2)
            << CompositorAnswer{{{u"DP-1"_qs, {1920, 1080}, 1}, {u"DP-2"_qs, {3840, 2160}, 2}}, {}}
            << QRect(1920, 0, 1920, 1080);
        QTest::newRow("two unnamed outputs: the one whose mode is the screen's size")
            << QRect(1920, 0, 3840, 2160) << QString() << qsizetype(2)
            << CompositorAnswer{{virtualAt1, {{}, {3840, 2160}, 2}}, {}} << QRect(1920, 0, 1920, 1080);
        QTest::newRow("two unnamed outputs at scale 1: only the bounds")
            << QRect(1920, 0, 1920, 1080) << QString() << qsizetype(2)
            << CompositorAnswer{{virtualAt1, virtualAt1}, {1920, 1048}} << QRect(1920, 0, 1920, 1048);
    }

    void usableArea()
    {
        QFETCH(QRect, available);
        QFETCH(QString, name);
        QFETCH(qsizetype, screens);
        QFETCH(CompositorAnswer, answer);
        QTEST(platform::usableArea(available, available, name, screens, answer), "usable");
    }
};

QTEST_GUILESS_MAIN(TestCompositorRoom)
#include "tst_compositorroom.moc"
