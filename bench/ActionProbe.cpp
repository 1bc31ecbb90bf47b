// For action measurements only: a small shared library that bench/actions.py preloads into a
// program (LD_PRELOAD), as the first-frame probe is, so that the programs carry no measuring code.
// It plays a script of user actions on the program's controls, found by their object names, and
// measures each from the input event to the next frame painted and flushed: the instructions,
// when the program runs under callgrind (started with --instr-atstart=no), and the wall time.
//
// The script is the environment variable BENCH_ACTIONS: steps separated by ';', each four words,
//     LABEL VERB ARGUMENT FRAME
//   LABEL     the name of the measurement, or '-' for a step that is played but not measured;
//   VERB      click (a mouse click in the middle of the visible widget named ARGUMENT), key (the
//             key named ARGUMENT, Escape or Return, pressed and released in the active modal
//             dialog, or else the main window) or type (the characters of ARGUMENT typed there);
//   FRAME     where the frame that ends the measurement is painted: same (the window that took
//             the input) or new (a window that was not on screen when the input came).
// Each event goes the way a real one goes once Qt has it: to the window, which hands it to the
// widget under the mouse or with the focus. The steps start BENCH_SETTLE_MS milliseconds (300 by
// default) after the frame of the one before, so that the work a step queued for later is done
// before the next one is measured; the first starts BENCH_START_MS milliseconds (1000 by default)
// after the main window's first frame, once what the window prepares in its idle moments is done
// (under valgrind that takes seconds: actions.py gives it more).
//
// Measured, a step is counted from just before its press is sent (CALLGRIND_START_INSTRUMENTATION
// and CALLGRIND_ZERO_STATS) to the moment the frame it waits for has been painted and flushed and
// control is back in the event loop, ahead of anything queued for later (as in the first-frame
// probe), where the count is written out as a dump named after the step (CALLGRIND_DUMP_STATS_AT)
// and the instrumentation stops. Outside valgrind these requests do nothing. The wall time of each
// step is written to standard error as "action LABEL <nanoseconds>"; after the last step the
// program ends with exit code 0. A step whose frame does not come within a minute ends it with 1.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

struct Step {
    QByteArray label;
    QByteArray verb;
    QString argument;
    bool newWindow = false;
};

QList<Step> readScript()
{
    QList<Step> steps;
    const QList<QByteArray> texts = qgetenv("BENCH_ACTIONS").split(';');
    for (const QByteArray &text : texts) {
        const QList<QByteArray> words = text.simplified().split(' ');
        if (words.size() != 4) {
            if (!text.trimmed().isEmpty())
                std::fprintf(stderr, "action probe: a step needs four words: %s\n", text.data());
            continue;
        }
        steps.append({words[0], words[1], QString::fromUtf8(words[2]), words[3] == "new"});
    }
    return steps;
}

