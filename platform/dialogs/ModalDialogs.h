#pragma once

#include "platform/runtime/Dialogs.h"

// The real modal dialogs: the input dialog (InputDialog), the message box (MessageDialog) and
// the error box, a stop-icon message box; each captioned as the platform's dialogs are and run
// in its own event loop until the user closes it, and kept, once closed, until the key events held
// for it are handed on (HeldKeyEvents::retire). The program's Application puts them in place.
namespace platform {

class ModalDialogs : public Dialogs {
public:
    QString inputBox(const QString &caption, const QString &prompt,
                     const QString &defaultText) override;
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
};

} // namespace platform
