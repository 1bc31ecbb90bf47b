#pragma once

#include <QString>

#include <cstdint>

// Turns the quiz score into the grade sentence and the result caption shown after "итог".
// Pure functions of their inputs; the window decides when they are used.

namespace quiz {

// The grade sentence for a score: 0 to 6 give grade 2, 7 to 9 grade 3, 10 to 14 grade 4 and
// exactly 15 grade 5. Any other score keeps the sentence chosen before, which is passed in.
QString gradeSentence(std::int32_t score, const QString &previousSentence);

// The result caption: the score, " баллов ", a carriage return, then the grade sentence.
QString resultCaption(std::int32_t score, const QString &gradeSentence);

} // namespace quiz
