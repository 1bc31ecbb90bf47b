/*
 * Builds the question table once, at program start, and judges answers against it. A question's
 * number is its place in the table, counted from 1, and operator[] turns it into an array index.
 * answerMatches() then lets the type of the stored answer decide which fields of the shown answer
 * are compared. The table is constant after construction, so references into it stay good for as
 * long as the program runs normally.
 */
#include "quiz/Questions.h"

#include <QtGlobal>

using namespace Qt::Literals::StringLiterals;

namespace quiz {

namespace {

// Runs of blanks inside question lines, written out by count so that they can be checked.
QString spaces(int count) { return QString(count, u' '); }
QString tabs(int count) { return QString(count, u'\t'); }

// The letters a matching question offers are the Cyrillic small letters а, б, в, г, д.
const QStringList TwoLetters{u"а"_s, u"б"_s};
const QStringList FiveLetters{u"а"_s, u"б"_s, u"в"_s, u"г"_s, u"д"_s};

// The table, question by question; a matching question's answer is TNoAnswer when it has none.
std::array<TQuestion, TQuestionTable::Count> questionRecords()
{
    // Order matters here: moving an entry changes its question number. The fields of an entry must
    // be named in the order TQuestion declares them, and those left out take their defaults.
    // Choice answers count the options from 1, so the 2 of the second question means ";". The
    // options and their answer must therefore be changed together. An entry too many does not
    // compile, but one too few does, and leaves a blank question without an expected answer at the
    // end.
    return {
        TQuestion{.Lines = {u"Первая система для аналитических вычислений"_s},
                  .Kind = TAnswerKind::akFreeText,
                  .Answer = TTextAnswer{u"Macsyma"_s}},
        TQuestion{.Lines = {u"Окончание ввода команд в Maxima обозначается знаком:"_s},
                  .Kind = TAnswerKind::akChoice,
                  .Options = {u"."_s, u";"_s, u","_s, u"_"_s},
                  .Answer = TChoiceAnswer{2}},
        TQuestion{.Lines = {u"Результат выполнения первой команды обозначается"_s},
                  .Kind = TAnswerKind::akChoice,
                  .Options = {u"(%o1)"_s, u"(%i1)"_s},
                  .Answer = TChoiceAnswer{1}},
        TQuestion{.Lines = {u"Присваивание переменной значения обозначается"_s},
                  .Kind = TAnswerKind::akChoice,
                  .Options = {u":"_s, u"/"_s, u"."_s, u"=:"_s},
                  .Answer = TChoiceAnswer{1}},
        TQuestion{.Lines = {u"Возможность ввода команд через диалоговые окна"_s + spaces(1),
                            u"обеспечивается в"_s + spaces(1)},
                  .Kind = TAnswerKind::akChoice,
                  .Options = {u"консольной версии"_s, u"интерфейсе wxMaxima"_s},
                  .Answer = TChoiceAnswer{2}},
        TQuestion{.Lines = {u"Оператор numer"_s + spaces(1)},
                  .Kind = TAnswerKind::akChoice,
                  .Options = {u"позволяет перейти от десятичных дробей к обыкновенным"_s,
                              u"позволяет перейти от обыкновенных дробей к десятичным"_s,
                              u"выделяет целую часть"_s, u"вычисляет остаток от деления"_s},
                  .Answer = TChoiceAnswer{2}},
        TQuestion{.Lines = {u"Функция factor используется для:"_s},
                  .Kind = TAnswerKind::akChoice,
                  .Options = {u"упрощения выражений"_s, u"приведения подобных членов"_s,
                              u"разложения на множители"_s, u"раскрытия скобок в выражении"_s},
                  .Answer = TChoiceAnswer{3}},
        TQuestion{.Lines = {u"Функция ratsimp используется для:"_s},
                  .Kind = TAnswerKind::akChoice,
                  .Options = {u"упрощения тригонометрических выражений"_s, u"вычисления пределов"_s,
                              u"упрощения рациональных выражений"_s,
                              u"подстановки значения переменной в выражение"_s},
                  .Answer = TChoiceAnswer{3}},
        TQuestion{.Lines = {u"Лишней в списке является команда:"_s,
                            u"trigsimp,  trigexpand,  ev,  trigreduse"_s},
                  .Kind = TAnswerKind::akChoice,
                  .Options = {u"trigsimp"_s, u"trigexpand"_s, u"ev"_s, u"trigreduse"_s},
                  .Answer = TChoiceAnswer{3}},
        TQuestion{.Lines = {u"Вставьте пропущеннную команду"_s, // "пропущеннную" has three н
                            u"(%i1) ...(sin(x),x)"_s, u"(%o1)  cos(x)"_s},
                  .Kind = TAnswerKind::akFreeText,
                  .Answer = TTextAnswer{u"diff"_s}},
        TQuestion{.Lines = {u"Расположите в правильном порядке этапы решения  задачи:"_s, QString(),
                            u"Найти значение параметра a, при котором уравнение"_s,
                            u"(3a+1)x=2a+6 имеет корень x=2"_s, QString(), u"1) solve([%],[a]);"_s,
                            u"2) q:(3*a+1)*x=2*a+6;"_s, u"3) ev(q,x=2);"_s},
                  .Kind = TAnswerKind::akChoice,
                  .Options = {u"1,2,3"_s, u"2,1,3"_s, u"3,1,2"_s, u"2,3,1"_s},
                  .Answer = TChoiceAnswer{4}},
        TQuestion{
            .Lines = {u"C помощью какой команды решена задача"_s, // the first letter is the Latin C
                      QString(), u"Найти значение выражения"_s, u"5x+10 при x=2"_s,
                      u"(%i1) ...(5*x+10,x=2);"_s, u"(%o1)"_s + spaces(3) + u"20"_s + spaces(1)},
            .Kind = TAnswerKind::akChoice,
            .Options = {u"expand"_s, u"limit"_s, u"diff"_s, u"ev"_s},
            .Answer = TChoiceAnswer{4}},
        TQuestion{
            .Lines = {u"Установите соответствие между командой и"_s + spaces(1),
                      u"назначением команды:"_s,
                      u"1) assume"_s + tabs(2)
                          + u"a) решение уравнений"_s, // this "a" is the Latin a
                      u"2) diff"_s + spaces(32) + tabs(1) + u"б) вычисление интеграла"_s,
                      u"3) integrate"_s + tabs(2) + u"в) задание ограничений"_s,
                      u"4) solve"_s + tabs(2) + spaces(16) + u"г) построение графика функции"_s,
                      u"5) plot2d"_s + tabs(2) + spaces(16) + u"д) вычисление производной"_s},
            .Kind = TAnswerKind::akMatching,
            .MatchCount = 5,
            .Letters = FiveLetters,
            .Answer = TNoAnswer{}},
        TQuestion{.Lines = {u"Установите соответствие между командой  и действием этой команды:"_s,
                            u"1) Отмена всех присвоенных значений всех"_s + spaces(1) + tabs(1)
                                + spaces(3) + u"а)%"_s,
                            u"использованных ранее переменных"_s,
                            u"2) Обращение к предыдущему результату;"_s + tabs(1) + spaces(3)
                                + u"б)kill"_s + tabs(1),
                            QString()},
                  .Kind = TAnswerKind::akMatching,
                  .MatchCount = 2,
                  .Letters = TwoLetters,
                  .Answer = TMatchingAnswer{u"б"_s, u"а"_s}},
        TQuestion{
            .Lines = {u"Установите соответствие между задачей и применяемыми при"_s + spaces(1),
                      u"ее решении командами  Maple:"_s,
                      u"1) Найти  угловой коэффициент"_s + spaces(2) + tabs(1) + spaces(10)
                          + u"а)solve"_s,
                      u"касательной к графику"_s,
                      u"функции  y = x^2 в"_s + spaces(43) + u"б)diff, ev"_s,
                      u"точке с абсциссой x = 3."_s + tabs(2) + spaces(8),
                      u"2) Найти нули функции"_s, u"y = x^2 - 4."_s},
            .Kind = TAnswerKind::akMatching,
            .MatchCount = 2,
            .Letters = TwoLetters,
            .Answer = TMatchingAnswer{u"б"_s, u"а"_s}},
    };
}

} // namespace

// Must stay below TwoLetters and FiveLetters: objects in one source file are initialised in the
// order they are defined, and questionRecords() copies both lists. Between source files that order
// is not fixed, so the initialiser of a global elsewhere must not read Questions.
const TQuestionTable Questions{questionRecords()};

// The array comes by value and is moved on, so the strings and lists built for it are not copied
// again.
TQuestionTable::TQuestionTable(std::array<TQuestion, Count> records) : records_(std::move(records))
{
}

const TQuestion &TQuestionTable::operator[](int number) const
{
    // The assertion is compiled out of ordinary release builds, so keeping the number in range is
    // up to the caller.
    Q_ASSERT(number >= 1 && number <= Count);
    // Question 1 is at index 0 and question 15 at index 14.
    return records_[std::size_t(number - 1)];
}

// The form of the stored answer decides, not the question's Kind, which is not looked at here. An
// entry's Kind and Answer must therefore agree, or the window would ask for one form of answer
// while another is compared.
bool answerMatches(const TQuestion &question, const ShownAnswer &shown)
{
    // One overload for each form in TAnswer: a form added there without an overload here stops the
    // build at std::visit.
    struct Matcher {
        const ShownAnswer &shown;
        // Question 13 ends here: it is a matching question with five items, yet no letters given
        // to them count as a match.
        bool operator()(const TNoAnswer &) const { return false; }
        // "macsyma" or "Macsyma " with a trailing blank does not match "Macsyma".
        bool operator()(const TTextAnswer &expected) const { return shown.typed == expected.Text; }
        bool operator()(const TChoiceAnswer &expected) const
        {
            // The 0 that stands for no choice can't match, since the table's expected options
            // start at 1.
            return shown.chosenOption == expected.Option;
        }
        bool operator()(const TMatchingAnswer &expected) const
        {
            // Both letters must be right; one of two earns nothing. The expected letters are
            // Cyrillic, so a Latin "a" typed for "а" does not match, though it looks the same.
            return shown.firstLetter == expected.First && shown.secondLetter == expected.Second;
        }
    };
    // The matcher only refers to the shown answer, which is enough because it lives no longer than
    // this call.
    return std::visit(Matcher{shown}, question.Answer);
}

} // namespace quiz
