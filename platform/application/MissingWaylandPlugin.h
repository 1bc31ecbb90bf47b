#pragma once

#include <QString>

// The one start that cannot succeed for want of a package: only Qt's Wayland plug-in could open
// the window (SessionPlatform decides when), and it is not installed. The user is told what to
// install, in one line on standard error and as a desktop notification, in the user's language.
// It decides nothing about platforms itself.
namespace platform {

// Says so and ends the program with exit code 1. `command` is the program's file name as the user
// typed it; `desktopEntryId` names the program in the notification.
[[noreturn]] void reportMissingWaylandPlugin(int &argc, char **argv, const QString &command,
                                             const QString &desktopEntryId);

} // namespace platform
