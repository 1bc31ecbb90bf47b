#pragma once

// Drives the real quiz window the way a user does: mouse clicks on the controls, typed text,
// items picked from the drop-down lists. The right answers come from the expected texts
// (ExpectedTexts.h), written out independently of the program's question table.
#include "ExpectedTexts.h"
#include "KeyTyping.h"
#include "ScriptedDialogs.h"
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
#include <utility>

// A test helper: every test that includes it writes its texts as u"..."_s too.
using namespace Qt::Literals::StringLiterals;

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

    // Answers the question on screen right, or wrongly with an answer of its own kind
    // (expected::answer). Lists are picked with the mouse when pickLists is on, else typed.
    bool answer(int question, bool right, bool pickLists = true)
    {
        const expected::Answer given = expected::answer(question, right);
        if (!given.typed.isEmpty()) {
            typeInto(edit(), given.typed);
            return true;
        }
        if (given.option != 0) {
            choose(given.option);
            return true;
        }
        if (pickLists)
            return pick(list(1), given.first) && pick(list(2), given.second);
        typeInto(list(1), given.first);
        typeInto(list(2), given.second);
        return true;
    }

    NoDialogs dialogs;
    quiz::TForm1 form{dialogs};
};
