#pragma once

#include <QString>

namespace platform {

// What --help says the program is: one line in Russian, shown under a Russian locale, and one in
// English for every other language; and the id of the program's desktop entry (its file name
// without ".desktop"), by which a Wayland compositor finds the entry, its name and its icon for
// the program's windows, and a desktop notification names the program.
struct ProgramDescription {
    QString russian;
    QString english;
    QString desktopEntryId;
};

} // namespace platform
