#include "platform/dialogs/HeldKeyEvents.h"

#include "platform/dialogs/HeldKeyRepeats.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace platform {

HeldKeyEvents::HeldKeyEvents(bool (*accessibilityOn)()) : accessibilityOn_(accessibilityOn)
{
    // Installed after the bridge's own filter, this one sees each event first: a key event from
    // the window system on its way in, and the bridge's copy of it when handed on (a posted
    // event, never a spontaneous one).
    QCoreApplication::instance()->installEventFilter(this);
}

HeldKeyEvents::~HeldKeyEvents() { delete retired_.data(); }

bool HeldKeyEvents::eventFilter(QObject *watched, QEvent *event)
{
    // Key events reach a window first, which passes them on to its focus widget: the bridge takes
    // them in, and hands them on, at the window.
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        || !watched->isWindowType() || !accessibilityOn_())
        return QObject::eventFilter(watched, event);
    if (event->spontaneous()) {
        // A held key's repeat that is dropped before the bridge sees it is never handed on.
        if (!HeldKeyRepeats::drops(watched, event))
            ++held_;
    } else if (held_ > 0) {
        if (--held_ == 0) {
            if (retired_)
                deleteLater(); // once the event has reached its widget
            if (waiting_)
                waiting_->quit();
        }
    } else {
        // An event handed on that this filter never saw come in: the bridge's filter, installed
        // when accessibility came on, runs before this one. This one goes first from now on.
        QMetaObject::invokeMethod(
            this, [this] { QCoreApplication::instance()->installEventFilter(this); },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void HeldKeyEvents::retire(std::unique_ptr<HeldKeyEvents> counting, std::unique_ptr<QWidget> dialog)
{
    if (counting->held_ == 0)
        return;
    HeldKeyEvents *keeper = counting.release();
    keeper->retired_ = dialog.release();
    QTimer::singleShot(keepLimit, keeper, &QObject::deleteLater);
    // Widgets go before the application object does.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, keeper,
            [keeper] { delete keeper; });
}

void HeldKeyEvents::awaitHandedOn()
{
    if (held_ == 0)
        return;
    QEventLoop loop;
    waiting_ = &loop;
    QTimer::singleShot(endLimit, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    waiting_ = nullptr;
}

} // namespace platform
