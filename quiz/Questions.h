#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <variant>

// The quiz's fifteen questions on working with Maxima, always asked in this order: for each, the
// lines of its text, the kind of answer it takes, the options or letters it offers, and the
// expected answer. The table also knows how to match an answer given against the expected one.
// It knows nothing of windows: which control shows a question, its options or its letters, and
// how the answer given is read into a ShownAnswer, is the window's business.

namespace quiz {

enum class TAnswerKind {
    akFreeText, // a word typed in
    akChoice,   // one of two or four options
    akMatching, // a letter given to each of several items
};

// The expected answer of a question, one form per answer kind; question 13 has none.
struct TNoAnswer {};
struct TTextAnswer {
    QString Text;
};
struct TChoiceAnswer {
    int Option; // 1 to 4: the option that must be the chosen one
};
struct TMatchingAnswer {
    QString First;  // the letter the first item must be given
    QString Second; // the letter the second item must be given
};
using TAnswer = std::variant<TNoAnswer, TTextAnswer, TChoiceAnswer, TMatchingAnswer>;

// What a kind of question does not use stays empty.
struct TQuestion {
    QStringList Lines; // the question text, line by line
    TAnswerKind Kind;
    QStringList Options = {}; // akChoice: the options, first to last
    int MatchCount = 0;       // akMatching: how many items are given a letter, from the first
    QStringList Letters = {}; // akMatching: the letters every item may be given
    TAnswer Answer;
};

// The answer given to a question at the moment it is scored, in every form at once: only the
// form of the question's own kind counts.
struct ShownAnswer {
    QString typed;        // the word typed in
    int chosenOption = 0; // the chosen option, 1 to 4, or 0 when none is chosen
    QString firstLetter;  // the letter given to the first item, as typed or picked
    QString secondLetter; // the letter given to the second item
};

// The fifteen questions, indexed by question number 1 to 15.
class TQuestionTable {
public:
    static constexpr int Count = 15;

    explicit TQuestionTable(std::array<TQuestion, Count> records);

    // The question with this number; number must be from 1 to Count.
    const TQuestion &operator[](int number) const;

    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

private:
    std::array<TQuestion, Count> records_;
};

extern const TQuestionTable Questions;

// Whether the answer shown matches the question's expected answer. Texts are compared exactly:
// same length, same case, nothing trimmed. A question without an expected answer never matches.
bool answerMatches(const TQuestion &question, const ShownAnswer &shown);

} // namespace quiz
