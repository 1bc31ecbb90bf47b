#include "platform/window/Announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QEvent>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// The announcer as assistive tools see it: a notification named by its message, on screen while
// its window is and a message has been given.
class AccessibleAnnouncer : public QAccessibleObject {
public:
    explicit AccessibleAnnouncer(Announcer *announcer) : QAccessibleObject(announcer) {}

    QWindow *window() const override
    {
        const QWidget *owner = announcer()->window();
        return owner ? owner->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(announcer()->window());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? announcer()->message() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QWidget *owner = announcer()->window();
        state.invisible = announcer()->message().isEmpty() || !owner || !owner->isVisible();
        state.readOnly = true;
        return state;
    }

private:
    Announcer *announcer() const { return static_cast<Announcer *>(object()); }
};

QAccessibleInterface *accessibleAnnouncer(const QString &className, QObject *object)
{
    if (className == "platform::Announcer"_L1 && object)
        return new AccessibleAnnouncer(static_cast<Announcer *>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *window) : QObject(window), window_(window)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleAnnouncer);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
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
    QTimer::singleShot(0, this, &Announcer::bringOnScreen);
}

void Announcer::bringOnScreen()
{
    posted_ = false;
    // Off and on again: each message is a notification of its own, also when it repeats.
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit this->shown(message_);
}

} // namespace platform
