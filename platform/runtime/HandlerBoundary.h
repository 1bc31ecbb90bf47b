#pragma once

#include "platform/runtime/Dialogs.h"

#include <QObject>
#include <QString>

#include <functional>

// The boundary between Qt's event loop and a program's event handlers. A handler runs inside
// runHandler; an error that escapes it ends the handler and is shown by the default error
// display (an error box captioned with the application title), and the program goes on. The
// boundary shows it in the dialogs it is handed with the handler (Dialogs::showError), those of
// the handler's window, so it needs no widget itself. No exception ever reaches the event loop.
namespace platform {

// The error box text: the message, with a full stop appended when its last character's code is
// greater than that of ".".
QString errorDisplayText(const QString &message);

// Runs the handler; an error that ends it is shown in `errorDisplay`.
void runHandler(const std::function<void()> &handler, Dialogs &errorDisplay) noexcept;

// Whether a handler is running (inside runHandler, a dialog's event loop in it included).
bool handlerRunning();

// Runs `work` once the outermost handler running has returned, after any error it raised has been
// shown, within the same boundary (its errors shown in that handler's display); at once where no
// handler is running. Work that follows from what a handler changed (a window sizing itself to its
// controls) is so done once, however many changes the handler made.
void whenHandlerReturns(std::function<void()> work);

// Connects a control's signal to a handler method of the window, taking the control as sender;
// an error that ends the handler is shown in `errorDisplay`, which outlives the connection:
//     connectHandler(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click, dialogs_);
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection connectHandler(Sender *sender, Signal signal, Receiver *receiver,
                                       void (Receiver::*handler)(QObject *), Dialogs &errorDisplay)
{
    return QObject::connect(sender, signal, receiver,
                            [sender, receiver, handler, display = &errorDisplay]() {
                                runHandler([&] { (receiver->*handler)(sender); }, *display);
                            });
}

} // namespace platform
