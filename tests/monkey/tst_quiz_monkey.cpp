// The quiz window under random user events (see Monkey.h). After every event the window must
// be in one of the states the quiz allows, the one the presses of "далее" and "итог" so far
// lead to: question N with exactly its text box and its answer controls, "далее" enabled and
// "итог" disabled; or finished, with question 15's text box, no answer controls, "далее"
// disabled and "итог" enabled; or the result on top of that. A chosen option locks the
// options. The score each "далее" adds is the one the answer on screen earns by the expected
// answers (ExpectedTexts.h), written out independently of the program's question table; "итог"
// shows that score
// (with question 15 counted once more) and the grade sentence for it, well formed, and later
// presses show the same text. While a question is not yet answered, its answer control can be
// reached with Tab from wherever the focus is. The window's client area is always the bounding
// box of its visible controls. Alt+F4 on the window ends the run of the program: the window is destroyed
// and a new one is built.
#include "ExpectedTexts.h"
#include "Monkey.h"
#include "OffscreenNoise.h"

#include "ScriptedDialogs.h"
#include "quiz/TForm1.h"

#include "platform/window/AutoSizeLabel.h"
#include "platform/window/ComboBox.h"
#include "platform/window/RadioButton.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using quiz::TForm1;

namespace {

// What the answer controls hold.
struct Answer {
    QString typed;
    int option = 0;
    QString first, second;
};

bool earns(int question, const Answer &answer)
{
    const expected::Question &key = expected::question(question);
    if (!key.typed.isEmpty())
        return answer.typed == key.typed;
    if (key.option != 0)
        return answer.option == key.option;
    return key.earnsAPoint() && answer.first == key.first && answer.second == key.second;
}

constexpr int Finished = 16;

class QuizProgram : public monkey::MonkeyProgram {
public:
    explicit QuizProgram(monkey::MonkeyApplication &application)
    {
        application.beforeInput = [this](QObject *receiver, QEvent *) {
            if (form && (receiver == control<QWidget>(u"Button1"_s) || receiver == control<QWidget>(u"Button2"_s)))
                answerAtPress = shownAnswer();
        };
    }

    void start() override
    {
        form = std::make_unique<TForm1>(noDialogs);
        question = 1;
        score = 0;
        result.clear();
        QObject::connect(control<QPushButton>(u"Button1"_s), &QPushButton::clicked, form.get(),
                         [this] { nextPressed(); });
        QObject::connect(control<QPushButton>(u"Button2"_s), &QPushButton::clicked, form.get(),
                         [this] { resultPressed(); });
        form->show();
        ++runs;
    }
    void stop() override { form.reset(); }
    QWidget *mainWindow() const override { return form.get(); }

    // The typed answers, right and nearly right, and the letters of the lists, right and nearly.
    QStringList words() const override
    {
        const QString first = expected::question(1).typed;
        const QString tenth = expected::question(10).typed;
        return QStringList{first, first.toLower(), first + u' ', tenth, tenth.left(1).toUpper() + tenth.mid(1)}
               + expected::question(13).listItems + QStringList{u"Б"_s, u"a"_s, u"аб"_s};
    }
    QString alphabet() const override { return u"абвгдеabcdfimsyM 15;:=/%"_s; }
    QStringList favouriteControls() const override
    {
        return {u"Button1"_s,      u"Button1"_s,      u"Button1"_s,      u"Button1"_s,      u"Button1"_s,
                u"Button1"_s,      u"Button1"_s,      u"Button1"_s,      u"Button1"_s,      u"Button2"_s,
                u"RadioButton1"_s, u"RadioButton2"_s, u"RadioButton3"_s, u"RadioButton4"_s, u"ComboBox1"_s,
                u"ComboBox2"_s,    u"Edit1"_s};
    }
    int mainClosePercent() const override { return 3; }

    QString summary() const override
    {
        return u"questions shown %1, quizzes finished %2, results shown %3 (scores %4 to %5)"_s.arg(questionsShown)
            .arg(finished)
            .arg(resultsShown)
            .arg(resultsShown ? lowestScore : 0)
            .arg(highestScore);
    }

    QString check() override;

