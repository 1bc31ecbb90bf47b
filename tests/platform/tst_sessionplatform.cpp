// Which window system a program asks Qt for: in a Wayland session natively Wayland when Qt's Wayland
// plug-in is installed (with the X server after it where there is one), the X server where the
// plug-in is missing; anywhere else Qt's own choice; and a platform named on the command line or
// in QT_QPA_PLATFORM always wins. Also which requests only the missing plug-in could serve, and
// which input method Qt gets where the Wayland compositor offers no seat.
#include "platform/application/SessionPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The environment a program starts in: QT_QPA_PLATFORM, XDG_SESSION_TYPE, WAYLAND_DISPLAY and
// DISPLAY, and whether the Wayland plug-in is installed.
struct Session {
    // The rows below fill these fields by position, so their order matters: {"", "x11", "", ":0"}
    // is an X11 session with a display. An empty value stands for a variable that is not set.
    QByteArray qtPlatform;
    QByteArray sessionType;
    QByteArray waylandDisplay;
    QByteArray display;
    // Comes last and defaults to true so that rows name it only when the plug-in is missing.
    bool waylandPlugin = true;
};

// The first argument is the program's own name and is not read as an option, so this list asks for
// no platform.
const QStringList plain{u"geomka"_s};

} // namespace

// Lets the type travel through the test table's columns and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Session)
Q_DECLARE_METATYPE(std::optional<bool>)

class TestSessionPlatform : public QObject {
    Q_OBJECT
private slots:
    void platformForSession_data();
    void platformForSession();
    void requestedPlatforms_data();
    void requestedPlatforms();
    void onlyWaylandCanServe_data();
    void onlyWaylandCanServe();
    void waylandPluginFoundWhereQtLooks();
    void inputMethodForSession_data();
    void inputMethodForSession();
    void seatUnknownWithoutCompositor();
    void handedOverConnectionLeftToQt();
};

// The expected value is the platform list to ask Qt for, in the semicolon-separated form of
// QT_QPA_PLATFORM. An empty one means that Qt's own choice, or the user's, is left alone.
void TestSessionPlatform::platformForSession_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Session>("session");
    QTest::addColumn<QByteArray>("expected");
    // The typed parameters let a row write its session as a braced list, which the stream operator
    // alone could not accept.
    auto row = [](const char *name, const QStringList &arguments, const Session &session, const QByteArray &expected) {
        QTest::newRow(name) << arguments << session << expected;
    };
    row("Wayland session with XWayland", plain, {"", "wayland", "wayland-0", ":0"}, "wayland;xcb");
    row("Wayland display alone, XWayland", plain, {"", "", "wayland-0", ":0"}, "wayland;xcb");
    row("Wayland session type alone, XWayland", plain, {"", "wayland", "", ":1"}, "wayland;xcb");
    row("Wayland session without XWayland", plain, {"", "wayland", "wayland-0", ""}, "wayland");
    row("Wayland display alone, no XWayland", plain, {"", "", "wayland-0", ""}, "wayland");
    row("no plug-in, XWayland", plain, {"", "wayland", "wayland-0", ":0", false}, "xcb");
    // With neither the plug-in nor an X display there is nothing to fall back on, so Wayland is
    // still the answer rather than an empty one.
    row("no plug-in, no XWayland", plain, {"", "wayland", "wayland-0", "", false}, "wayland");
    row("X11 session", plain, {"", "x11", "", ":0"}, "");
    row("no session type, X display", plain, {"", "", "", ":0"}, "");
    // A missing plug-in changes nothing outside a Wayland session: the X display alone does not
    // make the function ask for xcb.
    row("no session type, X display, no plug-in", plain, {"", "", "", ":0", false}, "");
    row("nothing at all", plain, {}, "");
    row("QT_QPA_PLATFORM=xcb wins", plain, {"xcb", "wayland", "wayland-0", ":0"}, "");
    row("QT_QPA_PLATFORM=offscreen wins", plain, {"offscreen", "wayland", "wayland-0", ":0"}, "");
    row("-platform xcb wins", {u"geomka"_s, u"-platform"_s, u"xcb"_s}, {"", "wayland", "wayland-0", ":0"}, "");
    row("--platform xcb wins", {u"geomka"_s, u"--platform"_s, u"xcb"_s}, {"", "wayland", "wayland-0", ":0"}, "");
    // Guards the start of the argument scan: index 0 is skipped even when it is spelled like the
    // option.
    row("a program named -platform is no option", {u"-platform"_s}, {"", "wayland", "wayland-0", ":0"}, "wayland;xcb");
}

