// The built program "test" on a real X display: it opens its window "тест " at 809 x 497 on
// question 1, and a screen reader, reading the window through the desktop's accessibility bus
// (AT-SPI over D-Bus), finds the heading, the question text, the answer field and both buttons,
// and can press "далее" to reach question 2 with its options.
//
// Started by tests/desktop/session.sh (Xvfb and a private D-Bus session); QUIZ_PROGRAM names the
// program to start.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QProcess>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// A reference to an accessible object: the bus name of its application and its object path.
struct AccessibleRef {
    QString service;
    QDBusObjectPath path;
};
// Lets the type travel inside a QVariant and so through QDBusReply. The D-Bus side still needs the
// run-time registration in initTestCase.
Q_DECLARE_METATYPE(AccessibleRef)

QDBusArgument &operator<<(QDBusArgument &argument, const AccessibleRef &ref)
{
    // Service first, then path: this order gives the D-Bus signature (so), and the reading
    // operator must keep the same order. Qt also runs this operator to work out the signature, so
    // a changed field changes what replies are accepted.
    argument.beginStructure();
    argument << ref.service << ref.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, AccessibleRef &ref)
{
    argument.beginStructure();
    argument >> ref.service >> ref.path;
    argument.endStructure();
    return argument;
}

namespace {

// AT-SPI state numbers.
constexpr int StateEnabled = 8;
constexpr int StateFocused = 12;
constexpr int StateShowing = 25;

// A snapshot of one object as read() found it: nothing here follows later changes in the program.
// `ref` is kept so that a caller can address the live object again.
struct AccessibleNode {
    QString role;
    QString name;
    QString text;
    QList<bool> states;
    AccessibleRef ref;

    // A state's number is its index in `states`. Numbers past the end count as unset, so a node
    // whose GetState call failed has no state and find() passes over it.
    bool has(int state) const { return state < states.size() && states[state]; }
};

// Runs a command without a shell, the first entry being the program, so `command` must not be
// empty. A tool that fails to start or takes over 10 seconds gives an empty string; the exit code
// is not looked at.
QString runTool(const QStringList &command)
{
    QProcess tool;
    tool.start(command.front(), command.mid(1));
    if (!tool.waitForFinished(10000))
        return {};
    QString output = QString::fromUtf8(tool.readAllStandardOutput());
    // Takes off just the one newline that ends the output. Trimming all white space would also
    // lose the blank that ends the window title.
    if (output.endsWith(u'\n'))
        output.chop(1);
    return output;
}

} // namespace

class QuizDesktopTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order declared here, and they share one running quiz. The
    // press moves it on to question 2, so both checks of question 1 have to come before it.
    void initTestCase();
    void windowShowsQuestionOne();
    void screenReaderSeesQuestionOne();
    void screenReaderPressesNext();
    void cleanupTestCase();

private:
    // Looks up the connection that initTestCase opened under this name; it is of use only after
    // that.
    QDBusConnection bus() const { return QDBusConnection(u"a11y"_s); }
    QList<AccessibleRef> children(const AccessibleRef &ref) const;
    AccessibleNode read(const AccessibleRef &ref) const;
    QList<AccessibleNode> tree() const;
    std::optional<AccessibleNode> find(const QString &role, const QString &name) const;

    QProcess quiz;
    // Empty until initTestCase has matched a registry entry to the quiz's process; until then
    // tree() returns no nodes.
    std::optional<AccessibleRef> application;
    QString window;
};

