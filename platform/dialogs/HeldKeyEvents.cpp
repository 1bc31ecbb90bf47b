#include "platform/dialogs/HeldKeyEvents.h"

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

bool HeldKeyEvents::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        || !accessibilityOn_())
        return QObject::eventFilter(watched, event);
    // A key event a widget leaves is offered to its parents in turn, the same event each time:
    // it is counted at its first widget only.
    const bool offeredOn = event == lastEvent_ && isAncestor(watched, lastReceiver_);
    lastEvent_ = event;
    lastReceiver_ = watched;
    if (offeredOn)
        return QObject::eventFilter(watched, event);
    if (event->spontaneous())
        ++held_;
    else if (held_ > 0 && --held_ == 0) {
        if (retired_)
            deleteLater(); // once the event has reached its widget
        if (waiting_)
            waiting_->quit();
    }
    return QObject::eventFilter(watched, event);
}

bool HeldKeyEvents::isAncestor(const QObject *object, const QObject *of)
{
    for (const QObject *parent = of ? of->parent() : nullptr; parent; parent = parent->parent())
        if (parent == object)
            return true;
    return false;
}

void HeldKeyEvents::retire(std::unique_ptr<HeldKeyEvents> counting, std::unique_ptr<QWidget> dialog)
{
    if (counting->held_ == 0)
        return;
    HeldKeyEvents *keeper = counting.release();
    keeper->retired_ = std::move(dialog);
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
