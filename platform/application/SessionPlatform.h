#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QStringList>

#include <optional>

// Which window system a program asks Qt for, decided before Qt's application object reads
// QT_QPA_PLATFORM. In a Wayland session the windows open natively on Wayland when Qt's Wayland
// plug-in is installed: the compositor then gets buffers drawn at its output's scale, sharp on a
// HiDPI screen, where an XWayland window would be upscaled. The X server (XWayland) serves where
// the plug-in is missing. `-platform` on the command line or QT_QPA_PLATFORM in the environment
// always decide.
namespace platform {

// The value for QT_QPA_PLATFORM a program started with `arguments` gets when nobody chose one, or
// an empty string to leave Qt's own choice (outside a Wayland session, or when the user chose).
QByteArray platformForSession(const QStringList &arguments, const QByteArray &qtPlatform,
                              const QByteArray &sessionType, const QByteArray &waylandDisplay,
                              const QByteArray &display, bool waylandPluginInstalled);

// The platforms Qt will try in turn, each without its options: the value of `-platform` on the
// command line, else the entries of QT_QPA_PLATFORM; empty when neither names one.
QByteArrayList requestedPlatforms(const QStringList &arguments, const QByteArray &qtPlatform);

// Whether, of the requested platforms, only a Wayland one could open the window: every entry is
// Wayland's, or the X server's with no X display to connect to. Without the Wayland plug-in such
// a start cannot succeed.
bool onlyWaylandCanServe(const QByteArrayList &requested, const QByteArray &display);

// Whether Qt's Wayland platform plug-in (Debian's package qt6-wayland) is in one of the folders
// Qt loads platform plug-ins from: Qt's own plug-in folder, those of QT_PLUGIN_PATH, and
// QT_QPA_PLATFORM_PLUGIN_PATH.
bool waylandPluginInstalled();

// Whether the Wayland plug-in is in the folder "platforms" of one of these plug-in folders, or in
// the folder of platform plug-ins given on its own (empty for none).
bool waylandPluginIn(const QStringList &pluginFolders, const QString &platformPluginFolder);

// The input method Qt is to use (QT_IM_MODULE) when nobody chose one, or an empty string to leave
// Qt's own choice. Qt's Wayland plug-in takes its input methods (ibus, fcitx) through the
// compositor's text-input protocol, which works per seat, and Qt 6.4's Wayland input context reads
// the seat without asking whether there is one: without a seat the first text field to draw its
// cursor ends the program. So where Wayland is the first platform Qt tries (`requested`, as
// requestedPlatforms gives it) and the compositor offers no seat (`compositorHasSeat` false),
// the answer is "compose", Qt's own composing of dead keys, which Qt's Wayland plug-in also takes
// when the compositor has no text-input protocol; with a seat, an unknown answer, another
// platform first or an input method chosen (`inputMethodChosen`: QT_IM_MODULE set, even empty),
// nothing changes.
QByteArray inputMethodForSession(const QByteArrayList &requested, bool inputMethodChosen,
                                 std::optional<bool> compositorHasSeat);

// Whether the Wayland compositor Qt would connect to (WAYLAND_DISPLAY, else "wayland-0") offers
// a seat (a wl_seat global). Empty when the compositor cannot be asked: none answers, or the
// connection is a socket handed over in WAYLAND_SOCKET, which only Qt may take.
std::optional<bool> waylandCompositorHasSeat();

// Applies the choices above for a program started with `arguments`, before Qt's application
// object reads the environment: in a Wayland session, or a start that asks for Wayland, sets
// QT_QPA_PLATFORM (platformForSession) and, with the Wayland plug-in, QT_IM_MODULE
// (inputMethodForSession); elsewhere it looks for no plug-in and changes nothing. Returns false
// when the window cannot open at all: only Wayland could serve and its plug-in is missing.
bool chooseSessionPlatform(const QStringList &arguments);

} // namespace platform
