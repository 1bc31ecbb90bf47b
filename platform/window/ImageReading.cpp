#include "platform/window/ImageReading.h"

#include <QImageReader>

namespace platform {

QPixmap readPixmap(const QString &fileName, const QByteArray &format)
{
    QImageReader reader(fileName, format);
    // Without guessing, the reader asks only the plug-in registered for this very format, if
    // any, before its own built-in reader.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace platform
