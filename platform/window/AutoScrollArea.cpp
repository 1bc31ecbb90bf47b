#include "platform/window/AutoScrollArea.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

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

QAccessibleInterface *accessibleScrolledWindow(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *window = static_cast<QWidget *>(object);
    if (!window->isWindow())
        return nullptr;
    if (auto *area = window->findChild<AutoScrollArea *>(QString(), Qt::FindDirectChildrenOnly))
        return new AccessibleScrolledWindow(window, area);
    return nullptr;
}

} // namespace

AutoScrollArea::AutoScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleScrolledWindow);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // The window may have been described to assistive tools before its client area joined it:
    // it is described afresh, now as a frame holding the controls.
    if (parent && parent->isWindow() && QAccessible::isActive()) {
        if (QAccessibleInterface *described = QAccessible::queryAccessibleInterface(parent))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
    }
}

QSize AutoScrollArea::controlsExtent() const
{
    QSize extent(0, 0);
    if (const QWidget *client = widget()) {
        for (const QObject *object : client->children()) {
            const auto *control = qobject_cast<const QWidget *>(object);
            if (!control || control->isWindow())
                continue;
            const QRect place = control->geometry();
            extent =
                extent.expandedTo(QSize(place.x() + place.width(), place.y() + place.height()));
        }
    }
    return extent;
}

void AutoScrollArea::updateScrollRange()
{
    if (QWidget *client = widget())
        client->setMinimumSize(controlsExtent());
}

void AutoScrollArea::showEvent(QShowEvent *event)
{
    updateScrollRange();
    QScrollArea::showEvent(event);
}

} // namespace platform
