#include "platform/window/CompositorRoom.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace platform {
namespace {

CompositorAnswer &answerGiven()
{
    static CompositorAnswer answer;
    return answer;
}

// The output a screen shows: the one of the screen's name; where the compositor gives no names, one
// whose mode is the screen's size at a scale above 1 (a layout in the output's own pixels), else
// the only one, on a single screen.
const CompositorOutput *outputOf(const QString &name, QSize size, qsizetype screens,
                                 const CompositorAnswer &answer)
{
    for (const CompositorOutput &output : answer.outputs) {
        if (!name.isEmpty() && output.name == name)
            return &output;
    }
    for (const CompositorOutput &output : answer.outputs) {
        if (output.name.isEmpty() && output.scale > 1 && output.mode == size)
            return &output;
    }
    return answer.outputs.size() == 1 && screens == 1 ? &answer.outputs.front() : nullptr;
}

QSize dividedBy(QSize size, int scale) { return {size.width() / scale, size.height() / scale}; }

} // namespace

void setCompositorAnswer(CompositorAnswer answer) { answerGiven() = std::move(answer); }

QRect usableArea(const QRect &available, const QRect &geometry, const QString &name,
                 qsizetype screens, const CompositorAnswer &answer)
{
    const CompositorOutput *output = outputOf(name, geometry.size(), screens, answer);
    // A logical size equal to the mode at a scale above 1 is a layout in the output's own pixels
    // (mutter's default): what the compositor reports in it, the output's size and the bounds, is
    // in those pixels, and a window's coordinates are those over the scale. A fractional scale's
    // logical size (the mode over 1.5, say) is already in a window's coordinates.
    const int scale =
        output && output->scale > 1 && output->mode == geometry.size() ? output->scale : 1;
    QRect area = available;
    area.setSize(dividedBy(area.size(), scale));
    if (!answer.bounds.isEmpty())
        area.setSize(area.size().boundedTo(dividedBy(answer.bounds, scale)));
    return area;
}

QRect usableArea(const QScreen &screen)
{
    return usableArea(screen.availableGeometry(), screen.geometry(), screen.name(),
                      QGuiApplication::screens().size(), answerGiven());
}

} // namespace platform
