// The quiz's rules without a window: the score and grade along whole runs, "итог" counting
// question 15 once more on its first press only, and what "далее" does before the start and
// after the end.
#include "ExpectedTexts.h"

#include "quiz/Quiz.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using quiz::Quiz;
using quiz::ShownAnswer;

namespace {

// An answer of the question's own kind (expected::answer): the right one ('+'), one that differs
// from it ('x'), or nothing given ('.').
ShownAnswer answerFor(int question, QChar given)
{
    ShownAnswer shown;
    if (given == u'.')
        return shown;
    const expected::Answer answer = expected::answer(question, given == u'+');
    shown.typed = answer.typed;
    shown.chosenOption = answer.option;
    shown.firstLetter = answer.first;
    shown.secondLetter = answer.second;
    return shown;
}

// Starts the quiz and presses "далее" on each question with its answer; answers[N - 1] is
// question N's.
void answerAll(Quiz &quiz, const QString &answers)
{
    quiz.start();
    for (int question = 1; question <= Quiz::LastQuestion; ++question)
        QVERIFY(quiz.scoreAndGoOn(answerFor(question, answers.at(question - 1))));
}

} // namespace

class TestQuiz : public QObject {
    Q_OBJECT

private slots:
    void questionsFollowOneAnother();
    void wholeRun_data();
    void wholeRun();
    void finalAnswerCountsOnce_data();
    void finalAnswerCountsOnce();
    void nothingBeforeTheStartOrAfterTheEnd();
    void startingAgain();
};

void TestQuiz::questionsFollowOneAnother()
{
    Quiz quiz;
    quiz.start();
    for (int question = 1; question <= 15; ++question) {
        QCOMPARE(quiz.questionNumber(), question);
        QVERIFY(quiz.onQuestion());
        QVERIFY(!quiz.finished());
        // The question on screen is this question, whatever its text box: the window's own.
        QCOMPARE(quiz.question().Lines, expected::question(question).lines);
        QCOMPARE(quiz.question(question).Lines, expected::question(question).lines);
        QVERIFY(quiz.scoreAndGoOn(ShownAnswer()));
    }
    QCOMPARE(quiz.questionNumber(), 16);
    QVERIFY(!quiz.onQuestion());
    QVERIFY(quiz.finished());
    QCOMPARE(quiz.score(), 0);
}

void TestQuiz::wholeRun_data()
{
    QTest::addColumn<QString>("answers");   // question by question: '+' right, 'x' wrong, '.' none
    QTest::addColumn<int>("scoreAtTheEnd"); // after "далее" on question 15
    QTest::addColumn<int>("score");         // after "итог"
    QTest::addColumn<int>("grade");

    QTest::newRow("every answer right: 14, then 15 with question 15 again") << u"+++++++++++++++"_s << 14 << 15 << 5;
    QTest::newRow("nothing answered") << u"..............."_s << 0 << 0 << 2;
    QTest::newRow("every answer wrong") << u"xxxxxxxxxxxxxxx"_s << 0 << 0 << 2;
    QTest::newRow("only question 15 right: 2 points") << u"xxxxxxxxxxxxxx+"_s << 1 << 2 << 2;
    QTest::newRow("question 13 earns nothing") << u"xxxxxxxxxxxx+xx"_s << 0 << 0 << 2;
    QTest::newRow("6 points: top of grade 2") << u"++++++xxxxxxxxx"_s << 6 << 6 << 2;
    QTest::newRow("7 points: bottom of grade 3") << u"+++++++xxxxxxxx"_s << 7 << 7 << 3;
    QTest::newRow("9 points: top of grade 3") << u"+++++++++xxxxxx"_s << 9 << 9 << 3;
    QTest::newRow("10 points: bottom of grade 4") << u"++++++++++xxxxx"_s << 10 << 10 << 4;
    QTest::newRow("14 points: top of grade 4") << u"x++++++++++++++"_s << 13 << 14 << 4;
    QTest::newRow("all but question 15 right") << u"++++++++++++++x"_s << 13 << 13 << 4;
    QTest::newRow("question 15 again lifts 6 to grade 3") << u"+++++xxxxxxxxx+"_s << 6 << 7 << 3;
    QTest::newRow("question 15 again lifts 9 to grade 4") << u"++++++++xxxxxx+"_s << 9 << 10 << 4;
    QTest::newRow("every third right, question 13 among them") << u"+.x+.x+.x+.x+.x"_s << 4 << 4 << 2;
}

