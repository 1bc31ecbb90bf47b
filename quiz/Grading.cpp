#include "quiz/Grading.h"

using namespace Qt::Literals::StringLiterals;

namespace quiz {

QString gradeSentence(std::int32_t score, const QString &previousSentence)
{
    QString sentence = previousSentence;
    if (score <= 6)
        sentence = u"Оценка 2. Очень плохо! Вы совсем не умеете работать в программе!"_s;
    if (score >= 7 && score < 10)
        sentence = u"Оценка 3. Вы усвоили программу на среднем уровне"_s;
    if (score >= 10 && score < 15)
        sentence = u"Оценка 4. Вы хорошо разбираетесь в программе"_s;
    if (score == 15)
        sentence = u"Оценка 5. Молодец! Вы отлично знаете систему компьютерной математики"_s;
    return sentence;
}

QString resultCaption(std::int32_t score, const QString &gradeSentence)
{
    // The word is always "баллов"; the space before the line break belongs to the break.
    return QString::number(score) + u" "_s + u"баллов"_s + u" \r"_s + gradeSentence;
}

} // namespace quiz
