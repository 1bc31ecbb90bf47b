// Which window system a program asks Qt for: in a Wayland session that also offers an X server
// (XWayland) the X server first, with Wayland after it; anywhere else Qt's own choice; and a
// platform named on the command line or in QT_QPA_PLATFORM always wins.
#include "platform/application/Application.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The environment a program starts in: QT_QPA_PLATFORM, XDG_SESSION_TYPE, WAYLAND_DISPLAY and
// DISPLAY, each null when it is not set.
struct Environment {
    const char *qtPlatform;
    const char *sessionType;
    const char *waylandDisplay;
    const char *display;
};

// A row: the command line, the environment, and the platform chosen (null for Qt's own choice).
void addRow(const char *name, const QStringList &arguments, const Environment &environment, const char *expected)
{
    QTest::newRow(name) << arguments << QByteArray(environment.qtPlatform) << QByteArray(environment.sessionType)
                        << QByteArray(environment.waylandDisplay) << QByteArray(environment.display)
                        << QByteArray(expected);
}

} // namespace

class TestSessionPlatform : public QObject {
    Q_OBJECT
private slots:
    void platformForSession_data();
    void platformForSession();
};

void TestSessionPlatform::platformForSession_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("qtPlatform");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("expected");
    const QStringList plain{u"geomka"_s};
    const QStringList platformOption{u"geomka"_s, u"-platform"_s, u"wayland"_s};
    const QStringList longPlatformOption{u"geomka"_s, u"--platform"_s, u"wayland"_s};
    const QStringList namedPlatform{u"-platform"_s}; // a program whose file is called -platform
    addRow("Wayland session with XWayland", plain, {nullptr, "wayland", "wayland-0", ":0"}, "xcb;wayland");
    addRow("Wayland display alone, XWayland", plain, {nullptr, nullptr, "wayland-0", ":0"}, "xcb;wayland");
    addRow("Wayland session type alone, XWayland", plain, {nullptr, "wayland", nullptr, ":1"}, "xcb;wayland");
    addRow("Wayland session without XWayland", plain, {nullptr, "wayland", "wayland-0", nullptr}, nullptr);
    addRow("X11 session", plain, {nullptr, "x11", nullptr, ":0"}, nullptr);
    addRow("no session type, X display", plain, {nullptr, nullptr, nullptr, ":0"}, nullptr);
    addRow("nothing at all", plain, {nullptr, nullptr, nullptr, nullptr}, nullptr);
    addRow("QT_QPA_PLATFORM=wayland wins", plain, {"wayland", "wayland", "wayland-0", ":0"}, nullptr);
    addRow("QT_QPA_PLATFORM=offscreen wins", plain, {"offscreen", "wayland", "wayland-0", ":0"}, nullptr);
    addRow("-platform wayland wins", platformOption, {nullptr, "wayland", "wayland-0", ":0"}, nullptr);
    addRow("--platform wayland wins", longPlatformOption, {nullptr, "wayland", "wayland-0", ":0"}, nullptr);
    addRow("a program named -platform is no option", namedPlatform, {nullptr, "wayland", "wayland-0", ":0"},
           "xcb;wayland");
}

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
