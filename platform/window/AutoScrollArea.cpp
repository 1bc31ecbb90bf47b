#include "platform/window/AutoScrollArea.h"

#include <QWidget>

#include <algorithm>

namespace platform {

AutoScrollArea::AutoScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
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
            extent = extent.expandedTo(QSize(place.x() + place.width(), place.y() + place.height()));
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