    NoDialogs noDialogs;
    std::unique_ptr<TForm1> form;
    int runs = 0;

private:
    template <typename Control>
    Control *control(const QString &name) const
    {
        auto *found = form->findChild<Control *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    QString answerShown() const override
    {
        if (!form)
            return {};
        const Answer answer = shownAnswer();
        return u"[typed \"%1\", option %2, lists \"%3\" \"%4\"]"_s.arg(answer.typed)
            .arg(answer.option)
            .arg(answer.first, answer.second);
    }

    Answer shownAnswer() const
    {
        Answer answer;
        answer.typed = control<QLineEdit>(u"Edit1"_s)->text();
        for (int number = 1; number <= 4; ++number) {
            if (control<QAbstractButton>(u"RadioButton%1"_s.arg(number))->isChecked())
                answer.option = number;
        }
        answer.first = control<QComboBox>(u"ComboBox1"_s)->currentText();
        answer.second = control<QComboBox>(u"ComboBox2"_s)->currentText();
        return answer;
    }

    // "далее" has been handled: the question it scored earns by the key, and the quiz moves on.
    void nextPressed()
    {
        if (question >= Finished)
            monkey->fail(u"\"далее\" was pressed after the last question"_s);
        if (earns(question, answerAtPress))
            ++score;
        if (form->quiz().score() != score)
            monkey->fail(u"question %1 scored: the score is %2, the answer on screen makes it %3"_s.arg(question)
                             .arg(form->quiz().score())
                             .arg(score));
        ++question;
        ++questionsShown;
        if (question == Finished)
            ++finished;
    }

    void resultPressed()
    {
        if (question != Finished)
            monkey->fail(u"\"итог\" was pressed on question %1"_s.arg(question));
        const QString shown = control<platform::AutoSizeLabel>(u"Label1"_s)->caption();
        if (result.isEmpty()) {
            const int expectedScore = score + (earns(15, answerAtPress) ? 1 : 0);
            result = expected::result(expectedScore, expected::sentenceFor(expectedScore));
            ++resultsShown;
            lowestScore = std::min(lowestScore, expectedScore);
            highestScore = std::max(highestScore, expectedScore);
        }
        if (shown != result)
            monkey->fail(u"\"итог\" shows %1, where it showed (or should show) %2"_s.arg(shown, result));
    }

    // The answer controls (the field, the options, the lists) that Tab reaches from the focus
    // (from the window when nothing in it has the focus), the focused one included: Tab moves along
    // the window's focus chain to the next control that is shown, enabled and takes the focus by
    // Tab, and comes round to where it started.
    QStringList answerControlsReachedWithTab() const
    {
        static const QRegularExpression answerControl(u"^(Edit1|RadioButton[1-4]|ComboBox[1-5])$"_s);
        QWidget *start = form->focusWidget() ? form->focusWidget() : form.get();
        QStringList reached;
        QWidget *next = start;
        do {
            next = next->nextInFocusChain();
            const bool takesTab = (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && next->isEnabled()
                                  && next->isVisibleTo(form.get()) && !next->focusProxy();
            if (takesTab && answerControl.match(next->objectName()).hasMatch())
                reached << next->objectName();
        } while (next != start);
        return reached;
    }

    Answer answerAtPress;
    int question = 1; // 1 to 15, or Finished
    int score = 0;
    QString result; // shown by the first "итог"
    int questionsShown = 0;
    int finished = 0;
    int resultsShown = 0;
    int lowestScore = 99;
    int highestScore = 0;
};

QString QuizProgram::check()
{
    if (!form->isVisible())
        return {};
    auto shown = [this](const QString &name) { return !control<QWidget>(name)->isHidden(); };
    auto enabled = [this](const QString &name) { return control<QWidget>(name)->isEnabled(); };
    QStringList broken;
    auto expect = [&broken](bool holds, const QString &what) {
        if (!holds)
            broken << what;
    };

    // One question text box: the current question's, or question 15's when finished.
    const int current = std::min(question, 15);
    for (int number = 1; number <= 15; ++number) {
        expect(shown(u"Memo%1"_s.arg(number)) == (number == current),
               u"Memo%1 %2"_s.arg(number).arg(number == current ? u"hidden"_s : u"shown"_s));
    }
    expect(control<QLabel>(u"Label7"_s)->text() == expected::heading(current),
           u"the heading reads \"%1\""_s.arg(control<QLabel>(u"Label7"_s)->text()));
    expect(enabled(u"Button1"_s) == (question < Finished), u"\"далее\" enabled wrongly"_s);
    expect(enabled(u"Button2"_s) == (question == Finished), u"\"итог\" enabled wrongly"_s);
    const bool withResult = !result.isEmpty();
    expect(shown(u"Label1"_s) == withResult && shown(u"Image1"_s) == withResult, u"the result is shown wrongly"_s);
    if (withResult) {
        const QString caption = control<platform::AutoSizeLabel>(u"Label1"_s)->caption();
        expect(caption == result, u"the result changed to "_s + caption);
    }

    // The answer controls of the question on screen, and no others.
    const bool answering = question < Finished;
    const expected::Question &onScreen = expected::question(current);
    const bool typed = answering && !onScreen.typed.isEmpty();
    expect(shown(u"Label2"_s) == typed && shown(u"Edit1"_s) == typed && enabled(u"Edit1"_s) == typed,
           u"the typed answer is shown wrongly"_s);
    const int options = answering ? int(onScreen.options.size()) : 0;
    expect(shown(u"GroupBox1"_s) == (options > 0), u"the options frame is shown wrongly"_s);
    int chosen = 0;
    for (int number = 1; number <= 4; ++number) {
        if (control<QAbstractButton>(u"RadioButton%1"_s.arg(number))->isChecked()) {
            expect(chosen == 0, u"two options are chosen"_s);
            chosen = number;
        }
    }
    expect(chosen <= options, u"option %1 is chosen on a question with %2 options"_s.arg(chosen).arg(options));
    for (int number = 1; number <= 4; ++number) {
        const QString name = u"RadioButton%1"_s.arg(number);
        expect(shown(name) == (number <= options), name + u" is shown wrongly"_s);
        // Until an option is chosen the question's options are open; the first choice locks all.
        expect(enabled(name) == (number <= options && chosen == 0), name + u" is enabled wrongly"_s);
    }
    if (answering && chosen == 0) {
        const QString reachable = answerControlsReachedWithTab().join(u',');
        expect(!reachable.isEmpty(), u"no answer control is reached with Tab"_s);
    }
    const int lists = answering ? onScreen.lists : 0;
    for (int number = 1; number <= 5; ++number) {
        const QString name = u"ComboBox%1"_s.arg(number);
        expect(shown(name) == (number <= lists) && enabled(name) == (number <= lists), name + u" is shown wrongly"_s);
        if (number <= lists) {
            const auto *list = control<QComboBox>(name);
            QStringList items;
            for (int index = 0; index < list->count(); ++index)
                items << list->itemText(index);
            expect(items == onScreen.listItems, name + u" offers "_s + items.join(u','));
        }
    }

    // The client area is the bounding box of the visible controls (on the widget the window's
    // scroll area scrolls), from the top-left corner.
    QRect box;
    for (QWidget *child :
         control<QWidget>(u"Button1"_s)->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !child->isHidden())
            box = box.isNull() ? child->geometry() : box.united(child->geometry());
    }
    // A minimised window keeps the size it had on screen until it is restored.
    const QSize window = form->isMinimized() ? form->size() : form->windowHandle()->size();
    expect(box.topLeft() == QPoint(0, 0) && box.size() == form->size() && window == form->size(),
           u"the client area is %1x%2 (the window %7x%8), the controls' box %3x%4 at (%5;%6)"_s.arg(form->width())
               .arg(form->height())
               .arg(box.width())
               .arg(box.height())
               .arg(box.x())
               .arg(box.y())
               .arg(window.width())
               .arg(window.height()));

    if (broken.isEmpty())
        return {};
    return u"question %1 (%2): %3"_s.arg(question).arg(withResult ? u"result shown"_s : u"on screen"_s,
                                                       broken.join(u"; "_s));
}

} // namespace

class TestQuizMonkey : public QObject {
    Q_OBJECT
public:
    explicit TestQuizMonkey(monkey::MonkeyApplication &application) : application_(application) {}

private slots:
    void initTestCase() { quietOffscreenLimits(); }

