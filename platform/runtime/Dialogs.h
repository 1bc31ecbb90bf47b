#pragma once

#include <QString>

// The standard dialogs a program asks for: the input dialog, the message box and the error box.
// Programs reach them through the current Dialogs object, so a test can put a scripted one in
// place (ScopedDialogs); by default they are the real modal Qt dialogs.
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

// The real modal dialogs.
class ModalDialogs : public Dialogs {
public:
    QString inputBox(const QString &caption, const QString &prompt,
                     const QString &defaultText) override;
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
};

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

inline QString InputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    return dialogs().inputBox(caption, prompt, defaultText);
}

inline void ShowMessage(const QString &text) { dialogs().showMessage(text); }

} // namespace platform
