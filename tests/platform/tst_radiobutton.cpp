// The deselectable radio button and its signal for a selection by any means.
#include "platform/window/RadioButton.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <array>

using namespace Qt::Literals::StringLiterals;

class TestRadioButton : public QObject {
    Q_OBJECT

private slots:
    void radioButtonDeselectsAndSignals();
    void tabReachesTheGroup_data();
    void tabReachesTheGroup();
    void clickAnywhereOnTheRowSelects_data();
    void clickAnywhereOnTheRowSelects();
};

void TestRadioButton::radioButtonDeselectsAndSignals()
{
    QGroupBox group;
    auto *first = new platform::RadioButton(&group);
    auto *second = new platform::RadioButton(&group);
    first->setGeometry(0, 0, 100, 20);
    second->setGeometry(0, 30, 100, 20);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    QSignalSpy firstSelected(first, &platform::RadioButton::selected);
    QSignalSpy secondSelected(second, &platform::RadioButton::selected);

    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, 10));
    QVERIFY(first->isChecked());
    QCOMPARE(firstSelected.count(), 1);
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, 10)); // selected already
    QCOMPARE(firstSelected.count(), 1);

    first->deselect();
    QVERIFY(!first->isChecked());
    QVERIFY(!second->isChecked());
    QCOMPARE(firstSelected.count(), 1);

    // A screen reader selects through the accessibility interface, without a click.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(second);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(second->isChecked());
    QCOMPARE(secondSelected.count(), 1);
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, 10)); // still exclusive after deselect
    QVERIFY(first->isChecked());
    QVERIFY(!second->isChecked());
    QCOMPARE(firstSelected.count(), 2);
}

namespace {

// A window as the quiz has it: a button, a group of four options standing in a column, and a
// button after them. The options are created, and so met in the tab order, as 1, 3, 4, 2 from
// the top.
struct OptionsWindow {
    OptionsWindow()
    {
        before->setObjectName(u"before"_s);
        before->setGeometry(0, 0, 100, 20);
        group->setGeometry(0, 30, 300, 160);
        for (int number : {1, 3, 4, 2}) {
            auto *option = new platform::RadioButton(group);
            option->setObjectName(u"option%1"_s.arg(number));
            option->setText(option->objectName());
            option->setGeometry(8, 20 + 32 * (number - 1), 280, 24);
            options[std::size_t(number - 1)] = option;
        }
        after = new QPushButton(u"after"_s, &window);
        after->setObjectName(u"after"_s);
        after->setGeometry(0, 200, 100, 20);
    }

    platform::RadioButton *option(int number) const { return options[std::size_t(number - 1)]; }

    // Carries out one step of a row: "focus N", "choose N" (Space on it), "lock" (all disabled, as
    // a choice locks them), "reset" (all deselected, hidden and disabled, as between questions),
    // "show N..." (shown and enabled), "hide N".
    void perform(const QString &step)
    {
        const QStringList words = step.split(u' ');
        const QString &verb = words.first();
        QList<int> numbers;
        for (qsizetype index = 1; index < words.size(); ++index)
            numbers << words[index].toInt();
        if (verb == u"focus"_s) {
            option(numbers.first())->setFocus(Qt::TabFocusReason);
        } else if (verb == u"choose"_s) {
            option(numbers.first())->setFocus(Qt::TabFocusReason);
            QTest::keyClick(option(numbers.first()), Qt::Key_Space);
        } else if (verb == u"lock"_s) {
            for (platform::RadioButton *each : options)
                each->setEnabled(false);
        } else if (verb == u"reset"_s) {
            for (platform::RadioButton *each : options) {
                each->hide();
                each->setEnabled(false);
                each->deselect();
            }
        } else if (verb == u"show"_s) {
            for (int number : numbers) {
                option(number)->show();
                option(number)->setEnabled(true);
            }
        } else if (verb == u"hide"_s) {
            option(numbers.first())->hide();
        } else {
            qFatal("unknown step %s", qPrintable(step));
        }
    }

    QWidget window;
    QPushButton *before = new QPushButton(u"before"_s, &window);
    QGroupBox *group = new QGroupBox(u"options"_s, &window);
    std::array<platform::RadioButton *, 4> options{};
    QPushButton *after = nullptr;
};

QString focusedName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : u"nothing"_s; }

} // namespace