void TestSessionPlatform::platformForSession()
{
    QFETCH(QStringList, arguments);
    QFETCH(Session, session);
    QFETCH(QByteArray, expected);
    QCOMPARE(platform::platformForSession(arguments, session.qtPlatform, session.sessionType, session.waylandDisplay,
                                          session.display, session.waylandPlugin),
             expected);
}

void TestSessionPlatform::requestedPlatforms_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("qtPlatform");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::newRow("none") << plain << QByteArray() << QByteArrayList();
    QTest::newRow("QT_QPA_PLATFORM, one") << plain << QByteArray("wayland") << QByteArrayList{"wayland"};
    // Whatever follows a colon is a plug-in option and is dropped, and the empty entry after the
    // last semicolon is not kept: "wayland-egl:foo=1;xcb;" gives two names.
    QTest::newRow("QT_QPA_PLATFORM, a list with options")
        << plain << QByteArray("wayland-egl:foo=1;xcb;") << QByteArrayList{"wayland-egl", "xcb"};
    QTest::newRow("-platform over QT_QPA_PLATFORM")
        << QStringList{u"geomka"_s, u"-platform"_s, u"wayland"_s} << QByteArray("xcb") << QByteArrayList{"wayland"};
    QTest::newRow("the last -platform counts")
        << QStringList{u"geomka"_s, u"-platform"_s, u"wayland"_s, u"--platform"_s, u"offscreen"_s} << QByteArray()
        << QByteArrayList{"offscreen"};
    // An option without a value counts as not given, so the environment's xcb is used.
    QTest::newRow("-platform with nothing after it")
        << QStringList{u"geomka"_s, u"-platform"_s} << QByteArray("xcb") << QByteArrayList{"xcb"};
}

void TestSessionPlatform::requestedPlatforms()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, qtPlatform);
    QFETCH(QByteArrayList, expected);
    QCOMPARE(platform::requestedPlatforms(arguments, qtPlatform), expected);
}

// The answer is true when Wayland is requested and no other entry could work. An xcb entry could
// work only with an X display; any other platform, such as offscreen, needs none and so makes the
// answer false.
void TestSessionPlatform::onlyWaylandCanServe_data()
{
    QTest::addColumn<QByteArrayList>("requested");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<bool>("expected");
    QTest::newRow("Wayland") << QByteArrayList{"wayland"} << QByteArray() << true;
    QTest::newRow("Wayland's EGL integration") << QByteArrayList{"wayland-egl"} << QByteArray(":0") << true;
    QTest::newRow("Wayland, then X without a display") << QByteArrayList{"wayland", "xcb"} << QByteArray() << true;
    QTest::newRow("Wayland, then X with a display") << QByteArrayList{"wayland", "xcb"} << QByteArray(":0") << false;
    // A request that cannot be met is not enough: without Wayland in the list, installing its
    // plug-in would not help.
    QTest::newRow("X alone, no display") << QByteArrayList{"xcb"} << QByteArray() << false;
    QTest::newRow("Wayland, then offscreen") << QByteArrayList{"wayland", "offscreen"} << QByteArray() << false;
    QTest::newRow("nothing requested") << QByteArrayList() << QByteArray() << false;
}

void TestSessionPlatform::onlyWaylandCanServe()
{
    QFETCH(QByteArrayList, requested);
    QFETCH(QByteArray, display);
    QFETCH(bool, expected);
    QCOMPARE(platform::onlyWaylandCanServe(requested, display), expected);
}

// The plug-in is found in a plug-in folder's "platforms", or in the folder of platform plug-ins
// named on its own; other platform plug-ins, or the plug-in elsewhere, do not count.
void TestSessionPlatform::waylandPluginFoundWhereQtLooks()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString without = root.filePath(u"without"_s), with = root.filePath(u"with"_s);
    // The files are empty, so only their names and places can count. The "without" folder has the
    // EGL plug-in directly in it, outside "platforms", to show that the place matters.
    for (const QString &file : {without + "/platforms/libqxcb.so"_L1, with + "/platforms/libqxcb.so"_L1,
                                with + "/platforms/libqwayland-generic.so"_L1, without + "/libqwayland-egl.so"_L1}) {
        // Opening a file for writing does not create its folder, so the folder has to be made
        // first.
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile touched(file);
        QVERIFY(touched.open(QIODevice::WriteOnly));
    }
    QVERIFY(!platform::waylandPluginIn({}, {}));
    QVERIFY(!platform::waylandPluginIn({without}, {}));
    // A plug-in folder that does not exist is passed over, not treated as a match.
    QVERIFY(!platform::waylandPluginIn({without, root.filePath(u"missing"_s)}, without + "/platforms"_L1));
    QVERIFY(platform::waylandPluginIn({without, with}, {}));
    QVERIFY(platform::waylandPluginIn({}, with + "/platforms"_L1));
    QVERIFY(!platform::waylandPluginIn({with + "/platforms"_L1}, {})); // a "platforms" folder is no plug-in folder
}

