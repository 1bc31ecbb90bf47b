// The quiz window, driven through its real controls on the offscreen platform.
#include "OffscreenNoise.h"
#include "QuizDriver.h"
#include "ScreenPlacement.h"
#include "WindowIcons.h"

#include "platform/window/Announcer.h"

#include <QAccessible>
#include <QFontInfo>
#include <QRawFont>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using quiz::TForm1;

namespace {

const QString Grade2 = expected::gradeSentence(2);
const QString Grade3 = expected::gradeSentence(3);
const QString Grade4 = expected::gradeSentence(4);
const QString Grade5 = expected::gradeSentence(5);
const QString Title = expected::text({"quiz", "title"});
const QString FieldLabel = expected::text({"quiz", "field label"});

// The text box of question 1 to 15, as it shows the question.
QString questionText(int number) { return expected::question(number).lines.join(u'\n'); }

const QColor WindowBackground(185, 209, 234);

QString caption(const QLabel *label)
{
    const auto *autoSizing = qobject_cast<const platform::AutoSizeLabel *>(label);
    return autoSizing ? autoSizing->caption() : label->text();
}

QStringList visibleAnswerControls(const QuizDriver &quiz)
{
    QStringList names;
    const QStringList candidates{u"Label2"_s,    u"Edit1"_s,     u"GroupBox1"_s, u"ComboBox1"_s,
                                 u"ComboBox2"_s, u"ComboBox3"_s, u"ComboBox4"_s, u"ComboBox5"_s};
    for (const QString &name : candidates) {
        if (quiz.control<QWidget>(name)->isVisibleTo(&quiz.form))
            names << name;
    }
    for (int number = 1; number <= 4; ++number) {
        if (quiz.option(number)->isVisibleTo(&quiz.form))
            names << quiz.option(number)->objectName();
    }
    return names;
}

QList<int> visibleTextBoxes(const QuizDriver &quiz)
{
    QList<int> numbers;
    for (int number = 1; number <= 15; ++number) {
        if (quiz.textBox(number)->isVisibleTo(&quiz.form))
            numbers << number;
    }
    return numbers;
}

// Every text the accessibility interface offers for the window and its visible descendants.
QStringList accessibleTexts(QAccessibleInterface *node)
{
    QStringList texts;
    if (!node || node->state().invisible)
        return texts;
    texts << node->text(QAccessible::Name);
    if (QAccessibleTextInterface *text = node->textInterface())
        texts << text->text(0, text->characterCount());
    for (int index = 0; index < node->childCount(); ++index)
        texts << accessibleTexts(node->child(index));
    return texts;
}

// The window's scroll area, and whether it shows a scroll bar.
QScrollArea *scrollArea(const QuizDriver &quiz) { return quiz.control<QScrollArea>(u"ScrollBox"_s); }
bool scrollBarShown(const QuizDriver &quiz)
{
    return scrollArea(quiz)->horizontalScrollBar()->isVisible() || scrollArea(quiz)->verticalScrollBar()->isVisible();
}

// The controls on screen: the widgets shown on the one the buttons stand on.
QList<QWidget *> shownControls(const QuizDriver &quiz)
{
    QList<QWidget *> shown;
    for (QWidget *control : quiz.next()->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isHidden())
            shown << control;
    }
    return shown;
}

// Whether the bounding box of the controls on screen, with the window's frame round it, fits the
// screen's available area.
bool fitsTheScreen(const QuizDriver &quiz)
{
    QRect box;
    for (const QWidget *control : shownControls(quiz))
        box = box.united(control->geometry());
    const QSize frame = quiz.form.frameGeometry().size() - quiz.form.size();
    const QSize available = quiz.form.screen()->availableGeometry().size();
    return box.width() + frame.width() <= available.width() && box.height() + frame.height() <= available.height();
}

// The ways a user presses a button: the mouse, and Enter (of the main keyboard or the numeric
// keypad) or Space on the button.
enum class Press { Mouse, Enter, KeypadEnter, Space };

// The ways a user chooses an option: a click, Space on the option, or a screen reader's toggle
// action, which selects without a click.
enum class Choose { Click, Space, ToggleAction };

} // namespace

Q_DECLARE_METATYPE(Press)

namespace {

// The column "way" of a data table, a row for each way of pressing a button.
void addPressRows()
{
    QTest::addColumn<Press>("way");
    QTest::newRow("mouse") << Press::Mouse;
    QTest::newRow("Enter") << Press::Enter;
    QTest::newRow("keypad Enter") << Press::KeypadEnter;
    QTest::newRow("Space") << Press::Space;
}

} // namespace

Q_DECLARE_METATYPE(Choose)

class TestQuizWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenLimits(); }
    void startsOnQuestionOne();
    void activatesBeforeFirstPaintAndOnlyOnce();
    void enterOnNextAtStart();
    void wholeRun_data();
    void wholeRun();
    void resultPressedAgain_data();
    void resultPressedAgain();
    void pressedOverAndOver_data();
    void pressedOverAndOver();
    void headingsTextBoxesAndAnswerControls();
    void questionTextsAndOptions_data();
    void questionTextsAndOptions();
    void choiceLocksAndIsNotCarriedOver_data();
    void choiceLocksAndIsNotCarriedOver();
    void choiceHandsTheFocusToNext_data();
    void choiceHandsTheFocusToNext();
    void optionsNamePunctuationInWords_data();
    void optionsNamePunctuationInWords();
    void editBoxIsEmptyForQuestionTen();
    void listsAreRefilled();
    void typedLetterInList_data();
    void typedLetterInList();
    void sizesAndPositions();
    void userCannotResize();
    void laterTextBoxLiesOnTop();
    void tabOrder();
    void keyboardOnlyRun();
    void keyboardAtEveryOptionPosition_data();
    void keyboardAtEveryOptionPosition();
    void lastNextHandsTheFocusToResult_data();
    void lastNextHandsTheFocusToResult();
    void screenReaderSeesTheQuiz();
    void screenReaderIsToldWhatChanges();
    void resultPicture();
    void resultPictureAtTheScreensScale();
    void windowIcon_data();
    void windowIcon();
    void fonts();
    void designedTextsNeedNoFallbackFonts();
    void textBoxesScrollOnlyWhenTheTextOverflows();
    void wholeQuestionReadable_data();
    void wholeQuestionReadable();
    void densityScaling();
    void windowKeepsToTheScreen();
    void windowMovedByTheUserStaysPut_data();
    void windowMovedByTheUserStaysPut();
    void resultWithinTheScreen();
};

void TestQuizWindow::startsOnQuestionOne()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());

    QCOMPARE(quiz.form.windowTitle(), Title);
    QCOMPARE(caption(quiz.heading()), expected::heading(1));
    QCOMPARE(visibleTextBoxes(quiz), QList<int>{1});
    QCOMPARE(quiz.textBox(1)->toPlainText(), questionText(1));
    QCOMPARE(visibleAnswerControls(quiz), (QStringList{u"Label2"_s, u"Edit1"_s}));
    QCOMPARE(caption(quiz.control<QLabel>(u"Label2"_s)), FieldLabel);
    QVERIFY(quiz.edit()->isEnabled());
    QVERIFY(quiz.edit()->text().isEmpty());
    for (int number = 1; number <= 5; ++number)
        QVERIFY(!quiz.list(number)->isEnabled());
    for (int number = 1; number <= 4; ++number)
        QVERIFY(!quiz.option(number)->isEnabled());
    QVERIFY(quiz.next()->isEnabled());
    QVERIFY(!quiz.result()->isEnabled());
    QVERIFY(quiz.next()->hasFocus());
    QVERIFY(!quiz.control<QLabel>(u"Label1"_s)->isVisible());
    QVERIFY(!quiz.control<QLabel>(u"Image1"_s)->isVisible());
    QCOMPARE(quiz.form.quiz().questionNumber(), 1);
    QCOMPARE(quiz.form.quiz().score(), 0);
}

