/*
 * Swaps in a message handler for the time between watchStartupMessages and finishStartupWatch,
 * which must be called in that order. A fatal message ends the program with a line about the
 * display; messages of the qt.qpa. categories are queued; the others go straight to the previous
 * handler. The queue, that handler and the program's name are file-wide, as Qt's handler takes no
 * data pointer, so one watch can run at a time.
 */
#include "platform/application/StartupMessages.h"

#include "platform/application/TerminalText.h"
#include "platform/application/UserLanguage.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// Owns a copy of the category, as the message context holds only a pointer to it. File, line and
// function are not kept.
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

void startupMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Tested before the category, so a fatal qt.qpa. message ends the program instead of being
    // queued; what was queued is then dropped.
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

} // namespace

void watchStartupMessages(const QString &command)
{
    programName = command.toLocal8Bit();
    previousHandler = qInstallMessageHandler(startupMessageHandler);
}

void finishStartupWatch()
{
    // Restored before the replay, so a message raised meanwhile cannot grow the vector under the
    // loop.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        passOn(message.type, context, message.text);
    }
    heldMessages.clear();
}

} // namespace platform
