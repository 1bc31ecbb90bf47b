#pragma once

#include <QString>

// The standard dialogs a program asks for: the input dialog, the message box and the error box
// (the handler boundary's error display), behind an interface that names no widget. The
// program's Application owns the real modal dialogs (ModalDialogs, in the dialogs layer) and
// hands them to the window it runs; a test hands a window scripted ones. The window hands its
// dialogs on to the commands that ask and to its handler boundary, which shows errors in them.
// There is no global set of dialogs: whoever asks is handed the ones to ask.
namespace platform {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Returns the text as typed after "OK"; the default after "Cancel", Esc or the close box.
    virtual QString inputBox(const QString &caption, const QString &prompt,
                             const QString &defaultText) = 0;
    virtual void showMessage(const QString &text) = 0;
    // Shows the default error display with its text already complete.
    virtual void showError(const QString &text) = 0;
};

} // namespace platform
