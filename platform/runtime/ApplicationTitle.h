#pragma once

#include <QString>

// The application title: the caption of every message box and of the error box, derived from the
// program file's name, since the programs set none of their own.
namespace platform {

// The name without its folder, cut at the first ".", every character after the first lower-cased.
QString applicationTitleFromPath(const QString &programPath);

// The title of the running program (also when no Application object exists, as in tests).
QString applicationTitle();

} // namespace platform