void TestQuizWindow::activatesBeforeFirstPaintAndOnlyOnce()
{
    // The start of the quiz is in place as soon as the window is shown, before any paint.
    NoDialogs dialogs;
    TForm1 form(dialogs);
    form.show();
    QVERIFY(form.findChild<QWidget *>(u"ComboBox1"_s)->isHidden());
    QVERIFY(!form.findChild<QWidget *>(u"Button2"_s)->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTest::mouseClick(form.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
    QCOMPARE(form.quiz().questionNumber(), 2);
    // Losing and regaining the focus, or minimising and restoring, starts nothing again.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&form, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activate);
    form.showMinimized();
    form.showNormal();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.quiz().questionNumber(), 2);
    QVERIFY(form.findChild<QWidget *>(u"Memo2"_s)->isVisible());
}

void TestQuizWindow::enterOnNextAtStart()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(caption(quiz.heading()), expected::heading(2));
    QCOMPARE(quiz.form.quiz().score(), 0);
}

void TestQuizWindow::wholeRun_data()
{
    QTest::addColumn<QList<int>>("rightQuestions");
    QTest::addColumn<bool>("answerTheRest"); // wrongly; else they are left unanswered
    QTest::addColumn<int>("scoreBeforeResult");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("grade");

    QList<int> all;
    for (int number = 1; number <= 15; ++number)
        all << number;
    const QList<int> allButFirst = all.mid(1);
    const QList<int> allButLast = all.mid(0, 14);

    QTest::newRow("every answer right") << all << false << 14 << 15 << Grade5;
    QTest::newRow("only question 15 right") << QList<int>{15} << true << 1 << 2 << Grade2;
    QTest::newRow("nothing answered") << QList<int>{} << false << 0 << 0 << Grade2;
    QTest::newRow("every answer wrong") << QList<int>{} << true << 0 << 0 << Grade2;
    QTest::newRow("6 points: top of grade 2") << all.mid(0, 6) << true << 6 << 6 << Grade2;
    QTest::newRow("7 points: bottom of grade 3") << all.mid(0, 7) << true << 7 << 7 << Grade3;
    QTest::newRow("9 points: top of grade 3") << all.mid(0, 9) << true << 9 << 9 << Grade3;
    QTest::newRow("10 points: bottom of grade 4") << all.mid(0, 10) << true << 10 << 10 << Grade4;
    QTest::newRow("14 points: top of grade 4") << allButFirst << true << 13 << 14 << Grade4;
    QTest::newRow("all but question 15 right") << allButLast << true << 13 << 13 << Grade4;
}

void TestQuizWindow::wholeRun()
{
    QFETCH(QList<int>, rightQuestions);
    QFETCH(bool, answerTheRest);
    QFETCH(int, scoreBeforeResult);
    QFETCH(int, score);
    QFETCH(QString, grade);

    QuizDriver quiz;
    QVERIFY(quiz.started());
    for (int question = 1; question <= 15; ++question) {
        QVERIFY(!quiz.result()->isEnabled());
        const bool right = rightQuestions.contains(question);
        if (right || answerTheRest)
            QVERIFY(quiz.answer(question, right, question % 2 == 0));
        quiz.pressNext();
    }
    QCOMPARE(quiz.form.quiz().score(), scoreBeforeResult);
    QCOMPARE(quiz.form.quiz().questionNumber(), 16);

    quiz.pressResult();
    QCOMPARE(quiz.form.quiz().score(), score);
    QCOMPARE(quiz.form.quiz().gradeText(), grade);
    auto *result = quiz.control<QLabel>(u"Label1"_s);
    QVERIFY(result->isVisible());
    QCOMPARE(caption(result), expected::result(score, grade));
    QCOMPARE(result->text(), expected::asShown(expected::result(score, grade)));
    QVERIFY(quiz.control<QLabel>(u"Image1"_s)->isVisible());
}

void TestQuizWindow::resultPressedAgain_data()
{
    QTest::addColumn<bool>("lastRight");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("grade");
    QTest::newRow("question 15 right") << true << 15 << Grade5;
    QTest::newRow("question 15 wrong") << false << 13 << Grade4;
}

void TestQuizWindow::resultPressedAgain()
{
    QFETCH(bool, lastRight);
    QFETCH(int, score);
    QFETCH(QString, grade);

    QuizDriver quiz;
    QVERIFY(quiz.started());
    for (int question = 1; question <= 15; ++question) {
        QVERIFY(quiz.answer(question, question < 15 || lastRight));
        quiz.pressNext();
    }
    auto *result = quiz.control<QLabel>(u"Label1"_s);
    const QString shown = expected::result(score, grade);
    for (int press = 1; press <= 4; ++press) {
        quiz.pressResult();
        QCOMPARE(quiz.form.quiz().score(), score);
        QCOMPARE(caption(result), shown);
        QVERIFY(quiz.result()->isEnabled());
        QVERIFY(!quiz.next()->isEnabled());
        QCOMPARE(caption(quiz.heading()), expected::heading(15));
    }
}

void TestQuizWindow::pressedOverAndOver_data() { addPressRows(); }

// A thousand presses of each button in a row, every answer right on the way: greyed-out buttons
// take none of them, the quiz ends on question 15 and the score stops at 15.
void TestQuizWindow::pressedOverAndOver()
{
    QFETCH(Press, way);
    const auto press = [way](QPushButton *button) {
        switch (way) {
        case Press::Mouse: QTest::mouseClick(button, Qt::LeftButton); break;
        case Press::Enter: QTest::keyClick(button, Qt::Key_Return); break;
        case Press::KeypadEnter: QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier); break;
        case Press::Space: QTest::keyClick(button, Qt::Key_Space); break;
        }
    };
    QuizDriver quiz;
    QVERIFY(quiz.started());
    auto *result = quiz.control<QLabel>(u"Label1"_s);

    for (int count = 0; count < 1000; ++count)
        press(quiz.result());
    QCOMPARE(quiz.form.quiz().questionNumber(), 1);
    QVERIFY(!result->isVisible());

    int score = 0;
    for (int count = 1; count <= 1000; ++count) {
        const int question = quiz.form.quiz().questionNumber();
        if (question <= 15) {
            QVERIFY(quiz.answer(question, true, false));
            score += question == 13 ? 0 : 1;
        }
        press(quiz.next());
        QCOMPARE(quiz.form.quiz().questionNumber(), std::min(count + 1, 16));
        QCOMPARE(quiz.form.quiz().score(), score);
    }
    QCOMPARE(caption(quiz.heading()), expected::heading(15));
    QCOMPARE(visibleTextBoxes(quiz), QList<int>{15});
    QCOMPARE(visibleAnswerControls(quiz), QStringList{});
    QVERIFY(!result->isVisible());

    for (int count = 0; count < 1000; ++count) {
        press(quiz.result());
        QCOMPARE(quiz.form.quiz().score(), 15);
        QCOMPARE(caption(result), expected::result(15, Grade5));
    }
    QVERIFY(result->isVisible());
    QVERIFY(!quiz.next()->isEnabled());
    QCOMPARE(quiz.form.quiz().questionNumber(), 16);
    QCOMPARE(visibleTextBoxes(quiz), QList<int>{15});
}

