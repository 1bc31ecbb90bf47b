#include "platform/window/ScaledPicture.h"

#include "platform/window/ImageReading.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool sameRatio(double first, double second) { return std::abs(first - second) < 1e-6; }

// Watches a label's paint events and gives it the picture again when its device pixel ratio is
// no longer the one its pixels were read for. (Qt 6.4 has no event of its own for a change of
// ratio; every such change repaints the window, so a paint is where it shows first.)
class PictureRatioWatcher : public QObject {
public:
    PictureRatioWatcher(QLabel &label, std::vector<PictureVersion> versions)
        : QObject(&label), label_(label), versions_(std::move(versions))
    {
        label_.installEventFilter(this);
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &label_ && event->type() == QEvent::Paint
            && !sameRatio(label_.devicePixelRatio(), shownRatio_))
            show();
        return QObject::eventFilter(watched, event);
    }

private:
    void show()
    {
        shownRatio_ = label_.devicePixelRatio();
        label_.setPixmap(readPixmapForRatio(versions_, shownRatio_));
    }

    QLabel &label_;
    const std::vector<PictureVersion> versions_;
    double shownRatio_ = 0;
};

} // namespace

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
    pixels.setDevicePixelRatio(device.width() / logical.width());
    return pixels;
}

void showScaledPicture(QLabel &label, std::vector<PictureVersion> versions)
{
    new PictureRatioWatcher(label, std::move(versions));
}

} // namespace platform
