/*
 * Gives the scrolled widget a minimum size equal to the extent of its controls, and from this
 * QScrollArea works out the scroll bars. The resizable widget fills the viewport while there is
 * room and stops shrinking at that minimum, where a bar gets its range. The extent is measured at
 * each show event and on request, so a control moved or revealed in between needs
 * updateScrollRange().
 */
#include "platform/window/AutoScrollArea.h"

#include "platform/window/AccessibleInterfaces.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWidget>

namespace platform {

AutoScrollArea::AutoScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    installAccessibleInterfaces();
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
            // isHidden() rather than !isVisible(), so that controls count before their window is
            // on screen.
            if (!control || control->isWindow() || control->isHidden())
                continue;
            const QRect place = control->geometry();
            // Controls at (10,10) sized 100x20 and at (50,200) sized 30x25 give 110x225. With no
            // controls the extent stays 0x0, which sets no minimum.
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

void AutoScrollArea::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *vertical = verticalScrollBar();
    QScrollBar *horizontal = horizontalScrollBar();
    QScrollBar *paged = vertical->maximum() > vertical->minimum() ? vertical : horizontal;
    // Keys on the numeric keypad carry the keypad modifier and scroll too; combinations with
    // Shift, Ctrl or Alt go to the base class.
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
        QScrollArea::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_PageUp:
        paged->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        paged->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        horizontal->triggerAction(QAbstractSlider::SliderToMinimum);
        vertical->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        horizontal->triggerAction(QAbstractSlider::SliderToMaximum);
        vertical->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    default:
        QScrollArea::keyPressEvent(event);
        return;
    }
    // Accepted even when the bar is already at its end, so the key does not travel on to the
    // parent.
    event->accept();
}

} // namespace platform