void TestQuizWindow::headingsTextBoxesAndAnswerControls()
{
    const QStringList freeText{u"Label2"_s, u"Edit1"_s};
    const QStringList twoOptions{u"GroupBox1"_s, u"RadioButton1"_s, u"RadioButton2"_s};
    const QStringList fourOptions = twoOptions + QStringList{u"RadioButton3"_s, u"RadioButton4"_s};
    const QStringList twoLists{u"ComboBox1"_s, u"ComboBox2"_s};
    const QStringList fiveLists = twoLists + QStringList{u"ComboBox3"_s, u"ComboBox4"_s, u"ComboBox5"_s};
    const QList<QStringList> controls{freeText,    fourOptions, twoOptions,  fourOptions, twoOptions,
                                      fourOptions, fourOptions, fourOptions, fourOptions, freeText,
                                      fourOptions, fourOptions, fiveLists,   twoLists,    twoLists};

    QuizDriver quiz;
    QVERIFY(quiz.started());
    for (int question = 2; question <= 15; ++question) {
        quiz.pressNext();
        QCOMPARE(caption(quiz.heading()), expected::heading(question));
        QCOMPARE(visibleTextBoxes(quiz), QList<int>{question});
        QCOMPARE(visibleAnswerControls(quiz), controls[question - 1]);
        for (const QString &name : controls[question - 1])
            QVERIFY2(quiz.control<QWidget>(name)->isEnabled(), qPrintable(name));
        QVERIFY(!quiz.result()->isEnabled());
    }

    quiz.pressNext();
    QCOMPARE(caption(quiz.heading()), expected::heading(15));
    QCOMPARE(visibleTextBoxes(quiz), QList<int>{15});
    QCOMPARE(visibleAnswerControls(quiz), QStringList{});
    QVERIFY(!quiz.next()->isEnabled());
    QVERIFY(quiz.result()->isEnabled());
}

void TestQuizWindow::questionTextsAndOptions_data()
{
    // Each question's text box line by line and its option captions, every blank and tab
    // included.
    QTest::addColumn<int>("question");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("options");
    for (const expected::Question &question : expected::questions())
        QTest::addRow("question %d", question.number) << question.number << question.lines << question.options;
}

void TestQuizWindow::questionTextsAndOptions()
{
    QFETCH(int, question);
    QFETCH(QStringList, lines);
    QuizDriver quiz;
    QVERIFY(quiz.started());
    for (int shown = 1; shown < question; ++shown)
        quiz.pressNext();
    QCOMPARE(quiz.textBox(question)->toPlainText().split(u'\n'), lines);
    QStringList options;
    for (int number = 1; number <= 4; ++number) {
        if (quiz.option(number)->isVisibleTo(&quiz.form))
            options << quiz.option(number)->text();
    }
    QTEST(options, "options");
}

void TestQuizWindow::choiceLocksAndIsNotCarriedOver_data()
{
    QTest::addColumn<int>("chosen"); // on question 2
    for (int chosen = 1; chosen <= 4; ++chosen)
        QTest::addRow("option %d chosen", chosen) << chosen;
}

void TestQuizWindow::choiceLocksAndIsNotCarriedOver()
{
    QFETCH(int, chosen);
    const int score = chosen == expected::question(2).option ? 1 : 0; // after question 2
    QuizDriver quiz;
    QVERIFY(quiz.started());
    quiz.pressNext();
    const QStringList captions{quiz.option(1)->text(), quiz.option(2)->text(), quiz.option(3)->text(),
                               quiz.option(4)->text()};
    QCOMPARE(captions, expected::question(2).options);

    // Whichever option is chosen, all four lock at once.
    quiz.choose(chosen);
    for (int number = 1; number <= 4; ++number) {
        QVERIFY(!quiz.option(number)->isEnabled());
        QVERIFY(quiz.option(number)->isVisible());
        QCOMPARE(quiz.option(number)->isChecked(), number == chosen);
    }
    const int other = chosen % 4 + 1;
    quiz.choose(other); // greyed out: nothing happens
    QVERIFY(quiz.option(chosen)->isChecked());
    QVERIFY(!quiz.option(other)->isChecked());

    quiz.pressNext();
    QCOMPARE(quiz.form.quiz().score(), score);
    for (int number = 1; number <= 4; ++number) {
        QVERIFY(!quiz.option(number)->isChecked());
        QCOMPARE(quiz.option(number)->isEnabled(), number <= 2);
        QCOMPARE(quiz.option(number)->isVisible(), number <= 2);
    }
    quiz.choose(1);
    quiz.pressNext();
    QCOMPARE(quiz.form.quiz().score(), score + 1);
    for (int number = 1; number <= 4; ++number) {
        QVERIFY(!quiz.option(number)->isChecked());
        QVERIFY(quiz.option(number)->isEnabled());
    }
}

void TestQuizWindow::choiceHandsTheFocusToNext_data()
{
    // Option 3 of question 2 (",") is chosen while the focus is on `from`; `told` is what a screen
    // reader is told from then on, in order: the focus changes and the announcements.
    QTest::addColumn<Choose>("way");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("enter");
    QTest::addColumn<QStringList>("told");
    const QString chosen = expected::choiceAnnounced(2, 3);
    QTest::newRow("clicked, then Enter") << Choose::Click << u"Button1"_s << int(Qt::Key_Return)
                                         << QStringList{u"focus RadioButton3"_s, chosen, u"focus Button1"_s};
    QTest::newRow("Space on the option, then Enter")
        << Choose::Space << u"RadioButton3"_s << int(Qt::Key_Return) << QStringList{chosen, u"focus Button1"_s};
    QTest::newRow("toggled by a screen reader while reading the question, then keypad Enter")
        << Choose::ToggleAction << u"Memo2"_s << int(Qt::Key_Enter) << QStringList{chosen, u"focus Button1"_s};
}

// Once a choice locks the options, the focus is on "далее": the next Enter goes on to the next
// question and never edits the question's text box; a screen reader hears the choice first.
void TestQuizWindow::choiceHandsTheFocusToNext()
{
    QFETCH(Choose, way);
    QFETCH(QString, from);
    QFETCH(int, enter);
    QStringList told; // outlives the window, whose closing still moves the focus
    QuizDriver quiz;
    QVERIFY(quiz.started());
    quiz.pressNext();
    const QString question = quiz.textBox(2)->toPlainText();
    quiz.control<QWidget>(from)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents(); // question 2's announcement goes out

    auto *announcer = quiz.form.findChild<platform::Announcer *>();
    connect(announcer, &platform::Announcer::shown, announcer, [&told](const QString &message) { told << message; });
    connect(qApp, &QApplication::focusChanged, announcer,
            [&told](QWidget *, QWidget *now) { told << u"focus "_s + (now ? now->objectName() : QString()); });
    switch (way) {
    case Choose::Click: quiz.choose(3); break;
    case Choose::Space: QTest::keyClick(quiz.option(3), Qt::Key_Space); break;
    case Choose::ToggleAction:
        QAccessible::queryAccessibleInterface(quiz.option(3))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::toggleAction());
        break;
    }
    QCoreApplication::processEvents();
    QVERIFY(quiz.option(3)->isChecked());
    QVERIFY(!quiz.option(3)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), quiz.next());
    QTEST(told, "told");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(enter),
                    enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(quiz.form.quiz().questionNumber(), 3);
    QCOMPARE(quiz.textBox(2)->toPlainText(), question);
    // The question boxes stay editable.
    QVERIFY(!quiz.textBox(3)->isReadOnly());
}