void QuizDesktopTest::initTestCase()
{
    // Both registrations must precede the first GetChildren call: its reply is a list of
    // references, and the list is a type of its own.
    qDBusRegisterMetaType<AccessibleRef>();
    qDBusRegisterMetaType<QList<AccessibleRef>>();
    const QString program = qEnvironmentVariable("QUIZ_PROGRAM");
    QVERIFY2(QFileInfo(program).isExecutable(), "QUIZ_PROGRAM names no program");
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "no X display: run under tests/desktop/session.sh");

    // Turn accessibility on, as a screen reader does, then find the accessibility bus.
    QDBusInterface status(u"org.a11y.Bus"_s, u"/org/a11y/bus"_s, u"org.freedesktop.DBus.Properties"_s);
    // The Set call takes its value as a D-Bus variant, hence the QDBusVariant; a bare bool would
    // be sent with another signature.
    const QDBusMessage enabled = status.call(u"Set"_s, u"org.a11y.Status"_s, u"IsEnabled"_s,
                                             QVariant::fromValue(QDBusVariant(true)));
    QVERIFY2(enabled.type() != QDBusMessage::ErrorMessage, qPrintable(enabled.errorMessage()));
    const QDBusReply<QString> address =
        QDBusInterface(u"org.a11y.Bus"_s, u"/org/a11y/bus"_s, u"org.a11y.Bus"_s).call(u"GetAddress"_s);
    QVERIFY2(address.isValid(), qPrintable(address.error().message()));
    QVERIFY(QDBusConnection::connectToBus(address.value(), u"a11y"_s).isConnected());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces any inherited platform, such as offscreen: xdotool can find only a real X window.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    quiz.setProcessEnvironment(environment);
    quiz.setProcessChannelMode(QProcess::ForwardedChannels);
    quiz.start(program, {});
    QVERIFY(quiz.waitForStarted());

    const QString pid = QString::number(quiz.processId());
    QVERIFY(QTest::qWaitFor([&] {
        // xdotool prints one window id per line and the first is kept. No match yet leaves the
        // string empty, and the wait goes on.
        window = runTool({u"xdotool"_s, u"search"_s, u"--onlyvisible"_s, u"--pid"_s, pid}).section(u'\n', 0, 0);
        return !window.isEmpty();
    }, 20000));

    // The application registers with the accessibility registry once its window is up.
    const AccessibleRef root{u"org.a11y.atspi.Registry"_s, QDBusObjectPath(u"/org/a11y/atspi/accessible/root"_s)};
    QVERIFY(QTest::qWaitFor([&] {
        for (const AccessibleRef &candidate : children(root)) {
            // The entry is recognised by process id, which the bus itself reports, so another
            // application on the bus is not mistaken for the quiz.
            const QDBusReply<uint> owner = bus().interface()->servicePid(candidate.service);
            if (owner.isValid() && qint64(owner.value()) == quiz.processId())
                application = candidate;
        }
        // Registration alone is not enough: waiting for the button too means the tests start on a
        // tree that is already filled.
        return application.has_value() && find(u"push button"_s, u"далее"_s).has_value();
    }, 20000));
}

QList<AccessibleRef> QuizDesktopTest::children(const AccessibleRef &ref) const
{
    QDBusInterface node(ref.service, ref.path.path(), u"org.a11y.atspi.Accessible"_s, bus());
    const QDBusReply<QList<AccessibleRef>> reply = node.call(u"GetChildren"_s);
    // An object that fails to answer, perhaps gone since its parent listed it, counts as having no
    // children, so a walk continues past it.
    return reply.isValid() ? reply.value() : QList<AccessibleRef>{};
}

AccessibleNode QuizDesktopTest::read(const AccessibleRef &ref) const
{
    AccessibleNode result;
    result.ref = ref;
    QDBusInterface node(ref.service, ref.path.path(), u"org.a11y.atspi.Accessible"_s, bus());
    result.role = QDBusReply<QString>(node.call(u"GetRoleName"_s)).value();
    result.name = node.property("Name").toString();
    const QDBusReply<QList<uint>> states = node.call(u"GetState"_s);
    if (states.isValid()) {
        // The states arrive as 32-bit words, lowest bit first, and are laid end to end. State 25
        // is bit 25 of word 0; index 33 would be bit 1 of word 1.
        for (qsizetype word = 0; word < states.value().size(); ++word) {
            for (int bit = 0; bit < 32; ++bit)
                result.states << ((states.value()[word] >> bit) & 1u);
        }
    }
    const QDBusReply<QStringList> interfaces = node.call(u"GetInterfaces"_s);
    if (interfaces.isValid() && interfaces.value().contains(u"org.a11y.atspi.Text"_s)) {
        QDBusInterface text(ref.service, ref.path.path(), u"org.a11y.atspi.Text"_s, bus());
        // The end offset -1 asks for the text up to its end.
        result.text = QDBusReply<QString>(text.call(u"GetText"_s, 0, -1)).value();
    }
    return result;
}

QList<AccessibleNode> QuizDesktopTest::tree() const
{
    QList<AccessibleNode> nodes;
    if (!application)
        return nodes;
    QList<AccessibleRef> pending{*application};
    // Taking from the front and adding at the back walks level by level, parents before their
    // children. The limit of 500 nodes ends the walk even if references form a loop.
    while (!pending.isEmpty() && nodes.size() < 500) {
        const AccessibleRef ref = pending.takeFirst();
        nodes << read(ref);
        pending << children(ref);
    }
    return nodes;
}

std::optional<AccessibleNode> QuizDesktopTest::find(const QString &role, const QString &name) const
{
    // Each call walks the live tree afresh, which is what lets it be polled in a wait. Role and
    // name must match exactly, and the first showing node wins.
    for (const AccessibleNode &node : tree()) {
        if (node.role == role && node.name == name && node.has(StateShowing))
            return node;
    }
    return std::nullopt;
}

