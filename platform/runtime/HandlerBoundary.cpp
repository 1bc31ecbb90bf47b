#include "platform/runtime/HandlerBoundary.h"

#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Exceptions.h"

#include <new>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

void showError(const QString &message) noexcept
{
    try {
        dialogs().showError(errorDisplayText(message));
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

void runHandler(const std::function<void()> &handler) noexcept
{
    try {
        handler();
    } catch (const Exception &error) {
        showError(error.message());
    } catch (const std::bad_alloc &) {
        showError(u"Out of memory"_s);
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        showError(u"Unknown error"_s);
    }
}

} // namespace platform
