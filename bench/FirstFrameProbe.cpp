// For start-up measurements only: a small shared library that bench/startup.py preloads into a
// program (LD_PRELOAD), so that the programs themselves carry no measuring code. Loaded, it
// registers itself to run as soon as Qt's application object exists; from then on it watches
// every paint event of the application. The first one of any widget inside a main window marks
// that window's first frame: a window covered by its children gets no paint event of its own, so
// the window itself is not enough to watch. The time is taken once the whole paint under way has
// been drawn and flushed to the screen, when control is back in the event loop, ahead of any
// work the program queued for after its first frame (an urgent event is delivered before
// ordinary ones): the probe writes the monotonic clock ("first-frame <nanoseconds>") to standard
// error and ends the program with exit code 0.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

class FirstFrameProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window()->windowType() == Qt::Window) {
            seen_ = true;
            QCoreApplication::postEvent(this, new QEvent(FrameFlushed), Qt::HighEventPriority);
        }
        return QObject::eventFilter(watched, event);
    }

    void customEvent(QEvent *event) override
    {
        if (event->type() != FrameFlushed)
            return;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first-frame %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stderr);
        QCoreApplication::exit(0);
    }

private:
    static constexpr QEvent::Type FrameFlushed = QEvent::Type(QEvent::User + 1);
    bool seen_ = false;
};

void installFirstFrameProbe()
{
    QCoreApplication *application = QCoreApplication::instance();
    application->installEventFilter(new FirstFrameProbe(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameProbe)
