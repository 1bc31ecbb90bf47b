/*
 * Runs a caller's function with a device's pixel ratio, once at the start and again when a paint
 * finds the ratio changed. The watcher filters the painted object's events and compares the
 * device's ratio with the one last passed on. It is a child of the painted object, which therefore
 * deletes it.
 */
#include "platform/gui/PixelRatioWatch.h"

#include <QEvent>
#include <QObject>
#include <QPaintDevice>

#include <cmath>

namespace platform {
namespace {

class PixelRatioWatcher : public QObject {
public:
    PixelRatioWatcher(QObject &painted, const QPaintDevice &device,
                      std::function<void(double)> showAtRatio)
        : QObject(&painted), painted_(painted), device_(device),
          showAtRatio_(std::move(showAtRatio))
    {
        painted_.installEventFilter(this);
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &painted_ && event->type() == QEvent::Paint
            && !sameRatio(device_.devicePixelRatio(), shownRatio_))
            show();
        // The paint is passed on, so the object still draws itself, now with the new pixels.
        return QObject::eventFilter(watched, event);
    }

private:
    void show()
    {
        // Recorded before the call, so a paint at the same ratio during it does not call again.
        shownRatio_ = device_.devicePixelRatio();
        showAtRatio_(shownRatio_);
    }

    QObject &painted_;
    const QPaintDevice &device_;
    const std::function<void(double)> showAtRatio_;
    double shownRatio_ = 0;
};

} // namespace

bool sameRatio(double first, double second) { return std::abs(first - second) < 1e-6; }

void watchPixelRatio(QObject &painted, const QPaintDevice &device,
                     std::function<void(double ratio)> showAtRatio)
{
    new PixelRatioWatcher(painted, device, std::move(showAtRatio));
}

} // namespace platform
