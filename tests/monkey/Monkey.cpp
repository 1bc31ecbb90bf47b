#include "Monkey.h"

#include "platform/dialogs/HeldKeyRepeats.h"

#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmapCache>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace monkey {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
#else
constexpr bool underAddressSanitizer = false;
#endif

constexpr std::size_t reportedEvents = 50;
constexpr std::int64_t memoryInterval = 1000;
// Caches (fonts, glyphs, styles) fill during the first thousands of events: memory is judged in
// long runs only.
constexpr std::int64_t memoryCheckedFrom = 50000;

struct NamedKey {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char16_t *text;
};

// The keys a user presses besides typing; "Shift+Tab" is what the window system sends for it.
const NamedKey namedKeys[] = {
    {"Tab", Qt::Key_Tab, Qt::NoModifier, u"\t"},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, u""},
    {"Up", Qt::Key_Up, Qt::NoModifier, u""},
    {"Down", Qt::Key_Down, Qt::NoModifier, u""},
    {"Left", Qt::Key_Left, Qt::NoModifier, u""},
    {"Right", Qt::Key_Right, Qt::NoModifier, u""},
    {"Space", Qt::Key_Space, Qt::NoModifier, u" "},
    {"Enter", Qt::Key_Return, Qt::NoModifier, u"\r"},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, u"\r"},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, u"\x1b"},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, u"\b"},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, u"\x7f"},
    {"Home", Qt::Key_Home, Qt::NoModifier, u""},
    {"End", Qt::Key_End, Qt::NoModifier, u""},
    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, u"\x03"},
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, u"\x16"},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, u"\x01"},
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, u"\x1a"},
    {"Alt+Down", Qt::Key_Down, Qt::AltModifier, u""},
    {"F4", Qt::Key_F4, Qt::NoModifier, u""},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, u""},
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier, u""},
    {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier, u""},
    {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, u""},
    {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, u""},
    {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, u""},
    {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, u""},
    {"Shift+End", Qt::Key_End, Qt::ShiftModifier, u""},
    {"Menu", Qt::Key_Menu, Qt::NoModifier, u""},  // the context-menu key
    {"Alt+F4", Qt::Key_F4, Qt::AltModifier, u""}, // reaches the program only while a list is open
};
constexpr int typedKeys = int(std::size(namedKeys)) - 1; // Alt+F4 is chosen as a close

const NamedKey *keyNamed(const QString &name)
{
    for (const NamedKey &key : namedKeys) {
        if (name == QLatin1String(key.name))
            return &key;
    }
    return nullptr;
}

// The window that keyboard input reaches: the focus window, as a keyboard's input goes; a
// minimised window has none.
QWindow *keyboardWindow()
{
    QWindow *focus = QGuiApplication::focusWindow();
    return focus && focus->windowState() != Qt::WindowMinimized ? focus : nullptr;
}

// One key press or release, with the modifiers held, to the window that has the keyboard focus
// at that moment: a key can close the window it went to (Alt closes a menu), and the next key
// then goes where the focus went.
void keyEvent(bool press, int key, Qt::KeyboardModifiers modifiers, const QString &text, bool repeat = false)
{
    if (QWindow *window = keyboardWindow())
        QTest::simulateEvent(window, press, key, modifiers, text, repeat);
}

// The keys that act when pressed: a held one acts once.
bool acts(const QKeyEvent &event, const QObject *receiver)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    case Qt::Key_Space: // types spaces where text goes
        return !(receiver->isWidgetType()
                 && static_cast<const QWidget *>(receiver)->testAttribute(Qt::WA_InputMethodEnabled));
    default: return false;
    }
}

// A key with its modifiers, pressed and released as a user does.
void sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    static const std::pair<Qt::KeyboardModifier, Qt::Key> modifierKeys[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    Qt::KeyboardModifiers held;
    for (const auto &[modifier, modifierKey] : modifierKeys) {
        if (modifiers & modifier) {
            keyEvent(true, modifierKey, held, {});
            held |= modifier;
        }
    }
    keyEvent(true, key, modifiers, text);
    keyEvent(false, key, modifiers, text);
    for (auto entry = std::rbegin(modifierKeys); entry != std::rend(modifierKeys); ++entry) {
        if (modifiers & entry->first) {
            keyEvent(false, entry->second, held, {});
            held &= ~entry->first;
        }
    }
}

