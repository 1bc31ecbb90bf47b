#pragma once

#include <QIcon>
#include <QString>

class QWidget;

// A main window's icon, which is also the application's and so its dialogs', in every size a task
// bar or a window switcher draws, each size from its
// own picture rather than one picture scaled. Start-up pays only for the designed icon: the
// other sizes are read once the window has painted its first frame (Qt reads an icon's file as
// soon as it is added, and the X11 plug-in converts every size of a window's icon for the window
// system as soon as the icon is set; for seven sizes that would add some 6 % to the work before
// the first frame).
namespace platform {

// Gives `window` and the application the `designed` icon now, and once the window has painted its
// first frame the same icon with one more size for each PNG picture in `sizesFolder` (a folder of
// the resources, holding one picture a size).
void installWindowIcon(QWidget &window, const QIcon &designed, const QString &sizesFolder);

} // namespace platform