// The expected value is the input method to choose, empty where the choice stays with Qt or the
// user. "compose" is due only if Wayland is requested first, no input method was chosen already,
// and the compositor is known to have no seat.
void TestSessionPlatform::inputMethodForSession_data()
{
    QTest::addColumn<QByteArrayList>("requested");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<std::optional<bool>>("seat");
    QTest::addColumn<QByteArray>("expected");
    // Deliberately left empty: not knowing about a seat must be told apart from knowing there is
    // none, which is std::optional(false).
    const std::optional<bool> unknown;
    QTest::newRow("Wayland, no seat") << QByteArrayList{"wayland"} << false << std::optional(false)
                                      << QByteArray("compose");
    QTest::newRow("Wayland then X, no seat")
        << QByteArrayList{"wayland", "xcb"} << false << std::optional(false) << QByteArray("compose");
    QTest::newRow("Wayland's EGL integration, no seat")
        << QByteArrayList{"wayland-egl"} << false << std::optional(false) << QByteArray("compose");
    QTest::newRow("Wayland with a seat keeps the compositor's input method")
        << QByteArrayList{"wayland"} << false << std::optional(true) << QByteArray();
    QTest::newRow("Wayland, compositor not asked") << QByteArrayList{"wayland"} << false << unknown << QByteArray();
    QTest::newRow("Wayland, no seat, QT_IM_MODULE set")
        << QByteArrayList{"wayland"} << true << std::optional(false) << QByteArray();
    // Only the first entry decides: "xcb;wayland" gives nothing here, while "wayland;xcb" above
    // gives "compose".
    QTest::newRow("X first") << QByteArrayList{"xcb", "wayland"} << false << std::optional(false) << QByteArray();
    QTest::newRow("nothing requested") << QByteArrayList() << false << std::optional(false) << QByteArray();
}

void TestSessionPlatform::inputMethodForSession()
{
    QFETCH(QByteArrayList, requested);
    QFETCH(bool, chosen);
    QFETCH(std::optional<bool>, seat);
    QFETCH(QByteArray, expected);
    QCOMPARE(platform::inputMethodForSession(requested, chosen, seat), expected);
}

// No compositor at the Wayland display: the answer is unknown, so Qt's own choice stands.
void TestSessionPlatform::seatUnknownWithoutCompositor()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // The new folder holds no socket, so the connection must fail even when the tests run inside a
    // real Wayland session.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", "wayland-nobody");
    // The Wayland client library prefers a connection handed over here to the named display, so a
    // leftover value would bypass the set-up above.
    qunsetenv("WAYLAND_SOCKET");
    QCOMPARE(platform::waylandCompositorHasSeat(), std::nullopt);
}

// A connection handed over in WAYLAND_SOCKET is Qt's to take: it is not used (nor closed) by the
// question, whose answer is then unknown.
void TestSessionPlatform::handedOverConnectionLeftToQt()
{
    // The first end plays the connection handed to the program, the second the compositor's side,
    // from which the test can see whether anything was sent.
    int ends[2];
    QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    qputenv("WAYLAND_SOCKET", QByteArray::number(ends[0]));
    QCOMPARE(platform::waylandCompositorHasSeat(), std::nullopt);
    // The Wayland client library removes this variable when it takes the connection, so an
    // unchanged value shows that it is still there for Qt.
    QCOMPARE(qgetenv("WAYLAND_SOCKET"), QByteArray::number(ends[0]));
    // Reading the flags of a closed descriptor fails with -1, so any other result shows that it is
    // still open.
    QVERIFY(fcntl(ends[0], F_GETFD) != -1);
    char byte = 0;
    // MSG_DONTWAIT keeps the test from hanging on an empty socket. A closed other end would give 0
    // instead, so -1 also fits a connection that is still open.
    QCOMPARE(recv(ends[1], &byte, 1, MSG_DONTWAIT), -1); // nothing was sent through it
    // Unset before the descriptors are closed, so that the variable never names a closed one.
    qunsetenv("WAYLAND_SOCKET");
    close(ends[0]);
    close(ends[1]);
}

// No GUI application is created, so these tests load no platform plug-in and need no display
// themselves.
QTEST_GUILESS_MAIN(TestSessionPlatform)
#include "tst_sessionplatform.moc"
