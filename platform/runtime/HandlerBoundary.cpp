#include "platform/runtime/HandlerBoundary.h"

#include "platform/runtime/Exceptions.h"

#include <new>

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

} // namespace

QString errorDisplayText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void runHandler(const std::function<void()> &handler, Dialogs &errorDisplay) noexcept
{
    try {
        handler();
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

} // namespace platform
