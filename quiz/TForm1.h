#pragma once

#include "quiz/Quiz.h"

#include "platform/window/Form.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>

namespace platform {
class Announcer;
class Dialogs;
class ComboBox;
class Memo;
class RadioButton;
} // namespace platform

namespace quiz {

namespace Ui {
class TForm1;
}

// The quiz window, a view over the quiz's rules (Quiz). Its layout (every control with its
// place, size, font, colour, caption, tab order and initial visibility) is the stored
// description Form1.ui; this class wires the events, reads the answer on screen into a
// ShownAnswer for the rules and shows what they decide, with the questions the rules hand it.
// Question N is shown in the text box MemoN; the options, the edit box and the lists serve every
// question of their kind:
//   FormActivate (first activation)  starts the quiz and shows question 1;
//   Button1Click ("далее")           has the answer on screen scored, resets the answer controls
//                                    and presents the next question, or ends the questions and
//                                    hands the focus to "итог";
//   Button2Click ("итог")            has the score graded and shows the result with the picture;
//   RadioButton1Click..4Click         lock the options once one is chosen and hand the focus to
//                                    "далее", the next thing to do.
// Question 15's text box alone shows a vertical scroll bar, and only while its text overflows: its
// eight lines in the 21-pixel font need 8 lines of 25 pixels at the design's own line height (19
// for 16), as in its stand-in DejaVu Serif Condensed (30 in URW Bookman), more than the 191 pixels
// inside the box's frame, so that its last line would otherwise be cut in half.
// The window shows no dialog of its own: the dialogs it is built with show the error of a handler
// that fails (the handler boundary), and must outlive it.
// Once the window is on screen and the quiz has started, the text boxes and lists of the later
// questions take their fonts, texts and editing fields in the idle moments that follow, one
// control per turn of the event loop, so that "далее" only shows what is ready.
// A screen reader is told each question as it comes up (the focus stays on "далее"), the option
// chosen (before the focus moves on) and the result, through the window's announcer.
class TForm1 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm1(platform::Dialogs &dialogs, QWidget *parent = nullptr);
    ~TForm1() override;

    void FormActivate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void RadioButton1Click(QObject *Sender);
    void RadioButton2Click(QObject *Sender);
    void RadioButton3Click(QObject *Sender);
    void RadioButton4Click(QObject *Sender);

    // The quiz's state, for the whole run of the window.
    const Quiz &quiz() const { return quiz_; }

private:
    std::array<platform::RadioButton *, 4> optionButtons() const;
    std::array<platform::ComboBox *, 5> lists() const;
    platform::Memo *textBox(int number) const;

    ShownAnswer shownAnswer() const;
    void lockChoice();
    void showButtons();
    void resetAnswerControls();
    void present(int number);
    void announceQuestion();
    void prepareLaterQuestions();
    void prepareNext();

    std::unique_ptr<Ui::TForm1> ui;
    platform::Announcer *announcer_;
    Quiz quiz_;
    std::deque<std::function<void()>> preparing_;
};

} // namespace quiz
