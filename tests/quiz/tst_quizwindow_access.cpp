// The quiz window without the mouse, on the offscreen platform: the tab order, whole runs with
// keys alone, where the focus goes, and what a screen reader finds and is told.
#include "OffscreenNoise.h"
#include "QuizWindowChecks.h"

#include "platform/window/Announcer.h"

#include <algorithm>

class TestQuizWindowAccess : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenLimits(); }

    void tabOrder()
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

    void keyboardOnlyRun()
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

    void keyboardAtEveryOptionPosition_data()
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
    void keyboardAtEveryOptionPosition()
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

    void lastNextHandsTheFocusToResult_data() { addPressRows(); }

    // "далее" greys itself out after question 15 and hands the focus to "итог", the one thing left to
    // do, so that the next Enter shows the result.
    void lastNextHandsTheFocusToResult()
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

    void screenReaderSeesTheQuiz()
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

    void screenReaderIsToldWhatChanges()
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
};

QTEST_MAIN(TestQuizWindowAccess)
#include "tst_quizwindow_access.moc"
