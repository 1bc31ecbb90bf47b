#pragma once

#include <QString>

// A desktop notification (org.freedesktop.Notifications on the session bus), for a failure to
// start: a program started from the menu has no terminal to print to. Where the session has no
// bus or no notification server, nothing is shown and nothing fails. It shows no window of its own.
namespace platform {

// Shows the notification under the program's desktop entry (its name and icon), waiting at most
// two seconds for the server. Needs Qt's core application object.
void notifyDesktop(const QString &summary, const QString &body, const QString &desktopEntryId);

} // namespace platform
