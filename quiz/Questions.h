#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <variant>

// The quiz's fifteen questions on working with Maxima, always asked in this order: for each, the
// lines of its text, the text box that shows them, the kind of answer it takes, what the answer
// controls are filled with, and the expected answer. The table also knows how to match an answer
// given on screen against the expected one. It knows nothing of windows: the quiz window reads
// the answer controls into a ShownAnswer and fills the controls from the table.

namespace quiz {

enum class TAnswerKind {
    akFreeText, // typed into the edit box Edit1
    akChoice,   // one of two or four radio buttons, RadioButton1 onwards
    akMatching, // a letter in each of several drop-down lists, ComboBox1 onwards
};

// The expected answer of a question, one form per answer kind; question 13 has none.
struct TNoAnswer {};
struct TTextAnswer {
    QString Text;
};
struct TChoiceAnswer {
    int Button; // 1 to 4: the radio button that must be the selected one
};
struct TMatchingAnswer {
    QString First;  // what ComboBox1 must hold
    QString Second; // what ComboBox2 must hold
};
using TAnswer = std::variant<TNoAnswer, TTextAnswer, TChoiceAnswer, TMatchingAnswer>;

struct TQuestion {
    QString TextBox;   // object name of the memo that shows the question, "Memo1" to "Memo15"
    QStringList Lines; // the question text, line by line
    TAnswerKind Kind;
    QStringList Options;   // akChoice: captions of RadioButton1 onwards
    int ListCount = 0;     // akMatching: number of lists shown, from ComboBox1
    QStringList ListItems; // akMatching: the items every shown list offers
    TAnswer Answer;
};

// What the answer controls of a question hold at the moment it is scored.
struct ShownAnswer {
    QString editText;       // the text of Edit1
    int selectedButton = 0; // the selected radio button, 1 to 4, or 0 when none is selected
    QString firstListText;  // the text in the edit field of ComboBox1
    QString secondListText; // the text in the edit field of ComboBox2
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