    // Short runs with fixed seeds.
    void shortRun_data() { monkey::addShortRunRows(); }
    void shortRun()
    {
        QuizProgram program(application_);
        monkey::shortRun(program);
    }

    // Shortest event lists of what the monkey found.
    void replay_data()
    {
        QTest::addColumn<QStringList>("events");
        // Maximised on a system that ignores the fixed size, the window took the screen's size.
        QTest::newRow("maximised window keeps its fitted size") << QStringList{u"state Form1 max"_s, u"key Tab"_s};
        // A size forced on the window right after a context menu closed reaches the window a
        // moment later, and is replaced like any other.
        QTest::newRow("size forced after a context menu is replaced")
            << QStringList{u"rclick Form1 49 43"_s, u"click QMenu 42 145"_s, u"resize Form1 928 208"_s, u"key Tab"_s};
        // The third option of question 2 clicked kept the Tab key on it once hidden: neither option
        // of question 3 could be reached with Tab.
        QTest::newRow("options reached after a hidden option had the focus")
            << QStringList{u"key Enter"_s, u"click Form1 16 368"_s, u"key Enter"_s};
    }
    void replay()
    {
        QFETCH(QStringList, events);
        QuizProgram program(application_);
        monkey::Monkey monkey(program, 1);
        monkey.replay(events);
        QCOMPARE(monkey.eventNumber(), events.size());
    }

    // A long run, or a replay of written events, when asked for (tools/monkey.sh).
    void longRun()
    {
        if (!monkey::longRunAsked())
            QSKIP("set MONKEY_EVENTS and MONKEY_SEED, or MONKEY_REPLAY (tools/monkey.sh)");
        QuizProgram program(application_);
        monkey::longRun(program);
    }

private:
    monkey::MonkeyApplication &application_;
};

int main(int argc, char **argv)
{
    monkey::MonkeyApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestQuizMonkey test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quiz_monkey.moc"
