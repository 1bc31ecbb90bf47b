#include "platform/application/Application.h"

#include "platform/application/CompositorQuery.h"
#include "platform/application/SessionPlatform.h"
#include "platform/application/TerminalText.h"
#include "platform/dialogs/HeldKeyEvents.h"
#include "platform/dialogs/HeldKeyRepeats.h"
#include "platform/runtime/ApplicationTitle.h"
#include "platform/runtime/NumberFormat.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <QVariantMap>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifndef PROGRAM_VERSION
#error "PROGRAM_VERSION (the project's version number) must be defined by the build"
#endif

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// Re-reads the regional settings when Qt reports that they changed.
class LocaleWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
            refreshDecimalSeparator();
        return QObject::eventFilter(watched, event);
    }
};

// The user's language for messages (LC_ALL, LC_MESSAGES, LANG, LANGUAGE) is Russian.
bool userLanguageIsRussian()
{
    const QStringList languages = QLocale::system().uiLanguages();
    return !languages.isEmpty() && QLocale(languages.front()).language() == QLocale::Russian;
}

// Qt's own texts (context menus, standard buttons, --help) in the user's language, where Qt has
// a translation for it; English otherwise.
void loadQtTranslations(QCoreApplication &application)
{
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale::system(), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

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

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Watches the building of Qt's application object. When the window system cannot be reached Qt
// ends the program with a fatal message after some warnings of its own; those are replaced by one
// line that says what is missing and what to do, and the program ends with exit code 1. When the
// start succeeds, the warnings held back on the way are passed on unchanged.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
QByteArray programName;

// Qt hands back its default handler when no other was installed, so there always is one.
void passOn(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (previousHandler)
        previousHandler(type, context, text);
}

QString noDisplayLine()
{
    const QString program = QString::fromLocal8Bit(programName);
    const QString display = qEnvironmentVariable("DISPLAY");
    const bool russian = userLanguageIsRussian();
    if (display.isEmpty())
        return russian ? u"%1: нет дисплея для окна (переменная DISPLAY не задана): "
                         "запустите программу в графическом сеансе или через "
                         "xvfb-run, например: xvfb-run -a %1"_s.arg(program)
                       : u"%1: no display to show the window on (DISPLAY is not set): "
                         "start it in a graphical session, or under xvfb-run, for "
                         "example: xvfb-run -a %1"_s.arg(program);
    return russian ? u"%1: не удалось открыть дисплей %2 (переменная DISPLAY): "
                     "запустите программу в графическом сеансе или через xvfb-run, "
                     "например: xvfb-run -a %1"_s.arg(program, display)
                   : u"%1: cannot open the display %2 (DISPLAY): start it in a "
                     "graphical session, or under xvfb-run, for example: "
                     "xvfb-run -a %1"_s.arg(program, display);
}

// Writes one line of explanation to standard error at once, without Qt's message handling, in
// the terminal's encoding.
void printLine(const QString &text) { writeToTerminal(text + u'\n', stderr); }

void startupMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        printLine(noDisplayLine());
        // Qt's application object is half built: nothing of it may be torn down.
        std::_Exit(1);
    }
    const QByteArray category(context.category ? context.category : "");
    if (category.startsWith("qt.qpa.")) {
        heldMessages.push_back({type, category, text});
        return;
    }
    passOn(type, context, text);
}

void finishStartupWatch()
{
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        passOn(message.type, context, message.text);
    }
    heldMessages.clear();
}

// Asks Qt for the platform that platformForSession chooses, before Qt's application object reads
// QT_QPA_PLATFORM.
void choosePlatform(const QStringList &arguments, bool waylandPlugin)
{
    const QByteArray platform =
        platformForSession(arguments, qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"),
                           qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), waylandPlugin);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

// Asks Qt for the input method that inputMethodForSession chooses, before Qt's application object
// reads QT_IM_MODULE. The compositor is asked for a seat only where its answer can change the
// choice: Qt tries Wayland first and nobody chose an input method.
void chooseInputMethod(const QStringList &arguments)
{
    const QByteArrayList requested = requestedPlatforms(arguments, qgetenv("QT_QPA_PLATFORM"));
    const bool chosen = qEnvironmentVariableIsSet("QT_IM_MODULE");
    if (inputMethodForSession(requested, chosen, false).isEmpty())
        return;
    const QByteArray inputMethod =
        inputMethodForSession(requested, chosen, waylandCompositorHasSeat());
    if (!inputMethod.isEmpty())
        qputenv("QT_IM_MODULE", inputMethod);
}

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

