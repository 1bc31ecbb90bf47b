#pragma once

#include <QString>

// The standard dialogs a program asks for: the input dialog, the message box and the error box
// (the handler boundary's error display), behind an interface that names no widget. The
// program's Application puts the real modal dialogs in place (ModalDialogs, in the dialogs
// layer), and a test puts scripted ones (ScopedDialogs); a window hands the dialogs in place to
// the commands that ask, and the handler boundary shows its errors in them.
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

// The dialogs in place. Asking before any are in place is a fault of the program, which ends it.
Dialogs &dialogs();

// Puts other dialogs in place for its lifetime.
class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs &replacement);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs &) = delete;
    ScopedDialogs &operator=(const ScopedDialogs &) = delete;

private:
    Dialogs *previous_;
};

} // namespace platform
