#include "platform/window/AccessibleInterfaces.h"

#include "platform/window/Announcer.h"
#include "platform/window/AutoScrollArea.h"
#include "platform/window/Memo.h"
#include "platform/window/ReadingOrder.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// Where a widget's points are in the screen's own pixels. Qt places and measures widgets in
// pixels of its own, which the screen's scale (QT_SCALE_FACTOR, Xft.dpi) turns into the screen's:
// a widget 100 of Qt's pixels wide at 150 % is 150 of the screen's. Assistive tools read positions
// in the screen's pixels (they click there, magnify there), so every position and size the
// accessibility bus reports goes through this mapping. Around the screen's top-left corner, which
// Qt keeps where the screen has it, Qt's pixels stretch by the scale; the window's own place comes
// from where the window system put it, in fractions of Qt's pixels, so that its controls are
// reported where they are drawn, to the pixel, wherever the window manager placed it.
// On Wayland the compositor gives a program no place on the screen, only its surfaces, measured
// in the compositor's own (logical) units: the scale the compositor applies to the buffers is no
// part of them, and Qt's pixels are those units but for the scale Qt applies on its own
// (QT_SCALE_FACTOR), by which they stretch there.
class ScreenPixels {
public:
    explicit ScreenPixels(const QWidget *widget)
    {
        if (!widget)
            return;
        scale_ = QGuiApplication::platformName().startsWith("wayland"_L1)
                     ? qtOwnScale()
                     : widget->devicePixelRatio();
        if (const QScreen *screen = widget->screen())
            origin_ = QPointF(screen->geometry().topLeft());
        // Qt rounds a widget's place on the screen to its own whole pixels; the offset is exact.
        rounded_ = widget->mapToGlobal(QPoint(0, 0));
        exact_ = widget->mapToGlobal(QPointF(0, 0));
    }

    // A point in Qt's global coordinates, measured from the widget's rounded place, in the screen's
    // pixels.
    QPoint point(QPoint global) const
    {
        const QPointF device = (exact_ + QPointF(global - rounded_) - origin_) * scale_ + origin_;
        return {int(std::lround(device.x())), int(std::lround(device.y()))};
    }
    // A rectangle: its top-left corner as a point, its size scaled on its own, as Qt sizes a
    // window on the screen.
    QRect rect(const QRect &global) const
    {
        if (global.isNull())
            return global;
        return {point(global.topLeft()), QSize(int(std::lround(global.width() * scale_)),
                                               int(std::lround(global.height() * scale_)))};
    }
    // The point of Qt's global coordinates that holds a point given in the screen's pixels.
    QPoint fromScreen(QPoint device) const
    {
        const QPointF offset = (QPointF(device) - origin_) / scale_ + origin_ - exact_;
        return rounded_ + QPoint(int(std::floor(offset.x())), int(std::floor(offset.y())));
    }

private:
    // The scale Qt applies on its own, on top of the window system's.
    static qreal qtOwnScale()
    {
        bool valid = false;
        const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&valid);
        return valid && scale > 0 ? scale : 1;
    }

    qreal scale_ = 1;
    QPointF origin_, exact_;
    QPoint rounded_;
};

// The child of a widget's description found at a point of the screen (in the screen's pixels):
// the one of its children that holds the widget drawn on top there; children without a widget of
// their own (the items of a list) by the place they give.
QAccessibleInterface *childAtScreenPixel(const QAccessibleInterface *parent, QWidget *container,
                                         QPoint device)
{
    const QPoint global = ScreenPixels(container).fromScreen(device);
    for (QWidget *hit = container->childAt(container->mapFromGlobal(global));
         hit && hit != container; hit = hit->parentWidget()) {
        QAccessibleInterface *child = QAccessible::queryAccessibleInterface(hit);
        if (child && parent->indexOfChild(child) >= 0)
            return child;
    }
    for (int index = 0; index < parent->childCount(); ++index) {
        QAccessibleInterface *child = parent->child(index);
        if (child && !child->object() && child->rect().contains(global))
            return child;
    }
    return nullptr;
}

// One of the platform's own descriptions of a widget, its place and size in the screen's pixels.
template <typename Base>
class InScreenPixels : public Base {
public:
    using Base::Base;

    QRect rect() const override { return ScreenPixels(this->widget()).rect(Base::rect()); }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        return childAtScreenPixel(this, this->widget(), QPoint(x, y));
    }
};

