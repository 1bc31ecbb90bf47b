#include "platform/runtime/HandlerBoundary.h"

#include "platform/runtime/Exceptions.h"

#include <deque>
#include <new>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

void showError(Dialogs &errorDisplay, const QString &message) noexcept
{
    try {
        errorDisplay.showError(errorDisplayText(message));
    } catch (...) {
        // The error display itself failed (no memory for a box): nothing more can be shown.
    }
}

void runGuarded(const std::function<void()> &work, Dialogs &errorDisplay) noexcept
{
    try {
        work();
    } catch (const Exception &error) {
        showError(errorDisplay, error.message());
    } catch (const std::bad_alloc &) {
        showError(errorDisplay, u"Out of memory"_s);
    } catch (const std::exception &error) {
        showError(errorDisplay, QString::fromUtf8(error.what()));
    } catch (...) {
        showError(errorDisplay, u"Unknown error"_s);
    }
}

int handlersRunning = 0;

// The work waiting for the outermost handler to return.
std::deque<std::function<void()>> &waitingWork()
{
    static std::deque<std::function<void()>> work;
    return work;
}

} // namespace

QString errorDisplayText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void runHandler(const std::function<void()> &handler, Dialogs &errorDisplay) noexcept
{
    ++handlersRunning;
    runGuarded(handler, errorDisplay);
    if (--handlersRunning > 0)
        return;
    // Each piece of waiting work within the same boundary; work it asks for runs at once.
    while (!waitingWork().empty()) {
        const std::function<void()> work = std::move(waitingWork().front());
        waitingWork().pop_front();
        runGuarded(work, errorDisplay);
    }
}

bool handlerRunning() { return handlersRunning > 0; }

void whenHandlerReturns(std::function<void()> work)
{
    if (handlersRunning > 0)
        waitingWork().push_back(std::move(work));
    else
        work();
}

} // namespace platform
