// Geomka under random user events (see Monkey.h), with the real input dialogs, message boxes
// and error boxes, in a private current folder whose points.txt the monkey rewrites between
// events from a small set of good, bad and big files. After every event: points.txt is exactly
// as the monkey last wrote it (never written by the program), and while no command runs no
// dialog is open. Every command started by a click or a key on its button asks its own series of
// input dialogs, in order (the captions of the expected texts, ExpectedTexts.h), and ends in
// exactly one message box or error box, with no dialog and no file descriptor left open; input
// never reaches the main window while a command runs. Alt+F4 on the window ends the run of the
// program: the window is destroyed and a new one is built.
#include "ExpectedTexts.h"
#include "Monkey.h"
#include "OffscreenNoise.h"

#include "geometry/TForm1.h"

#include "platform/dialogs/InputDialog.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/ModalDialogs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <memory>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using geometry::TForm1;

namespace {

QByteArray bigPoints()
{
    QByteArray text;
    for (qint64 line = 0; line < 100000; ++line) {
        const qint64 x = line * 7919 % 20001 - 10000;
        const qint64 y = line * 104729 % 30011 - 15005;
        text += QByteArray::number(x) + ' ' + QByteArray::number(y) + (line % 3 ? " rest of line\n" : "\n");
    }
    return text;
}

// The points files the monkey writes, by name; "missing" removes the file and "folder" puts a
// folder in its place.
const QList<std::pair<QString, QByteArray>> &pointFiles()
{
    static const QList<std::pair<QString, QByteArray>> files{
        {u"good"_s, "3 4\n6 8\n-10 0\n"},
        {u"one"_s, "7 -2"},
        {u"empty"_s, ""},
        {u"blanks"_s, " \n\t\n"},
        {u"words"_s, "abc\n"},
        {u"half"_s, "1 x\n"},
        {u"too-large"_s, "2147483648 0\n"},
        {u"hex-crlf"_s, "$10 0x20\r\n-5 5\r\n"},
        {u"nul"_s, QByteArray("1 2\0\0 3 4\n", 11)},
        {u"big"_s, bigPoints()},
        {u"missing"_s, {}},
        {u"folder"_s, {}},
    };
    return files;
}

struct FileState {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileState &other) const
    {
        return exists == other.exists && mode == other.mode && inode == other.inode && size == other.size
               && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileState pointsFileState()
{
    struct stat status {};
    FileState state;
    if (::stat("points.txt", &status) != 0)
        return state;
    state.exists = true;
    state.mode = status.st_mode;
    state.inode = status.st_ino;
    state.size = status.st_size;
    state.modified = status.st_mtim;
    return state;
}

// A digest of the file's bytes: the big file is not held twice by the monkey, whose memory is
// measured with the program's.
QByteArray pointsFileDigest()
{
    QFile file(u"points.txt"_s);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(&file);
    return digest.result();
}

// The caption of input dialog number `step` (0 the first) of the command on Button1 to 8, or
// nothing where that command asks no more.
QString expectedCaption(int button, int step)
{
    static const QStringList centroid = expected::dialogCaptions("centroid");
    static const QStringList segment = expected::dialogCaptions("segment");
    static const QStringList triangle = expected::dialogCaptions("triangle");
    switch (button) {
    case 1: return centroid.value(step);
    case 3:
    case 4: return segment.value(step);
    case 5:
    case 6: return triangle.value(step);
    case 7:
    case 8: return expected::dialogCaptions("polygon", (step + 1) / 2).value(step); // the count, then X and Y
    default: return {};
    }
}

class GeometryProgram : public monkey::MonkeyProgram {
public:
    explicit GeometryProgram(monkey::MonkeyApplication &application)
    {
        application.beforeInput = [this](QObject *receiver, QEvent *) { inputArrives(receiver); };
        application.afterInput = [this](QObject *receiver, QEvent *) {
            if (buttonNumber(receiver) > 0)
                --inputsOnButtons;
        };
        writePoints(u"good"_s);
    }

    void start() override
    {
        form = std::make_unique<TForm1>(modalDialogs);
        for (int number = 1; number <= 8; ++number) {
            auto *button = form->findChild<QPushButton *>(u"Button%1"_s.arg(number));
            if (!button)
                qFatal("no Button%d", number);
            QObject::connect(button, &QPushButton::clicked, form.get(), [this, number] { commandEnded(number); });
        }
        form->show();
    }
    void stop() override { form.reset(); }
    QWidget *mainWindow() const override { return form.get(); }