void TestQuizWindow::optionsNamePunctuationInWords_data()
{
    // The options as a screen reader has them: the caption as the name, or for punctuation alone
    // the caption followed by its words, renewed with each question's captions; no description
    // that would say the same again.
    QTest::addColumn<int>("question");
    for (const expected::Question &question : expected::questions())
        if (!question.options.isEmpty())
            QTest::addRow("question %d", question.number) << question.number;
}

void TestQuizWindow::optionsNamePunctuationInWords()
{
    QFETCH(int, question);
    const QStringList names = expected::question(question).optionNames;
    QuizDriver quiz;
    QVERIFY(quiz.started());
    for (int shown = 1; shown < question; ++shown)
        quiz.pressNext();
    for (int number = 1; number <= int(names.size()); ++number) {
        QAccessibleInterface *option = QAccessible::queryAccessibleInterface(quiz.option(number));
        QCOMPARE(option->text(QAccessible::Name), names.at(number - 1));
        QVERIFY(names.at(number - 1).startsWith(quiz.option(number)->text())); // the label in the name
        QCOMPARE(option->text(QAccessible::Description), QString());
    }
}

void TestQuizWindow::editBoxIsEmptyForQuestionTen()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());
    quiz.typeInto(quiz.edit(), expected::question(1).typed);
    for (int question = 1; question <= 9; ++question)
        quiz.pressNext();
    QCOMPARE(quiz.form.quiz().score(), 1);
    QVERIFY(quiz.edit()->isVisible());
    QVERIFY(quiz.edit()->isEnabled());
    QVERIFY(quiz.edit()->text().isEmpty());
    quiz.pressNext(); // nothing typed for question 10
    QCOMPARE(quiz.form.quiz().score(), 1);
    QCOMPARE(quiz.edit()->text(), QString()); // hidden, and still empty
}

void TestQuizWindow::listsAreRefilled()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());
    for (int question = 1; question <= 12; ++question)
        quiz.pressNext();
    const auto items = [&quiz](int number) {
        QStringList texts;
        for (int index = 0; index < quiz.list(number)->count(); ++index)
            texts << quiz.list(number)->itemText(index);
        return texts;
    };
    for (int number = 1; number <= 5; ++number) {
        QCOMPARE(items(number), expected::question(13).listItems);
        QVERIFY(quiz.list(number)->currentText().isEmpty());
    }
    QVERIFY(QuizDriver::pick(quiz.list(1), u"д"_s));
    QVERIFY(QuizDriver::pick(quiz.list(2), u"б"_s));
    quiz.typeInto(quiz.list(5), u"г"_s);
    quiz.pressNext();

    for (int number = 1; number <= 2; ++number) {
        QCOMPARE(items(number), expected::question(14).listItems);
        QVERIFY(quiz.list(number)->currentText().isEmpty());
    }
    QCOMPARE(quiz.list(5)->currentText(), u"г"_s); // hidden lists keep what they held
    QVERIFY(!quiz.list(5)->isEnabled());

    QVERIFY(QuizDriver::pick(quiz.list(1), u"б"_s));
    QVERIFY(QuizDriver::pick(quiz.list(2), u"а"_s));
    quiz.pressNext();
    QCOMPARE(quiz.form.quiz().score(), 1);
    QVERIFY(quiz.list(1)->currentText().isEmpty());
    QVERIFY(quiz.list(2)->currentText().isEmpty());
    QCOMPARE(quiz.list(1)->count(), 2);
}

void TestQuizWindow::typedLetterInList_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("points");
    QTest::newRow("typed б and а") << u"б"_s << u"а"_s << 1;
    QTest::newRow("typed б and Latin a") << u"б"_s << u"a"_s << 0;
    QTest::newRow("typed capital Б and а") << u"Б"_s << u"а"_s << 0;
    QTest::newRow("typed б and б") << u"б"_s << u"б"_s << 0;
}

void TestQuizWindow::typedLetterInList()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, points);

    QuizDriver quiz;
    QVERIFY(quiz.started());
    for (int question = 1; question <= 13; ++question)
        quiz.pressNext();
    quiz.typeInto(quiz.list(1), first);
    quiz.typeInto(quiz.list(2), second);
    QCOMPARE(quiz.list(1)->currentText(), first); // typed letters stay as typed
    QCOMPARE(quiz.list(2)->currentText(), second);
    QCOMPARE(quiz.list(1)->count(), 2); // and are not added to the list
    quiz.pressNext();
    QCOMPARE(quiz.form.quiz().score(), points);
}

void TestQuizWindow::sizesAndPositions()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());
    auto *label2 = quiz.control<QLabel>(u"Label2"_s);
    auto *image = quiz.control<QLabel>(u"Image1"_s);
    auto *result = quiz.control<QLabel>(u"Label1"_s);
    const QSize questions(809, 497);

    QCOMPARE(quiz.form.size(), questions);
    quiz.pressNext();
    QCOMPARE(quiz.form.size(), questions);
    QCOMPARE(quiz.next()->pos(), QPoint(8, 456));
    QCOMPARE(quiz.result()->pos(), QPoint(120, 456));
    QCOMPARE(quiz.heading()->pos(), QPoint(16, 0));
    for (int question = 3; question <= 15; ++question) {
        quiz.pressNext();
        QCOMPARE(quiz.form.size(), questions);
        QCOMPARE(quiz.next()->pos(), QPoint(0, 456));
        QCOMPARE(quiz.result()->pos(), QPoint(112, 456));
        QCOMPARE(quiz.heading()->pos(), QPoint(8, 0));
        QCOMPARE(quiz.textBox(question)->pos(), QPoint(0, 32));
    }
    // Controls hidden while the others moved keep their places.
    QCOMPARE(label2->pos(), QPoint(6, 288));
    QCOMPARE(quiz.edit()->pos(), QPoint(176, 280));
    QCOMPARE(quiz.list(1)->pos(), QPoint(8, 304));
    QCOMPARE(quiz.control<QWidget>(u"GroupBox1"_s)->pos(), QPoint(0, 248));

    quiz.pressNext();
    QCOMPARE(quiz.form.size(), questions);
    QVERIFY(!scrollBarShown(quiz));
    quiz.pressResult();
    QVERIFY(!scrollBarShown(quiz));
    QCOMPARE(image->geometry(), QRect(1024, 424, 137, 137));
    QCOMPARE(result->pos(), QPoint(8, 296));
    const QFontMetrics metrics(result->font());
    QCOMPARE(result->height(), 2 * metrics.height());
    QVERIFY(result->width() >= metrics.horizontalAdvance(Grade2));
    QCOMPARE(quiz.form.size(), QSize(std::max(1161, 8 + result->width()), 561));
}

void TestQuizWindow::userCannotResize()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());
    quiz.form.resize(1000, 700);
    QCOMPARE(quiz.form.size(), QSize(809, 497));
    quiz.form.showMaximized();
    QCoreApplication::processEvents();
    QCOMPARE(quiz.form.size(), QSize(809, 497));
    QVERIFY(!quiz.form.isMaximized());
}

void TestQuizWindow::laterTextBoxLiesOnTop()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());
    const QPoint inTextBoxes(400, 120);
    const auto topmostTextBox = [&] {
        QWidget *hit = quiz.form.childAt(inTextBoxes);
        while (hit && !qobject_cast<platform::Memo *>(hit))
            hit = hit->parentWidget();
        return hit ? hit->objectName() : QString();
    };
    quiz.textBox(2)->show();
    QCOMPARE(topmostTextBox(), u"Memo2"_s);
    quiz.textBox(15)->show();
    quiz.textBox(9)->show();
    QCOMPARE(topmostTextBox(), u"Memo15"_s);

    // The labels lie beneath the windowed controls: Label2 under the options' frame.
    quiz.control<QWidget>(u"GroupBox1"_s)->show();
    QCOMPARE(quiz.form.childAt(quiz.control<QLabel>(u"Label2"_s)->geometry().center()),
             quiz.control<QWidget>(u"GroupBox1"_s));
}

