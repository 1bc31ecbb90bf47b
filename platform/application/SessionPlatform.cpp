#include "platform/application/SessionPlatform.h"

#include <QDir>
#include <QLibraryInfo>
#include <QString>

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

bool isPlatformOption(const QString &argument)
{
    return argument == "-platform"_L1 || argument == "--platform"_L1;
}

bool namesPlatform(const QStringList &arguments)
{
    for (const QString &argument : arguments.mid(1)) {
        if (isPlatformOption(argument) || argument.startsWith("-platform="_L1)
            || argument.startsWith("--platform="_L1))
            return true;
    }
    return false;
}

// "wayland", "wayland-egl" and the other shells and integrations of Qt's Wayland plug-in.
bool isWayland(const QByteArray &platform) { return platform.startsWith("wayland"); }

bool holdsWaylandPlugin(const QString &folder)
{
    return !folder.isEmpty()
           && !QDir(folder).entryList({u"libqwayland-*.so"_s}, QDir::Files).isEmpty();
}

// Notes whether the compositor's list of globals names a seat.
void globalAnnounced(void *data, wl_registry *, std::uint32_t, const char *interface, std::uint32_t)
{
    if (std::strcmp(interface, wl_seat_interface.name) == 0)
        *static_cast<bool *>(data) = true;
}

void globalRemoved(void *, wl_registry *, std::uint32_t) {}

const wl_registry_listener seatListener{globalAnnounced, globalRemoved};

} // namespace

QByteArray platformForSession(const QStringList &arguments, const QByteArray &qtPlatform,
                              const QByteArray &sessionType, const QByteArray &waylandDisplay,
                              const QByteArray &display, bool waylandPluginInstalled)
{
    if (!qtPlatform.isEmpty() || namesPlatform(arguments))
        return {};
    const bool waylandSession = sessionType == "wayland" || !waylandDisplay.isEmpty();
    if (!waylandSession)
        return {};
    if (!waylandPluginInstalled)
        // Without the plug-in only the X server can serve; with no X server either the start fails
        // and says what is missing.
        return display.isEmpty() ? "wayland" : "xcb";
    // The X server stays second: should the compositor not answer, the windows still open.
    return display.isEmpty() ? "wayland" : "wayland;xcb";
}

QByteArrayList requestedPlatforms(const QStringList &arguments, const QByteArray &qtPlatform)
{
    // Qt reads "-platform NAME" (or with two dashes); the last one counts.
    QByteArray named;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (isPlatformOption(arguments[i]))
            named = arguments[i + 1].toLocal8Bit();
    }
    QByteArrayList platforms;
    for (const QByteArray &entry : (named.isEmpty() ? qtPlatform : named).split(';')) {
        const QByteArray name = entry.split(':').front().trimmed();
        if (!name.isEmpty())
            platforms.append(name);
    }
    return platforms;
}

bool onlyWaylandCanServe(const QByteArrayList &requested, const QByteArray &display)
{
    bool wayland = false;
    for (const QByteArray &platform : requested) {
        if (isWayland(platform))
            wayland = true;
        else if (platform != "xcb" || !display.isEmpty())
            return false;
    }
    return wayland;
}

QByteArray inputMethodForSession(const QByteArrayList &requested, bool inputMethodChosen,
                                 std::optional<bool> compositorHasSeat)
{
    if (inputMethodChosen || requested.isEmpty() || !isWayland(requested.front()))
        return {};
    return compositorHasSeat.has_value() && !*compositorHasSeat ? "compose" : QByteArray();
}

std::optional<bool> waylandCompositorHasSeat()
{
    // A connection handed over in WAYLAND_SOCKET can be taken once: it is left to Qt.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return std::nullopt;
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return std::nullopt;
    bool seat = false;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &seatListener, &seat);
    // The compositor announces its globals at once; the round trip waits until it has.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered)
        return std::nullopt;
    return seat;
}

bool waylandPluginIn(const QStringList &pluginFolders, const QString &platformPluginFolder)
{
    if (holdsWaylandPlugin(platformPluginFolder))
        return true;
    for (const QString &folder : pluginFolders) {
        if (holdsWaylandPlugin(folder + "/platforms"_L1))
            return true;
    }
    return false;
}

bool waylandPluginInstalled()
{
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath)};
    folders +=
        qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    return waylandPluginIn(folders, qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"));
}

namespace {

// Asks Qt for the platform that platformForSession chooses.
void choosePlatform(const QStringList &arguments, bool waylandPlugin)
{
    const QByteArray platform =
        platformForSession(arguments, qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"),
                           qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), waylandPlugin);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

// Asks Qt for the input method that inputMethodForSession chooses. The compositor is asked for a
// seat only where its answer can change the choice: Qt tries Wayland first and nobody chose an
// input method.
void chooseInputMethod(const QStringList &arguments)
{
    const QByteArrayList requested = requestedPlatforms(arguments, qgetenv("QT_QPA_PLATFORM"));
    const bool chosen = qEnvironmentVariableIsSet("QT_IM_MODULE");
    if (inputMethodForSession(requested, chosen, false).isEmpty())
        return;
    const QByteArray inputMethod =
        inputMethodForSession(requested, chosen, waylandCompositorHasSeat());
    if (!inputMethod.isEmpty())
        qputenv("QT_IM_MODULE", inputMethod);
}

} // namespace

bool chooseSessionPlatform(const QStringList &arguments)
{
    // Only a Wayland session, or a start that asks for Wayland, looks for the Wayland plug-in.
    const QByteArrayList asked = requestedPlatforms(arguments, qgetenv("QT_QPA_PLATFORM"));
    if (qgetenv("XDG_SESSION_TYPE") != "wayland" && qgetenv("WAYLAND_DISPLAY").isEmpty()
        && std::none_of(asked.begin(), asked.end(),
                        [](const QByteArray &platform) { return platform.startsWith("wayland"); }))
        return true;
    const bool waylandPlugin = waylandPluginInstalled();
    choosePlatform(arguments, waylandPlugin);
    if (waylandPlugin)
        chooseInputMethod(arguments);
    return waylandPlugin
           || !onlyWaylandCanServe(requestedPlatforms(arguments, qgetenv("QT_QPA_PLATFORM")),
                                   qgetenv("DISPLAY"));
}

} // namespace platform
