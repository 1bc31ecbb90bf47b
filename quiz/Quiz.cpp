/*
 * Moves a run through its questions, adding a point per matching answer, then turns the total into
 * a sentence.
 */
#include "quiz/Quiz.h"

#include "quiz/Grading.h"

namespace quiz {

void Quiz::start()
{
    questionNumber_ = 1;
    score_ = 0;
    finalAnswerExamined_ = false;
}

bool Quiz::scoreAndGoOn(const ShownAnswer &shown)
{
    if (!onQuestion())
        return false;
    // Comes before the increment, because question() looks up the current number.
    if (answerMatches(question(), shown))
        ++score_;
    ++questionNumber_;
    return true;
}

void Quiz::grade(const ShownAnswer &shown)
{
    if (!finalAnswerExamined_) {
        // Set before the comparison, so a wrong answer uses up the one recount too.
        finalAnswerExamined_ = true;
        if (answerMatches(Questions[LastQuestion], shown))
            ++score_;
    }
    gradeText_ = gradeSentence(score_, gradeText_);
}

QString Quiz::resultCaption() const { return quiz::resultCaption(score_, gradeText_); }

} // namespace quiz
