/*
 * Derives the title from the program's path and keeps the first result for the rest of the run.
 */
#include "platform/runtime/ApplicationTitle.h"

#include <QCoreApplication>

namespace platform {

QString applicationTitleFromPath(const QString &programPath)
{
    const qsizetype slash = programPath.lastIndexOf(QLatin1Char('/'));
    QString name = programPath.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    // "/opt/MYTOOL.bin" has become "MYTOOL" by here, and ends as "Mytool".
    if (name.size() > 1)
        name = name.front() + name.mid(1).toLower();
    return name;
}

QString applicationTitle()
{
    static const QString title = applicationTitleFromPath(QCoreApplication::applicationFilePath());
    return title;
}

} // namespace platform
