// The question bank's answer matching and the grading, without any window.
#include "ExpectedTexts.h"

#include "quiz/Grading.h"
#include "quiz/Questions.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using quiz::answerMatches;
using quiz::gradeSentence;
using quiz::Questions;
using quiz::resultCaption;
using quiz::ShownAnswer;
using quiz::TQuestionTable;

namespace {

// Fills the edit box's text alone and leaves the option and both letters at their defaults, so a
// row built with it tests one kind of answer at a time.
ShownAnswer typed(const QString &text)
{
    ShownAnswer shown;
    shown.typed = text;
    return shown;
}

// The button is counted as in expected::Question's option; 0 stands for no button selected, as the
// "nothing selected" row uses it.
ShownAnswer selected(int button)
{
    ShownAnswer shown;
    shown.chosenOption = button;
    return shown;
}

// The order of the arguments matters: the first letter is compared with the question's first, so
// exchanging the two makes a different answer.
ShownAnswer lists(const QString &first, const QString &second)
{
    ShownAnswer shown;
    shown.firstLetter = first;
    shown.secondLetter = second;
    return shown;
}

} // namespace

// Tests plain functions on values, so no state passes from one test to the next. Qt Test pairs a
// slot with the one of the same name ending in _data: it runs that first to fill the table, then
// calls the test once for each row. Renaming one of a pair means renaming the other.
class TestQuestionBank : public QObject {
    Q_OBJECT

private slots:
    void matching_data();
    void matching();
    void questionThirteenEarnsNothing_data();
    void questionThirteenEarnsNothing();
    void everyRightAnswerAddsUpToFourteen();
    void grade_data();
    void grade();
    void resultCaption_data();
    void resultCaption();
};

void TestQuestionBank::matching_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<ShownAnswer>("shown");
    QTest::addColumn<bool>("matches");

    // The mixed case is needed: were the word all small or all capital letters, one of the two
    // case rows below would hold the right text and fail.
    const QString first = expected::question(1).typed; // a word with capitals and small letters
    const QString tenth = expected::question(10).typed;
    const expected::Question &fourteenth = expected::question(14);
    const expected::Question &fifteenth = expected::question(15);
    const QString firstLetter = fourteenth.first, secondLetter = fourteenth.second;
    QTest::newRow("1: the right text") << 1 << typed(first) << true;
    QTest::newRow("1: lower case") << 1 << typed(first.toLower()) << false;
    QTest::newRow("1: upper case") << 1 << typed(first.toUpper()) << false;
    QTest::newRow("1: trailing space") << 1 << typed(first + u' ') << false;
    QTest::newRow("1: leading space") << 1 << typed(u' ' + first) << false;
    QTest::newRow("1: empty") << 1 << typed(QString()) << false;
    QTest::newRow("10: the right text") << 10 << typed(tenth) << true;
    // Changes one character only, which makes a wrong answer only as long as the expected text
    // begins with a small letter.
    QTest::newRow("10: first letter capital") << 10 << typed(tenth.left(1).toUpper() + tenth.mid(1)) << false;
    QTest::newRow("10: question 1's answer") << 10 << typed(first) << false;
    QTest::newRow("2: the right option") << 2 << selected(expected::question(2).option) << true;
    QTest::newRow("2: the option before it") << 2 << selected(expected::question(2).option - 1) << false;
    QTest::newRow("2: nothing selected") << 2 << selected(0) << false;
    QTest::newRow("3: the right one of two") << 3 << selected(expected::question(3).option) << true;
    QTest::newRow("5: the right one of two") << 5 << selected(expected::question(5).option) << true;
    QTest::newRow("11: the right option") << 11 << selected(expected::question(11).option) << true;
    QTest::newRow("11: the option before it") << 11 << selected(expected::question(11).option - 1) << false;
    QTest::newRow("12: the right option") << 12 << selected(expected::question(12).option) << true;
    QTest::newRow("14: the right letters") << 14 << lists(firstLetter, secondLetter) << true;
    // Needs two different letters in the expected answer, since exchanging equal ones would give
    // the right answer again.
    QTest::newRow("14: the right letters exchanged") << 14 << lists(secondLetter, firstLetter) << false;
    // The two letters look alike on screen but are different characters, U+0061 and U+0430, so the
    // comparison must go by character code.
    QTest::newRow("14: Latin a for the Cyrillic а") << 14 << lists(firstLetter, u"a"_s) << false;
    QTest::newRow("14: second list empty") << 14 << lists(firstLetter, QString()) << false;
    QTest::newRow("14: capital first letter") << 14 << lists(firstLetter.toUpper(), secondLetter) << false;
    QTest::newRow("14: first letter with a space") << 14 << lists(firstLetter + u' ', secondLetter) << false;
    QTest::newRow("15: the right letters") << 15 << lists(fifteenth.first, fifteenth.second) << true;
    QTest::newRow("15: в for the first") << 15 << lists(u"в"_s, fifteenth.second) << false;
    QTest::newRow("15: both empty") << 15 << lists(QString(), QString()) << false;
    // Only the answer controls of the question's own kind count.
    QTest::newRow("1: right text in the lists") << 1 << lists(first, first) << false;
    // The right letter is in the typed field while both list letters keep their defaults, so a
    // match here would mean that the wrong field was read.
    QTest::newRow("15: right letter typed into the edit box") << 15 << typed(fifteenth.first) << false;
}

