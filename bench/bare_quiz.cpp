// The baseline of the quiz's actions (bench/actions.py): the same kinds of plain Qt controls,
// named as the quiz's, making the same visible changes when "далее" and "итог" are clicked, with
// nothing of the platform's window layer: a heading, a text box per question (built, filled and
// hidden at start, as plain Qt does), the options in a frame, a field with its label, the letter
// lists, the result line and its picture. "далее" hides the answer controls and the question's
// text box, shows the next question's box and the controls of its kind, and renames the heading;
// after the last question it greys itself out and enables "итог", which shows the result.
// Started through platform::Application like the programs it is compared with.
#include "platform/application/Application.h"
#include "quiz/Questions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

QFont designedFont(int pointSize)
{
    QFont font(u"Bookman Old Style"_s, pointSize, QFont::Bold, true);
    return font;
}

template <typename T>
T *named(QWidget *parent, const QString &name, QRect geometry)
{
    auto *widget = new T(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

int main(int argc, char **argv)
{
    platform::Application application(argc, argv);
    QWidget window;
    window.resize(809, 497);
    window.setFont(designedFont(12));

    auto *heading = named<QLabel>(&window, u"Label7"_s, {16, 0, 200, 25});
    heading->setText(u"Вопрос № 1"_s);
    std::array<QPlainTextEdit *, quiz::TQuestionTable::Count> boxes{};
    for (int number = 1; number <= quiz::TQuestionTable::Count; ++number) {
        auto *box = named<QPlainTextEdit>(&window, u"Memo%1"_s.arg(number), {0, 32, 809, 201});
        box->setFont(designedFont(18));
        box->setPlainText(quiz::Questions[number].Lines.join(u'\n'));
        box->setReadOnly(true);
        box->setVisible(number == 1);
        boxes[std::size_t(number - 1)] = box;
    }
    auto *frame = named<QGroupBox>(&window, u"GroupBox1"_s, {0, 248, 809, 185});
    frame->setFont(designedFont(16));
    frame->setTitle(u"Варианты ответа"_s);
    frame->hide();
    std::array<QRadioButton *, 4> options{};
    for (int index = 0; index < 4; ++index) {
        options[std::size_t(index)] = named<QRadioButton>(frame, u"RadioButton%1"_s.arg(index + 1),
                                                          {16, 32 + 36 * index, 700, 30});
    }
    auto *fieldLabel = named<QLabel>(&window, u"Label2"_s, {6, 288, 162, 19});
    fieldLabel->setText(u"Введите ответ:"_s);
    fieldLabel->hide();
    auto *field = named<QLineEdit>(&window, u"Edit1"_s, {176, 280, 233, 27});
    field->hide();
    std::array<QComboBox *, 5> lists{};
    for (int index = 0; index < 5; ++index) {
        auto *list = named<QComboBox>(&window, u"ComboBox%1"_s.arg(index + 1),
                                      {8 + 160 * index, 304, 145, 27});
        list->setEditable(true);
        list->hide();
        lists[std::size_t(index)] = list;
    }
    auto *result = named<QLabel>(&window, u"Label1"_s, {8, 296, 600, 31});
    result->setFont(designedFont(20));
    result->hide();
    auto *next = named<QPushButton>(&window, u"Button1"_s, {8, 456, 105, 41});
    next->setFont(designedFont(20));
    next->setText(u"далее"_s);
    auto *total = named<QPushButton>(&window, u"Button2"_s, {120, 456, 105, 41});
    total->setFont(designedFont(20));
    total->setText(u"итог"_s);
    total->setEnabled(false);

    int shown = 1;
    auto showKind = [&](const quiz::TQuestion &question) {
        switch (question.Kind) {
        case quiz::TAnswerKind::akChoice:
            for (qsizetype index = 0; index < question.Options.size(); ++index) {
                options[std::size_t(index)]->setText(question.Options[index]);
                options[std::size_t(index)]->show();
            }
            frame->show();
            break;
        case quiz::TAnswerKind::akFreeText:
            fieldLabel->show();
            field->clear();
            field->show();
            break;
        case quiz::TAnswerKind::akMatching:
            for (int index = 0; index < question.MatchCount; ++index) {
                QComboBox *list = lists[std::size_t(index)];
                list->clear();
                list->addItems(question.Letters);
                list->setCurrentIndex(-1);
                list->show();
            }
            break;
        }
    };
    showKind(quiz::Questions[1]);
    QObject::connect(next, &QPushButton::clicked, [&] {
        fieldLabel->hide();
        field->hide();
        frame->hide();
        for (QComboBox *list : lists)
            list->hide();
        if (shown == quiz::TQuestionTable::Count) {
            total->setEnabled(true);
            total->setFocus();
            next->setEnabled(false);
            return;
        }
        boxes[std::size_t(shown - 1)]->hide();
        ++shown;
        heading->setText(u"Вопрос № "_s + QString::number(shown));
        boxes[std::size_t(shown - 1)]->show();
        showKind(quiz::Questions[shown]);
    });
    auto *picture = named<QLabel>(&window, u"Image1"_s, {660, 340, 137, 137});
    picture->hide();
    QObject::connect(total, &QPushButton::clicked, [&] {
        if (picture->pixmap().isNull())
            picture->setPixmap(QPixmap(u":/quiz/picture.jpg"_s));
        picture->show();
        result->setText(u"0 баллов \rОценка"_s);
        result->show();
    });
    return application.run(window);
}