void TestRadioButton::tabReachesTheGroup_data()
{
    // What happened in the group before; the option Tab (from the button before) and Shift+Tab
    // (from the button after) then reach, 0 for none; and the options Down then visits from there.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("reached");
    QTest::addColumn<QList<int>>("downwards");

    QTest::newRow("untouched: the first from the top") << QStringList{} << 1 << QList<int>{2, 3, 4};
    // Option 3 comes before option 2 in the tab order.
    QTest::newRow("the first from the top, not the first in the tab order")
        << QStringList{u"hide 1"_s} << 2 << QList<int>{3, 4};
    // Down on a chosen option chooses the next one.
    QTest::newRow("a chosen option is the one reached") << QStringList{u"choose 3"_s} << 3 << QList<int>{4};
    QTest::newRow("a focused but unchosen option is forgotten once the focus leaves")
        << QStringList{u"focus 3"_s} << 1 << QList<int>{2, 3, 4};
    // Qt keeps the Tab key on the option that last had the focus, even once it is hidden, and
    // takes it from every other: the options left on screen could not be reached.
    QTest::newRow("third focused, then only two shown")
        << QStringList{u"focus 3"_s, u"reset"_s, u"show 1 2"_s} << 1 << QList<int>{2};
    QTest::newRow("fourth focused, then only two shown")
        << QStringList{u"focus 4"_s, u"reset"_s, u"show 1 2"_s} << 1 << QList<int>{2};
    QTest::newRow("third chosen and locked, then only two shown")
        << QStringList{u"choose 3"_s, u"lock"_s, u"reset"_s, u"show 1 2"_s} << 1 << QList<int>{2};
    QTest::newRow("fourth chosen and locked, then all four shown again")
        << QStringList{u"choose 4"_s, u"lock"_s, u"reset"_s, u"show 1 2 3 4"_s} << 1 << QList<int>{2, 3, 4};
    QTest::newRow("chosen and locked: nothing to reach") << QStringList{u"choose 2"_s, u"lock"_s} << 0 << QList<int>{};
    QTest::newRow("chosen option hidden: the first shown")
        << QStringList{u"choose 3"_s, u"hide 3"_s} << 1 << QList<int>{2, 4};
}

// Whatever was chosen, focused or hidden before, an option of the group is reached with Tab and
// with Shift+Tab: the chosen one, else the first from the top; and the arrows move between the
// options shown alone.
void TestRadioButton::tabReachesTheGroup()
{
    QFETCH(QStringList, steps);
    QFETCH(int, reached);
    QFETCH(QList<int>, downwards);

    OptionsWindow options;
    options.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&options.window));
    for (const QString &step : std::as_const(steps))
        options.perform(step);

    const QString expected = reached ? u"option%1"_s.arg(reached) : u"after"_s;
    options.before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(options.before, Qt::Key_Tab);
    QCOMPARE(focusedName(), expected);
    options.after->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(options.after, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), reached ? expected : u"before"_s);
    if (!reached)
        return;

    // Tab from an option leaves the group.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedName(), u"after"_s);
    QTest::keyClick(options.after, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), expected);

    QStringList visited, expectedVisits;
    for (int number : std::as_const(downwards))
        expectedVisits << u"option%1"_s.arg(number);
    for (int press = 0; press < 4; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        if (visited.isEmpty() ? focusedName() != expected : focusedName() != visited.last())
            visited << focusedName();
    }
    QCOMPARE(visited, expectedVisits);
}

void TestRadioButton::clickAnywhereOnTheRowSelects_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QPoint>("clicked");
    QTest::newRow("on the circle") << u"."_s << QPoint(6, 8);
    QTest::newRow("right of a one-character caption") << u"."_s << QPoint(400, 8);
    QTest::newRow("at the row's right end") << u"_"_s << QPoint(792, 8);
    QTest::newRow("below a caption, at the row's bottom edge") << u"Сохранить"_s << QPoint(40, 16);
}

// An option answers a click anywhere on its row, however short its caption.
void TestRadioButton::clickAnywhereOnTheRowSelects()
{
    QFETCH(QString, caption);
    QFETCH(QPoint, clicked);
    QGroupBox group;
    group.resize(820, 60);
    auto *option = new platform::RadioButton(&group);
    option->setText(caption);
    option->setGeometry(8, 16, 793, 17);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    QSignalSpy selected(option, &platform::RadioButton::selected);
    QTest::mouseClick(option, Qt::LeftButton, {}, clicked);
    QVERIFY(option->isChecked());
    QCOMPARE(selected.count(), 1);
}

QTEST_MAIN(TestRadioButton)
#include "tst_radiobutton.moc"