// Shows a failure to start on the desktop as a notification, where the session bus has a
// notification server: a program started from the menu has no terminal to print to. Waits at
// most two seconds for the server.
void notifyDesktop(const QString &summary, const QString &body, const QString &desktopEntryId)
{
    // Qt's D-Bus types are registered here, before the bus's own thread reads the first reply:
    // left to that thread, they are registered by two threads at once now and then, and the reply
    // is read as an invalid type (QTBUG-108822).
    qRegisterMetaType<QDBusArgument>();
    qRegisterMetaType<QDBusVariant>();
    qRegisterMetaType<QDBusObjectPath>();
    qRegisterMetaType<QDBusSignature>();
    qRegisterMetaType<QDBusUnixFileDescriptor>();
    qRegisterMetaType<QDBusMessage>();
    qRegisterMetaType<QDBusError>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage notify = QDBusMessage::createMethodCall(
        u"org.freedesktop.Notifications"_s, u"/org/freedesktop/Notifications"_s,
        u"org.freedesktop.Notifications"_s, u"Notify"_s);
    QVariantMap hints;
    if (!desktopEntryId.isEmpty())
        hints.insert(u"desktop-entry"_s, desktopEntryId);
    // The application's name, no notification to replace, the menu entry's icon, the texts, no
    // actions, the hints, and the server's own time to show it.
    notify << QCoreApplication::applicationName() << 0U << desktopEntryId << summary << body
           << QStringList() << hints << -1;
    bus.call(notify, QDBus::Block, 2000);
}

// Ends the program, with exit code 1, when only Qt's Wayland plug-in could open its window and
// that plug-in is not installed: says so in one line, in the user's language, and as a desktop
// notification.
[[noreturn]] void reportMissingWaylandPlugin(int &argc, char **argv, const QString &command,
                                             const QString &desktopEntryId)
{
    {
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(command);
        const bool russian = userLanguageIsRussian();
        const QString line =
            russian ? u"%1: нет модуля Wayland для Qt, и окно не может открыться в Wayland: "
                      "установите пакет qt6-wayland, например: sudo apt install qt6-wayland"_s.arg(
                          command)
                    : u"%1: Qt's Wayland plug-in is missing, so the window cannot open on Wayland: "
                      "install the package qt6-wayland, for example: "
                      "sudo apt install qt6-wayland"_s.arg(command);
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

} // namespace

Application::BeforeStart::BeforeStart(int &argc, char **argv, const ProgramDescription &description)
{
    // The command as the user typed it (maxima-quiz, geomka), which is not the title when the
    // program is started through a link.
    const QString command = QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "")).fileName();
    QCommandLineParser parser;
    describeCommandLine(parser, description);
    parser.parse(argumentList(argc, argv));
    if (parser.isSet(u"help"_s) || parser.isSet(u"version"_s)) {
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
    // Only a Wayland session, or a start that asks for Wayland, looks for the Wayland plug-in.
    const QStringList arguments = argumentList(argc, argv);
    const QByteArrayList asked = requestedPlatforms(arguments, qgetenv("QT_QPA_PLATFORM"));
    if (qgetenv("XDG_SESSION_TYPE") == "wayland" || !qgetenv("WAYLAND_DISPLAY").isEmpty()
        || std::any_of(asked.begin(), asked.end(),
                       [](const QByteArray &platform) { return platform.startsWith("wayland"); })) {
        const bool waylandPlugin = waylandPluginInstalled();
        choosePlatform(arguments, waylandPlugin);
        if (waylandPlugin) {
            chooseInputMethod(arguments);
            askForRoomOnScreen(arguments);
        }
        if (!waylandPlugin
            && onlyWaylandCanServe(requestedPlatforms(arguments, qgetenv("QT_QPA_PLATFORM")),
                                   qgetenv("DISPLAY")))
            reportMissingWaylandPlugin(argc, argv, command, description.desktopEntryId);
    }
    programName = command.toLocal8Bit();
    previousHandler = qInstallMessageHandler(startupMessageHandler);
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
