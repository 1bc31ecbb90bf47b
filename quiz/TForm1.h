#pragma once

#include "platform/window/Form.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace Ui {
class TForm1;
}
namespace platform {
class Announcer;
class ComboBox;
class Memo;
class RadioButton;
} // namespace platform

namespace quiz {

struct ShownAnswer;
struct TQuestion;

// The quiz window. Its layout (every control with its place, size, font, colour, caption, tab
// order and initial visibility) is the stored description Form1.ui; this class wires the events
// and runs the quiz on the window's controls:
//   FormActivate (first activation)  starts the quiz on question 1;
//   Button1Click ("далее")           scores the question on screen from the Questions table,
//                                    resets the answer controls and presents the next question;
//   Button2Click ("итог")            scores question 15 a second time (on the first press only),
//                                    grades and shows the result with the picture;
//   RadioButton1Click..4Click         lock the options once one is chosen.
// A screen reader is told each question as it comes up (the focus stays on "далее"), the option
// chosen and the result, through the window's announcer.
// The quiz state is kept at unit level (QuestionNo, Score, GradeText) for the whole run.
class TForm1 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    void FormActivate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void RadioButton1Click(QObject *Sender);
    void RadioButton2Click(QObject *Sender);
    void RadioButton3Click(QObject *Sender);
    void RadioButton4Click(QObject *Sender);

private:
    std::array<platform::RadioButton *, 4> optionButtons() const;
    std::array<platform::ComboBox *, 5> lists() const;
    platform::Memo *textBoxOf(const TQuestion &question) const;

    ShownAnswer shownAnswer() const;
    void lockChoice();
    void resetAnswerControls();
    void present(int number);
    void announceQuestion();

    std::unique_ptr<Ui::TForm1> ui;
    platform::Announcer *announcer_;
};

// The number of the question on screen: 1 to 15 while the quiz runs, 16 once "далее" has been
// pressed on question 15.
extern std::int32_t QuestionNo;
// The points collected so far.
extern std::int32_t Score;
// The grade sentence chosen by the last press of "итог".
extern QString GradeText;

} // namespace quiz
