// The deselectable radio button and its signal for a selection by any means.
#include "platform/window/RadioButton.h"

#include <QAccessible>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestRadioButton : public QObject {
    Q_OBJECT

private slots:
    void radioButtonDeselectsAndSignals();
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

QTEST_MAIN(TestRadioButton)
#include "tst_radiobutton.moc"
