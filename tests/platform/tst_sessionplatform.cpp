// Which window system a program asks Qt for: in a Wayland session that also offers an X server
// (XWayland) the X server first, with Wayland after it; anywhere else Qt's own choice; and a
// platform named on the command line or in QT_QPA_PLATFORM always wins.
#include "platform/application/Application.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestSessionPlatform : public QObject {
    Q_OBJECT
private slots:
    void platformForSession_data();
    void platformForSession();
};

// clang-format off
void TestSessionPlatform::platformForSession_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("qtPlatform");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("expected");
    const QStringList plain{u"geomka"_s};
    QTest::newRow("Wayland session with XWayland") << plain << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("xcb;wayland");
    QTest::newRow("Wayland display alone, XWayland") << plain << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("xcb;wayland");
    QTest::newRow("Wayland session type alone, XWayland") << plain << QByteArray() << QByteArray("wayland") << QByteArray() << QByteArray(":1") << QByteArray("xcb;wayland");
    QTest::newRow("Wayland session without XWayland") << plain << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray() << QByteArray();
    QTest::newRow("X11 session") << plain << QByteArray() << QByteArray("x11") << QByteArray() << QByteArray(":0") << QByteArray();
    QTest::newRow("no session type, X display") << plain << QByteArray() << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray();
    QTest::newRow("nothing at all") << plain << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("QT_QPA_PLATFORM=wayland wins") << plain << QByteArray("wayland") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray();
    QTest::newRow("QT_QPA_PLATFORM=offscreen wins") << plain << QByteArray("offscreen") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray();
    QTest::newRow("-platform wayland wins") << QStringList{u"geomka"_s, u"-platform"_s, u"wayland"_s} << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray();
    QTest::newRow("--platform wayland wins") << QStringList{u"geomka"_s, u"--platform"_s, u"wayland"_s} << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray();
    QTest::newRow("a program named -platform is no option") << QStringList{u"-platform"_s} << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("xcb;wayland");
}
// clang-format on

void TestSessionPlatform::platformForSession()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, qtPlatform);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, expected);
    QCOMPARE(platform::platformForSession(arguments, qtPlatform, sessionType, waylandDisplay, display), expected);
}

QTEST_GUILESS_MAIN(TestSessionPlatform)
#include "tst_sessionplatform.moc"