void TestQuizWindow::tabOrder()
{
    QStringList expected{u"Button1"_s, u"Button2"_s, u"Edit1"_s};
    for (int number = 1; number <= 5; ++number)
        expected << u"ComboBox"_s + QString::number(number);
    for (int number = 1; number <= 4; ++number)
        expected << u"RadioButton"_s + QString::number(number);
    for (int number = 1; number <= 15; ++number)
        expected << u"Memo"_s + QString::number(number);

    QuizDriver quiz;
    QStringList chain;
    for (QWidget *widget = quiz.next(); chain.size() < expected.size(); widget = widget->nextInFocusChain()) {
        if (expected.contains(widget->objectName()))
            chain << widget->objectName();
        if (widget->nextInFocusChain() == quiz.next())
            break;
    }
    QCOMPARE(chain, expected);
}

void TestQuizWindow::keyboardOnlyRun()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());
    const auto key = [](Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), pressed, modifiers);
    };
    const auto focused = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    // Tab until a control whose name starts with prefix has the focus; false after a full round.
    const auto tabTo = [&](const QString &prefix) {
        for (int step = 0; step < 40 && !focused().startsWith(prefix); ++step)
            key(Qt::Key_Tab);
        return focused().startsWith(prefix);
    };

    for (int question = 1; question <= 15; ++question) {
        QCOMPARE(focused(), u"Button1"_s);
        const expected::Question &right = expected::question(question);
        if (!right.typed.isEmpty()) {
            key(Qt::Key_Tab);
            QCOMPARE(focused(), u"Edit1"_s);
            QuizDriver::typeText(right.typed);
        } else if (right.option != 0) {
            QVERIFY(tabTo(u"RadioButton"_s));
            int on = focused().back().digitValue();
            for (; on < right.option; ++on)
                key(Qt::Key_Down);
            for (; on > right.option; --on)
                key(Qt::Key_Up);
            QCOMPARE(focused(), u"RadioButton"_s + QString::number(right.option));
            key(Qt::Key_Space);
            QVERIFY(quiz.option(right.option)->isChecked());
        } else {
            const expected::Answer given = expected::answer(question, true);
            QVERIFY(tabTo(u"ComboBox1"_s));
            QuizDriver::typeText(given.first);
            key(Qt::Key_Tab);
            QCOMPARE(focused(), u"ComboBox2"_s);
            QuizDriver::typeText(given.second);
        }
        QVERIFY(tabTo(u"Button1"_s));
        key(Qt::Key_Return);
    }
    QCOMPARE(quiz.form.quiz().score(), 14);
    QVERIFY(tabTo(u"Button2"_s));
    key(Qt::Key_Space);
    QCOMPARE(quiz.form.quiz().score(), 15);
    QCOMPARE(quiz.form.quiz().gradeText(), Grade5);
}

void TestQuizWindow::keyboardAtEveryOptionPosition_data()
{
    // Every question with options is answered with the option at this position (counted round
    // on a question with fewer options), every other question rightly.
    QTest::addColumn<int>("position");
    for (int position = 1; position <= 4; ++position)
        QTest::addRow("option %d", position) << position;
}

// The whole quiz with keys alone, whatever option was chosen, focused or hidden on the questions
// before: at each question the answer control is reached with a few Tabs from "далее", the
// options from the first at the top, the arrows move between the options shown alone, the answer
// is given with keys, Enter on "далее" goes on, and after question 15 Enter on "итог" shows the
// score the answers earn.
void TestQuizWindow::keyboardAtEveryOptionPosition()
{
    QFETCH(int, position);
    QuizDriver quiz;
    QVERIFY(quiz.started());
    const auto key = [](Qt::Key pressed) { QTest::keyClick(QApplication::focusWidget(), pressed); };
    const auto focused = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    // Presses Tab until a control whose name starts with prefix has the focus, at most `presses`
    // times; false when it has not got it by then.
    const auto tabTo = [&](const QString &prefix, int presses) {
        for (int press = 0; press < presses && !focused().startsWith(prefix); ++press)
            key(Qt::Key_Tab);
        return focused().startsWith(prefix);
    };
    const auto where = [&](int question) {
        return qPrintable(u"question %1, the focus on %2"_s.arg(question).arg(focused()));
    };

    int score = 0;
    for (int question = 1; question <= 15; ++question) {
        QCOMPARE(caption(quiz.heading()), expected::heading(question));
        QCOMPARE(focused(), u"Button1"_s);
        const expected::Question &right = expected::question(question);
        if (!right.typed.isEmpty()) {
            QVERIFY2(tabTo(u"Edit1"_s, 3), where(question));
            QuizDriver::typeText(right.typed);
            ++score;
        } else if (!right.options.isEmpty()) {
            const int count = int(right.options.size());
            const int chosen = (position - 1) % count + 1;
            QVERIFY2(tabTo(u"RadioButton"_s, 3), where(question));
            QCOMPARE(focused(), u"RadioButton1"_s);
            // Down stops at the last option shown.
            for (int press = 0; press < count; ++press)
                key(Qt::Key_Down);
            QCOMPARE(focused(), u"RadioButton%1"_s.arg(count));
            for (int on = count; on > chosen; --on)
                key(Qt::Key_Up);
            QCOMPARE(focused(), u"RadioButton%1"_s.arg(chosen));
            key(Qt::Key_Space);
            QVERIFY2(quiz.option(chosen)->isChecked(), where(question));
            score += chosen == right.option ? 1 : 0;
        } else {
            const expected::Answer given = expected::answer(question, true);
            QVERIFY2(tabTo(u"ComboBox1"_s, 3), where(question));
            QuizDriver::typeText(given.first);
            key(Qt::Key_Tab);
            QCOMPARE(focused(), u"ComboBox2"_s);
            QuizDriver::typeText(given.second);
            score += right.earnsAPoint() ? 1 : 0;
        }
        // On from the last list of five, past the question's text box.
        QVERIFY2(tabTo(u"Button1"_s, 6), where(question));
        key(Qt::Key_Return);
    }
    QCOMPARE(quiz.form.quiz().score(), score);
    QCOMPARE(focused(), u"Button2"_s);
    key(Qt::Key_Return);
    const int total = score + 1; // question 15 counted once more
    QCOMPARE(quiz.form.quiz().score(), total);
    QCOMPARE(caption(quiz.control<QLabel>(u"Label1"_s)), expected::result(total, expected::sentenceFor(total)));
}

void TestQuizWindow::lastNextHandsTheFocusToResult_data() { addPressRows(); }

// "далее" greys itself out after question 15 and hands the focus to "итог", the one thing left to
// do, so that the next Enter shows the result.
void TestQuizWindow::lastNextHandsTheFocusToResult()
{
    QFETCH(Press, way);
    QuizDriver quiz;
    QVERIFY(quiz.started());
    for (int question = 1; question < 15; ++question)
        quiz.pressNext();
    QCOMPARE(QApplication::focusWidget(), quiz.next());
    switch (way) {
    case Press::Mouse: quiz.pressNext(); break;
    case Press::Enter: QTest::keyClick(quiz.next(), Qt::Key_Return); break;
    case Press::KeypadEnter: QTest::keyClick(quiz.next(), Qt::Key_Enter, Qt::KeypadModifier); break;
    case Press::Space: QTest::keyClick(quiz.next(), Qt::Key_Space); break;
    }
    QVERIFY(!quiz.next()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), quiz.result());
    QCOMPARE(quiz.textBox(15)->toPlainText(), questionText(15));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(quiz.control<QLabel>(u"Label1"_s)->isVisible());
}

