// The quiz's course through its window, driven through the real controls on the offscreen
// platform: the start, every question with its text and answer controls, the choices, lists and
// edit box, the buttons pressed in every way and over and over, and the result.
#include "OffscreenNoise.h"
#include "QuizWindowChecks.h"

#include "platform/window/Announcer.h"

#include <QTextCursor>
#include <algorithm>

// Drives the quiz window through its own buttons, options, lists and edit box, and compares what
// it then shows with the texts and answers in the expected namespace. Apart from the first test,
// each one builds its own QuizDriver and waits for started(), so no score or choice passes from
// one run to the next. A test reaches a later question by pressing Next repeatedly, since an
// unanswered question can be left too; once question 15 is left, the number reads 16 and the
// result button is enabled. A right answer earns one point as its question is left, except on
// question 13, which earns none; question 15 earns a second point at the first press for the
// result, so the full score is 15.
class TestQuizWindowRun : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the first test, so the call is made before a window is
    // built.
    void initTestCase() { quietOffscreenLimits(); }

    // Works on the bare form instead of a QuizDriver, so that the first two checks run straight
    // after show(). The quiz is then moved on to question 2: as it starts on question 1, a start
    // that ran again would show in the question number.
    void activatesBeforeFirstPaintAndOnlyOnce()
    {
        // The start of the quiz is in place as soon as the window is shown, before any paint.
        NoDialogs dialogs;
        // The form is declared after the dialogs object it is given, so it is destroyed first and
        // that object outlives it.
        quiz::TForm1 form(dialogs);
        form.show();
        QVERIFY(form.findChild<QWidget *>(u"ComboBox1"_s)->isHidden());
        QVERIFY(!form.findChild<QWidget *>(u"Button2"_s)->isEnabled());
        // Waiting here gets the first activation over with, so the activations further down are
        // repeated ones.
        QVERIFY(QTest::qWaitForWindowActive(&form));

        QTest::mouseClick(form.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
        QCOMPARE(form.quiz().questionNumber(), 2);
        // Losing and regaining the focus, or minimising and restoring, starts nothing again.
        QEvent deactivate(QEvent::WindowDeactivate);
        // sendEvent delivers the event before it returns, so an event on the stack is enough and
        // no second window is needed to take the focus.
        QCoreApplication::sendEvent(&form, &deactivate);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&form, &activate);
        // Unlike the two events sent by hand, this takes the window through real state changes,
        // hence the wait for it to be active again.
        form.showMinimized();
        form.showNormal();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.quiz().questionNumber(), 2);
        QVERIFY(form.findChild<QWidget *>(u"Memo2"_s)->isVisible());
    }

    // Checks the whole state before the first answer: texts, visible controls, enabled controls,
    // focus and score. Other tests build on it, for instance by pressing Next without setting the
    // focus first.
    void startsOnQuestionOne()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());

        QCOMPARE(quiz.form.windowTitle(), Title);
        QCOMPARE(caption(quiz.heading()), expected::heading(1));
        QCOMPARE(visibleTextBoxes(quiz), QList<int>{1});
        QCOMPARE(quiz.textBox(1)->toPlainText(), questionText(1));
        // Comparing the full list of names also catches a control of a later question that shows
        // too early.
        QCOMPARE(visibleAnswerControls(quiz), (QStringList{u"Label2"_s, u"Edit1"_s}));
        QCOMPARE(caption(quiz.control<QLabel>(u"Label2"_s)), FieldLabel);
        QVERIFY(quiz.edit()->isEnabled());
        QVERIFY(quiz.edit()->text().isEmpty());
        // The lists and options are already known to be hidden from the name list above; they must
        // also be disabled until their questions come.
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

    void enterOnNextAtStart()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());
        // The key goes to whichever widget has the focus, not to a named button, so this passes
        // only if the window itself put the focus where Enter moves the quiz on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(caption(quiz.heading()), expected::heading(2));
        QCOMPARE(quiz.form.quiz().score(), 0);
    }

    // The rows sit on both sides of each grade limit: 6 and 7 points, 9 and 10, 14 and 15. Qt Test
    // runs wholeRun() once for each row, and its QFETCH names must match the column names here.
    void wholeRun_data()
    {
        QTest::addColumn<QList<int>>("rightQuestions");
        QTest::addColumn<bool>("answerTheRest"); // wrongly; else they are left unanswered
        QTest::addColumn<int>("scoreBeforeResult");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("grade");

        QList<int> all;
        for (int number = 1; number <= 15; ++number)
            all << number;
        // mid(1) drops the first entry and leaves questions 2 to 15; mid(0, 14) below keeps
        // questions 1 to 14.
        const QList<int> allButFirst = all.mid(1);
        const QList<int> allButLast = all.mid(0, 14);

        QTest::newRow("every answer right") << all << false << 14 << 15 << Grade5;
        // Question 15 gives 1 point when it is left and 1 more with the result, which is why the
        // two score columns differ here.
        QTest::newRow("only question 15 right") << QList<int>{15} << true << 1 << 2 << Grade2;
        QTest::newRow("nothing answered") << QList<int>{} << false << 0 << 0 << Grade2;
        QTest::newRow("every answer wrong") << QList<int>{} << true << 0 << 0 << Grade2;
        QTest::newRow("6 points: top of grade 2") << all.mid(0, 6) << true << 6 << 6 << Grade2;
        QTest::newRow("7 points: bottom of grade 3") << all.mid(0, 7) << true << 7 << 7 << Grade3;
        QTest::newRow("9 points: top of grade 3") << all.mid(0, 9) << true << 9 << 9 << Grade3;
        QTest::newRow("10 points: bottom of grade 4") << all.mid(0, 10) << true << 10 << 10 << Grade4;
        // Questions 2 to 12 give 11 points, 13 none, 14 and 15 one each, so 13 before the result;
        // the extra point for question 15 makes 14.
        QTest::newRow("14 points: top of grade 4") << allButFirst << true << 13 << 14 << Grade4;
        // Questions 1 to 12 and 14 give 13 points, and a wrong answer to question 15 adds nothing
        // when the result is shown.
        QTest::newRow("all but question 15 right") << allButLast << true << 13 << 13 << Grade4;
    }

    // Goes through all the questions as the row asks, then checks the score twice, before and
    // after the result button, because the final point is added only by that press.
    void wholeRun()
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
            // Three cases: a question in the list is answered rightly, another is answered wrongly
            // if the row asks for it, and otherwise it is left untouched. The last argument is
            // false for odd questions and true for even ones.
            if (right || answerTheRest)
                QVERIFY(quiz.answer(question, right, question % 2 == 0));
            quiz.pressNext();
        }
        QCOMPARE(quiz.form.quiz().score(), scoreBeforeResult);
        // 16 is one past the last question and marks that question 15 has been left.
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

    // Both rows are needed: with question 15 right, a repeated press could add its extra point
    // again; with it wrong, a press must add nothing even the first time.
    void resultPressedAgain_data()
    {
        QTest::addColumn<bool>("lastRight");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("grade");
        QTest::newRow("question 15 right") << true << 15 << Grade5;
        QTest::newRow("question 15 wrong") << false << 13 << Grade4;
    }

    void resultPressedAgain()
    {
        QFETCH(bool, lastRight);
        QFETCH(int, score);
        QFETCH(QString, grade);

        QuizDriver quiz;
        QVERIFY(quiz.started());
        for (int question = 1; question <= 15; ++question) {
            // Questions 1 to 14 are answered rightly in both rows; only the answer to question 15
            // follows lastRight. That gives 14 + 1 = 15 points, or 13.
            QVERIFY(quiz.answer(question, question < 15 || lastRight));
            quiz.pressNext();
        }
        auto *result = quiz.control<QLabel>(u"Label1"_s);
        const QString shown = expected::result(score, grade);
        // The first press may change the score, the other three must not, so the same values are
        // expected after each of the four.
        for (int press = 1; press <= 4; ++press) {
            quiz.pressResult();
            QCOMPARE(quiz.form.quiz().score(), score);
            QCOMPARE(caption(result), shown);
            QVERIFY(quiz.result()->isEnabled());
            QVERIFY(!quiz.next()->isEnabled());
            QCOMPARE(caption(quiz.heading()), expected::heading(15));
        }
    }

    void pressedOverAndOver_data() { addPressRows(); }

    // A thousand presses of each button in a row, every answer right on the way: greyed-out buttons
    // take none of them, the quiz ends on question 15 and the score stops at 15.
    void pressedOverAndOver()
    {
        QFETCH(Press, way);
        // Sends one press in the row's way to the given button. Events go to the button itself,
        // whether it is enabled or not, which lets the loops below press a greyed-out button.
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

        // On question 1 the result button is still disabled, so these presses must neither move
        // the quiz on nor show the result.
        for (int count = 0; count < 1000; ++count)
            press(quiz.result());
        QCOMPARE(quiz.form.quiz().questionNumber(), 1);
        QVERIFY(!result->isVisible());

        int score = 0;
        for (int count = 1; count <= 1000; ++count) {
            // Read before the press, because the press changes it. From 16 on there is nothing
            // left to answer and the expected score stays as it is.
            const int question = quiz.form.quiz().questionNumber();
            if (question <= 15) {
                QVERIFY(quiz.answer(question, true, false));
                // After question 15 this sum is 14; the fifteenth point comes only with the
                // result.
                score += question == 13 ? 0 : 1;
            }
            press(quiz.next());
            // Press 1 leads to question 2 and press 15 to number 16; from press 16 on the button
            // is disabled, so min() holds the expected number at 16.
            QCOMPARE(quiz.form.quiz().questionNumber(), std::min(count + 1, 16));
            QCOMPARE(quiz.form.quiz().score(), score);
        }
        // The number has gone on to 16, but heading and text box stay on question 15; only the
        // answer controls are gone.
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

    // Leaves every question unanswered and checks at each one which controls show and whether they
    // are enabled, so a control left over from the question before is caught.
    void headingsTextBoxesAndAnswerControls()
    {
        const QStringList freeText{u"Label2"_s, u"Edit1"_s};
        const QStringList twoOptions{u"GroupBox1"_s, u"RadioButton1"_s, u"RadioButton2"_s};
        const QStringList fourOptions = twoOptions + QStringList{u"RadioButton3"_s, u"RadioButton4"_s};
        const QStringList twoLists{u"ComboBox1"_s, u"ComboBox2"_s};
        const QStringList fiveLists = twoLists + QStringList{u"ComboBox3"_s, u"ComboBox4"_s, u"ComboBox5"_s};
        // One entry per question, in order, so question n is at index n - 1: question 10 is
        // freeText at index 9, and question 13 is fiveLists at index 12.
        const QList<QStringList> controls{freeText,    fourOptions, twoOptions,  fourOptions, twoOptions,
                                          fourOptions, fourOptions, fourOptions, fourOptions, freeText,
                                          fourOptions, fourOptions, fiveLists,   twoLists,    twoLists};

        QuizDriver quiz;
        QVERIFY(quiz.started());
        // Starts at 2 because question 1 shows without a press; startsOnQuestionOne() checks that
        // one.
        for (int question = 2; question <= 15; ++question) {
            quiz.pressNext();
            QCOMPARE(caption(quiz.heading()), expected::heading(question));
            QCOMPARE(visibleTextBoxes(quiz), QList<int>{question});
            QCOMPARE(visibleAnswerControls(quiz), controls[question - 1]);
            for (const QString &name : controls[question - 1])
                QVERIFY2(quiz.control<QWidget>(name)->isEnabled(), qPrintable(name));
            QVERIFY(!quiz.result()->isEnabled());
        }

        // This press leaves question 15, and the two buttons swap: Next is greyed out and the
        // result button becomes available.
        quiz.pressNext();
        QCOMPARE(caption(quiz.heading()), expected::heading(15));
        QCOMPARE(visibleTextBoxes(quiz), QList<int>{15});
        QCOMPARE(visibleAnswerControls(quiz), QStringList{});
        QVERIFY(!quiz.next()->isEnabled());
        QVERIFY(quiz.result()->isEnabled());
    }

    void questionTextsAndOptions_data()
    {
        // Each question's text box line by line and its option captions, every blank and tab
        // included.
        QTest::addColumn<int>("question");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("options");
        // Each expected question becomes a row of its own, so a wrong text is reported under its
        // question's number and the other questions are still checked.
        for (const expected::Question &question : expected::questions())
            QTest::addRow("question %d", question.number) << question.number << question.lines << question.options;
    }

    void questionTextsAndOptions()
    {
        QFETCH(int, question);
        QFETCH(QStringList, lines);
        QuizDriver quiz;
        QVERIFY(quiz.started());
        // One press fewer than the question's number: none for question 1, 14 for question 15.
        for (int shown = 1; shown < question; ++shown)
            quiz.pressNext();
        QCOMPARE(quiz.textBox(question)->toPlainText().split(u'\n'), lines);
        QStringList options;
        for (int number = 1; number <= 4; ++number) {
            // Captions of options that are not showing are left out, so a question without options
            // must give an empty list.
            if (quiz.option(number)->isVisibleTo(&quiz.form))
                options << quiz.option(number)->text();
        }
        // QTEST compares with the row's "options" column directly, which is why that column is not
        // fetched above.
        QTEST(options, "options");
    }

    void choiceLocksAndIsNotCarriedOver_data()
    {
        QTest::addColumn<int>("chosen"); // on question 2
        for (int chosen = 1; chosen <= 4; ++chosen)
            QTest::addRow("option %d chosen", chosen) << chosen;
    }

    // Follows the four option buttons from question 2 to question 4. The same buttons serve all
    // three questions, so the lock and the check mark of one question must be cleared for the
    // next.
    void choiceLocksAndIsNotCarriedOver()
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
        // Gives a different option for every choice: 1, 2 and 3 lead to the next one, and 4 wraps
        // round to 1.
        const int other = chosen % 4 + 1;
        quiz.choose(other); // greyed out: nothing happens
        QVERIFY(quiz.option(chosen)->isChecked());
        QVERIFY(!quiz.option(other)->isChecked());

        quiz.pressNext();
        QCOMPARE(quiz.form.quiz().score(), score);
        for (int number = 1; number <= 4; ++number) {
            QVERIFY(!quiz.option(number)->isChecked());
            // Question 3 has two options, so only the first two buttons are unlocked and shown;
            // the other two stay disabled.
            QCOMPARE(quiz.option(number)->isEnabled(), number <= 2);
            QCOMPARE(quiz.option(number)->isVisible(), number <= 2);
        }
        // Option 1 is the right answer to question 3, so the score must rise by one whatever was
        // chosen on question 2.
        quiz.choose(1);
        quiz.pressNext();
        QCOMPARE(quiz.form.quiz().score(), score + 1);
        for (int number = 1; number <= 4; ++number) {
            QVERIFY(!quiz.option(number)->isChecked());
            QVERIFY(quiz.option(number)->isEnabled());
        }
    }

    void choiceHandsTheFocusToNext_data()
    {
        // Option 3 of question 2 (",") is chosen while the focus is on `from`; `told` is what a screen
        // reader is told from then on, in order: the focus changes and the announcements.
        QTest::addColumn<Choose>("way");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("enter");
        QTest::addColumn<QStringList>("told");
        const QString chosen = expected::choiceAnnounced(2, 3);
        // A click first moves the focus from the button to the option, so this row expects a focus
        // entry ahead of the announcement.
        QTest::newRow("clicked, then Enter") << Choose::Click << u"Button1"_s << int(Qt::Key_Return)
                                             << QStringList{u"focus RadioButton3"_s, chosen, u"focus Button1"_s};
        // The focus is on the option from the start, so there is no focus change to report before
        // the choice.
        QTest::newRow("Space on the option, then Enter")
            << Choose::Space << u"RadioButton3"_s << int(Qt::Key_Return) << QStringList{chosen, u"focus Button1"_s};
        // The accessibility action does not move the focus to the option, so the focus goes
        // straight from the text box to the button.
        QTest::newRow("toggled by a screen reader while reading the question, then keypad Enter")
            << Choose::ToggleAction << u"Memo2"_s << int(Qt::Key_Enter) << QStringList{chosen, u"focus Button1"_s};
    }

    // Once a choice locks the options, the focus is on "далее": the next Enter goes on to the next
    // question and never edits the question's text box; a screen reader hears the choice first.
    void choiceHandsTheFocusToNext()
    {
        QFETCH(Choose, way);
        QFETCH(QString, from);
        QFETCH(int, enter);
        QStringList told; // outlives the window, whose closing still moves the focus
        QuizDriver quiz;
        QVERIFY(quiz.started());
        quiz.pressNext();
        const QString question = quiz.textBox(2)->toPlainText();
        // The starting focus is set before the listeners below are connected, so this move does
        // not appear in `told`.
        quiz.control<QWidget>(from)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents(); // question 2's announcement goes out

        auto *announcer = quiz.form.findChild<platform::Announcer *>();
        // Announcements and focus changes go into one list, which is what lets the test check
        // their order. With the announcer as context object, both connections end when it is
        // destroyed.
        connect(announcer, &platform::Announcer::shown, announcer,
                [&told](const QString &message) { told << message; });
        // `now` is null when no widget has the focus, and is then recorded with an empty name.
        connect(qApp, &QApplication::focusChanged, announcer,
                [&told](QWidget *, QWidget *now) { told << u"focus "_s + (now ? now->objectName() : QString()); });
        switch (way) {
        case Choose::Click: quiz.choose(3); break;
        case Choose::Space: QTest::keyClick(quiz.option(3), Qt::Key_Space); break;
        case Choose::ToggleAction:
            // Toggles the option through its accessibility interface, the way a screen reader
            // does, with no mouse or key event.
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

        // The key goes to the focused widget, as a user's would. Keypad Enter carries the keypad
        // modifier, Return does not.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(enter),
                        enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(quiz.form.quiz().questionNumber(), 3);
        // Had the Enter reached question 2's text box, which is where one row starts, its text
        // would now differ.
        QCOMPARE(quiz.textBox(2)->toPlainText(), question);
        // The question boxes stay editable.
        QVERIFY(!quiz.textBox(3)->isReadOnly());
    }

    void optionsNamePunctuationInWords_data()
    {
        // The options as a screen reader has them: the caption as the name, or for punctuation alone
        // the caption followed by its words, renewed with each question's captions; no description
        // that would say the same again.
        QTest::addColumn<int>("question");
        // Questions without options have no names to check and get no row.
        for (const expected::Question &question : expected::questions())
            if (!question.options.isEmpty())
                QTest::addRow("question %d", question.number) << question.number;
    }

    void optionsNamePunctuationInWords()
    {
        QFETCH(int, question);
        const QStringList names = expected::question(question).optionNames;
        QuizDriver quiz;
        QVERIFY(quiz.started());
        for (int shown = 1; shown < question; ++shown)
            quiz.pressNext();
        // Runs over the expected names only, so a question with two options leaves buttons 3 and 4
        // out.
        for (int number = 1; number <= int(names.size()); ++number) {
            QAccessibleInterface *option = QAccessible::queryAccessibleInterface(quiz.option(number));
            QCOMPARE(option->text(QAccessible::Name), names.at(number - 1));
            QVERIFY(names.at(number - 1).startsWith(quiz.option(number)->text())); // the label in the name
            QCOMPARE(option->text(QAccessible::Description), QString());
        }
    }

    // Questions 1 and 10 share one edit box, so the answer typed for the first must be gone when
    // the box comes back.
    void editBoxIsEmptyForQuestionTen()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());
        quiz.typeInto(quiz.edit(), expected::question(1).typed);
        for (int question = 1; question <= 9; ++question)
            quiz.pressNext();
        // The one point is for question 1; questions 2 to 9 were passed unanswered.
        QCOMPARE(quiz.form.quiz().score(), 1);
        QVERIFY(quiz.edit()->isVisible());
        QVERIFY(quiz.edit()->isEnabled());
        QVERIFY(quiz.edit()->text().isEmpty());
        quiz.pressNext(); // nothing typed for question 10
        QCOMPARE(quiz.form.quiz().score(), 1);
        QCOMPARE(quiz.edit()->text(), QString()); // hidden, and still empty
    }

    // Lists 1 and 2 serve questions 13, 14 and 15. On each change their items must be replaced,
    // not added to, and the earlier choice cleared.
    void listsAreRefilled()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());
        for (int question = 1; question <= 12; ++question)
            quiz.pressNext();
        // Reads a list's entries in order, so a comparison covers their number, text and order.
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
        // List 5 is not used after question 13, so this letter shows later whether hidden lists
        // are left alone.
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
        // The point comes from question 14, answered with б and а; the letters given on question
        // 13 added nothing.
        QCOMPARE(quiz.form.quiz().score(), 1);
        QVERIFY(quiz.list(1)->currentText().isEmpty());
        QVERIFY(quiz.list(2)->currentText().isEmpty());
        QCOMPARE(quiz.list(1)->count(), 2);
    }

    // Only the exact Cyrillic small letters б and а score on question 14. A look-alike Latin
    // letter, a capital or one wrong letter of the two costs the whole point.
    void typedLetterInList_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("points");
        QTest::newRow("typed б and а") << u"б"_s << u"а"_s << 1;
        QTest::newRow("typed б and Latin a") << u"б"_s << u"a"_s << 0;
        QTest::newRow("typed capital Б and а") << u"Б"_s << u"а"_s << 0;
        QTest::newRow("typed б and б") << u"б"_s << u"б"_s << 0;
    }

    void typedLetterInList()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, points);

        QuizDriver quiz;
        QVERIFY(quiz.started());
        // Thirteen presses from question 1 lead to question 14, with no points so far, so the
        // final score is that of question 14 alone.
        for (int question = 1; question <= 13; ++question)
            quiz.pressNext();
        quiz.typeInto(quiz.list(1), first);
        quiz.typeInto(quiz.list(2), second);
        // Checked before Next is pressed, so a letter changed by the list, say from capital to
        // small, is not mistaken for a scoring error.
        QCOMPARE(quiz.list(1)->currentText(), first); // typed letters stay as typed
        QCOMPARE(quiz.list(2)->currentText(), second);
        QCOMPARE(quiz.list(1)->count(), 2); // and are not added to the list
        quiz.pressNext();
        QCOMPARE(quiz.form.quiz().score(), points);
    }
};

// Supplies main(), which creates the application object and runs the private slots as tests. The
// .moc file has to be included below because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(TestQuizWindowRun)
#include "tst_quizwindow_run.moc"
