#include "quiz/TForm1.h"

#include "quiz/PunctuationNames.h"
#include "ui_Form1.h"

#include "platform/runtime/HandlerBoundary.h"
#include "platform/window/Announcer.h"
#include "platform/window/ComboBox.h"
#include "platform/window/ImageReading.h"
#include "platform/window/Memo.h"
#include "platform/window/ScaledPicture.h"
#include "platform/window/WindowIcon.h"

#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace quiz {

namespace {

// The window's colours, whatever the desktop's palette: the colours Form1.ui gives, and for every
// other role those of the light palette the window was designed on (black text, white fields,
// light grey buttons), so that no light desktop text lands on the window's light blue. Greyed-out
// text is the darker grey of the desktops the window was designed for (#6D6D6D rather than Qt's
// #BEBEBE), so that a chosen, locked option stays readable on the light blue (about 3.3:1).
QPalette designedPalette(const QPalette &described)
{
    struct RoleColours {
        QPalette::ColorRole role;
        QRgb enabled;
        QRgb disabled;
    };
    static constexpr RoleColours light[] = {
        {QPalette::WindowText, 0xFF000000, 0xFF6D6D6D},
        {QPalette::Button, 0xFFEFEFEF, 0xFFEFEFEF},
        {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::Midlight, 0xFFCACACA, 0xFFCACACA},
        {QPalette::Dark, 0xFF9F9F9F, 0xFFBEBEBE},
        {QPalette::Mid, 0xFFB8B8B8, 0xFFB8B8B8},
        {QPalette::Text, 0xFF000000, 0xFF6D6D6D},
        {QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::ButtonText, 0xFF000000, 0xFF6D6D6D},
        {QPalette::Base, 0xFFFFFFFF, 0xFFEFEFEF},
        {QPalette::Window, 0xFFEFEFEF, 0xFFEFEFEF},
        {QPalette::Shadow, 0xFF767676, 0xFFB1B1B1},
        {QPalette::Highlight, 0xFF308CC6, 0xFF919191},
        {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::Link, 0xFF0000FF, 0xFF0000FF},
        {QPalette::LinkVisited, 0xFFFF00FF, 0xFFFF00FF},
        {QPalette::AlternateBase, 0xFFF7F7F7, 0xFFF7F7F7},
        {QPalette::ToolTipBase, 0xFFFFFFDC, 0xFFFFFFDC},
        {QPalette::ToolTipText, 0xFF000000, 0xFF000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    };
    QPalette fixed;
    for (const RoleColours &colours : light) {
        fixed.setColor(QPalette::Active, colours.role, QColor::fromRgba(colours.enabled));
        fixed.setColor(QPalette::Inactive, colours.role, QColor::fromRgba(colours.enabled));
        fixed.setColor(QPalette::Disabled, colours.role, QColor::fromRgba(colours.disabled));
    }
    return described.resolve(fixed);
}

// What a screen reader says once an option is chosen: the option, in words where its caption is
// punctuation alone.
const QString ChoiceAnnouncement = u"выбрано: %1"_s;

} // namespace

TForm1::TForm1(platform::Dialogs &dialogs, QWidget *parent)
    : platform::Form(parent), ui(std::make_unique<Ui::TForm1>()),
      announcer_(new platform::Announcer(this))
{
    ui->setupUi(this);
    setPalette(designedPalette(palette()));
    platform::installWindowIcon(*this, QIcon(platform::readPixmap(u":/quiz/icon.png"_s, "png")),
                                u":/quiz/icon-sizes"_s);

    using Handler = void (TForm1::*)(QObject *);
    platform::connectHandler(this, &TForm1::activated, this, &TForm1::FormActivate, dialogs);
    const struct {
        QPushButton *button;
        Handler handler;
    } buttonBindings[] = {
        {ui->Button1, &TForm1::Button1Click},
        {ui->Button2, &TForm1::Button2Click},
    };
    for (const auto &binding : buttonBindings)
        platform::connectHandler(binding.button, &QPushButton::clicked, this, binding.handler,
                                 dialogs);
    const struct {
        platform::RadioButton *option;
        Handler handler;
    } optionBindings[] = {
        {ui->RadioButton1, &TForm1::RadioButton1Click},
        {ui->RadioButton2, &TForm1::RadioButton2Click},
        {ui->RadioButton3, &TForm1::RadioButton3Click},
        {ui->RadioButton4, &TForm1::RadioButton4Click},
    };
    for (const auto &binding : optionBindings)
        platform::connectHandler(binding.option, &platform::RadioButton::selected, this,
                                 binding.handler, dialogs);

    finishLoading();
    // The texts go in once the fonts are final, so each is laid out only once.
    for (int number = 1; number <= Quiz::LastQuestion; ++number)
        textBox(number)->setLines(quiz_.question(number).Lines);
}

TForm1::~TForm1() = default;

std::array<platform::RadioButton *, 4> TForm1::optionButtons() const
{
    return {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4};
}

std::array<platform::ComboBox *, 5> TForm1::lists() const
{
    return {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4, ui->ComboBox5};
}

platform::Memo *TForm1::textBox(int number) const
{
    const std::array<platform::Memo *, Quiz::LastQuestion> textBoxes{
        ui->Memo1,  ui->Memo2,  ui->Memo3,  ui->Memo4,  ui->Memo5,
        ui->Memo6,  ui->Memo7,  ui->Memo8,  ui->Memo9,  ui->Memo10,
        ui->Memo11, ui->Memo12, ui->Memo13, ui->Memo14, ui->Memo15,
    };
    Q_ASSERT(number >= 1 && number <= Quiz::LastQuestion);
    return textBoxes[std::size_t(number - 1)];
}

ShownAnswer TForm1::shownAnswer() const
{
    ShownAnswer shown;
    shown.typed = ui->Edit1->text();
    const auto buttons = optionButtons();
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (buttons[index]->isChecked())
            shown.chosenOption = int(index) + 1;
    }
    shown.firstLetter = ui->ComboBox1->currentText();
    shown.secondLetter = ui->ComboBox2->currentText();
    return shown;
}