    QStringList words() const override
    {
        return {u"0"_s,         u"1"_s,    u"2"_s,        u"3"_s,          u"4"_s,           u"5"_s,
                u"-1"_s,        u"-7"_s,   u"10"_s,       u"2147483647"_s, u"-2147483648"_s, u"2147483648"_s,
                u"$7FFFFFFF"_s, u"0x10"_s, u"x1F"_s,      u"$"_s,          u" 5"_s,          u"5 "_s,
                u"1.5"_s,       u"абв"_s,  u"<b>1</b>"_s, u"65536"_s,      u"3"_s,           u"4"_s};
    }
    QString alphabet() const override { return u"0123456789012345-$x ,.йZ"_s; }
    QStringList favouriteControls() const override
    {
        QStringList buttons;
        for (int number = 1; number <= 8; ++number)
            buttons << u"Button%1"_s.arg(number);
        return buttons;
    }
    int mainClosePercent() const override { return 50; }

    // Between events the points file changes now and then; an input dialog is now and then
    // answered with a number and Enter at once, so that commands also run to their result.
    int ownEventPercent() const override
    {
        return qobject_cast<platform::InputDialog *>(QApplication::activeModalWidget()) ? 30 : 4;
    }
    QString randomEvent(monkey::Random &random) override
    {
        if (qobject_cast<platform::InputDialog *>(QApplication::activeModalWidget()) && random.chance(85))
            return u"answer "_s + QString::number(random.between(-9, 9));
        return u"points "_s + pointFiles().at(random.below(int(pointFiles().size()))).first;
    }
    bool perform(const QStringList &words) override
    {
        if (words.size() != 2)
            return false;
        if (words.front() == u"points"_s) {
            writePoints(words.at(1));
            return true;
        }
        if (words.front() == u"answer"_s) {
            if (auto *input = qobject_cast<platform::InputDialog *>(QApplication::activeModalWidget())) {
                QTest::keyClick(input->field(), Qt::Key_A, Qt::ControlModifier);
                for (const QChar character : words.at(1))
                    QTest::keyClick(input->field(), character.toLatin1());
                QTest::keyClick(input->field(), Qt::Key_Return);
            }
            return true;
        }
        return false;
    }

    void windowShown(QWidget *window) override
    {
        const bool box = qobject_cast<platform::MessageDialog *>(window)
                         || (qobject_cast<QMessageBox *>(window) && window->objectName() == u"ErrorBox"_s);
        const bool input = qobject_cast<platform::InputDialog *>(window);
        // A dialog shown again after it was minimised is the same dialog.
        if ((!box && !input) || shown.contains(window))
            return;
        shown.append(window);
        if (inputsOnButtons == 0)
            monkey->fail(
                u"a %1 came up while no command runs"_s.arg(QString::fromLatin1(window->metaObject()->className())));
        if (boxes > 0)
            monkey->fail(
                u"a %1 came up after the command's box"_s.arg(QString::fromLatin1(window->metaObject()->className())));
        if (input) {
            const QString wanted = expectedCaption(runningButton, asked++);
            if (window->windowTitle() != wanted)
                monkey->fail(u"Button%1's command asked \"%2\" where it asks \"%3\""_s.arg(runningButton)
                                 .arg(window->windowTitle(), wanted));
        }
        if (box)
            ++boxes;
        if (qobject_cast<platform::MessageDialog *>(window))
            ++results;
        else if (box)
            ++errors;
    }

    QString check() override
    {
        if (!(pointsFileState() == written))
            return u"points.txt was changed by the program"_s;
        if (inputsOnButtons > 0)
            return {};
        // No command runs: the main window takes input again, the keyboard's included.
        if (QApplication::activeModalWidget())
            return u"a dialog is open while no command runs: "_s
                   + monkey::windowName(QApplication::activeModalWidget());
        if (QGuiApplication::modalWindow())
            return u"the main window is blocked while no command runs"_s;
        if (!QApplication::activePopupWidget() && !form->isMinimized() && form->isVisible()
            && QGuiApplication::focusWindow() != form->windowHandle())
            return u"the main window does not have the keyboard while no command runs"_s;
        return {};
    }

    QString summary() const override
    {
        QStringList counts;
        int total = 0;
        for (int number = 1; number <= 8; ++number) {
            counts << QString::number(commands.at(std::size_t(number)));
            total += commands.at(std::size_t(number));
        }
        return u"%1 commands (by button %2) ending in %3 results and %4 error boxes, %5 points files written"_s
            .arg(total)
            .arg(counts.join(u'/'))
            .arg(results)
            .arg(errors)
            .arg(rewrites);
    }

