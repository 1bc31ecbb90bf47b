// The question bank's answer matching and the grading, without any window.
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

ShownAnswer typed(const QString &text)
{
    ShownAnswer shown;
    shown.editText = text;
    return shown;
}

ShownAnswer selected(int button)
{
    ShownAnswer shown;
    shown.selectedButton = button;
    return shown;
}

ShownAnswer lists(const QString &first, const QString &second)
{
    ShownAnswer shown;
    shown.firstListText = first;
    shown.secondListText = second;
    return shown;
}

} // namespace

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

// clang-format off
void TestQuestionBank::matching_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<ShownAnswer>("shown");
    QTest::addColumn<bool>("matches");

    QTest::newRow("1: Macsyma") << 1 << typed(u"Macsyma"_s) << true;
    QTest::newRow("1: lower case") << 1 << typed(u"macsyma"_s) << false;
    QTest::newRow("1: upper case") << 1 << typed(u"MACSYMA"_s) << false;
    QTest::newRow("1: trailing space") << 1 << typed(u"Macsyma "_s) << false;
    QTest::newRow("1: leading space") << 1 << typed(u" Macsyma"_s) << false;
    QTest::newRow("1: empty") << 1 << typed(QString()) << false;
    QTest::newRow("10: diff") << 10 << typed(u"diff"_s) << true;
    QTest::newRow("10: Diff") << 10 << typed(u"Diff"_s) << false;
    QTest::newRow("10: question 1's answer") << 10 << typed(u"Macsyma"_s) << false;
    QTest::newRow("2: second option") << 2 << selected(2) << true;
    QTest::newRow("2: first option") << 2 << selected(1) << false;
    QTest::newRow("2: nothing selected") << 2 << selected(0) << false;
    QTest::newRow("3: first of two") << 3 << selected(1) << true;
    QTest::newRow("5: second of two") << 5 << selected(2) << true;
    QTest::newRow("11: fourth option") << 11 << selected(4) << true;
    QTest::newRow("11: third option") << 11 << selected(3) << false;
    QTest::newRow("12: fourth option") << 12 << selected(4) << true;
    QTest::newRow("14: б and а") << 14 << lists(u"б"_s, u"а"_s) << true;
    QTest::newRow("14: а and б") << 14 << lists(u"а"_s, u"б"_s) << false;
    QTest::newRow("14: б and Latin a") << 14 << lists(u"б"_s, u"a"_s) << false;
    QTest::newRow("14: б and empty") << 14 << lists(u"б"_s, QString()) << false;
    QTest::newRow("14: capital Б and а") << 14 << lists(u"Б"_s, u"а"_s) << false;
    QTest::newRow("14: б with a space and а") << 14 << lists(u"б "_s, u"а"_s) << false;
    QTest::newRow("15: б and а") << 15 << lists(u"б"_s, u"а"_s) << true;
    QTest::newRow("15: в and а") << 15 << lists(u"в"_s, u"а"_s) << false;
    QTest::newRow("15: both empty") << 15 << lists(QString(), QString()) << false;
    // Only the answer controls of the question's own kind count.
    QTest::newRow("1: right text in the lists") << 1 << lists(u"Macsyma"_s, u"Macsyma"_s) << false;
    QTest::newRow("15: right letters typed into the edit box") << 15 << typed(u"б"_s) << false;
}
// clang-format on

void TestQuestionBank::matching()
{
    QFETCH(int, question);
    QFETCH(ShownAnswer, shown);
    QFETCH(bool, matches);
    QCOMPARE(answerMatches(Questions[question], shown), matches);
}

// clang-format off
void TestQuestionBank::questionThirteenEarnsNothing_data()
{
    QTest::addColumn<ShownAnswer>("shown");
    QTest::newRow("lists left empty") << ShownAnswer{};
    QTest::newRow("б and а, question 14's answer") << lists(u"б"_s, u"а"_s);
    QTest::newRow("а and б") << lists(u"а"_s, u"б"_s);
}
// clang-format on

void TestQuestionBank::questionThirteenEarnsNothing()
{
    QFETCH(ShownAnswer, shown);
    QVERIFY(!answerMatches(Questions[13], shown));
}

void TestQuestionBank::everyRightAnswerAddsUpToFourteen()
{
    // The right answers, as the quiz states them; "далее" on each question adds one point for
    // each, and "итог" adds question 15's a second time, which makes the top score of 15.
    const QList<ShownAnswer> right{typed(u"Macsyma"_s),   selected(2),           selected(1),          selected(1),
                                   selected(2),           selected(2),           selected(3),          selected(3),
                                   selected(3),           typed(u"diff"_s),      selected(4),          selected(4),
                                   lists(u"в"_s, u"г"_s), lists(u"б"_s, u"а"_s), lists(u"б"_s, u"а"_s)};
    int score = 0;
    for (int number = 1; number <= TQuestionTable::Count; ++number) {
        if (answerMatches(Questions[number], right[number - 1]))
            ++score;
    }
    QCOMPARE(score, 14);
}

// clang-format off
void TestQuestionBank::grade_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("sentence");

    const QString grade2 = u"Оценка 2. Очень плохо! Вы совсем не умеете работать в программе!"_s;
    const QString grade3 = u"Оценка 3. Вы усвоили программу на среднем уровне"_s;
    const QString grade4 = u"Оценка 4. Вы хорошо разбираетесь в программе"_s;
    const QString grade5 = u"Оценка 5. Молодец! Вы отлично знаете систему компьютерной математики"_s;
    QTest::newRow("0: grade 2") << 0 << QString() << grade2;
    QTest::newRow("6: grade 2, its top") << 6 << QString() << grade2;
    QTest::newRow("7: grade 3, its bottom") << 7 << QString() << grade3;
    QTest::newRow("9: grade 3, its top") << 9 << QString() << grade3;
    QTest::newRow("10: grade 4, its bottom") << 10 << QString() << grade4;
    QTest::newRow("14: grade 4, its top") << 14 << QString() << grade4;
    QTest::newRow("15: grade 5") << 15 << QString() << grade5;
    QTest::newRow("15 after a grade 4") << 15 << grade4 << grade5;
    QTest::newRow("16 keeps the sentence before") << 16 << grade5 << grade5;
    QTest::newRow("17 keeps even an empty sentence") << 17 << QString() << QString();
}
// clang-format on

void TestQuestionBank::grade()
{
    QFETCH(int, score);
    QFETCH(QString, previous);
    QFETCH(QString, sentence);
    QCOMPARE(gradeSentence(score, previous), sentence);
}

// clang-format off
void TestQuestionBank::resultCaption_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("caption");

    QTest::newRow("15") << 15 << u"Оценка 5. Молодец!"_s << u"15 баллов \rОценка 5. Молодец!"_s;
    QTest::newRow("2: always баллов") << 2 << u"Оценка 2."_s << u"2 баллов \rОценка 2."_s;
    QTest::newRow("0") << 0 << u"x"_s << u"0 баллов \rx"_s;
}
// clang-format on

void TestQuestionBank::resultCaption()
{
    QFETCH(int, score);
    QFETCH(QString, grade);
    QFETCH(QString, caption);
    QCOMPARE(quiz::resultCaption(score, grade), caption);
}

QTEST_APPLESS_MAIN(TestQuestionBank)
#include "tst_questionbank.moc"
