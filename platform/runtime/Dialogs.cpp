/*
 * Keeps one pointer to the dialogs in use, which ScopedDialogs replaces for its lifetime and then
 * restores, so nested scopes must end in reverse order.
 */
#include "platform/runtime/Dialogs.h"

#include <QtGlobal>

namespace platform {
namespace {

Dialogs *&current()
{
    static Dialogs *installed = nullptr;
    return installed;
}

} // namespace

Dialogs &dialogs()
{
    Dialogs *installed = current();
    // qFatal ends the program, so the dereference below never meets null.
    if (!installed)
        qFatal("platform::dialogs(): no dialogs in place (platform::Application puts the modal "
               "ones in place; a test puts its own with ScopedDialogs)");
    return *installed;
}

ScopedDialogs::ScopedDialogs(Dialogs &replacement) : previous_(current())
{
    current() = &replacement;
}

ScopedDialogs::~ScopedDialogs() { current() = previous_; }

} // namespace platform