    // The program's dialogs, as its Application hands them to the window.
    platform::ModalDialogs modalDialogs;
    std::unique_ptr<TForm1> form;

private:
    int buttonNumber(QObject *object) const
    {
        if (!form || !object->isWidgetType() || !object->objectName().startsWith(u"Button"_s)
            || !form->isAncestorOf(static_cast<QWidget *>(object)))
            return 0;
        return object->objectName().mid(6).toInt();
    }

    // Input for a command button: none may come while a command runs (its dialogs block the
    // window); from the outermost one on, what a command then starts is watched.
    void inputArrives(QObject *receiver)
    {
        if (buttonNumber(receiver) == 0)
            return;
        if (inputsOnButtons > 0)
            monkey->fail(u"%1 took input while a command ran"_s.arg(receiver->objectName()));
        ++inputsOnButtons;
        runningButton = buttonNumber(receiver);
        asked = 0;
        boxes = 0;
        shown.clear();
        descriptors = monkey::Monkey::openDescriptors();
    }

    // The command's handler has returned.
    void commandEnded(int number)
    {
        ++commands.at(std::size_t(number));
        if (inputsOnButtons == 0)
            monkey->fail(u"command %1 ran without input on its button"_s.arg(number));
        if (boxes != 1)
            monkey->fail(u"command %1 ended after %2 message or error boxes"_s.arg(number).arg(boxes));
        for (QWidget *window : monkey::visibleWindows()) {
            if (window != form.get())
                monkey->fail(u"command %1 ended with %2 still open"_s.arg(number).arg(monkey::windowName(window)));
        }
        if (const int now = monkey::Monkey::openDescriptors(); now != descriptors)
            monkey->fail(
                u"command %1 ended with %2 file descriptors open, %3 before"_s.arg(number).arg(now).arg(descriptors));
        if (pointsFileDigest() != writtenDigest)
            monkey->fail(u"command %1 changed the bytes of points.txt"_s.arg(number));
        boxes = 0;
    }

    void writePoints(const QString &name)
    {
        const auto found = std::find_if(pointFiles().begin(), pointFiles().end(),
                                        [&name](const auto &file) { return file.first == name; });
        if (found == pointFiles().end())
            qFatal("no points file %s", qPrintable(name));
        QDir here;
        if (QFileInfo(u"points.txt"_s).isDir())
            here.rmdir(u"points.txt"_s);
        else
            here.remove(u"points.txt"_s);
        if (name == u"folder"_s) {
            here.mkdir(u"points.txt"_s);
        } else if (name != u"missing"_s) {
            QFile file(u"points.txt"_s);
            if (!file.open(QIODevice::WriteOnly) || file.write(found->second) != found->second.size())
                qFatal("cannot write points.txt");
        }
        written = pointsFileState();
        writtenDigest = pointsFileDigest();
        ++rewrites;
    }

    int inputsOnButtons = 0;        // input events on command buttons being delivered
    int runningButton = 0;          // the button whose command runs, 1 to 8
    int asked = 0;                  // the input dialogs it has shown
    int boxes = 0;                  // message and error boxes of the command running
    QList<QPointer<QWidget>> shown; // its dialogs
    int descriptors = 0;            // open before the command
    std::array<int, 9> commands{};
    int rewrites = 0;
    int results = 0;
    int errors = 0;
    FileState written;
    QByteArray writtenDigest;
};

} // namespace

class TestGeometryMonkey : public QObject {
    Q_OBJECT
public:
    explicit TestGeometryMonkey(monkey::MonkeyApplication &application) : application_(application) {}

private slots:
    void initTestCase()
    {
        quietOffscreenLimits();
        QVERIFY(directory.isValid());
        QVERIFY(QDir::setCurrent(directory.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(QDir::rootPath()); }

    // Short runs with fixed seeds.
    void shortRun_data() { monkey::addShortRunRows(); }
    void shortRun()
    {
        GeometryProgram program(application_);
        monkey::shortRun(program);
    }

    void longRun()
    {
        if (!monkey::longRunAsked())
            QSKIP("set MONKEY_EVENTS and MONKEY_SEED, or MONKEY_REPLAY (tools/monkey.sh)");
        GeometryProgram program(application_);
        monkey::longRun(program);
    }

private:
    monkey::MonkeyApplication &application_;
    QTemporaryDir directory;
};

int main(int argc, char **argv)
{
    monkey::MonkeyApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestGeometryMonkey test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_geometry_monkey.moc"
