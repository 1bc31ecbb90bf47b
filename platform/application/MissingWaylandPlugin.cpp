/*
 * Runs the report under a temporary QCoreApplication, which loads no platform plug-in and so works
 * where a window could not: first the terminal line, then the notification, then the exit.
 */
#include "platform/application/MissingWaylandPlugin.h"

#include "platform/application/DesktopNotification.h"
#include "platform/application/TerminalText.h"
#include "platform/application/UserLanguage.h"

#include <QCoreApplication>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace platform {

void reportMissingWaylandPlugin(int &argc, char **argv, const QString &command,
                                const QString &desktopEntryId)
{
    {
        // std::exit destroys no local objects, so the enclosing block ends this one first.
        QCoreApplication core(argc, argv);
        // notifyDesktop sends this name as the notification's sender.
        QCoreApplication::setApplicationName(command);
        const bool russian = userLanguageIsRussian();
        const QString line =
            russian ? u"%1: нет модуля Wayland для Qt, и окно не может открыться в Wayland: "
                      "установите пакет qt6-wayland, например: sudo apt install qt6-wayland"_s.arg(
                          command)
                    : u"%1: Qt's Wayland plug-in is missing, so the window cannot open on Wayland: "
                      "install the package qt6-wayland, for example: "
                      "sudo apt install qt6-wayland"_s.arg(command);
        // Printed first, since the notification may hold the program for up to two seconds.
        printLine(line);
        notifyDesktop(russian ? u"%1 не может открыть окно"_s.arg(command)
                              : u"%1 cannot open its window"_s.arg(command),
                      russian ? u"Нет модуля Wayland для Qt. Установите пакет qt6-wayland, "
                                "например: sudo apt install qt6-wayland"_s
                              : u"Qt's Wayland plug-in is missing. Install the package "
                                "qt6-wayland, for example: sudo apt install qt6-wayland"_s,
                      desktopEntryId);
    }
    std::exit(1);
}

} // namespace platform
