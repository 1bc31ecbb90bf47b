#pragma once

// What the tests of the quiz window share: the expected texts they compare with, what the window
// shows (the text boxes and answer controls on screen, the accessible texts, the scroll area), and
// the ways a user presses a button or chooses an option, as columns of their data tables.
#include "QuizDriver.h"

#include <QAccessible>
#include <QColor>
#include <QCoreApplication>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

inline const QString Grade2 = expected::gradeSentence(2);
inline const QString Grade3 = expected::gradeSentence(3);
inline const QString Grade4 = expected::gradeSentence(4);
inline const QString Grade5 = expected::gradeSentence(5);
inline const QString Title = expected::text({"quiz", "title"});
inline const QString FieldLabel = expected::text({"quiz", "field label"});

// The text box of question 1 to 15, as it shows the question.
inline QString questionText(int number) { return expected::question(number).lines.join(u'\n'); }

inline const QColor WindowBackground(185, 209, 234);

inline QString caption(const QLabel *label)
{
    const auto *autoSizing = qobject_cast<const platform::AutoSizeLabel *>(label);
    return autoSizing ? autoSizing->caption() : label->text();
}

inline QStringList visibleAnswerControls(const QuizDriver &quiz)
{
    QStringList names;
    const QStringList candidates{u"Label2"_s,    u"Edit1"_s,     u"GroupBox1"_s, u"ComboBox1"_s,
                                 u"ComboBox2"_s, u"ComboBox3"_s, u"ComboBox4"_s, u"ComboBox5"_s};
    for (const QString &name : candidates) {
        if (quiz.control<QWidget>(name)->isVisibleTo(&quiz.form))
            names << name;
    }
    for (int number = 1; number <= 4; ++number) {
        if (quiz.option(number)->isVisibleTo(&quiz.form))
            names << quiz.option(number)->objectName();
    }
    return names;
}

inline QList<int> visibleTextBoxes(const QuizDriver &quiz)
{
    QList<int> numbers;
    for (int number = 1; number <= 15; ++number) {
        if (quiz.textBox(number)->isVisibleTo(&quiz.form))
            numbers << number;
    }
    return numbers;
}

// Every text the accessibility interface offers for the window and its visible descendants.
inline QStringList accessibleTexts(QAccessibleInterface *node)
{
    QStringList texts;
    if (!node || node->state().invisible)
        return texts;
    texts << node->text(QAccessible::Name);
    if (QAccessibleTextInterface *text = node->textInterface())
        texts << text->text(0, text->characterCount());
    for (int index = 0; index < node->childCount(); ++index)
        texts << accessibleTexts(node->child(index));
    return texts;
}

// The window's scroll area, and whether it shows a scroll bar.
inline QScrollArea *scrollArea(const QuizDriver &quiz) { return quiz.control<QScrollArea>(u"ScrollBox"_s); }
inline bool scrollBarShown(const QuizDriver &quiz)
{
    return scrollArea(quiz)->horizontalScrollBar()->isVisible() || scrollArea(quiz)->verticalScrollBar()->isVisible();
}

// The controls on screen: the widgets shown on the one the buttons stand on.
inline QList<QWidget *> shownControls(const QuizDriver &quiz)
{
    QList<QWidget *> shown;
    for (QWidget *control : quiz.next()->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isHidden())
            shown << control;
    }
    return shown;
}

// The bounding box of the controls on screen.
inline QRect shownControlsBox(const QuizDriver &quiz)
{
    QRect box;
    for (const QWidget *control : shownControls(quiz))
        box = box.united(control->geometry());
    return box;
}

// Whether the bounding box of the controls on screen, with the window's frame round it, fits the
// screen's available area.
inline bool fitsTheScreen(const QuizDriver &quiz)
{
    const QRect box = shownControlsBox(quiz);
    const QSize frame = quiz.form.frameGeometry().size() - quiz.form.size();
    const QSize available = quiz.form.screen()->availableGeometry().size();
    return box.width() + frame.width() <= available.width() && box.height() + frame.height() <= available.height();
}

// The ways a user presses a button: the mouse, and Enter (of the main keyboard or the numeric
// keypad) or Space on the button.
enum class Press { Mouse, Enter, KeypadEnter, Space };
Q_DECLARE_METATYPE(Press)
// The ways a user chooses an option: a click, Space on the option, or a screen reader's toggle
// action, which selects without a click.
enum class Choose { Click, Space, ToggleAction };
Q_DECLARE_METATYPE(Choose)

// The column "way" of a data table, a row for each way of pressing a button.
inline void addPressRows()
{
    QTest::addColumn<Press>("way");
    QTest::newRow("mouse") << Press::Mouse;
    QTest::newRow("Enter") << Press::Enter;
    QTest::newRow("keypad Enter") << Press::KeypadEnter;
    QTest::newRow("Space") << Press::Space;
}

// Answers nothing through the fifteen questions and shows the result.
inline void showResult(QuizDriver &quiz)
{
    for (int question = 1; question <= 15; ++question)
        quiz.pressNext();
    quiz.pressResult();
    QCoreApplication::processEvents();
}

// Shows the result; where it is cut to the screen (too small for it), the scroll area it scrolls
// in, else none.
inline QScrollArea *showCutResult(QuizDriver &quiz)
{
    showResult(quiz);
    return fitsTheScreen(quiz) ? nullptr : scrollArea(quiz);
}

// Whether the point of the control is in the part of the window's scroll area on screen, and
// whether the whole control is.
inline bool inView(const QuizDriver &quiz, const QWidget *control, QPoint point)
{
    const QWidget *view = scrollArea(quiz)->viewport();
    return view->rect().contains(control->mapTo(view, point));
}
inline bool wholeInView(const QuizDriver &quiz, const QWidget *control)
{
    return inView(quiz, control, QPoint(0, 0)) && inView(quiz, control, control->rect().bottomRight());
}