void TestQuizWindow::screenReaderSeesTheQuiz()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&quiz.form);
    QVERIFY(window);
    QStringList texts = accessibleTexts(window);
    QVERIFY(texts.contains(Title));
    QVERIFY(texts.contains(expected::heading(1)));
    QVERIFY(texts.contains(questionText(1)));
    QVERIFY(texts.contains(FieldLabel));
    QVERIFY(texts.contains(expected::text({"quiz", "next"})));
    QVERIFY(texts.contains(expected::text({"quiz", "result button"})));
    QCOMPARE(QAccessible::queryAccessibleInterface(quiz.edit())->text(QAccessible::Name), FieldLabel);

    quiz.pressNext();
    texts = accessibleTexts(window);
    QVERIFY(texts.contains(expected::text({"quiz", "options frame"})));
    for (const QString &option : expected::question(2).optionNames)
        QVERIFY2(texts.contains(option), qPrintable(option));
    QVERIFY(texts.contains(questionText(2)));

    // A screen reader's toggle selects an option without a click; the choice still locks.
    QAccessibleInterface *option = QAccessible::queryAccessibleInterface(quiz.option(2));
    QVERIFY(option && option->actionInterface());
    option->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(quiz.option(2)->isChecked());
    QVERIFY(!quiz.option(1)->isEnabled());

    for (int question = 2; question <= 15; ++question)
        quiz.pressNext();
    quiz.pressResult();
    texts = accessibleTexts(window);
    QVERIFY(texts.contains(expected::asShown(expected::result(1, Grade2))));
}

void TestQuizWindow::screenReaderIsToldWhatChanges()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());
    auto *announcer = quiz.form.findChild<platform::Announcer *>();
    QVERIFY(announcer);
    QCOMPARE(announcer->message(), expected::heading(1) + u'\n' + questionText(1));
    for (int question = 1; question <= 15; ++question) {
        const QString heading = quiz.heading()->text();
        QVERIFY2(announcer->message().startsWith(heading + u'\n' + quiz.textBox(question)->toPlainText()),
                 qPrintable(announcer->message()));
        QCOMPARE(quiz.textBox(question)->accessibleName(), heading);
        for (int number = 1; number <= 5; ++number) {
            if (quiz.list(number)->isVisible()) {
                QCOMPARE(quiz.list(number)->accessibleName(), QString::number(number));
                QCOMPARE(quiz.list(number)->lineEdit()->accessibleName(), QString::number(number));
            }
        }
        if (question == 2) {
            quiz.choose(2);
            QCOMPARE(announcer->message(), expected::choiceAnnounced(2, 2));
        } else if (question == 9) {
            quiz.choose(3);
            QCOMPARE(announcer->message(), expected::choiceAnnounced(9, 3));
        }
        quiz.pressNext();
    }
    quiz.pressResult();
    QCOMPARE(announcer->message(), quiz.form.findChild<QLabel *>(u"Label1"_s)->text());
    QCOMPARE(announcer->message(), expected::asShown(expected::result(2, Grade2))); // questions 2 and 9 right
}

void TestQuizWindow::resultPicture()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());
    for (int question = 1; question <= 15; ++question)
        quiz.pressNext();
    quiz.pressResult();
    auto *image = quiz.control<QLabel>(u"Image1"_s);
    const QImage picture = image->pixmap().toImage();
    QCOMPARE(picture.size(), QSize(130, 130));
    QVERIFY(!picture.isGrayscale());

    const QImage screen = quiz.form.grab().toImage();
    const QPoint corner = image->pos();
    const QColor white = screen.pixelColor(corner + QPoint(1, 1));
    QVERIFY(white.red() > 240 && white.green() > 240 && white.blue() > 240);
    QCOMPARE(screen.pixelColor(corner + QPoint(133, 60)), WindowBackground); // the strip right
    QCOMPARE(screen.pixelColor(corner + QPoint(60, 133)), WindowBackground); // the strip below
    QCOMPARE(screen.pixelColor(corner + QPoint(60, 60)), picture.pixelColor(60, 60));
}

void TestQuizWindow::resultPictureAtTheScreensScale()
{
    // Run at scale 1 and again at 1.5 and 2 (more CTest entries set QT_SCALE_FACTOR and
    // PICTURE_SCALE): the picture keeps its place and logical size and is shown from the file
    // drawn for that scale, as that file's pixels are, the JPEG at scale 1.
    const double scale = qEnvironmentVariable("PICTURE_SCALE", u"1"_s).toDouble();
    const QString file = scale == 1 ? u"picture.jpg"_s : u"picture@%1x.png"_s.arg(scale);
    QuizDriver quiz;
    QVERIFY(quiz.started());
    QCOMPARE(quiz.form.devicePixelRatio(), scale);
    for (int question = 1; question <= 15; ++question)
        quiz.pressNext();
    quiz.pressResult();

    auto *image = quiz.control<QLabel>(u"Image1"_s);
    QCOMPARE(image->geometry(), QRect(1024, 424, 137, 137));
    const QPixmap pixels = image->pixmap();
    QCOMPARE(pixels.deviceIndependentSize(), QSizeF(130, 130));
    QCOMPARE(pixels.devicePixelRatio(), scale);
    QImage drawn = QImage(QUIZ_DIR "/"_L1 + file).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), QSize(130, 130) * scale);
    drawn.setDevicePixelRatio(scale); // Qt takes it from "@2x" in a file name, not from "@1.5x"
    QCOMPARE(pixels.toImage().convertToFormat(QImage::Format_RGB32), drawn);

    // On the screen, device pixel for device pixel at the picture control's top-left corner.
    const QImage screen = quiz.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.devicePixelRatio(), scale);
    QCOMPARE(screen.copy(QRect(image->mapTo(&quiz.form, QPoint()) * scale, drawn.size())), drawn);
}

void TestQuizWindow::windowIcon_data() { addWindowIconRows(u":/quiz/icon.png"_s, u"io.github.maximaquiz.quiz"_s); }

void TestQuizWindow::windowIcon()
{
    QFETCH(int, size);
    QFETCH(QString, file);
    NoDialogs dialogs;
    TForm1 form(dialogs);
    checkWindowIcon(form, size, file);
}