void QuizDesktopTest::windowShowsQuestionOne()
{
    QCOMPARE(runTool({u"xdotool"_s, u"getwindowname"_s, window}), u"тест "_s);
    const QString geometry = runTool({u"xdotool"_s, u"getwindowgeometry"_s, u"--shell"_s, window});
    // The newline after 809 keeps a longer number, such as 8090, from matching.
    QVERIFY2(geometry.contains(u"WIDTH=809\n"_s) && geometry.contains(u"HEIGHT=497"_s), qPrintable(geometry));
}

void QuizDesktopTest::screenReaderSeesQuestionOne()
{
    // One snapshot serves the checks made through `shows` and the failure message, so they
    // describe the same moment.
    const QList<AccessibleNode> nodes = tree();
    QStringList showing;
    for (const AccessibleNode &node : nodes) {
        if (node.has(StateShowing))
            showing << node.role + u": "_s + node.name + u" "_s + node.text;
    }
    // An empty `text` leaves the node's text unchecked, so only role and name count.
    const auto shows = [&](const QString &role, const QString &name, const QString &text = {}) {
        for (const AccessibleNode &node : nodes) {
            if (node.has(StateShowing) && node.role == role && node.name == name && (text.isEmpty() || node.text == text))
                return true;
        }
        return false;
    };
    const QByteArray seen = showing.join(u'\n').toUtf8();
    QVERIFY2(shows(u"frame"_s, u"тест "_s), seen);
    QVERIFY2(shows(u"label"_s, u"Вопрос №1"_s), seen);
    QVERIFY2(shows(u"text"_s, u"Вопрос №1"_s, u"Первая система для аналитических вычислений"_s), seen); // named by its heading
    QVERIFY2(shows(u"label"_s, u"Введите название"_s), seen);
    QVERIFY2(shows(u"text"_s, u"Введите название"_s, QString()), seen); // the answer field, named by its label
    QVERIFY2(shows(u"push button"_s, u"далее"_s), seen);
    QVERIFY2(shows(u"push button"_s, u"итог"_s), seen);
    // Each line of `seen` starts with a role, so this search finds an option of any name.
    QVERIFY2(!seen.contains("radio button"), seen);

    const std::optional<AccessibleNode> next = find(u"push button"_s, u"далее"_s);
    const std::optional<AccessibleNode> result = find(u"push button"_s, u"итог"_s);
    // Must come before the dereferences below: a failed QVERIFY returns from the function.
    QVERIFY(next && result);
    QVERIFY(next->has(StateEnabled));
    QVERIFY(next->has(StateFocused));
    QVERIFY(!result->has(StateEnabled));
}

void QuizDesktopTest::screenReaderPressesNext()
{
    const std::optional<AccessibleNode> next = find(u"push button"_s, u"далее"_s);
    QVERIFY(next);
    QDBusInterface action(next->ref.service, next->ref.path.path(), u"org.a11y.atspi.Action"_s, bus());
    // Index 0 is the button's first action. The check below shows only that the call was answered;
    // the new heading proves that the press took effect.
    const QDBusReply<bool> pressed = action.call(u"DoAction"_s, 0);
    QVERIFY2(pressed.isValid(), qPrintable(pressed.error().message()));

    QVERIFY(QTest::qWaitFor([&] { return find(u"label"_s, u"Вопрос № 2"_s).has_value(); }, 10000));
    // Either role name is accepted for the frame round the options.
    QVERIFY(find(u"panel"_s, u"Варианты ответов"_s) || find(u"grouping"_s, u"Варианты ответов"_s));
    for (const QString &option : {u"."_s, u";"_s, u","_s, u"_"_s})
        QVERIFY2(find(u"radio button"_s, option).has_value(), qPrintable(option));
    QVERIFY(!find(u"label"_s, u"Введите название"_s));
}

void QuizDesktopTest::cleanupTestCase()
{
    // Also reached when initTestCase failed, perhaps before the quiz was started. A quiz that
    // ignores the polite request for 5 seconds is killed, and the last wait collects the ended
    // process.
    if (quiz.state() != QProcess::NotRunning) {
        quiz.terminate();
        if (!quiz.waitForFinished(5000))
            quiz.kill();
        quiz.waitForFinished(5000);
    }
}

// The test has no window of its own, so a core application is enough to run its event loop.
QTEST_GUILESS_MAIN(QuizDesktopTest)
#include "tst_quizdesktop.moc"