void TestQuiz::wholeRun()
{
    QFETCH(QString, answers);
    QFETCH(int, scoreAtTheEnd);
    QFETCH(int, score);
    QFETCH(int, grade);

    Quiz quiz;
    answerAll(quiz, answers);
    QCOMPARE(quiz.score(), scoreAtTheEnd);
    QVERIFY(quiz.gradeText().isEmpty());

    quiz.grade(answerFor(15, answers.back()));
    QCOMPARE(quiz.score(), score);
    QCOMPARE(quiz.gradeText(), expected::gradeSentence(grade));
    QCOMPARE(quiz.resultCaption(), expected::result(score, expected::gradeSentence(grade)));
}

void TestQuiz::finalAnswerCountsOnce_data()
{
    // Questions 1 to 14 right: 13 points before question 15.
    QTest::addColumn<QChar>("atNext");   // question 15's answer when "далее" scores it
    QTest::addColumn<QChar>("atResult"); // the answer "итог" is given
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("grade");

    QTest::newRow("right: once more on the first press") << QChar(u'+') << QChar(u'+') << 1 << 15 << 5;
    QTest::newRow("right: five presses count it once") << QChar(u'+') << QChar(u'+') << 5 << 15 << 5;
    QTest::newRow("wrong: nothing on any press") << QChar(u'x') << QChar(u'x') << 3 << 13 << 4;
    QTest::newRow("unanswered: nothing on any press") << QChar(u'.') << QChar(u'.') << 2 << 13 << 4;
    QTest::newRow("the answer given to the result counts") << QChar(u'x') << QChar(u'+') << 3 << 14 << 4;
    QTest::newRow("a wrong answer at the result adds nothing") << QChar(u'+') << QChar(u'x') << 2 << 14 << 4;
}

void TestQuiz::finalAnswerCountsOnce()
{
    QFETCH(QChar, atNext);
    QFETCH(QChar, atResult);
    QFETCH(int, presses);
    QFETCH(int, score);
    QFETCH(int, grade);

    Quiz quiz;
    answerAll(quiz, u"++++++++++++++"_s + atNext);
    QVERIFY(!quiz.finalAnswerExamined());
    for (int press = 1; press <= presses; ++press) {
        quiz.grade(answerFor(15, atResult));
        QVERIFY(quiz.finalAnswerExamined());
        QCOMPARE(quiz.score(), score);
        QCOMPARE(quiz.gradeText(), expected::gradeSentence(grade));
        QCOMPARE(quiz.questionNumber(), 16);
    }
}

void TestQuiz::nothingBeforeTheStartOrAfterTheEnd()
{
    Quiz quiz;
    QVERIFY(!quiz.onQuestion());
    QVERIFY(!quiz.finished());
    QVERIFY(!quiz.scoreAndGoOn(answerFor(1, u'+')));
    QCOMPARE(quiz.questionNumber(), 0);
    QCOMPARE(quiz.score(), 0);

    answerAll(quiz, u"+++++++++++++++"_s);
    for (int press = 0; press < 3; ++press) {
        QVERIFY(!quiz.scoreAndGoOn(answerFor(15, u'+')));
        QCOMPARE(quiz.questionNumber(), 16);
        QCOMPARE(quiz.score(), 14);
    }
}

void TestQuiz::startingAgain()
{
    Quiz quiz;
    answerAll(quiz, u"+++++++++++++++"_s);
    quiz.grade(answerFor(15, u'+'));
    const QString grade5 = quiz.gradeText();

    // Back on question 1 with nothing counted; the sentence stays until the next "итог".
    quiz.start();
    QCOMPARE(quiz.questionNumber(), 1);
    QCOMPARE(quiz.score(), 0);
    QVERIFY(!quiz.finalAnswerExamined());
    QCOMPARE(quiz.gradeText(), grade5);

    answerAll(quiz, u"xxxxxxxxxxxxxx+"_s);
    quiz.grade(answerFor(15, u'+'));
    QCOMPARE(quiz.score(), 2);
    QCOMPARE(quiz.gradeText(), expected::gradeSentence(2));
}

QTEST_GUILESS_MAIN(TestQuiz)
#include "tst_quiz.moc"
