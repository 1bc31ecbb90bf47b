#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The boundary between Qt's event loop and a program's event handlers. A handler runs inside
// runHandler; an error that escapes it ends the handler and is shown by the default error
// display (an error box captioned with the application title), and the program goes on. The
// boundary shows it through the dialogs in place (Dialogs::showError), so it needs no widget
// itself. No exception ever reaches the event loop.
namespace platform {

// The error box text: the message, with a full stop appended when its last character's code is
// greater than that of ".".
QString errorDisplayText(const QString &message);

void runHandler(const std::function<void()> &handler) noexcept;

// Whether a handler is running (inside runHandler, a dialog's event loop in it included).
bool handlerRunning();

// Runs `work` once the outermost handler running has returned, after any error it raised has been
// shown, within the boundary as a handler; at once where no handler is running. Work that follows
// from what a handler changed (a window sizing itself to its controls) is so done once, however
// many changes the handler made.
void whenHandlerReturns(std::function<void()> work);

// Connects a control's signal to a handler method of the window, taking the control as sender:
//     connectHandler(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection connectHandler(Sender *sender, Signal signal, Receiver *receiver,
                                       void (Receiver::*handler)(QObject *))
{
    return QObject::connect(sender, signal, receiver, [sender, receiver, handler]() {
        runHandler([&] { (receiver->*handler)(sender); });
    });
}

} // namespace platform
