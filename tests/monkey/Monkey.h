#pragma once

// A monkey: random but reproducible user events sent to a real program window and its dialogs,
// with the program's invariants checked after every event.
//
// Every event is first written as a line of text and then carried out from that text, so a run
// from a seed and a replay of its written events do the same thing. The events are those a
// user makes: clicks and double clicks (and now and then a right click) at any point of any
// visible window, hidden and disabled places included; keys and typed text to the window that
// has the keyboard focus; Alt+F4 to the active window; resizes and state changes of any window;
// and whatever the program adds (Geomka rewrites its points file).
//
// Input travels the way the window system delivers it (QTest's QWindow overloads), so a window
// blocked by a modal dialog drops it, an open drop-down list takes it, and double clicks are
// made by Qt from the event times. Each event runs from a 0 ms timer. When an event opens a
// window (a dialog, a menu, a list) whose own event loop runs inside the handler, the next
// event is scheduled from the window's Show event, so the monkey goes on inside that loop and
// drives the dialog as a user would. Only one event is ever pending.
//
// The program part (MonkeyProgram) builds and destroys the program's window and checks its
// invariants; it only reads the program's state. A broken invariant stops the process at once
// (nested dialog loops cannot be unwound) after printing the seed, the event number and the
// last events, from which the failure replays exactly.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

class QWindow;

namespace monkey {

// The test program's application object: tells the monkey about each input event before and
// after Qt delivers it, so the program part can see what a click or a key reached.
class MonkeyApplication : public QApplication {
public:
    MonkeyApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    std::function<void(QObject *, QEvent *)> beforeInput;
    std::function<void(QObject *, QEvent *)> afterInput;

    // How many repeats of a held key that acts (Return, Enter, Esc; Space where no text goes)
    // have reached a control: none may, a key held down presses once.
    int actingRepeatsReached = 0;
};

bool isInputEvent(const QEvent *event);

// The seeded generator; numbers are taken by modulo, so a seed gives the same events wherever
// the program is built.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    int below(int bound) { return bound <= 1 ? 0 : int(engine_() % std::uint64_t(bound)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937_64 engine_;
};

class Monkey;

// What the monkey needs of a program.
class MonkeyProgram {
public:
    virtual ~MonkeyProgram() = default;
    virtual void start() = 0; // builds the main window and shows it
    virtual void stop() = 0;  // destroys the main window
    virtual QWidget *mainWindow() const = 0;
    // Checks the invariants after an event; returns what is broken, or nothing.
    virtual QString check() = 0;
    // How often the program's own events are asked for, in percent.
    virtual int ownEventPercent() const { return 0; }
    // A program's own event, as a line of text, or nothing to let the monkey choose.
    virtual QString randomEvent(Random &) { return {}; }
    // Carries out a program's own event; false when the words are not one.
    virtual bool perform(const QStringList &) { return false; }
    // Texts worth typing: whole words, and single characters.
    virtual QStringList words() const = 0;
    virtual QString alphabet() const = 0;
    // Controls of the main window that draw a share of the clicks (by name).
    virtual QStringList favouriteControls() const { return {}; }
    // How often an Alt+F4 meant for the main window is let through, in percent.
    virtual int mainClosePercent() const { return 100; }
    // What the answer controls hold, as text: the wheel, a drag or a moved window never changes
    // it unless the wheel turns over the control that has the focus.
    virtual QString answerShown() const { return {}; }
    // A window (a dialog, a menu, a list) is being shown.
    virtual void windowShown(QWidget *) {}
    // Counts for the final report.
    virtual QString summary() const { return {}; }

    Monkey *monkey = nullptr;
};

class Monkey : public QObject {
public:
    Monkey(MonkeyProgram &program, std::uint64_t seed);
    ~Monkey() override;

    // Runs `events` random events from the seed; the last events go to `record` when not empty.
    void run(std::int64_t events, const QString &record = {});
    // Carries out written events in order.
    void replay(const QStringList &events);

    // Stops the process with the report of a broken invariant.
    [[noreturn]] void fail(const QString &what);

    std::int64_t eventNumber() const { return done_; }
    int depth() const { return depth_; }
    // How many times the program was closed and started again.
    int restarts() const { return restarts_; }

    // Resident memory in KiB and open file descriptors of this process.
    static long residentKiB();
    static int openDescriptors();

private:
    void begin();
    void startProgram();
    void finish();
    void schedule();
    void step();
    void afterEvent();
    void giveFocusBack();
    static QString openWindows();
    QString randomEvent();
    QString randomClick(const char *kind);
    QString randomText();
    void perform(const QString &event);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void checkMemory();
    void checkPlace();
    void checkDeliberate(const QString &event, const QString &answerBefore, bool overFocus);
    void note(const QString &event);
    void watch();

    MonkeyProgram &program_;
    std::uint64_t seed_;
    Random random_;
    std::int64_t total_ = 0;
    std::int64_t done_ = 0;
    QStringList script_; // replay
    bool replaying_ = false;
    bool scheduled_ = false;
    bool holding_ = false; // no event is scheduled while pending events are delivered
    std::atomic<bool> running_{false};
    int depth_ = 0;
    int restarts_ = 0;
    int leftTopLevels_ = -1;
    QEventLoop *loop_ = nullptr;
    QElapsedTimer clock_;

    // Where the main window was put (by its placement when shown, by a move or a resize), and its
    // size after the last event: it may be placed anew only when it grows past that size.
    QPointer<QWidget> placed_;
    QPoint putAt_;
    QSize settledSize_;

    // Memory: sampled at the first end of a run of the program after every so many events; the
    // level it settled at is taken a quarter into the whole run, after which it may not rise by
    // more than the allowance.
    bool memoryDue_ = false;
    bool memoryCheck_ = true;
    long settledKiB_ = 0;
    long peakKiB_ = 0;
    long allowanceKiB_ = 0;

    // The last events for the report (also read by the watchdog thread), and every event when
    // recording.
    std::mutex logMutex_;
    std::deque<QString> lastEvents_;
    QString recordPath_;
    QStringList recorded_;

    std::atomic<std::int64_t> progress_{0};
    std::atomic<bool> stopWatch_{false};
    std::thread watchdog_;
};

// The top-level windows a user can see, and the name an event uses for each.
// The test functions both monkeys' programs share.
// The short runs' rows: fixed seeds, a few thousand events each.
void addShortRunRows();
// The short run of the current row, on the program.
void shortRun(MonkeyProgram &program);
// Whether tools/monkey.sh asked for a long run (MONKEY_EVENTS) or a replay (MONKEY_REPLAY).
bool longRunAsked();
// That run: MONKEY_EVENTS events from MONKEY_SEED, written to MONKEY_RECORD when it is set, or
// the events written in the file MONKEY_REPLAY.
void longRun(MonkeyProgram &program);

QList<QWidget *> visibleWindows();
QString windowName(QWidget *window);
QWidget *windowNamed(const QString &name);

} // namespace monkey
