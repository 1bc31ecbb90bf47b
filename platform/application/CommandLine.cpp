#include "platform/application/CommandLine.h"

#include "platform/application/TerminalText.h"
#include "platform/application/UserLanguage.h"
#include "platform/runtime/ApplicationTitle.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

#ifndef PROGRAM_VERSION
#error "PROGRAM_VERSION (the project's version number) must be defined by the build"
#endif

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

void describeCommandLine(QCommandLineParser &parser, const ProgramDescription &description)
{
    // "-platform xcb" and Qt's other single-dash options are read as unknown words, never as
    // bundles of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const bool russian = userLanguageIsRussian();
    parser.setApplicationDescription(
        (russian ? description.russian : description.english) + u"\n"_s
        + (russian
               ? u"Работают и параметры самой Qt, например -platform имя или -display дисплей."_s
               : u"Qt's own options work too, such as -platform NAME or -display DISPLAY."_s));
    // Qt's own help option would add --help-all, which lists Qt's options only when a display is
    // open; -h and --help are spelled out with Qt's own (translated) description instead.
    parser.addOption(
        QCommandLineOption({u"?"_s, u"h"_s, u"help"_s},
                           QCoreApplication::translate("QCommandLineParser",
                                                       "Displays help on commandline options.")));
    parser.addVersionOption();
}

} // namespace

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void answerHelpOrVersion(int &argc, char **argv, const QString &command,
                         const ProgramDescription &description)
{
    QCommandLineParser parser;
    describeCommandLine(parser, description);
    parser.parse(argumentList(argc, argv));
    if (!parser.isSet(u"help"_s) && !parser.isSet(u"version"_s))
        return;
    // Answered without a window, so without a display: a core application suffices.
    QCoreApplication core(argc, argv);
    // --version names the command the user typed.
    QCoreApplication::setApplicationName(command.isEmpty() ? applicationTitle() : command);
    QCoreApplication::setApplicationVersion(QStringLiteral(PROGRAM_VERSION));
    loadQtTranslations(core);
    QCommandLineParser translated; // its option texts are translated as they are added
    describeCommandLine(translated, description);
    translated.parse(QCoreApplication::arguments()); // Qt's options are no error here
    // Printed as Qt's showVersion() and showHelp() print them, but in the terminal's encoding
    // where those write UTF-8 whatever it is.
    writeToTerminal(translated.isSet(u"version"_s)
                        ? QCoreApplication::applicationName() + u' '
                              + QCoreApplication::applicationVersion() + u'\n'
                        : translated.helpText(),
                    stdout);
    std::exit(0);
}

} // namespace platform
