#pragma once

// Drives the real quiz window the way a user does: mouse clicks on the controls, typed text,
// items picked from the drop-down lists. The right answers are written out here as the quiz
// states them, independently of the program's question table.
#include "KeyTyping.h"
#include "quiz/TForm1.h"

#include "platform/window/AutoSizeLabel.h"
#include "platform/window/ComboBox.h"
#include "platform/window/Memo.h"
#include "platform/window/RadioButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

// A test helper: every test that includes it writes its texts as u"..."_s too.
using namespace Qt::Literals::StringLiterals;

struct RightAnswer {
    QString text;          // typed into Edit1
    int button = 0;        // the option to select
    QString first, second; // the letters of ComboBox1 and ComboBox2
};

inline RightAnswer rightAnswer(int question)
{
    switch (question) {
    case 1: return {u"Macsyma"_s, 0, {}, {}};
    case 10: return {u"diff"_s, 0, {}, {}};
    case 2:
    case 5:
    case 6: return {{}, 2, {}, {}};
    case 3:
    case 4: return {{}, 1, {}, {}};
    case 7:
    case 8:
    case 9: return {{}, 3, {}, {}};
    case 11:
    case 12: return {{}, 4, {}, {}};
    case 13: return {{}, 0, u"д"_s, u"в"_s}; // any letters: question 13 earns nothing
    default: return {{}, 0, u"б"_s, u"а"_s}; // 14 and 15
    }
}

class QuizDriver {
public:
    QuizDriver() { form.show(); }

    bool started() { return QTest::qWaitForWindowActive(&form); }

    template <typename Control>
    Control *control(const QString &name) const
    {
        auto *found = form.findChild<Control *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QPushButton *next() const { return control<QPushButton>(u"Button1"_s); }
    QPushButton *result() const { return control<QPushButton>(u"Button2"_s); }
    QLineEdit *edit() const { return control<QLineEdit>(u"Edit1"_s); }
    QLabel *heading() const { return control<QLabel>(u"Label7"_s); }
    platform::RadioButton *option(int number) const
    {
        return control<platform::RadioButton>(u"RadioButton%1"_s.arg(number));
    }
    platform::ComboBox *list(int number) const { return control<platform::ComboBox>(u"ComboBox%1"_s.arg(number)); }
    platform::Memo *textBox(int number) const { return control<platform::Memo>(u"Memo%1"_s.arg(number)); }

    void pressNext() { QTest::mouseClick(next(), Qt::LeftButton); }
    void pressResult() { QTest::mouseClick(result(), Qt::LeftButton); }

    // Clicks the option's circle.
    void choose(int number)
    {
        platform::RadioButton *button = option(number);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    // Types text into the widget that has the focus, one key at a time (Cyrillic included).
    static void typeText(const QString &text) { ::typeText(QApplication::focusWidget(), text); }

    void typeInto(QWidget *field, const QString &text)
    {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(10, field->height() / 2));
        field->setFocus(Qt::MouseFocusReason);
        typeText(text);
    }

    // Opens the list and clicks the item.
    static bool pick(platform::ComboBox *list, const QString &item)
    {
        const int index = list->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            return false;
        list->showPopup();
        QAbstractItemView *view = list->view();
        if (!QTest::qWaitForWindowExposed(view->window()))
            return false;
        const QRect place = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
        return QTest::qWaitFor([view] { return !view->isVisible(); });
    }

    // Answers the question on screen right, or wrongly with an answer of its own kind.
    // Lists are picked with the mouse when pickLists is on, else typed.
    bool answer(int question, bool right, bool pickLists = true)
    {
        const RightAnswer expected = rightAnswer(question);
        if (!expected.text.isEmpty()) {
            typeInto(edit(), right ? expected.text : expected.text.toUpper());
            return true;
        }
        if (expected.button != 0) {
            const bool twoOptions = question == 3 || question == 5;
            choose(right ? expected.button : expected.button % (twoOptions ? 2 : 4) + 1);
            return true;
        }
        const QString first = right ? expected.first : expected.second;
        const QString second = right ? expected.second : expected.first;
        if (pickLists)
            return pick(list(1), first) && pick(list(2), second);
        typeInto(list(1), first);
        typeInto(list(2), second);
        return true;
    }

    quiz::TForm1 form;
};
