#include "platform/window/StylePictures.h"

#include "platform/window/ImageReading.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

#include <cstddef>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// A value's bytes in memory order, each as its low hex digit then its high one: how Qt writes the
// numbers in a pixmap's cache name.
template <typename T>
QString bytesInHex(T value)
{
    static constexpr char16_t digits[] = u"0123456789abcdef";
    const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
    QString hex;
    for (std::size_t index = 0; index < sizeof(T); ++index) {
        hex += QChar(digits[bytes[index] & 0xf]);
        hex += QChar(digits[bytes[index] >> 4]);
    }
    return hex;
}

// The name under which QPixmap(fileName) looks for the file's picture in the pixmap cache before
// reading it: the file's path, time of last change and size, and the kind of pixmap (0, an
// ordinary one).
QString cacheName(const QFileInfo &file)
{
    return u"qt_pixmap"_s + file.absoluteFilePath()
           + bytesInHex(quint32(file.lastModified().toSecsSinceEpoch()))
           + bytesInHex(quint64(file.size())) + bytesInHex(quint32(0));
}

} // namespace

void cacheStylePictures(const QStyle &style)
{
    if (style.name().compare("fusion"_L1, Qt::CaseInsensitive) != 0)
        return;
    static const QString groupBoxFrame =
        u":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"_s;
    const QFileInfo file(groupBoxFrame);
    const QString name = cacheName(file);
    QPixmap cached;
    if (!file.exists() || QPixmapCache::find(name, &cached))
        return;
    const QPixmap picture = readPixmap(groupBoxFrame, "png");
    if (!picture.isNull())
        QPixmapCache::insert(name, picture);
}

} // namespace platform