void TestQuestionBank::matching()
{
    // QFETCH finds a column by the variable's name and type, so both must agree with the addColumn
    // calls.
    QFETCH(int, question);
    QFETCH(ShownAnswer, shown);
    QFETCH(bool, matches);
    // Questions is indexed by the question's own number, without subtracting one.
    QCOMPARE(answerMatches(Questions[question], shown), matches);
}

// There is no column for the expected outcome, because each row must fail to match. Question 14's
// letters are tried in both orders.
void TestQuestionBank::questionThirteenEarnsNothing_data()
{
    QTest::addColumn<ShownAnswer>("shown");
    const expected::Question &fourteenth = expected::question(14);
    QTest::newRow("lists left empty") << ShownAnswer{};
    QTest::newRow("question 14's answer") << lists(fourteenth.first, fourteenth.second);
    QTest::newRow("question 14's letters exchanged") << lists(fourteenth.second, fourteenth.first);
}

void TestQuestionBank::questionThirteenEarnsNothing()
{
    QFETCH(ShownAnswer, shown);
    QVERIFY(!answerMatches(Questions[13], shown));
}

void TestQuestionBank::everyRightAnswerAddsUpToFourteen()
{
    // The right answers, as the quiz states them (question 13 has none: expected::answer gives
    // letters of its lists); "далее" on each question adds one point for each, and "итог" adds
    // question 15's a second time, which makes the top score of 15.
    int score = 0;
    // Each question is scored once: fifteen questions, less the thirteenth, give 14.
    for (const expected::Question &question : expected::questions()) {
        const expected::Answer right = expected::answer(question.number, true);
        ShownAnswer shown;
        shown.typed = right.typed;
        shown.chosenOption = right.option;
        shown.firstLetter = right.first;
        shown.secondLetter = right.second;
        // Copying all four fields lets one loop serve every kind of question; answerMatches picks
        // the field that counts.
        if (answerMatches(Questions[question.number], shown))
            ++score;
    }
    QCOMPARE(score, 14);
}

// The rows stand at the edges of the bands: up to 6 is grade 2, 7 to 9 grade 3, 10 to 14 grade 4,
// and 15 grade 5. Above 15 no band applies and the previous sentence comes back.
void TestQuestionBank::grade_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("sentence");

    const QString grade2 = expected::gradeSentence(2);
    const QString grade3 = expected::gradeSentence(3);
    const QString grade4 = expected::gradeSentence(4);
    const QString grade5 = expected::gradeSentence(5);
    QTest::newRow("0: grade 2") << 0 << QString() << grade2;
    QTest::newRow("6: grade 2, its top") << 6 << QString() << grade2;
    QTest::newRow("7: grade 3, its bottom") << 7 << QString() << grade3;
    QTest::newRow("9: grade 3, its top") << 9 << QString() << grade3;
    QTest::newRow("10: grade 4, its bottom") << 10 << QString() << grade4;
    QTest::newRow("14: grade 4, its top") << 14 << QString() << grade4;
    QTest::newRow("15: grade 5") << 15 << QString() << grade5;
    // A score inside the bands replaces the previous sentence: 15 with grade 4's sentence before
    // it gives grade 5's.
    QTest::newRow("15 after a grade 4") << 15 << grade4 << grade5;
    QTest::newRow("16 keeps the sentence before") << 16 << grade5 << grade5;
    QTest::newRow("17 keeps even an empty sentence") << 17 << QString() << QString();
}

void TestQuestionBank::grade()
{
    QFETCH(int, score);
    QFETCH(QString, previous);
    QFETCH(QString, sentence);
    QCOMPARE(gradeSentence(score, previous), sentence);
}

void TestQuestionBank::resultCaption_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("caption");

    const QString grade5 = expected::gradeSentence(5);
    const QString grade2 = expected::gradeSentence(2);
    QTest::newRow("15") << 15 << grade5 << expected::result(15, grade5);
    QTest::newRow("2: the same word after any number") << 2 << grade2 << expected::result(2, grade2);
    // The sentence is put in as given, not worked out from the score: 0 points would otherwise
    // call for grade 2's.
    QTest::newRow("0, any sentence") << 0 << u"x"_s << expected::result(0, u"x"_s);
}

void TestQuestionBank::resultCaption()
{
    QFETCH(int, score);
    QFETCH(QString, grade);
    QFETCH(QString, caption);
    // The quiz:: is needed: inside this class the plain name finds the test slot itself, which
    // takes no arguments and hides the function named in the using declaration.
    QCOMPARE(quiz::resultCaption(score, grade), caption);
}

// Runs the tests without creating an application object, which is enough for functions that need
// neither events nor widgets.
QTEST_APPLESS_MAIN(TestQuestionBank)
#include "tst_questionbank.moc"
