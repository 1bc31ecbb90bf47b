#pragma once

#include "quiz/Questions.h"

#include <QString>

#include <cstdint>

// The quiz's rules and state for one run of the program: which question is on screen, the
// points collected, the grade sentence, and whether "итог" has examined question 15 yet.
// start() sets the quiz on question 1; scoreAndGoOn() is "далее": it scores the answer shown
// for the question on screen against the Questions table and moves on, to the end after
// question 15; grade() is "итог": it counts question 15's answer once more, on its first call
// only, and chooses the grade sentence. It knows no windows: the window reads its controls into
// a ShownAnswer, forwards each event here and shows the outcome (question N, the buttons, the
// result caption), and it learns the questions it shows from here too; which controls show a
// question and how they are reset is the window's.
namespace quiz {

class Quiz {
public:
    static constexpr std::int32_t LastQuestion = TQuestionTable::Count;

    // Question 1, no points, question 15 not yet examined by "итог". The grade sentence stays.
    void start();

    // Scores the answer shown for the question on screen (question 13 earns nothing) and goes on
    // to the next question, or to the end after question 15. Before start() and once the quiz
    // has ended it does nothing and returns false.
    bool scoreAndGoOn(const ShownAnswer &shown);

    // Counts question 15's answer, still shown in its hidden lists, once more on the first call
    // only, and chooses the grade sentence for the score; a score the grades do not cover keeps
    // the sentence chosen before.
    void grade(const ShownAnswer &shown);

    // A question from 1 to 15 is on screen.
    bool onQuestion() const { return questionNumber_ >= 1 && questionNumber_ <= LastQuestion; }
    // "далее" has been pressed on question 15.
    bool finished() const { return questionNumber_ == LastQuestion + 1; }
    // The question on screen; only while onQuestion().
    const TQuestion &question() const { return Questions[questionNumber_]; }
    // Question 1 to 15, whether on screen or not.
    const TQuestion &question(std::int32_t number) const { return Questions[number]; }

    // "<score> баллов \r<grade sentence>", shown after "итог".
    QString resultCaption() const;

    // The number of the question on screen: 1 to 15 while the quiz runs, 16 once it has ended
    // (0 before it starts).
    std::int32_t questionNumber() const { return questionNumber_; }
    // The points collected so far.
    std::int32_t score() const { return score_; }
    // The grade sentence chosen by the last "итог"; empty before the first.
    const QString &gradeText() const { return gradeText_; }
    // Whether "итог" has counted question 15's answer already.
    bool finalAnswerExamined() const { return finalAnswerExamined_; }

private:
    std::int32_t questionNumber_ = 0;
    std::int32_t score_ = 0;
    QString gradeText_;
    bool finalAnswerExamined_ = false;
};

} // namespace quiz
