#pragma once

#include "platform/application/ProgramDescription.h"

#include <QString>
#include <QStringList>

// The program's own command line, read before any window: --help (also -h and -?) and --version
// are answered on standard output, in the terminal's encoding and the user's language, without a
// display, and end the program. Every other word is left to Qt (-platform, -display...), which
// reads it when its application object is built; an unknown word is no error here.
namespace platform {

// The command line as Qt reads it: each word in the locale's encoding.
QStringList argumentList(int argc, char **argv);

// Answers --help or --version, where the command line asks for either, and ends the program with
// exit code 0; returns otherwise. `command` is the program's file name as the user typed it, which
// --version names.
void answerHelpOrVersion(int &argc, char **argv, const QString &command,
                         const ProgramDescription &description);

} // namespace platform
