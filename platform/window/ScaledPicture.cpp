/*
 * Picks the file that suits a screen's pixel ratio, resamples it if none was drawn for that ratio,
 * and tags the pixels so that their logical size stays the same. The label's watcher repeats this
 * for the ratio it is given.
 */
#include "platform/window/ScaledPicture.h"

#include "platform/gui/PixelRatioWatch.h"
#include "platform/window/ImageReading.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace platform {

QPixmap readPixmapForRatio(std::span<const PictureVersion> versions, double ratio)
{
    if (versions.empty())
        return {};
    const auto exact =
        std::find_if(versions.begin(), versions.end(), [ratio](const PictureVersion &version) {
            return sameRatio(version.scale, ratio);
        });
    if (exact != versions.end()) {
        QPixmap pixels = readPixmap(exact->fileName, exact->format);
        pixels.setDevicePixelRatio(exact->scale);
        return pixels;
    }
    // The smallest version above the ratio, else the largest: sampled down, a version keeps all
    // the detail the screen can show; sampled up, the largest loses the least.
    const auto byScale = [](const PictureVersion &first, const PictureVersion &second) {
        return first.scale < second.scale;
    };
    // Starting from the largest, the loop steps down to the smallest above the ratio: of scales 1,
    // 1.5 and 2, ratio 1.25 takes 1.5, and ratio 3 stays at 2.
    const PictureVersion *source = &*std::max_element(versions.begin(), versions.end(), byScale);
    for (const PictureVersion &version : versions) {
        if (version.scale > ratio && version.scale < source->scale)
            source = &version;
    }
    const QPixmap read = readPixmap(source->fileName, source->format);
    if (read.isNull())
        return read;
    const QSizeF logical = QSizeF(read.size()) / source->scale;
    const QSize device = (logical * ratio).toSize();
    QPixmap pixels = read.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The ratio is taken from the rounded width: 66 pixels at scale 2 are 33 logical; at 1.25 they
    // become 41, and 41/33 keeps the width at 33.
    pixels.setDevicePixelRatio(device.width() / logical.width());
    return pixels;
}

void showScaledPicture(QLabel &label, std::vector<PictureVersion> versions)
{
    watchPixelRatio(label, [&label, versions = std::move(versions)](double ratio) {
        label.setPixmap(readPixmapForRatio(versions, ratio));
    });
}

} // namespace platform
