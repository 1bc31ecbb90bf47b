/*
 * Refreshes the decimal separator once a locale change reaches the application object itself; the
 * base filter's false lets the event travel on.
 */
#include "platform/application/LocaleWatcher.h"

#include "platform/runtime/NumberFormat.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform {

bool LocaleWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
        refreshDecimalSeparator();
    return QObject::eventFilter(watched, event);
}

} // namespace platform
