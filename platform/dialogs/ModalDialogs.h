#pragma once

#include "platform/runtime/Dialogs.h"

#include <QPointer>
#include <QWidget>

// The real modal dialogs: the input dialog (InputDialog), the message box (MessageDialog) and
// the error box, a stop-icon message box; each captioned as the platform's dialogs are and run
// in its own event loop until the user closes it, and kept, once closed, until the key events held
// for it are handed on (HeldKeyEvents::retire). Each dialog belongs to the program's window,
// where one is given: it stays above that window (on Wayland nothing else ties the two together),
// opens on the screen that window is on, and takes its icon. The program's Application owns them,
// hands them to the window through main(), and gives them that window when it runs it.
namespace platform {

class ModalDialogs : public Dialogs {
public:
    explicit ModalDialogs(QWidget *window = nullptr) : window_(window) {}
    void setWindow(QWidget *window) { window_ = window; }

    QString inputBox(const QString &caption, const QString &prompt,
                     const QString &defaultText) override;
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;

private:
    QPointer<QWidget> window_;
};

} // namespace platform