// The key code the window system gives a typed character: its capital letter's code.
Qt::Key keyOf(QChar character)
{
    if (character == QLatin1Char(' '))
        return Qt::Key_Space;
    return Qt::Key(character.toUpper().unicode());
}

int countDescriptors()
{
    return int(QDir(u"/proc/self/fd"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

} // namespace

bool isInputEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: return true;
    default: return false;
    }
}

MonkeyApplication::MonkeyApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // As the programs' own application object does: a key held down presses once.
    platform::HeldKeyRepeats::install();
}

bool MonkeyApplication::notify(QObject *receiver, QEvent *event)
{
    const bool input = isInputEvent(event);
    // A repeat of a held key that acts, reaching a control (a window passes key events on to
    // its focus widget).
    if (event->type() == QEvent::KeyPress && receiver->isWidgetType()
        && !static_cast<QWidget *>(receiver)->isWindow()) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (key.isAutoRepeat() && acts(key, receiver))
            ++actingRepeatsReached;
    }
    if (input && beforeInput)
        beforeInput(receiver, event);
    const bool handled = QApplication::notify(receiver, event);
    if (input && afterInput)
        afterInput(receiver, event);
    return handled;
}

QList<QWidget *> visibleWindows()
{
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowHandle())
            windows.append(widget);
    }
    // Qt keeps its windows in a hash: order them by name, then by the order they were made in.
    std::sort(windows.begin(), windows.end(), [](QWidget *a, QWidget *b) {
        const QString nameA = QString::fromLatin1(a->metaObject()->className()) + a->objectName();
        const QString nameB = QString::fromLatin1(b->metaObject()->className()) + b->objectName();
        if (nameA != nameB)
            return nameA < nameB;
        return a->windowHandle()->winId() < b->windowHandle()->winId();
    });
    return windows;
}

QString windowName(QWidget *window)
{
    const QString base =
        window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
    int index = 0;
    for (QWidget *other : visibleWindows()) {
        if (other == window)
            break;
        const QString otherBase =
            other->objectName().isEmpty() ? QString::fromLatin1(other->metaObject()->className()) : other->objectName();
        if (otherBase == base)
            ++index;
    }
    return index == 0 ? base : base + QLatin1Char('#') + QString::number(index);
}

QWidget *windowNamed(const QString &name)
{
    for (QWidget *window : visibleWindows()) {
        if (windowName(window) == name)
            return window;
    }
    return nullptr;
}

Monkey::Monkey(MonkeyProgram &program, std::uint64_t seed) : program_(program), seed_(seed), random_(seed)
{
    program_.monkey = this;
    memoryCheck_ = !underAddressSanitizer || qEnvironmentVariableIsSet("MONKEY_MEMORY_CHECK");
    allowanceKiB_ = 1024L
                    * (qEnvironmentVariableIsSet("MONKEY_RSS_ALLOWANCE_MIB")
                           ? qEnvironmentVariableIntValue("MONKEY_RSS_ALLOWANCE_MIB")
                           : 4);
    // Qt's pixmap cache keeps up to 10 MiB of the style's drawings of every size a control had;
    // it is off, so that it does not fill the allowance for memory.
    QPixmapCache::setCacheLimit(0);
    qApp->installEventFilter(this);
    watchdog_ = std::thread([this] { watch(); });
}

Monkey::~Monkey()
{
    stopWatch_ = true;
    watchdog_.join();
    qApp->removeEventFilter(this);
}

long Monkey::residentKiB()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

int Monkey::openDescriptors() { return countDescriptors(); }

void Monkey::run(std::int64_t events, const QString &record)
{
    total_ = events;
    recordPath_ = record;
    begin();
}

void Monkey::replay(const QStringList &events)
{
    script_ = events;
    replaying_ = true;
    total_ = events.size();
    begin();
}

void Monkey::begin()
{
    done_ = 0;
    running_ = true;
    startProgram();
    if (const QString broken = program_.check(); !broken.isEmpty())
        fail(u"at start: "_s + broken);
    clock_.start();
    QEventLoop loop;
    loop_ = &loop;
    schedule();
    loop.exec();
    loop_ = nullptr;
    finish();
}

