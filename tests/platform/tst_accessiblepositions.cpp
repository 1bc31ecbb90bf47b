// Where assistive tools are told the controls are, on a screen at 150 % (the test runs with
// QT_SCALE_FACTOR=1.5): in the screen's pixels, for Qt's own descriptions of widgets and the
// platform's alike; points asked about in the screen's pixels find the control drawn there; each
// widget keeps one description, the same whichever way it is reached.
#include "OffscreenNoise.h"

#include "platform/window/AccessibleInterfaces.h"
#include "platform/window/Memo.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A window at (40, 60) of Qt's pixels, 320 x 240 of them, holding one control of each kind the
// programs show, each named after its kind.
class Window {
public:
    Window()
    {
        window_.setGeometry(40, 60, 320, 240);
        place(new QPushButton(u"далее"_s), u"button"_s, {10, 20, 100, 30});
        place(new QRadioButton(u"Вариант"_s), u"option"_s, {10, 60, 120, 25});
        place(new QLineEdit(u"Москва"_s), u"field"_s, {150, 20, 101, 27});
        place(new QLabel(u"Вопрос"_s), u"label"_s, {150, 60, 80, 19});
        auto *combo = new QComboBox;
        combo->setEditable(true);
        combo->addItems({u"1"_s, u"2"_s});
        place(combo, u"list"_s, {150, 100, 120, 27});
        auto *box = new QGroupBox(u"Для точки"_s);
        place(box, u"group"_s, {10, 100, 130, 90});
        auto *memo = new platform::Memo;
        memo->setLines({u"Текст вопроса"_s});
        place(memo, u"text"_s, {150, 140, 160, 90});
        window_.show();
    }

    QWidget *window() { return &window_; }
    QWidget *control(const QString &name) { return window_.findChild<QWidget *>(name); }

private:
    void place(QWidget *control, const QString &name, const QRect &where)
    {
        control->setParent(&window_);
        control->setObjectName(name);
        control->setGeometry(where);
    }

    QWidget window_;
};

QString toString(const QRect &rect)
{
    return u"(%1, %2, %3 x %4)"_s.arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

class TestAccessiblePositions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void placesInScreenPixels_data();
    void placesInScreenPixels();
    void textPlacesInScreenPixels();
    void oneDescriptionPerWidget();
};

void TestAccessiblePositions::initTestCase()
{
    quietOffscreenLimits();
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.5);
    platform::installAccessibleInterfaces();
}

void TestAccessiblePositions::placesInScreenPixels_data()
{
    // The control (none: the window), and its place and size in the screen's pixels: 1.5 times
    // its place in Qt's (the window's place added) and its size, to the nearest pixel; or, where
    // Qt describes a part of it (a radio button as its circle and caption), what holds that part.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("whole");
    QTest::newRow("the window") << QString() << QRect(60, 90, 480, 360) << true;
    QTest::newRow("a push button") << u"button"_s << QRect(75, 120, 150, 45) << true;
    QTest::newRow("a radio button") << u"option"_s << QRect(75, 180, 180, 38) << false;
    QTest::newRow("a text field") << u"field"_s << QRect(285, 120, 152, 41) << true;
    QTest::newRow("a label") << u"label"_s << QRect(285, 180, 120, 29) << true;
    QTest::newRow("an editable list") << u"list"_s << QRect(285, 240, 180, 41) << true;
    QTest::newRow("a group box (the platform's own description)") << u"group"_s << QRect(75, 240, 195, 135) << true;
    QTest::newRow("a text box") << u"text"_s << QRect(285, 300, 240, 135) << true;
}

// Each control is reported where the screen shows it, and the window finds it at its centre.
void TestAccessiblePositions::placesInScreenPixels()
{
    QFETCH(QString, control);
    QFETCH(QRect, expected);
    QFETCH(bool, whole);
    Window window;
    QVERIFY(QTest::qWaitForWindowExposed(window.window()));
    QWidget *widget = control.isEmpty() ? window.window() : window.control(control);
    QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(seen);
    const QRect reported = seen->rect();
    if (whole)
        QCOMPARE(reported, expected);
    else
        QVERIFY2(expected.contains(reported) && reported.width() > expected.width() / 2,
                 qPrintable(toString(reported)));
    if (!control.isEmpty()) {
        QAccessibleInterface *found = QAccessible::queryAccessibleInterface(window.window())
                                          ->childAt(reported.center().x(), reported.center().y());
        QCOMPARE(found, seen);
        // Where Qt's own pixels would put the centre, the screen shows something else.
        const QPoint unscaled = widget->mapToGlobal(widget->rect().center());
        QAccessibleInterface *there =
            QAccessible::queryAccessibleInterface(window.window())->childAt(unscaled.x(), unscaled.y());
        QVERIFY(there != seen);
    }
}

// A text field's characters are reported where the screen shows them, and a point on one of them
// finds that character.
void TestAccessiblePositions::textPlacesInScreenPixels()
{
    Window window;
    QVERIFY(QTest::qWaitForWindowExposed(window.window()));
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(window.control(u"field"_s));
    QAccessibleTextInterface *text = field->textInterface();
    QVERIFY(text);
    const QRect box(285, 120, 152, 41); // where the screen shows the field
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect character = text->characterRect(offset);
        QVERIFY2(box.contains(character), qPrintable(u"character %1"_s.arg(offset)));
        QCOMPARE(text->offsetAtPoint(character.center()), offset);
    }
    QCOMPARE(text->text(0, 2), u"Мо"_s);
}

// A widget has one description, the one its window lists, whose parent is the window's; it goes
// when the widget goes.
void TestAccessiblePositions::oneDescriptionPerWidget()
{
    auto window = std::make_unique<Window>();
    QVERIFY(QTest::qWaitForWindowExposed(window->window()));
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window->window());
    QVERIFY(frame);
    for (int index = 0; index < frame->childCount(); ++index) {
        QAccessibleInterface *child = frame->child(index);
        QVERIFY(child);
        QCOMPARE(QAccessible::queryAccessibleInterface(child->object()), child);
        QCOMPARE(child->parent(), frame);
        QCOMPARE(frame->indexOfChild(child), index);
    }
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(window->control(u"button"_s));
    const QAccessible::Id id = QAccessible::uniqueId(button);
    QCOMPARE(QAccessible::accessibleInterface(id), button);
    QVERIFY(button->actionInterface());
    bool pressed = false;
    connect(static_cast<QPushButton *>(window->control(u"button"_s)), &QPushButton::clicked, this,
            [&pressed] { pressed = true; });
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(pressed); // Qt shows the press before the click
    window.reset();
    QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
}

QTEST_MAIN(TestAccessiblePositions)
#include "tst_accessiblepositions.moc"
