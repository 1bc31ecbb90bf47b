#pragma once

#include <QString>

// Qt's messages while its application object is built. When the window system cannot be reached
// Qt ends the program with a fatal message after some warnings of its own; those are replaced by
// one line, in the user's language, that says what is missing and what to do, and the program
// ends with exit code 1. When the start succeeds, the warnings held back on the way are passed on
// unchanged. Messages before and after the watch are Qt's business alone.
namespace platform {

// Starts the watch, just before Qt's application object is built. `command` is the program's
// file name as the user typed it, which the line names.
void watchStartupMessages(const QString &command);

// Ends the watch once Qt's application object stands, and passes on what it held back.
void finishStartupWatch();

} // namespace platform