void Monkey::finish()
{
    const double seconds = double(std::max<qint64>(clock_.elapsed(), 1)) / 1000.0;
    if (const QString broken = program_.check(); !broken.isEmpty())
        fail(broken);
    program_.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!visibleWindows().isEmpty())
        fail(u"a window stays on screen after the program's window is destroyed: "_s
             + windowName(visibleWindows().front()));
    if (!recordPath_.isEmpty()) {
        QFile file(recordPath_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(recorded_.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    std::printf("monkey: %lld events in %.1f s, %.0f events per second, seed %llu; %d program runs; %s%s\n",
                static_cast<long long>(done_), seconds, double(done_) / seconds, static_cast<unsigned long long>(seed_),
                restarts_ + 1, qPrintable(program_.summary()),
                memoryCheck_ && settledKiB_ > 0 ? qPrintable(u"; resident memory settled at %1 MiB, highest %2 MiB"_s
                                                                 .arg(double(settledKiB_) / 1024.0, 0, 'f', 1)
                                                                 .arg(double(peakKiB_) / 1024.0, 0, 'f', 1))
                                                : "");
    std::fflush(stdout);
}

// Builds the program's window and lets it come up (the window system activates it) before the
// next event.
void Monkey::startProgram()
{
    holding_ = true;
    program_.start();
    QCoreApplication::processEvents();
    holding_ = false;
}

void Monkey::schedule()
{
    if (scheduled_ || !running_ || holding_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] { step(); });
}

void Monkey::step()
{
    scheduled_ = false;
    if (!running_)
        return;
    // Inside another event's handler, events go on only while the window whose event loop runs
    // there is open: once it has closed, its loop is ending, and the next event waits for the
    // handler to finish, as a user's next event would.
    if (depth_ > 0 && !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
        return;
    if (depth_ >= 16)
        fail(u"events nest %1 deep"_s.arg(depth_));
    ++depth_;
    afterEvent();
    if (done_ < total_) {
        const QString event = replaying_ ? script_.at(qsizetype(done_)) : randomEvent();
        ++done_;
        note(event);
        perform(event);
    } else if (QApplication::activePopupWidget()) {
        // The run is over: close what is open, the way a user would, down to the main window.
        note(u"key Esc"_s);
        perform(u"key Esc"_s);
    } else if (QWidget *modal = QApplication::activeModalWidget()) {
        const QString event = u"close "_s + windowName(modal);
        note(event);
        perform(event);
    } else if (depth_ == 1) {
        running_ = false;
        loop_->quit();
    }
    --depth_;
    schedule();
}

// After each event: the program's invariants, a program closed with Alt+F4 started again, and
// from time to time the memory.
void Monkey::afterEvent()
{
    progress_.fetch_add(1, std::memory_order_relaxed);
    // What the window system reported of the event (a new size, an activation) is delivered
    // before anything is judged.
    holding_ = true;
    QCoreApplication::processEvents();
    holding_ = false;
    QWidget *main = program_.mainWindow();
    if (main && !main->isVisible()) {
        if (depth_ > 1)
            fail(u"the main window closed inside the handler of an earlier event (%1 deep; open: %2)"_s.arg(depth_).arg(
                openWindows()));
        // The program ends: its window is destroyed, and nothing it opened may stay behind.
        if (!visibleWindows().isEmpty())
            fail(u"a window stays on screen after the main window closed: "_s + windowName(visibleWindows().front()));
        program_.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (memoryDue_) {
            // Between two runs of the program what it leaves behind is measured, without what
            // the user copied.
            QGuiApplication::clipboard()->clear();
            checkMemory();
            memoryDue_ = false;
        }
        const int left = int(QApplication::topLevelWidgets().size());
        if (leftTopLevels_ >= 0 && left > leftTopLevels_)
            fail(u"%1 windows are left after the program's window was destroyed, %2 before"_s.arg(left).arg(
                leftTopLevels_));
        leftTopLevels_ = left;
        ++restarts_;
        startProgram();
    }
    giveFocusBack();
    if (const QString broken = program_.check(); !broken.isEmpty())
        fail(broken);
    if (const int reached = static_cast<MonkeyApplication *>(QCoreApplication::instance())->actingRepeatsReached)
        fail(u"a key held down pressed more than once: %1 of its repeats reached a control"_s.arg(reached));
    checkPlace();
    if (done_ > 0 && done_ % memoryInterval == 0)
        memoryDue_ = true;
}

// A window stays where it was put: placed when it shows, moved by the window manager, or resized,
// it does not move in an event that leaves its size as it was (a window that grows may be brought
// back onto the screen).
void Monkey::checkPlace()
{
    QWidget *main = program_.mainWindow();
    if (!main || !main->isVisible() || main->windowState() != Qt::WindowNoState) {
        placed_ = nullptr;
        return;
    }
    const QSize size = main->frameGeometry().size();
    if (placed_ != main || size != settledSize_) {
        placed_ = main;
        putAt_ = main->pos();
    } else if (main->pos() != putAt_) {
        fail(u"the main window, put at (%1, %2), moved to (%3, %4) by itself"_s.arg(putAt_.x())
                 .arg(putAt_.y())
                 .arg(main->pos().x())
                 .arg(main->pos().y()));
    }
    settledSize_ = size;
}

// An answer changes only by a deliberate act: the wheel changes it only over the control that has
// the focus, and a moved window never.
void Monkey::checkDeliberate(const QString &event, const QString &answerBefore, bool overFocus)
{
    holding_ = true;
    QCoreApplication::processEvents();
    holding_ = false;
    const QString after = program_.answerShown();
    if (after != answerBefore && !overFocus)
        fail(u"\"%1\" changed the answer from %2 to %3"_s.arg(event, answerBefore, after));
}

// The window manager's part, which the offscreen platform leaves out: when the window with the
// keyboard focus goes away, the focus goes to the modal dialog on top, or else to the main window.
void Monkey::giveFocusBack()
{
    if (keyboardWindow() || QApplication::activePopupWidget())
        return;
    QWidget *next = QApplication::activeModalWidget();
    if (!next)
        next = program_.mainWindow();
    if (next && next->isVisible() && !next->isMinimized()) {
        next->activateWindow();
        QCoreApplication::processEvents();
    }
}

void Monkey::checkMemory()
{
    if (!memoryCheck_ || total_ < memoryCheckedFrom)
        return;
    const long resident = residentKiB();
    peakKiB_ = std::max(peakKiB_, resident);
    const std::int64_t settleAt = std::max<std::int64_t>(total_ / 4 / memoryInterval * memoryInterval, memoryInterval);
    if (done_ < settleAt)
        return;
    if (settledKiB_ == 0) {
        settledKiB_ = resident;
        return;
    }
    if (resident > settledKiB_ + allowanceKiB_) {
        fail(u"resident memory between two runs of the program grew from %1 KiB, where it settled, "
             "to %2 KiB"_s.arg(settledKiB_)
                 .arg(resident));
    }
}

QString Monkey::randomEvent()
{
    for (;;) {
        if (random_.chance(program_.ownEventPercent())) {
            if (QString own = program_.randomEvent(random_); !own.isEmpty())
                return own;
        }
        const int roll = random_.below(100);
        if (roll < 30)
            return randomClick("click");
        if (roll < 35)
            return randomClick("dclick");
        if (roll < 37)
            return randomClick("rclick");
        if (roll < 40) { // the wheel, a notch or a few, up or down
            const QString place = randomClick("wheel");
            if (!place.startsWith(u"wheel "_s))
                continue;
            return place + u" %1"_s.arg((random_.chance(50) ? 1 : -1) * 120 * random_.between(1, 3));
        }
        if (roll < 42) { // pressed at one point, let go at another of the same window
            const QString press = randomClick("drag");
            const QStringList words = press.split(QLatin1Char(' '));
            QWidget *window = words.size() == 4 ? windowNamed(words.at(1)) : nullptr;
            if (!window || !window->windowHandle())
                continue;
            const QSize size = window->windowHandle()->size();
            return press + u" %1 %2"_s.arg(random_.below(size.width())).arg(random_.below(size.height()));
        }
        if (roll < 45) // held down until the keyboard repeats it some times
            return u"hold %1 %2"_s.arg(QLatin1String(namedKeys[random_.below(typedKeys)].name))
                .arg(random_.between(1, 45));
        if (roll < 73)
            return u"key "_s + QLatin1String(namedKeys[random_.below(typedKeys)].name);
        if (roll < 89)
            return u"type "_s + randomText();
        if (roll < 92) { // the window manager moves a window, partly off the screen now and then
            QList<QWidget *> windows = visibleWindows();
            windows.removeIf(
                [](QWidget *window) { return window->windowType() == Qt::Popup || window->isMinimized(); });
            if (windows.isEmpty())
                continue;
            QWidget *window = windows.at(random_.below(int(windows.size())));
            // Partly off the right and the bottom edges; its frame's top-left corner on the screen.
            return u"move %1 %2 %3"_s.arg(windowName(window))
                .arg(random_.between(0, 1700))
                .arg(random_.between(0, 1000));
        }
        if (roll < 97) {
            QList<QWidget *> windows = visibleWindows();
            windows.removeIf([](QWidget *window) { return window->windowType() == Qt::Popup; });
            if (windows.isEmpty())
                continue;
            QWidget *window = windows.at(random_.below(int(windows.size())));
            const int kind = random_.below(10);
            if (window->isMinimized()) // it can only be restored
                return u"state %1 normal"_s.arg(windowName(window));
            if (kind < 6)
                return u"resize %1 %2 %3"_s.arg(windowName(window))
                    .arg(random_.between(40, 1400))
                    .arg(random_.between(40, 1000));
            static const char *const states[] = {"max", "normal", "normal", "min"};
            return u"state %1 %2"_s.arg(windowName(window), QLatin1String(states[kind - 6]));
        }
        // Alt+F4: an open list takes it as a key; otherwise it closes the active window, the
        // main window now and then.
        if (QApplication::activePopupWidget())
            return u"key Alt+F4"_s;
        QWidget *active = QApplication::activeWindow();
        if (!active || !active->isVisible())
            continue;
        if (active == program_.mainWindow() && !random_.chance(program_.mainClosePercent()))
            continue;
        return u"close "_s + windowName(active);
    }
}

QString Monkey::randomClick(const char *kind)
{
    QList<QWidget *> windows = visibleWindows();
    windows.removeIf([](QWidget *window) { return window->isMinimized(); }); // not on screen
    if (windows.isEmpty())
        return u"key Tab"_s;
    QWidget *target = nullptr;
    if (QWidget *popup = QApplication::activePopupWidget(); popup && random_.chance(70))
        target = popup;
    else if (QWidget *modal = QApplication::activeModalWidget(); modal && !modal->isMinimized() && random_.chance(70))
        target = modal;
    else
        target = windows.at(random_.below(int(windows.size())));
    const QSize size = target->windowHandle()->size();
    if (size.width() < 3 || size.height() < 3)
        return u"key Tab"_s;

    QRect area(QPoint(0, 0), size);
    // Half the clicks aim at a control: one the program names as worth a click, or any in the
    // window, hidden and disabled ones included (the click lands on whatever is there).
    if (random_.chance(50)) {
        QWidget *control = nullptr;
        const QStringList favourites = program_.favouriteControls();
        if (target == program_.mainWindow() && !favourites.isEmpty() && random_.chance(50))
            control = target->findChild<QWidget *>(favourites.at(random_.below(int(favourites.size()))));
        if (!control) {
            const QList<QWidget *> controls = target->findChildren<QWidget *>();
            if (!controls.isEmpty())
                control = controls.at(random_.below(int(controls.size())));
        }
        if (control && !control->rect().isEmpty())
            area = QRect(control->mapTo(target, QPoint(0, 0)), control->size()).intersected(area);
    }
    if (area.width() < 1 || area.height() < 1)
        area = QRect(QPoint(0, 0), size);
    const int x = std::clamp(area.x() + random_.below(area.width()), 1, size.width() - 2);
    const int y = std::clamp(area.y() + random_.below(area.height()), 1, size.height() - 2);
    return u"%1 %2 %3 %4"_s.arg(QLatin1String(kind), windowName(target)).arg(x).arg(y);
}

QString Monkey::randomText()
{
    const QStringList words = program_.words();
    if (!words.isEmpty() && random_.chance(40))
        return words.at(random_.below(int(words.size())));
    const QString alphabet = program_.alphabet();
    QString text;
    const int length = random_.between(1, 6);
    for (int index = 0; index < length; ++index)
        text += alphabet.at(random_.below(int(alphabet.size())));
    return text;
}

void Monkey::perform(const QString &event)
{
    const QStringList words = event.split(QLatin1Char(' '));
    const QString &kind = words.front();
    if (kind == "type"_L1) {
        for (const QChar character : event.mid(5))
            sendKey(keyOf(character), Qt::NoModifier, QString(character));
        return;
    }
    if (kind == "key"_L1 && words.size() == 2) {
        const NamedKey *key = keyNamed(words.at(1));
        if (!key)
            fail(u"unknown key in event: "_s + event);
        sendKey(key->key, key->modifiers, QString::fromUtf16(key->text));
        return;
    }
    if (kind == "hold"_L1 && words.size() == 3) {
        // As the keyboard repeats a held key: the press, a release and a press marked as repeats
        // each time, the release. Each goes where the focus is at that moment.
        const NamedKey *key = keyNamed(words.at(1));
        if (!key)
            fail(u"unknown key in event: "_s + event);
        const QString text = QString::fromUtf16(key->text);
        const int repeats = words.at(2).toInt();
        keyEvent(true, key->key, key->modifiers, text);
        for (int repeat = 0; repeat < repeats; ++repeat) {
            keyEvent(false, key->key, key->modifiers, text, true);
            keyEvent(true, key->key, key->modifiers, text, true);
        }
        keyEvent(false, key->key, key->modifiers, text);
        return;
    }
    if (words.size() < 2)
        fail(u"unknown event: "_s + event);
    if (program_.perform(words))
        return;
    // The named window may be gone in a replay that was cut short: the event then does nothing.
    QWidget *window = windowNamed(words.at(1));
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if ((kind == "click"_L1 || kind == "dclick"_L1 || kind == "rclick"_L1) && words.size() == 4) {
        if (!handle || window->isMinimized())
            return;
        const QPoint position(words.at(2).toInt(), words.at(3).toInt());
        if (!QRect(QPoint(0, 0), handle->size()).contains(position))
            return;
        const Qt::MouseButton button = kind == "rclick"_L1 ? Qt::RightButton : Qt::LeftButton;
        if (kind == "dclick"_L1)
            QTest::mouseDClick(handle, button, {}, position);
        else
            QTest::mouseClick(handle, button, {}, position);
        return;
    }
    if (kind == "wheel"_L1 && words.size() == 5) {
        if (!handle || window->isMinimized())
            return;
        const QPoint position(words.at(2).toInt(), words.at(3).toInt());
        if (!QRect(QPoint(0, 0), handle->size()).contains(position))
            return;
        // Whether the wheel turns over the control that has the focus, which it may change.
        QWidget *focus = QApplication::focusWidget();
        QWidget *under = window->childAt(position);
        const bool overFocus =
            focus && under && (under == focus || focus->isAncestorOf(under) || under->isAncestorOf(focus));
        const QString before = program_.answerShown();
        QWheelEvent wheel(position, handle->mapToGlobal(position), QPoint(), QPoint(0, words.at(4).toInt()),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(handle, &wheel);
        checkDeliberate(event, before, overFocus);
        return;
    }
    if (kind == "drag"_L1 && words.size() == 6) {
        if (!handle || window->isMinimized())
            return;
        const QPoint from(words.at(2).toInt(), words.at(3).toInt());
        const QPoint to(words.at(4).toInt(), words.at(5).toInt());
        const QRect area(QPoint(0, 0), handle->size());
        if (!area.contains(from) || !area.contains(to))
            return;
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        // The press may have closed the window (a popup) or opened another.
        if (QPointer<QWindow>(handle) && handle->isVisible()) {
            QTest::mouseMove(handle, to);
            QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        }
        return;
    }
    if (kind == "move"_L1 && words.size() == 4) {
        if (!window || window->isMinimized())
            return;
        const QString before = program_.answerShown();
        window->move(words.at(2).toInt(), words.at(3).toInt());
        if (window == program_.mainWindow())
            placed_ = nullptr; // put where the move put it
        checkDeliberate(event, before, false);
        return;
    }
    if (kind == "close"_L1 && words.size() == 2) {
        // The window manager asks the window to close; Qt refuses while a modal dialog blocks it.
        QWindow *modal = QGuiApplication::modalWindow();
        if (handle && (!modal || modal == handle))
            handle->close();
        return;
    }
    if (kind == "resize"_L1 && words.size() == 4) {
        placed_ = nullptr;
        if (handle)
            handle->resize(words.at(2).toInt(), words.at(3).toInt());
        return;
    }
    if (kind == "state"_L1 && words.size() == 3) {
        placed_ = nullptr;
        if (!window)
            return;
        if (words.at(2) == "max"_L1)
            window->showMaximized();
        else if (words.at(2) == "min"_L1)
            window->showMinimized();
        else
            window->showNormal();
        return;
    }
    fail(u"unknown event: "_s + event);
}

bool Monkey::eventFilter(QObject *watched, QEvent *event)
{
    // A window coming up may run its own event loop inside the handler that opens it: the next
    // event must be able to run there.
    if (event->type() == QEvent::Show && running_ && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow()) {
        program_.windowShown(static_cast<QWidget *>(watched));
        schedule();
    }
    return QObject::eventFilter(watched, event);
}

void Monkey::note(const QString &event)
{
    const std::lock_guard<std::mutex> lock(logMutex_);
    lastEvents_.push_back(QString::number(done_) + QLatin1Char(' ') + event);
    if (lastEvents_.size() > reportedEvents)
        lastEvents_.pop_front();
    if (!recordPath_.isEmpty())
        recorded_.append(event);
}

void Monkey::fail(const QString &what)
{
    {
        const std::lock_guard<std::mutex> lock(logMutex_);
        std::fprintf(stderr, "\nMONKEY FAILURE after event %lld (seed %llu%s): %s\nThe last events:\n",
                     static_cast<long long>(done_), static_cast<unsigned long long>(seed_),
                     replaying_ ? ", replay" : "", qPrintable(what));
        for (const QString &event : lastEvents_)
            std::fprintf(stderr, "  %s\n", qPrintable(event));
        if (!recordPath_.isEmpty()) {
            QFile file(recordPath_);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(recorded_.join(QLatin1Char('\n')).toUtf8() + '\n');
            std::fprintf(stderr, "Every event up to here is in %s\n", qPrintable(recordPath_));
        }
        std::fprintf(stderr, "It replays with the same seed and %lld events.\n", static_cast<long long>(done_));
    }
    std::fflush(stderr);
    std::fflush(stdout);
    std::_Exit(1);
}

QString Monkey::openWindows()
{
    QStringList names;
    for (QWidget *window : visibleWindows())
        names << windowName(window);
    return names.isEmpty() ? u"none"_s : names.join(", "_L1);
}

// The program answers as long as events keep being carried out; a handler that never returns
// stops them.
void Monkey::watch()
{
    constexpr int limitSeconds = 120;
    std::int64_t seen = -1;
    int still = 0;
    while (!stopWatch_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (!running_) {
            still = 0;
            continue;
        }
        const std::int64_t now = progress_.load(std::memory_order_relaxed);
        still = now == seen ? still + 1 : 0;
        seen = now;
        if (still >= limitSeconds * 4) {
            const std::lock_guard<std::mutex> lock(logMutex_);
            std::fprintf(stderr,
                         "\nMONKEY FAILURE: no event carried out for %d s: the program does not answer (seed %llu)\n"
                         "The last events:\n",
                         limitSeconds, static_cast<unsigned long long>(seed_));
            for (const QString &event : lastEvents_)
                std::fprintf(stderr, "  %s\n", qPrintable(event));
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
}

void addShortRunRows()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<qint64>("events");
    QTest::newRow("seed 1") << quint64(1) << qint64(4000);
    QTest::newRow("seed 2") << quint64(2) << qint64(4000);
}

void shortRun(MonkeyProgram &program)
{
    QFETCH(quint64, seed);
    QFETCH(qint64, events);
    Monkey monkey(program, seed);
    monkey.run(events);
    QCOMPARE(monkey.eventNumber(), events);
}

bool longRunAsked() { return qEnvironmentVariableIsSet("MONKEY_EVENTS") || qEnvironmentVariableIsSet("MONKEY_REPLAY"); }

void longRun(MonkeyProgram &program)
{
    Monkey monkey(program, qEnvironmentVariable("MONKEY_SEED", u"1"_s).toULongLong());
    if (qEnvironmentVariableIsSet("MONKEY_REPLAY")) {
        QFile file(qEnvironmentVariable("MONKEY_REPLAY"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        monkey.replay(QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts));
    } else {
        monkey.run(qEnvironmentVariable("MONKEY_EVENTS").toLongLong(), qEnvironmentVariable("MONKEY_RECORD"));
    }
}

} // namespace monkey