void TForm1::FormActivate(QObject *)
{
    for (platform::ComboBox *list : lists()) {
        list->hide();
        list->setEnabled(false);
    }
    quiz_.start();
    showButtons();
    for (platform::RadioButton *option : optionButtons()) {
        option->hide();
        option->setEnabled(false);
    }
    ui->GroupBox1->hide();
    announceQuestion();
    prepareLaterQuestions();
}

void TForm1::prepareLaterQuestions()
{
    if (!preparing_.empty())
        return;
    int listsPrepared = 0;
    for (int number = quiz_.questionNumber() + 1; number <= Quiz::LastQuestion; ++number) {
        preparing_.push_back([box = textBox(number)] { box->prepare(); });
        const auto shownLists = lists();
        for (; listsPrepared < quiz_.question(number).MatchCount; ++listsPrepared) {
            preparing_.push_back(
                [list = shownLists[std::size_t(listsPrepared)]] { list->prepare(); });
        }
    }
    QTimer::singleShot(0, this, &TForm1::prepareNext);
}

// One control at a time, so that a key pressed meanwhile waits for one control at most.
void TForm1::prepareNext()
{
    if (preparing_.empty())
        return;
    const std::function<void()> step = std::move(preparing_.front());
    preparing_.pop_front();
    step();
    if (!preparing_.empty())
        QTimer::singleShot(0, this, &TForm1::prepareNext);
}

void TForm1::Button1Click(QObject *)
{
    if (!quiz_.scoreAndGoOn(shownAnswer()))
        return;
    showButtons();
    resetAnswerControls();
    if (quiz_.onQuestion()) {
        ui->Label7->setText(u"Вопрос № "_s + QString::number(quiz_.questionNumber()));
        present(quiz_.questionNumber());
        announceQuestion();
    }
}

// "далее" while the questions last, "итог" once they have ended. "итог" is enabled first and takes
// the focus from "далее", the one thing left to do, so that the next Enter shows the result. Left
// to itself, a button greyed out with the focus hands it on along the tab order: to "итог" only
// while "итог" comes next there and is already enabled.
void TForm1::showButtons()
{
    ui->Button2->setEnabled(quiz_.finished());
    if (quiz_.finished() && ui->Button1->hasFocus())
        ui->Button2->setFocus(Qt::OtherFocusReason);
    ui->Button1->setEnabled(!quiz_.finished());
}

