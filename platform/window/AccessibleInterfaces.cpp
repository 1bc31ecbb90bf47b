#include "platform/window/AccessibleInterfaces.h"

#include "platform/window/Announcer.h"
#include "platform/window/AutoScrollArea.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// A window whose client area is an AutoScrollArea, as assistive tools see it: a frame named by
// its caption that holds the controls themselves, followed by the scroll bars while they show.
// The scroll area, its viewport and the widget it scrolls are wrappers without names that a
// screen reader would only have to step through.
class AccessibleScrolledWindow : public QAccessibleWidget {
public:
    AccessibleScrolledWindow(QWidget *window, AutoScrollArea *area)
        : QAccessibleWidget(window, QAccessible::Window), area_(area)
    {
    }

    int childCount() const override { return int(controlsAndBars().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = controlsAndBars();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return int(controlsAndBars().indexOf(qobject_cast<QWidget *>(child->object())));
    }

private:
    QList<QWidget *> controlsAndBars() const
    {
        QList<QWidget *> children;
        if (!area_)
            return children;
        if (const QWidget *client = area_->widget()) {
            for (QObject *object : client->children()) {
                auto *control = qobject_cast<QWidget *>(object);
                if (control && !control->isWindow())
                    children.append(control);
            }
        }
        for (QScrollBar *bar : {area_->horizontalScrollBar(), area_->verticalScrollBar()}) {
            if (bar->isVisible())
                children.append(bar);
        }
        return children;
    }

    QPointer<AutoScrollArea> area_;
};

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

// The factory: tried by Qt for each class of an object, from the most derived one up.
QAccessibleInterface *platformInterface(const QString &className, QObject *object)
{
    if (!object)
        return nullptr;
    if (!object->isWidgetType())
        return className == "platform::Announcer"_L1
                   ? new AccessibleAnnouncer(static_cast<Announcer *>(object))
                   : nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (widget->isWindow()) {
        if (auto *area = widget->findChild<AutoScrollArea *>(QString(), Qt::FindDirectChildrenOnly))
            return new AccessibleScrolledWindow(widget, area);
    }
    if (className == "platform::Form"_L1)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(platformInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace platform
