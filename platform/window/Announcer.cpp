/*
 * Stores one message and turns it into a hide and show event pair on the announcer's own
 * accessible object. Both entry points keep the message and check whether the window is active; if
 * not, waiting_ makes the event filter post it on activation. posted_ marks a queued timer, so two
 * announce() calls in one handler give one notification, with the second message.
 */
#include "platform/window/Announcer.h"

#include "platform/window/AccessibleInterfaces.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace platform {

Announcer::Announcer(QWidget *window) : QObject(window), window_(window)
{
    installAccessibleInterfaces();
    window->installEventFilter(this);
}

void Announcer::announce(const QString &message)
{
    message_ = message;
    if (window_ && window_->isActiveWindow())
        post();
    else
        waiting_ = true;
}

void Announcer::announceNow(const QString &message)
{
    message_ = message;
    if (window_ && window_->isActiveWindow()) {
        // Otherwise an activation event still to come would announce the message again.
        waiting_ = false;
        bringOnScreen();
    } else {
        waiting_ = true;
    }
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::WindowActivate && waiting_)
        post();
    return QObject::eventFilter(watched, event);
}

void Announcer::post()
{
    waiting_ = false;
    if (posted_)
        return;
    posted_ = true;
    QTimer::singleShot(0, this, [this] {
        if (posted_) // not gone out at once in the meantime
            bringOnScreen();
    });
}

void Announcer::bringOnScreen()
{
    // Cleared before the signal, so that a slot calling announce() can queue a new message.
    posted_ = false;
    // Off and on again: each message is a notification of its own, also when it repeats.
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit this->shown(message_);
}

} // namespace platform