// Qt's own description of a widget (a button, a text field, a list, a dialog...) as it is, but for
// places and sizes, which it gives in the screen's pixels: the widget's, its text's, its
// picture's, and the points it is asked about. Both this description and Qt's stay in Qt's cache
// of descriptions under the widget, this one found first, and both go when the widget goes.
class ScreenPixelDescription : public QAccessibleInterface,
                               public QAccessibleTextInterface,
                               public QAccessibleImageInterface {
public:
    explicit ScreenPixelDescription(QAccessibleInterface *qt) : qt_(qt) {}

    bool isValid() const override { return qt_->isValid(); }
    QObject *object() const override { return qt_->object(); }
    QWindow *window() const override { return qt_->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return qt_->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return qt_->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        return childAtScreenPixel(this, widget(), QPoint(x, y));
    }
    QAccessibleInterface *parent() const override { return qt_->parent(); }
    QAccessibleInterface *child(int index) const override { return qt_->child(index); }
    int childCount() const override { return qt_->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return qt_->indexOfChild(child);
    }
    QString text(QAccessible::Text type) const override { return qt_->text(type); }
    void setText(QAccessible::Text type, const QString &text) override { qt_->setText(type, text); }
    QRect rect() const override { return screen().rect(qt_->rect()); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override { return qt_->state(); }
    QColor foregroundColor() const override { return qt_->foregroundColor(); }
    QColor backgroundColor() const override { return qt_->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        void *theirs = qt_->interface_cast(type);
        if (theirs && type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (theirs && type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface *>(this);
        return theirs;
    }
    void virtual_hook(int id, void *data) override { qt_->virtual_hook(id, data); }

    // The text, whose characters are placed in the screen's pixels.
    void selection(int index, int *start, int *end) const override
    {
        qtText()->selection(index, start, end);
    }
    int selectionCount() const override { return qtText()->selectionCount(); }
    void addSelection(int start, int end) override { qtText()->addSelection(start, end); }
    void removeSelection(int index) override { qtText()->removeSelection(index); }
    void setSelection(int index, int start, int end) override
    {
        qtText()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return qtText()->cursorPosition(); }
    void setCursorPosition(int position) override { qtText()->setCursorPosition(position); }
    QString text(int start, int end) const override { return qtText()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                             int *end) const override
    {
        return qtText()->textBeforeOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                            int *end) const override
    {
        return qtText()->textAfterOffset(offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                         int *end) const override
    {
        return qtText()->textAtOffset(offset, type, start, end);
    }
    int characterCount() const override { return qtText()->characterCount(); }
    QRect characterRect(int offset) const override
    {
        return screen().rect(qtText()->characterRect(offset));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return qtText()->offsetAtPoint(screen().fromScreen(point));
    }
    void scrollToSubstring(int start, int end) override { qtText()->scrollToSubstring(start, end); }
    QString attributes(int offset, int *start, int *end) const override
    {
        return qtText()->attributes(offset, start, end);
    }

    // The picture, placed in the screen's pixels.
    QString imageDescription() const override { return qtImage()->imageDescription(); }
    QSize imageSize() const override { return qtImage()->imageSize(); }
    QPoint imagePosition() const override { return screen().point(qtImage()->imagePosition()); }

private:
    QWidget *widget() const { return static_cast<QWidget *>(qt_->object()); }
    ScreenPixels screen() const { return ScreenPixels(widget()); }
    QAccessibleTextInterface *qtText() const { return qt_->textInterface(); }
    QAccessibleImageInterface *qtImage() const
    {
        return static_cast<QAccessibleImageInterface *>(
            qt_->interface_cast(QAccessible::ImageInterface));
    }

    // Owned by Qt's cache, which deletes it when the widget goes, as it deletes this.
    QAccessibleInterface *qt_;
};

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
// order they are seen in).
template <typename Base>
class ReadingOrder : public ListedChildren<Base> {
public:
    using ListedChildren<Base>::ListedChildren;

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

// The platform's own description of a widget seen as the class className, if it has one.
QAccessibleInterface *platformWidgetInterface(const QString &className, QWidget *widget)
{
    if (widget->isWindow()) {
        if (auto *area = widget->findChild<AutoScrollArea *>(QString(), Qt::FindDirectChildrenOnly))
            return new InScreenPixels<AccessibleScrolledWindow>(widget, area);
    }
    if (className == "QWidget"_L1 && qobject_cast<Memo *>(widget->parentWidget())) {
        if (auto *bar = widget->findChild<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly))
            return new InScreenPixels<AccessibleScrollBarHolder>(widget, bar);
    }
    if (className == "platform::Form"_L1)
        return new InScreenPixels<ReadingOrder<QAccessibleWidget>>(widget, QAccessible::Window);
    if (className == "QGroupBox"_L1)
        return new InScreenPixels<AccessibleGroupBox>(static_cast<QGroupBox *>(widget));
    return nullptr;
}

// The widget whose description Qt's own factories are making (see platformInterface).
thread_local const QObject *describedByQt = nullptr;

// The factory: tried by Qt for each class of an object, from the most derived one up, before
// Qt's own factories. On the first try for a widget (its most derived class) it answers for the
// whole line of classes: with the platform's description for the first of them that has one, or
// else with Qt's own description in the screen's pixels, which it gets by asking Qt for the
// widget's description while it leaves that widget to Qt's factories.
QAccessibleInterface *platformInterface(const QString &className, QObject *object)
{
    if (!object || object == describedByQt)
        return nullptr;
    if (!object->isWidgetType())
        return className == "platform::Announcer"_L1
                   ? new AccessibleAnnouncer(static_cast<Announcer *>(object))
                   : nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const QMetaObject *described = widget->metaObject();
    if (className != QLatin1StringView(described->className()))
        return nullptr; // answered on the first try
    for (const QMetaObject *line = described; line; line = line->superClass()) {
        if (QAccessibleInterface *own =
                platformWidgetInterface(QLatin1StringView(line->className()), widget))
            return own;
    }
    const QObject *outer = std::exchange(describedByQt, object);
    QAccessibleInterface *qt = QAccessible::queryAccessibleInterface(object);
    describedByQt = outer;
    return qt ? new ScreenPixelDescription(qt) : nullptr;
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
