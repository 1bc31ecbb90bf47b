#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

// Reading the programs' own images. Qt's image reader, even when told the format, first loads
// every image plug-in installed to ask whether one of them reads that format instead of the
// reader Qt builds in; loading them costs more than reading a small icon, and it would fall on
// the way to the first frame. An image whose format Qt reads by itself (PNG, XPM, BMP...) is
// read here by that built-in reader alone; a format only a plug-in reads loads that plug-in
// alone.
namespace platform {

// The image in `fileName` (a file or a resource) in the named format (lower case, as Qt names
// formats: "png", "xpm", "jpeg"); a null pixmap when it cannot be read.
QPixmap readPixmap(const QString &fileName, const QByteArray &format);

} // namespace platform
