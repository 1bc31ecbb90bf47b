/*
 * Times the first paint of the main window and then ends the event loop, if an environment
 * variable asks for it. The probe is an event filter owned by the window, and leaves the paint
 * event to go on as usual.
 */
#include "platform/runtime/FirstFrameProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {
namespace {

class FirstFrameProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // seen_ keeps later paints from queuing a second report.
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Runs once the paint under way has been drawn and flushed to the screen.
            QTimer::singleShot(0, this, [] {
                timespec now {};
                clock_gettime(CLOCK_MONOTONIC, &now);
                // Seconds and nanoseconds are joined into one count: 2 s and 5 ns print as
                // 2000000005.
                std::fprintf(stderr, "first-frame %lld\n",
                             static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stderr);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

void installFirstFrameProbe(QWidget &mainWindow)
{
    // Only the variable's presence counts, not its value.
    if (std::getenv("PLATFORM_FIRST_FRAME_PROBE") == nullptr)
        return;
    mainWindow.installEventFilter(new FirstFrameProbe(&mainWindow));
}

} // namespace platform
