#include "platform/window/AutoSizeForm.h"

#include "platform/window/FontSubstitution.h"
#include "platform/window/FormScaling.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

// Assistive tools see a form as a window (a frame) named by its caption, not as a bare pane.
QAccessibleInterface *accessibleForm(const QString &className, QObject *object)
{
    if (className == QLatin1String("platform::AutoSizeForm") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

AutoSizeForm::AutoSizeForm(QWidget *parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleForm);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    pinFontFamiliesAsSet(*this);
}

void AutoSizeForm::setAutoSize(bool on)
{
    autoSize_ = on;
    if (loaded_)
        fitToChildren();
}

void AutoSizeForm::finishLoading()
{
    scaleFactor_ = scaleAndPlaceForm(*this, designedLineHeight_, designedPosition_);
    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        child->installEventFilter(this);
    loaded_ = true;
    fitToChildren();
}

void AutoSizeForm::fitToChildren()
{
    if (!autoSize_ || !loaded_ || fitting_)
        return;
    const QScopedValueRollback<bool> fitting(fitting_, true);

    QList<QWidget *> shown;
    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->isWindow() && !child->isHidden())
            shown.append(child);
    }
    if (shown.isEmpty())
        return;

    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const QWidget *child : std::as_const(shown)) {
        const QRect place = child->geometry();
        left = std::min(left, place.x());
        top = std::min(top, place.y());
        right = std::max(right, place.x() + place.width());
        bottom = std::max(bottom, place.y() + place.height());
    }
    if (left != 0 || top != 0) {
        for (QWidget *child : std::as_const(shown))
            child->move(child->x() - left, child->y() - top);
    }
    // Minimum and maximum both at the fitted size keep the user from resizing; a size forced on
    // the window anyway (maximising on a system that ignores those limits) is replaced.
    const QSize fitted(right - left, bottom - top);
    if (minimumSize() != fitted || maximumSize() != fitted)
        setFixedSize(fitted);
    else if (size() != fitted)
        resize(fitted);
}

bool AutoSizeForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        if (watched->parent() == this)
            fitToChildren();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool AutoSizeForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A window shown normally becomes the active one, with or without a window manager
        // to hand it the focus; its first activation counts from here.
        if (isWindow() && !testAttribute(Qt::WA_ShowWithoutActivating) && !isMinimized()) {
            raiseActivated();
            activateWindow();
        }
        break;
    case QEvent::WindowActivate:
        raiseActivated();
        break;
    case QEvent::Resize:
        fitToChildren();
        break;
    case QEvent::WindowStateChange:
        // Maximised or full screen, the window would take the screen's size whatever its
        // limits on a system that does not honour them: it stays as it is instead.
        if (autoSize_ && isWindow() && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void AutoSizeForm::raiseActivated()
{
    if (activatedOnce_)
        return;
    activatedOnce_ = true;
    emit activated();
}

} // namespace platform