void TestQuizWindow::fonts()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());
    const QList<QWidget *> controls = quiz.form.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const QFontInfo font(control->font());
        QVERIFY2(font.bold() && font.italic(), qPrintable(control->objectName()));
        QVERIFY2(font.family() == u"Bookman Old Style"_s || font.family() == u"DejaVu Serif Condensed"_s,
                 qPrintable(control->objectName() + u": "_s + font.family()));
        QVERIFY(QRawFont::fromFont(control->font()).supportsCharacter(QChar(u'ж')));
    }
    QCOMPARE(QFontInfo(quiz.form.font()).pixelSize(), 16);
    QCOMPARE(QFontInfo(quiz.next()->font()).pixelSize(), 27);
    QCOMPARE(QFontInfo(quiz.control<QWidget>(u"GroupBox1"_s)->font()).pixelSize(), 21);
    QCOMPARE(QFontInfo(quiz.option(4)->font()).pixelSize(), 21);
    QCOMPARE(QFontInfo(quiz.textBox(1)->font()).pixelSize(), 24);
    QCOMPARE(QFontInfo(quiz.textBox(11)->font()).pixelSize(), 19);
    QCOMPARE(QFontInfo(quiz.textBox(15)->font()).pixelSize(), 21);
    QCOMPARE(quiz.form.scaleFactor(), 1.0);
    const auto colour = [&](const QString &name, QPalette::ColorRole role) {
        return quiz.control<QWidget>(name)->palette().color(QPalette::Active, role);
    };
    QCOMPARE(colour(u"Label7"_s, QPalette::Window), WindowBackground);
    QCOMPARE(colour(u"Button1"_s, QPalette::ButtonText), QColor(0, 0, 128));
    QCOMPARE(colour(u"Memo7"_s, QPalette::Text), QColor(0, 0, 128));
    QCOMPARE(colour(u"Memo7"_s, QPalette::Base), QColor(191, 205, 219));
    QCOMPARE(colour(u"RadioButton1"_s, QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(colour(u"Label1"_s, QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(colour(u"Label1"_s, QPalette::Window), QColor(255, 255, 0));
    // A locked option greys out.
    QVERIFY(!quiz.option(1)->isEnabled());
    QVERIFY(quiz.option(1)->palette().color(QPalette::Disabled, QPalette::WindowText) != QColor(0, 0, 255));
}

// Every text the quiz shows is drawn in the window's fonts alone: with fallback fonts allowed
// (Qt's font merging, which this window turns off) each question, before and after it is
// answered, and the result look exactly the same.
void TestQuizWindow::designedTextsNeedNoFallbackFonts()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());
    QVERIFY(!quiz.form.fontMerging());
    const auto sameWithFallbacks = [&quiz] {
        const QImage without = quiz.form.grab().toImage();
        quiz.form.setFontMerging(true);
        const QImage with = quiz.form.grab().toImage();
        quiz.form.setFontMerging(false);
        return with == without;
    };
    for (int question = 1; question <= 15; ++question) {
        QVERIFY2(sameWithFallbacks(), qPrintable(u"question %1"_s.arg(question)));
        QVERIFY(quiz.answer(question, true));
        QVERIFY2(sameWithFallbacks(), qPrintable(u"question %1 answered"_s.arg(question)));
        if (question < 15)
            quiz.pressNext();
    }
    quiz.pressResult();
    QVERIFY2(sameWithFallbacks(), "result");
}

// The text boxes show no scroll bar, but for question 15's, whose eight lines are taller than its
// box in any font installed: it shows a vertical scroll bar while its text overflows, and only then.
void TestQuizWindow::textBoxesScrollOnlyWhenTheTextOverflows()
{
    QuizDriver quiz;
    QVERIFY(quiz.started());
    for (int number = 1; number <= 15; ++number) {
        platform::Memo *textBox = quiz.textBox(number);
        textBox->show();
        QCoreApplication::processEvents();
        QCOMPARE(textBox->verticalScrollBar()->isVisible(), number == 15);
        QVERIFY(!textBox->horizontalScrollBar()->isVisible());
        QVERIFY(textBox->tabChangesFocus());
    }
    // Its last line deleted by the user, question 15's text fits, and the scroll bar goes.
    platform::Memo *last = quiz.textBox(15);
    last->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(last, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(last, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(last, Qt::Key_Backspace);
    QTest::keyClick(last, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    QCOMPARE(last->document()->blockCount(), 7);
    QVERIFY(!last->verticalScrollBar()->isVisible());
}

void TestQuizWindow::wholeQuestionReadable_data()
{
    // Each question's text box on its question, and question 15's on the result screen.
    QTest::addColumn<int>("question");
    QTest::addColumn<bool>("result");
    for (int question = 1; question <= 15; ++question)
        QTest::addRow("question %d", question) << question << false;
    QTest::newRow("question 15 on the result screen") << 15 << true;
}

// Every line of a question can be read in its text box: the text's last line lies wholly inside
// the box, or else the box shows a scroll bar that brings it into view.
void TestQuizWindow::wholeQuestionReadable()
{
    QFETCH(int, question);
    QFETCH(bool, result);
    QuizDriver quiz;
    QVERIFY(quiz.started());
    for (int number = 1; number < question; ++number)
        quiz.pressNext();
    if (result) {
        quiz.pressNext();
        quiz.pressResult();
    }
    QCoreApplication::processEvents(); // the scroll bars follow the text's layout
    platform::Memo *textBox = quiz.textBox(question);
    QVERIFY(textBox->isVisible());
    QCOMPARE(textBox->toPlainText(), questionText(question));
    const auto endShown = [textBox] {
        QTextCursor end(textBox->document());
        end.movePosition(QTextCursor::End);
        const QRect place = textBox->cursorRect(end);
        return place.top() >= 0 && place.bottom() < textBox->viewport()->height();
    };
    if (endShown())
        return;
    QScrollBar *scrollBar = textBox->verticalScrollBar();
    QVERIFY2(scrollBar->isVisible(), "the last line is cut off, and no scroll bar shows");
    scrollBar->setValue(scrollBar->maximum());
    QVERIFY2(endShown(), "the last line is cut off, also scrolled to the end");
}

void TestQuizWindow::densityScaling()
{
    // Run at 96 dots per inch and again at another density (a second CTest entry sets QT_FONT_DPI):
    // the layout follows the window font's measured line height, designed as 19.
    QuizDriver quiz;
    QVERIFY(quiz.started());
    QFont designed = quiz.form.font();
    designed.setPointSize(12);
    const double factor = QFontMetrics(designed).height() / 19.0;
    QCOMPARE(quiz.form.scaleFactor(), factor);
    if (quiz.form.logicalDpiY() == 96)
        QCOMPARE(factor, 1.0);
    else
        QVERIFY(factor > 1.2);

    const auto near = [](int actual, double expected) { return std::abs(actual - expected) <= 1.0; };
    QVERIFY2(near(quiz.form.width(), 809 * factor), qPrintable(QString::number(quiz.form.width())));
    QVERIFY2(near(quiz.form.height(), 497 * factor), qPrintable(QString::number(quiz.form.height())));
    QVERIFY(near(quiz.next()->x(), 8 * factor));
    QVERIFY(near(quiz.next()->width(), 105 * factor));
    QVERIFY(near(QFontInfo(quiz.form.font()).pixelSize(), 16 * factor));
    QVERIFY(near(QFontInfo(quiz.next()->font()).pixelSize(), 27 * factor));
    QVERIFY(near(QFontInfo(quiz.textBox(1)->font()).pixelSize(), 24 * factor));
    QVERIFY(near(QFontInfo(quiz.option(1)->font()).pixelSize(), 21 * factor));

    for (int question = 1; question <= 15; ++question)
        quiz.pressNext();
    QVERIFY(near(quiz.next()->x(), 0));
    quiz.pressResult();
    QVERIFY(near(quiz.form.height(), 561 * factor));
}

void TestQuizWindow::windowKeepsToTheScreen()
{
    // Run on the test screen and again on a 1400 x 900 screen at 150 % (a second CTest entry),
    // where the window's bottom and, once it has grown for the result, its width no longer fit.
    QuizDriver quiz;
    QVERIFY(quiz.started());
    const QPoint designed(68, 143);
    QString fault = screenPlacementFault(quiz.form, designed);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QRect available = quiz.form.screen()->availableGeometry();
    QVERIFY(available.contains(quiz.next()->geometry().translated(quiz.form.geometry().topLeft())));

    for (int question = 1; question <= 15; ++question)
        quiz.pressNext();
    quiz.pressResult();
    fault = screenPlacementFault(quiz.form, designed);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestQuizWindow::windowMovedByTheUserStaysPut_data()
{
    QTest::addColumn<QPoint>("movedTo");
    QTest::newRow("partly off the right edge") << QPoint(1500, 300);
    QTest::newRow("partly off the bottom") << QPoint(300, 800);
    QTest::newRow("within the screen") << QPoint(400, 200);
}

// A window the user has moved, even partly off the screen, stays where the user put it through
// every question: the controls that show and hide leave it as large as it was.
void TestQuizWindow::windowMovedByTheUserStaysPut()
{
    QFETCH(QPoint, movedTo);
    QuizDriver quiz;
    QVERIFY(quiz.started());
    quiz.form.move(movedTo);
    QTRY_COMPARE(quiz.form.frameGeometry().topLeft(), movedTo);
    for (int question = 1; question <= 15; ++question) {
        quiz.pressNext();
        QCoreApplication::processEvents();
        QVERIFY2(quiz.form.frameGeometry().topLeft() == movedTo,
                 qPrintable(u"after question %1 the window is at %2, %3"_s.arg(question)
                                .arg(quiz.form.frameGeometry().x())
                                .arg(quiz.form.frameGeometry().y())));
    }
}

void TestQuizWindow::resultWithinTheScreen()
{
    // Run on the test screen, where the result fits and nothing scrolls, and again on screens too
    // small for it (further CTest entries, SCREEN_TOO_SMALL set): there the window lies within the
    // screen's available area, frame and all, and every control on it, the picture and the whole
    // grade sentence among them, can be scrolled into view. Through the questions it has its
    // designed size and no scroll bar where that fits the screen, and is cut to the screen too
    // where it does not.
    QuizDriver quiz;
    QVERIFY(quiz.started());
    QCOMPARE(scrollBarShown(quiz), !fitsTheScreen(quiz));
    QCOMPARE(quiz.form.size() == QSize(809, 497), fitsTheScreen(quiz));
    QString fault = offScreenFault(quiz.form);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    for (int question = 1; question <= 15; ++question)
        quiz.pressNext();
    quiz.pressResult();
    QCoreApplication::processEvents();

    QRect box;
    for (const QWidget *control : shownControls(quiz))
        box = box.united(control->geometry());
    QCOMPARE(box.topLeft(), QPoint(0, 0));
    const bool fits = fitsTheScreen(quiz);
    if (qEnvironmentVariableIsSet("SCREEN_TOO_SMALL"))
        QVERIFY2(!fits, "the result fits this screen");
    fault = offScreenFault(quiz.form);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    if (fits) {
        QCOMPARE(quiz.form.size(), box.size());
        QCOMPARE(quiz.form.minimumSize(), quiz.form.maximumSize());
        QVERIFY(!scrollBarShown(quiz));
        return;
    }

    // Cut to the screen, shown from the top-left corner, with "итог" wholly in view and the focus;
    // where the view, above the scroll bar, is too low for both, from as near the top as shows
    // "итог" whole.
    QScrollArea *area = scrollArea(quiz);
    QWidget *view = area->viewport();
    QVERIFY(quiz.form.width() < box.width() || quiz.form.height() < box.height());
    QVERIFY(scrollBarShown(quiz));
    QCOMPARE(area->horizontalScrollBar()->value(), 0);
    const int resultBottom = quiz.result()->mapTo(area->widget(), quiz.result()->rect().bottomRight()).y();
    QCOMPARE(area->verticalScrollBar()->value(), std::max(0, resultBottom + 1 - view->height()));
    QVERIFY(quiz.result()->hasFocus());
    const auto inView = [view](const QWidget *control, QPoint point) {
        return view->rect().contains(control->mapTo(view, point));
    };
    QVERIFY(inView(quiz.result(), QPoint(0, 0)) && inView(quiz.result(), quiz.result()->rect().bottomRight()));

    // Every control, corner by corner, and whole where it is not larger than the view.
    auto *result = quiz.control<QLabel>(u"Label1"_s);
    QVERIFY(result->width() >= QFontMetrics(result->font()).horizontalAdvance(Grade2));
    const QList<QWidget *> controls = shownControls(quiz);
    QVERIFY(controls.contains(result) && controls.contains(quiz.control<QWidget>(u"Image1"_s)));
    for (QWidget *control : controls) {
        const QString name = control->objectName();
        for (const QPoint corner : {QPoint(0, 0), control->rect().bottomRight()}) {
            const QPoint at = control->mapTo(area->widget(), corner);
            area->ensureVisible(at.x(), at.y(), 1, 1); // a margin of 0 stops a pixel short
            QVERIFY2(inView(control, corner), qPrintable(name));
        }
        if (control->width() <= view->width() && control->height() <= view->height()) {
            area->ensureWidgetVisible(control, 0, 0);
            QVERIFY2(inView(control, QPoint(0, 0)) && inView(control, control->rect().bottomRight()), qPrintable(name));
        }
    }

    // From the keyboard alone, the focus staying on "итог": End shows the bottom-right corner, the
    // picture whole; Home the top-left corner again; Page Down pages on, downwards where the
    // window is cut in height, else to the right.
    QScrollBar *paged =
        area->verticalScrollBar()->maximum() > 0 ? area->verticalScrollBar() : area->horizontalScrollBar();
    auto *picture = quiz.control<QWidget>(u"Image1"_s);
    QTest::keyClick(quiz.result(), Qt::Key_End);
    QCOMPARE(area->horizontalScrollBar()->value(), area->horizontalScrollBar()->maximum());
    QCOMPARE(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
    QVERIFY(inView(picture, QPoint(0, 0)) && inView(picture, picture->rect().bottomRight()));
    QTest::keyClick(quiz.result(), Qt::Key_Home);
    QCOMPARE(area->horizontalScrollBar()->value(), 0);
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    QTest::keyClick(quiz.result(), Qt::Key_PageDown);
    QCOMPARE(paged->value(), std::min(paged->pageStep(), paged->maximum()));
    QTest::keyClick(quiz.result(), Qt::Key_PageUp);
    QCOMPARE(paged->value(), 0);
    QVERIFY(quiz.result()->hasFocus());

    // Like a window that fits, it keeps its size: the user can neither resize nor maximise it.
    const QSize cut = quiz.form.size();
    QCOMPARE(quiz.form.minimumSize(), cut);
    QCOMPARE(quiz.form.maximumSize(), cut);
    quiz.form.resize(cut + QSize(100, 100));
    quiz.form.showMaximized();
    QCoreApplication::processEvents();
    QCOMPARE(quiz.form.size(), cut);
    QVERIFY(!quiz.form.isMaximized());
    QVERIFY(offScreenFault(quiz.form).isEmpty());
    // "итог" pressed again leaves the view where the user scrolled it.
    QScrollBar *across = area->horizontalScrollBar();
    across->setValue(across->maximum());
    QTest::keyClick(quiz.result(), Qt::Key_Space);
    QCOMPARE(quiz.form.quiz().questionNumber(), 16);
    QCOMPARE(across->value(), across->maximum());
    QCOMPARE(quiz.form.size(), cut);
    // Tab and Shift+Tab bring the control they move to into view: whole, or where it is larger than
    // the view, its middle.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused == quiz.result() || focused == quiz.textBox(15));
        const bool whole = focused->width() <= view->width() && focused->height() <= view->height();
        QVERIFY2(whole ? inView(focused, QPoint(0, 0)) && inView(focused, focused->rect().bottomRight())
                       : inView(focused, focused->rect().center()),
                 qPrintable(focused->objectName()));
        across->setValue(across->maximum());
    }
}

QTEST_MAIN(TestQuizWindow)
#include "tst_quizwindow.moc"
