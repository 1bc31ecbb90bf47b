#include "platform/window/AccessibleInterfaces.h"

#include "platform/window/Announcer.h"
#include "platform/window/AutoScrollArea.h"
#include "platform/window/Memo.h"
#include "platform/window/ReadingOrder.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// A description whose children are the widgets listed() gives, in that order.
template <typename Base>
class ListedChildren : public Base {
public:
    using Base::Base;

    int childCount() const override { return int(listed().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = listed();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return int(listed().indexOf(qobject_cast<QWidget *>(child->object())));
    }

protected:
    virtual QList<QWidget *> listed() const = 0;
};

// A widget that holds controls, as assistive tools see it: Qt's own description, but with its
// children in reading order (Qt lists them in the order they were created, which need not be the
// order they are seen in). A point is matched to the child drawn on top there.
template <typename Base>
class ReadingOrder : public ListedChildren<Base> {
public:
    using ListedChildren<Base>::ListedChildren;

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QWidget *container = this->widget();
        QWidget *hit = container->childAt(container->mapFromGlobal(QPoint(x, y)));
        while (hit && hit->parentWidget() != container)
            hit = hit->parentWidget();
        return hit && listed().contains(hit) ? QAccessible::queryAccessibleInterface(hit) : nullptr;
    }

protected:
    // The children Qt's own description lists, in reading order.
    QList<QWidget *> listed() const override
    {
        QList<QWidget *> children;
        for (int index = 0; index < Base::childCount(); ++index) {
            QAccessibleInterface *child = Base::child(index);
            if (auto *control = child ? qobject_cast<QWidget *>(child->object()) : nullptr)
                children << control;
        }
        return inReadingOrder(children);
    }
};

// A group box as Qt describes it (named by its title, a grouping, or a check box with a toggle
// action when it can be checked), with its children in reading order.
class AccessibleGroupBox : public ReadingOrder<QAccessibleWidget> {
public:
    explicit AccessibleGroupBox(QGroupBox *box) : ReadingOrder(box) {}

    QString text(QAccessible::Text type) const override
    {
        QString text = QAccessibleWidget::text(type);
        if (text.isEmpty() && type == QAccessible::Name)
            text = withoutMnemonic(box()->title());
        else if (text.isEmpty() && type == QAccessible::Description)
            text = box()->toolTip();
        return text;
    }
    QAccessible::Role role() const override
    {
        return box()->isCheckable() ? QAccessible::CheckBox : QAccessible::Grouping;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = box()->isCheckable();
        state.checked = box()->isChecked();
        return state;
    }
    // The title labels every control in the box.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto relations = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && !box()->title().isEmpty()) {
            for (int index = 0; index < childCount(); ++index) {
                if (QAccessibleInterface *labelled = child(index))
                    relations.append({labelled, QAccessible::Labelled});
            }
        }
        return relations;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (box()->isCheckable())
            names.prepend(QAccessibleActionInterface::toggleAction());
        return names;
    }
    void doAction(const QString &name) override
    {
        if (name == QAccessibleActionInterface::toggleAction() && box()->isCheckable())
            box()->setChecked(!box()->isChecked());
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QGroupBox *box() const { return static_cast<QGroupBox *>(widget()); }

    // A title as shown: "&&" is a drawn "&", and a single "&" marks the next letter as the
    // mnemonic without being drawn.
    static QString withoutMnemonic(const QString &title)
    {
        QString shown;
        for (qsizetype index = 0; index < title.size(); ++index) {
            if (title.at(index) == u'&' && index + 1 < title.size())
                ++index;
            shown += title.at(index);
        }
        return shown;
    }
};

// A window whose client area is an AutoScrollArea, as assistive tools see it: a frame named by
// its caption that holds the controls themselves in reading order, followed by the scroll bars
// while they show. The scroll area, its viewport and the widget it scrolls are wrappers without
// names that a screen reader would only have to step through.
class AccessibleScrolledWindow : public ListedChildren<QAccessibleWidget> {
public:
    AccessibleScrolledWindow(QWidget *window, AutoScrollArea *area)
        : ListedChildren(window, QAccessible::Window), area_(area)
    {
    }

private:
    // The controls in reading order, then the scroll bars shown.
    QList<QWidget *> listed() const override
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
            children = inReadingOrder(children);
        }
        for (QScrollBar *bar : {area_->horizontalScrollBar(), area_->verticalScrollBar()}) {
            if (bar->isVisible())
                children.append(bar);
        }
        return children;
    }

    QPointer<AutoScrollArea> area_;
};

// A text box's scroll bar as assistive tools see it. Qt holds each scroll bar of a text box in a
// bare widget of its own, which a screen reader would meet as a wrapper without a name between the
// box and the scroll bar; the holder stands in for its scroll bar instead: a scroll bar with its
// value and range, and nothing inside.
class AccessibleScrollBarHolder : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    AccessibleScrollBarHolder(QWidget *holder, QScrollBar *bar)
        : QAccessibleWidget(holder, QAccessible::ScrollBar), bar_(bar)
    {
    }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return bar_ ? bar_->value() : 0; }
    void setCurrentValue(const QVariant &value) override
    {
        if (bar_)
            bar_->setValue(value.toInt());
    }
    QVariant maximumValue() const override { return bar_ ? bar_->maximum() : 0; }
    QVariant minimumValue() const override { return bar_ ? bar_->minimum() : 0; }
    QVariant minimumStepSize() const override { return bar_ ? bar_->singleStep() : 0; }

private:
    QPointer<QScrollBar> bar_;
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
    if (className == "QWidget"_L1 && qobject_cast<Memo *>(widget->parentWidget())) {
        if (auto *bar = widget->findChild<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly))
            return new AccessibleScrollBarHolder(widget, bar);
    }
    if (className == "platform::Form"_L1)
        return new ReadingOrder<QAccessibleWidget>(widget, QAccessible::Window);
    if (className == "QGroupBox"_L1)
        return new AccessibleGroupBox(static_cast<QGroupBox *>(widget));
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
