#include "platform/runtime/FirstFrameProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {
namespace {

// Watches every paint event of the application. The first one of any widget inside the main
// window marks its first frame: a window covered by its children gets no paint event of its own,
// so the window itself is not enough to watch. The time is taken once the whole paint under way
// has been drawn and flushed to the screen, when control is back in the event loop.
class FirstFrameProbe : public QObject {
public:
    explicit FirstFrameProbe(QWidget &mainWindow) : QObject(&mainWindow), mainWindow_(&mainWindow)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == mainWindow_) {
            seen_ = true;
            QTimer::singleShot(0, this, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::fprintf(stderr, "first-frame %lld\n",
                             static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stderr);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> mainWindow_;
    bool seen_ = false;
};

} // namespace

void installFirstFrameProbe(QWidget &mainWindow)
{
    if (std::getenv("PLATFORM_FIRST_FRAME_PROBE") == nullptr)
        return;
    QCoreApplication::instance()->installEventFilter(new FirstFrameProbe(mainWindow));
}

} // namespace platform
