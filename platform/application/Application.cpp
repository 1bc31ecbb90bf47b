#include "platform/application/Application.h"

#include "platform/application/CommandLine.h"
#include "platform/application/CompositorQuery.h"
#include "platform/application/LocaleWatcher.h"
#include "platform/application/MissingWaylandPlugin.h"
#include "platform/application/SessionPlatform.h"
#include "platform/application/StartupMessages.h"
#include "platform/application/UserLanguage.h"
#include "platform/dialogs/HeldKeyEvents.h"
#include "platform/dialogs/HeldKeyRepeats.h"
#include "platform/runtime/ApplicationTitle.h"
#include "platform/runtime/NumberFormat.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

#ifndef PROGRAM_VERSION
#error "PROGRAM_VERSION (the project's version number) must be defined by the build"
#endif

namespace platform {
namespace {

// Asks the compositor what room it gives windows, before Qt connects to it, where Qt will try
// Wayland first: placement then counts only the room a window really has (CompositorRoom).
void askForRoomOnScreen(const QStringList &arguments)
{
    const QByteArrayList requested = requestedPlatforms(arguments, qgetenv("QT_QPA_PLATFORM"));
    if (requested.isEmpty() || !requested.front().startsWith("wayland"))
        return;
    if (const std::optional<CompositorAnswer> answer = askCompositorForRoom())
        setCompositorAnswer(*answer);
}

} // namespace

Application::BeforeStart::BeforeStart(int &argc, char **argv, const ProgramDescription &description)
{
    // The command as the user typed it (maxima-quiz, geomka), which is not the title when the
    // program is started through a link.
    const QString command = QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "")).fileName();
    answerHelpOrVersion(argc, argv, command, description);
    const QStringList arguments = argumentList(argc, argv);
    if (!chooseSessionPlatform(arguments))
        reportMissingWaylandPlugin(argc, argv, command, description.desktopEntryId);
    askForRoomOnScreen(arguments);
    watchStartupMessages(command);
}

Application::Application(int &argc, char **argv, const ProgramDescription &description)
    : beforeStart_(argc, argv, description), app_(argc, argv)
{
    finishStartupWatch();
    QCoreApplication::setApplicationName(applicationTitle());
    QCoreApplication::setApplicationVersion(QStringLiteral(PROGRAM_VERSION));
    // Wayland's app id; X11's window class stays the application title (see the desktop entries'
    // StartupWMClass).
    if (!description.desktopEntryId.isEmpty())
        QGuiApplication::setDesktopFileName(description.desktopEntryId);
    loadQtTranslations(app_);
    refreshDecimalSeparator();
    app_.installEventFilter(new LocaleWatcher(&app_));
    // A key held down presses once, on every control and dialog.
    HeldKeyRepeats::install();
}

Application::~Application() = default;

int Application::run(QWidget &mainWindow)
{
    // Key events still held for a screen reader when the window closes are handed on before the
    // application object goes.
    HeldKeyEvents counting;
    modalDialogs_.setWindow(&mainWindow);
    mainWindow.show();
    const int exitCode = QApplication::exec();
    counting.awaitHandedOn();
    return exitCode;
}

} // namespace platform