class ActionProbe : public QObject {
public:
    explicit ActionProbe(QObject *parent) : QObject(parent), steps_(readScript())
    {
        bool ok = false;
        const int settle = qEnvironmentVariableIntValue("BENCH_SETTLE_MS", &ok);
        settleMs_ = ok ? settle : 300;
        const int start = qEnvironmentVariableIntValue("BENCH_START_MS", &ok);
        startMs_ = ok ? start : 1000;
        watchdog_.setSingleShot(true);
        watchdog_.setInterval(60000);
        connect(&watchdog_, &QTimer::timeout, this, [this] {
            std::fprintf(stderr, "action probe: no frame for step %lld\n",
                         static_cast<long long>(next_));
            std::fflush(stderr);
            std::_Exit(1);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QWidget *window = static_cast<QWidget *>(watched)->window();
            if (!started_ && window->windowType() == Qt::Window) {
                started_ = true;
                QTimer::singleShot(startMs_, this, [this] { play(); });
            } else if (waiting_ && !flushing_ && awaited(window)) {
                flushing_ = true;
                QCoreApplication::postEvent(this, new QEvent(FrameFlushed), Qt::HighEventPriority);
            }
        }
        return QObject::eventFilter(watched, event);
    }

    void customEvent(QEvent *event) override
    {
        if (event->type() != FrameFlushed)
            return;
        const qint64 ns = clock_.nsecsElapsed();
        const Step &step = steps_[next_];
        CALLGRIND_DUMP_STATS_AT(step.label.constData());
        CALLGRIND_STOP_INSTRUMENTATION;
        watchdog_.stop();
        waiting_ = flushing_ = false;
        std::fprintf(stderr, "action %s %lld\n", step.label.constData(),
                     static_cast<long long>(ns));
        std::fflush(stderr);
        ++next_;
        QTimer::singleShot(settleMs_, this, [this] { play(); });
    }

private:
    bool awaited(const QWidget *window) const
    {
        return newWindow_ ? !shownBefore_.contains(window) : window == inputWindow_;
    }

    // Plays the next step; a measured one ends in customEvent, the others lead straight on.
    void play()
    {
        if (next_ >= steps_.size()) {
            QCoreApplication::exit(0);
            return;
        }
        const Step step = steps_[next_];
        QWidget *target = nullptr;
        if (step.verb == "click") {
            const QList<QWidget *> widgets = QApplication::allWidgets();
            for (QWidget *widget : widgets) {
                if (widget->objectName() == step.argument && widget->isVisible())
                    target = widget;
            }
        } else {
            target = QApplication::activeModalWidget();
            if (!target)
                target = QApplication::activeWindow();
            if (!target)
                target = mainWindow();
        }
        if (!target || !target->window()->windowHandle()) {
            std::fprintf(stderr, "action probe: nothing to play step %lld on\n",
                         static_cast<long long>(next_));
            std::_Exit(1);
        }
        const bool measured = step.label != "-";
        if (measured) {
            shownBefore_.clear();
            const QList<QWidget *> windows = QApplication::topLevelWidgets();
            for (QWidget *window : windows) {
                if (window->isVisible())
                    shownBefore_.insert(window);
            }
            inputWindow_ = target->window();
            newWindow_ = step.newWindow;
            waiting_ = true;
            watchdog_.start();
            clock_.start();
            CALLGRIND_START_INSTRUMENTATION;
            CALLGRIND_ZERO_STATS;
        } else {
            ++next_;
            QTimer::singleShot(settleMs_, this, [this] { play(); });
        }
        // Sending may not come back until a dialog it opens has closed: nothing follows it here.
        send(step, target);
    }

    static QWidget *mainWindow()
    {
        const QList<QWidget *> windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (window->isVisible() && window->windowType() == Qt::Window)
                return window;
        }
        return nullptr;
    }

    static void send(const Step &step, QWidget *target)
    {
        QWindow *window = target->window()->windowHandle();
        if (step.verb == "click") {
            const QPointF local = target->mapTo(target->window(), target->rect().center());
            const QPointF global = target->mapToGlobal(target->rect().center());
            QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &release);
        } else if (step.verb == "key") {
            const int key = step.argument == u"Escape" ? Qt::Key_Escape : Qt::Key_Return;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &release);
        } else {
            for (const QChar character : step.argument) {
                const int key = character.toUpper().unicode();
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
                QCoreApplication::sendEvent(window, &press);
                QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
                QCoreApplication::sendEvent(window, &release);
            }
        }
    }

    static constexpr QEvent::Type FrameFlushed = QEvent::Type(QEvent::User + 2);
    QList<Step> steps_;
    qsizetype next_ = 0;
    int settleMs_ = 300;
    int startMs_ = 1000;
    bool started_ = false;
    bool waiting_ = false;
    bool flushing_ = false;
    bool newWindow_ = false;
    const QWidget *inputWindow_ = nullptr;
    std::set<const QWidget *> shownBefore_;
    QElapsedTimer clock_;
    QTimer watchdog_;
};

void installActionProbe()
{
    QCoreApplication *application = QCoreApplication::instance();
    application->installEventFilter(new ActionProbe(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installActionProbe)