void TForm1::resetAnswerControls()
{
    ui->Edit1->hide();
    ui->Edit1->setEnabled(false);
    ui->Label2->hide();
    for (platform::ComboBox *list : lists()) {
        list->hide();
        list->setEnabled(false);
    }
    for (platform::RadioButton *option : optionButtons()) {
        option->hide();
        option->setEnabled(false);
        option->deselect();
    }
    ui->GroupBox1->hide();
}

void TForm1::present(int number)
{
    // Question 2's box comes up before question 1's goes; from question 3 on the earlier boxes
    // go first. For that moment only the heading and the buttons are on screen, so the
    // auto-size rule moves them 8 pixels left, where they stay for the rest of the run.
    const TQuestion &question = quiz_.question(number);
    if (number == 2)
        textBox(number)->show();
    for (int earlier = 1; earlier < number; ++earlier)
        textBox(earlier)->hide();
    textBox(number)->show();

    switch (question.Kind) {
    case TAnswerKind::akChoice: {
        const auto buttons = optionButtons();
        for (qsizetype index = 0; index < question.Options.size(); ++index) {
            platform::RadioButton *option = buttons[std::size_t(index)];
            option->setText(question.Options[index]);
            // A caption of punctuation marks alone is named to screen readers in words too.
            option->setAccessibleName(spokenName(question.Options[index]));
            option->show();
            option->setEnabled(true);
        }
        ui->GroupBox1->show();
        break;
    }
    case TAnswerKind::akFreeText:
        ui->Label2->show();
        ui->Edit1->setText(QString());
        ui->Edit1->setEnabled(true);
        ui->Edit1->show();
        break;
    case TAnswerKind::akMatching: {
        const auto shownLists = lists();
        for (int index = 0; index < question.MatchCount; ++index) {
            platform::ComboBox *list = shownLists[std::size_t(index)];
            list->show();
            list->setEnabled(true);
            list->clear();
            list->addItems(question.Letters);
            // Adding items to an empty list selects the first; the list must come up empty.
            list->setCurrentIndex(-1);
            list->clearEditText();
        }
        break;
    }
    }
}

void TForm1::announceQuestion()
{
    announcer_->announce(ui->Label7->text() + u'\n'
                         + textBox(quiz_.questionNumber())->toPlainText());
}

void TForm1::Button2Click(QObject *)
{
    quiz_.grade(shownAnswer());
    // The picture is decoded the first time it is shown rather than at start-up. At scale 1 it is
    // the JPEG; on a screen at a higher scale it is drawn from the same figure drawn again at 1.5
    // or 2 times the size, in the same 130 x 130 logical pixels.
    if (ui->Image1->pixmap().isNull()) {
        platform::showScaledPicture(*ui->Image1, {{u":/quiz/picture.jpg"_s, "jpeg", 1},
                                                  {u":/quiz/picture@1.5x.png"_s, "png", 1.5},
                                                  {u":/quiz/picture@2x.png"_s, "png", 2}});
    }
    ui->Image1->show();
    ui->Label1->show();
    ui->Label1->setText(quiz_.resultCaption());
    announcer_->announce(ui->Label1->text());
}

void TForm1::lockChoice()
{
    // The choice is said first, then the focus goes to "далее", the next thing to do, before the
    // options lock: left to Qt, the focus would go on along the tab order into the question's text
    // box, where the Enter that is meant to go on would start a new line, and a screen reader
    // would read the whole question again before the choice.
    for (const platform::RadioButton *option : optionButtons()) {
        if (option->isChecked())
            announcer_->announceNow(ChoiceAnnouncement.arg(spokenCaption(option->text())));
    }
    ui->Button1->setFocus(Qt::OtherFocusReason);
    for (platform::RadioButton *option : optionButtons())
        option->setEnabled(false);
}

void TForm1::RadioButton1Click(QObject *) { lockChoice(); }
void TForm1::RadioButton2Click(QObject *) { lockChoice(); }
void TForm1::RadioButton3Click(QObject *) { lockChoice(); }
void TForm1::RadioButton4Click(QObject *) { lockChoice(); }

} // namespace quiz
