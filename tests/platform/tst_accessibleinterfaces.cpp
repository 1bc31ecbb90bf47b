// How assistive tools see the platform's window pieces: the children of forms, scrolled windows and
// group boxes in reading order, and each found by a point on it or on a piece of it; group boxes
// otherwise as Qt describes them; on real widgets offscreen (the announcer has tst_announcer).
#include "OffscreenNoise.h"

#include "platform/window/AccessibleInterfaces.h"
#include "platform/window/AutoScrollArea.h"
#include "platform/window/Form.h"
#include "platform/window/Memo.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The kinds of control a fixture places: a button; a group box holding an option (a radio button
// named "<box>.option" near its top-left corner); a text box, whose text shows in a viewport of its
// own (named "<text box>.viewport").
enum class Kind { Button, GroupBox, TextBox };

// A control of a fixture: its name and its place; created in the order given.
struct Placed {
    QString name;
    QRect place;
    bool visible = true;
    Kind kind = Kind::Button;
};

// What a screen reader learns of a group box, Qt's widgets aside.
struct GroupBoxDescription {
    QString name, description;
    QAccessible::Role role = QAccessible::NoRole;
    bool checkable = false, checked = false;
    QStringList labelled; // the controls the title labels
    QStringList actions;

    bool operator==(const GroupBoxDescription &) const = default;
};

char *toString(const GroupBoxDescription &seen)
{
    return QTest::toString(u"name %1, description %2, role %3, checkable %4, checked %5, labels %6, actions %7"_s
                               .arg(seen.name, seen.description)
                               .arg(int(seen.role))
                               .arg(seen.checkable)
                               .arg(seen.checked)
                               .arg(seen.labelled.join(u','), seen.actions.join(u',')));
}

using GroupBoxSetUp = std::function<void(QGroupBox &)>;

// The group boxes whose descriptions are compared, by name.
const QMap<QString, GroupBoxSetUp> &groupBoxSetUps()
{
    static const QMap<QString, GroupBoxSetUp> setUps{
        {u"titled"_s, [](QGroupBox &box) { box.setTitle(u"Варианты ответов"_s); }},
        {u"title with a mnemonic and an ampersand"_s, [](QGroupBox &box) { box.setTitle(u"&Да && нет"_s); }},
        {u"untitled, with a tool tip"_s, [](QGroupBox &box) { box.setToolTip(u"Подсказка"_s); }},
        {u"named and described by the program"_s,
         [](QGroupBox &box) {
             box.setTitle(u"Для точки"_s);
             box.setAccessibleName(u"Точка"_s);
             box.setAccessibleDescription(u"Команды точки"_s);
         }},
        {u"checkable, checked"_s,
         [](QGroupBox &box) {
             box.setTitle(u"Для отрезка"_s);
             box.setCheckable(true);
         }},
        {u"checkable, unchecked"_s,
         [](QGroupBox &box) {
             box.setTitle(u"Для отрезка"_s);
             box.setCheckable(true);
             box.setChecked(false);
         }},
    };
    return setUps;
}

// A group box with two buttons, set up as `setUp` says.
struct GroupBoxFixture {
    QWidget window;
    QGroupBox *box = new QGroupBox(&window);

    explicit GroupBoxFixture(const GroupBoxSetUp &setUp)
    {
        for (const QString &name : {u"Первая"_s, u"Вторая"_s}) {
            auto *button = new QPushButton(name, box);
            button->setObjectName(name);
        }
        box->setGeometry(0, 0, 200, 100);
        box->findChild<QWidget *>(u"Первая"_s)->setGeometry(10, 20, 80, 30);
        box->findChild<QWidget *>(u"Вторая"_s)->setGeometry(10, 60, 80, 30);
        setUp(*box);
    }

    GroupBoxDescription description()
    {
        QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(box);
        GroupBoxDescription result;
        result.name = seen->text(QAccessible::Name);
        result.description = seen->text(QAccessible::Description);
        result.role = seen->role();
        result.checkable = seen->state().checkable;
        result.checked = seen->state().checked;
        for (const auto &[other, relation] : seen->relations(QAccessible::Labelled))
            result.labelled << u"%1 %2"_s.arg(other->object()->objectName()).arg(int(relation));
        result.labelled.sort();
        if (QAccessibleActionInterface *actions = seen->actionInterface())
            result.actions = actions->actionNames();
        return result;
    }
};

// The kinds of container a screen reader walks.
enum class Container { GroupBox, Form, ScrolledWindow };

// A form shown with the controls of a fixture in one kind of container: a group box on the form,
// the form itself, or the widget its scroll area scrolls.
class Holder {
public:
    Holder(Container kind, const QList<Placed> &controls)
    {
        QWidget *parent = &window_;
        window_.resize(800, 600);
        if (kind == Container::GroupBox) {
            auto *box = new QGroupBox(u"Варианты"_s, &window_);
            box->setGeometry(0, 0, 800, 600);
            parent = box;
        } else if (kind == Container::ScrolledWindow) {
            auto *area = new platform::AutoScrollArea(&window_);
            area->setGeometry(0, 0, 800, 600);
            auto *client = new QWidget;
            area->setWidget(client);
            parent = client;
        }
        for (const Placed &placed : controls) {
            QWidget *control = make(placed, parent);
            control->setObjectName(placed.name);
            control->setGeometry(placed.place);
            control->setVisible(placed.visible);
        }
        holding_ = parent;
        seenAs_ = kind == Container::GroupBox ? parent : &window_;
        window_.show();
    }

    QAccessibleInterface *container() const { return QAccessible::queryAccessibleInterface(seenAs_); }
    QWidget *control(const QString &name) const { return window_.findChild<QWidget *>(name); }
    QWidget *window() { return &window_; }
    // The widget the controls are placed on.
    QWidget *holding() const { return holding_; }
    // The innermost widget of the window at a point of the screen.
    QWidget *innermostAt(QPoint global)
    {
        QWidget *hit = window_.childAt(window_.mapFromGlobal(global));
        return hit ? hit : &window_;
    }

    // The children of the container as a screen reader has them, with the scroll bars left out.
    QStringList children() const
    {
        QStringList names;
        QAccessibleInterface *held = container();
        for (int index = 0; index < held->childCount(); ++index) {
            if (QAccessibleInterface *child = held->child(index); child && child->role() != QAccessible::ScrollBar)
                names << child->object()->objectName();
        }
        return names;
    }

private:
    static QWidget *make(const Placed &placed, QWidget *parent)
    {
        if (placed.kind == Kind::GroupBox) {
            auto *box = new QGroupBox(placed.name, parent);
            auto *option = new QRadioButton(u"Вариант"_s, box);
            option->setObjectName(placed.name + u".option"_s);
            option->setGeometry(10, 20, 150, 30);
            return box;
        }
        if (placed.kind == Kind::TextBox) {
            auto *textBox = new platform::Memo(parent);
            textBox->setLines({u"Текст вопроса"_s});
            textBox->viewport()->setObjectName(placed.name + u".viewport"_s);
            return textBox;
        }
        return new QPushButton(placed.name, parent);
    }

    platform::Form window_;
    QWidget *holding_ = nullptr;
    QWidget *seenAs_ = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(Placed)

class TestAccessibleInterfaces : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void groupBoxAsQtDescribesIt_data();
    void groupBoxAsQtDescribesIt();
    void childrenInReadingOrder_data();
    void childrenInReadingOrder();
    void orderTakenAfreshWhenControlsMove();
    void pointFindsTheControlItIsOn_data();
    void pointFindsTheControlItIsOn();
    void pointMatchesTheControlOnTop();
    void textBoxScrollBarWithoutWrapper();

private:
    // Each group box fixture as Qt's own interface describes it, before the platform's is
    // installed.
    QMap<QString, GroupBoxDescription> describedByQt_;
};

void TestAccessibleInterfaces::initTestCase()
{
    quietOffscreenLimits();
    // No piece of the platform has been made yet: Qt's own interfaces answer.
    for (const auto &[name, setUp] : groupBoxSetUps().asKeyValueRange()) {
        GroupBoxFixture fixture(setUp);
        describedByQt_.insert(name, fixture.description());
    }
    platform::installAccessibleInterfaces();
}

void TestAccessibleInterfaces::groupBoxAsQtDescribesIt_data()
{
    QTest::addColumn<QString>("fixture");
    for (const QString &name : groupBoxSetUps().keys())
        QTest::newRow(qPrintable(name)) << name;
}

// Beyond the order of its children, the platform's group box says what Qt's own says.
void TestAccessibleInterfaces::groupBoxAsQtDescribesIt()
{
    QFETCH(QString, fixture);
    const GroupBoxDescription expected = describedByQt_.value(fixture);
    QVERIFY(expected.role == QAccessible::Grouping || expected.role == QAccessible::CheckBox);
    GroupBoxFixture box(groupBoxSetUps().value(fixture));
    QCOMPARE(box.description(), expected);
    if (expected.actions.contains(QAccessibleActionInterface::toggleAction())) {
        const bool checked = box.box->isChecked();
        QAccessible::queryAccessibleInterface(box.box)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
        QCOMPARE(box.box->isChecked(), !checked);
    }
}

void TestAccessibleInterfaces::childrenInReadingOrder_data()
{
    QTest::addColumn<QList<Placed>>("controls"); // in the order they are created
    QTest::addColumn<QStringList>("order");
    QTest::newRow("options created out of order, one below the other")
        << QList<Placed>{{u"RadioButton1"_s, {8, 32, 793, 41}},
                         {u"RadioButton3"_s, {8, 104, 793, 33}},
                         {u"RadioButton4"_s, {8, 136, 793, 33}},
                         {u"RadioButton2"_s, {8, 64, 801, 41}}}
        << QStringList{u"RadioButton1"_s, u"RadioButton2"_s, u"RadioButton3"_s, u"RadioButton4"_s};
    QTest::newRow("a row of boxes whose tops differ a little, created right to left")
        << QList<Placed>{{u"GroupBox4"_s, {568, 40, 185, 217}},
                         {u"GroupBox3"_s, {368, 37, 169, 220}},
                         {u"GroupBox2"_s, {200, 39, 137, 218}},
                         {u"GroupBox1"_s, {32, 40, 137, 217}}}
        << QStringList{u"GroupBox1"_s, u"GroupBox2"_s, u"GroupBox3"_s, u"GroupBox4"_s};
    QTest::newRow("a line after the one above it, even where it starts further left")
        << QList<Placed>{{u"Below"_s, {0, 100, 100, 30}}, {u"Above"_s, {300, 10, 100, 30}}}
        << QStringList{u"Above"_s, u"Below"_s};
    QTest::newRow("a tall control and the short ones beside it make one line")
        << QList<Placed>{{u"Lower"_s, {200, 60, 100, 30}},
                         {u"Upper"_s, {200, 20, 100, 30}},
                         {u"Picture"_s, {0, 10, 150, 150}},
                         {u"Under"_s, {0, 200, 100, 30}}}
        << QStringList{u"Picture"_s, u"Upper"_s, u"Lower"_s, u"Under"_s};
    QTest::newRow("a short control starting higher than the tall one it stands beside")
        << QList<Placed>{{u"Tall"_s, {0, 12, 100, 200}}, {u"Short"_s, {300, 10, 100, 30}}}
        << QStringList{u"Tall"_s, u"Short"_s};
    QTest::newRow("a picture reaching a little into the line above starts a line of its own")
        << QList<Placed>{{u"Picture"_s, {1024, 424, 137, 137}},
                         {u"Button1"_s, {0, 456, 105, 41}},
                         {u"GroupBox1"_s, {0, 248, 809, 185}},
                         {u"Button2"_s, {112, 456, 105, 41}}}
        << QStringList{u"GroupBox1"_s, u"Button1"_s, u"Button2"_s, u"Picture"_s};
    QTest::newRow("hidden controls in the places they would show")
        << QList<Placed>{{u"Memo2"_s, {0, 32, 809, 201}, false},
                         {u"Button1"_s, {8, 456, 105, 41}},
                         {u"Label7"_s, {16, 0, 97, 19}},
                         {u"Edit1"_s, {176, 280, 233, 27}, false}}
        << QStringList{u"Label7"_s, u"Memo2"_s, u"Edit1"_s, u"Button1"_s};
    QTest::newRow("controls in the same place keep the order they were created in")
        << QList<Placed>{{u"Memo1"_s, {0, 32, 809, 201}},
                         {u"Memo2"_s, {0, 32, 809, 201}, false},
                         {u"Memo15"_s, {0, 32, 809, 193}, false}}
        << QStringList{u"Memo1"_s, u"Memo2"_s, u"Memo15"_s};
}

// A screen reader meets the controls of every kind of container in the order they are seen, and
// can find its way back: each child's index leads to that child, and each child's parent is the
// container (the scrolled window's controls have the scrolled widget as their parent).
void TestAccessibleInterfaces::childrenInReadingOrder()
{
    QFETCH(QList<Placed>, controls);
    QFETCH(QStringList, order);
    for (const Container kind : {Container::GroupBox, Container::Form, Container::ScrolledWindow}) {
        const Holder holder(kind, controls);
        const QString where = u"container %1"_s.arg(int(kind));
        QCOMPARE(holder.children(), order);
        QAccessibleInterface *container = holder.container();
        for (const Placed &placed : controls) {
            QAccessibleInterface *child = QAccessible::queryAccessibleInterface(holder.control(placed.name));
            const int index = container->indexOfChild(child);
            QVERIFY2(index >= 0, qPrintable(where + u" "_s + placed.name));
            QCOMPARE(container->child(index), child);
            QCOMPARE(bool(child->state().invisible), !placed.visible);
            if (kind != Container::ScrolledWindow)
                QCOMPARE(child->parent(), container);
        }
        QCOMPARE(container->child(-1), nullptr);
        QCOMPARE(container->child(container->childCount()), nullptr);
        QCOMPARE(container->indexOfChild(nullptr), -1);
        QCOMPARE(container->indexOfChild(QAccessible::queryAccessibleInterface(qApp)), -1);
    }
}

// The order follows the controls where they are now, not where they were when it was first asked.
void TestAccessibleInterfaces::orderTakenAfreshWhenControlsMove()
{
    const Holder holder(Container::Form, {{u"First"_s, {0, 0, 100, 30}}, {u"Second"_s, {0, 100, 100, 30}}});
    QCOMPARE(holder.children(), (QStringList{u"First"_s, u"Second"_s}));
    holder.control(u"First"_s)->move(0, 200);
    QCOMPARE(holder.children(), (QStringList{u"Second"_s, u"First"_s}));
    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(holder.control(u"First"_s));
    QCOMPARE(holder.container()->indexOfChild(first), 1);
}

void TestAccessibleInterfaces::pointFindsTheControlItIsOn_data()
{
    // The controls, in the order they are created; the widget the point is on (a control, a piece
    // of one, or, when empty, the widget the controls are placed on) and the point, in that
    // widget; and the container's child found there (none when empty).
    QTest::addColumn<QList<Placed>>("controls");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("found");
    const QList<Placed> button{{u"Button1"_s, {8, 456, 105, 41}}};
    const QList<Placed> groupBox{{u"GroupBox1"_s, {0, 248, 809, 185}, true, Kind::GroupBox}};
    const QList<Placed> textBox{{u"Memo1"_s, {0, 32, 809, 201}, true, Kind::TextBox}};
    const QList<Placed> textBoxes{
        {u"Memo2"_s, {0, 32, 809, 201}, false, Kind::TextBox},
        {u"Memo1"_s, {0, 32, 809, 201}, true, Kind::TextBox},
        {u"Memo15"_s, {0, 32, 809, 193}, false, Kind::TextBox},
    };
    QTest::newRow("a button of the container") << button << u"Button1"_s << QPoint(50, 20) << u"Button1"_s;
    QTest::newRow("an option nested in a group box")
        << groupBox << u"GroupBox1.option"_s << QPoint(60, 15) << u"GroupBox1"_s;
    QTest::newRow("the text in a text box's viewport")
        << textBox << u"Memo1.viewport"_s << QPoint(100, 50) << u"Memo1"_s;
    QTest::newRow("a text box shown where hidden ones, first in reading order, lie")
        << textBoxes << u"Memo1.viewport"_s << QPoint(100, 50) << u"Memo1"_s;
    QTest::newRow("no control there") << button << QString() << QPoint(300, 100) << QString();
}

// A point finds the container's child it lies on, however deep within that child the widget
// under the point is (an option within a group box, the viewport of a text box): what a screen
// reader's mouse review or any tool that asks what is under a point relies on.
void TestAccessibleInterfaces::pointFindsTheControlItIsOn()
{
    QFETCH(QList<Placed>, controls);
    QFETCH(QString, on);
    QFETCH(QPoint, at);
    QFETCH(QString, found);
    for (const Container kind : {Container::GroupBox, Container::Form, Container::ScrolledWindow}) {
        Holder holder(kind, controls);
        QVERIFY(QTest::qWaitForWindowExposed(holder.window()));
        const QString where = u"container %1"_s.arg(int(kind));
        QWidget *piece = on.isEmpty() ? holder.holding() : holder.control(on);
        QVERIFY2(piece, qPrintable(where));
        const QPoint point = piece->mapToGlobal(at);
        // The row is about that widget: it is the innermost one at the point.
        QCOMPARE(holder.innermostAt(point), piece);
        QAccessibleInterface *child = holder.container()->childAt(point.x(), point.y());
        const QString seen = child ? child->object()->objectName() : u"nothing"_s;
        const QString expected = found.isEmpty() ? u"nothing"_s : found;
        QVERIFY2(seen == expected, qPrintable(u"%1: found %2, expected %3"_s.arg(where, seen, expected)));
        // It is one of the children the container lists.
        if (child)
            QVERIFY2(holder.container()->indexOfChild(child) >= 0, qPrintable(where));
    }
}

// A point on two overlapping controls is the one drawn on top, whatever the reading order.
void TestAccessibleInterfaces::pointMatchesTheControlOnTop()
{
    const Holder holder(Container::GroupBox, {{u"Lower"_s, {0, 40, 200, 100}}, {u"Upper"_s, {0, 20, 200, 100}}});
    QVERIFY(QTest::qWaitForWindowExposed(holder.control(u"Lower"_s)->window()));
    const QPoint shared = holder.control(u"Lower"_s)->mapToGlobal(QPoint(100, 50));
    QAccessibleInterface *container = holder.container();
    QCOMPARE(container->childAt(shared.x(), shared.y())->object(), holder.control(u"Upper"_s)); // created later
    holder.control(u"Lower"_s)->raise();
    QCOMPARE(container->childAt(shared.x(), shared.y())->object(), holder.control(u"Lower"_s));
    const QPoint outside = holder.control(u"Lower"_s)->mapToGlobal(QPoint(400, 50));
    QCOMPARE(container->childAt(outside.x(), outside.y()), nullptr);
}

// A text box whose text overflows shows its scroll bar: a screen reader meets it as the box's
// own scroll bar with its range, not inside a wrapper without a name.
void TestAccessibleInterfaces::textBoxScrollBarWithoutWrapper()
{
    platform::Memo box;
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box.resize(300, 100);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setLines(QStringList(30, u"line"_s));
    QVERIFY(QTest::qWaitFor([&box] { return box.verticalScrollBar()->isVisible(); }));

    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(text);
    int scrollBars = 0;
    for (int index = 0; index < text->childCount(); ++index) {
        QAccessibleInterface *child = text->child(index);
        if (!child || child->state().invisible)
            continue;
        QVERIFY2(child->childCount() == 0 || !child->text(QAccessible::Name).isEmpty(),
                 qPrintable(u"a wrapper without a name holding %1 children"_s.arg(child->childCount())));
        if (child->role() == QAccessible::ScrollBar) {
            ++scrollBars;
            QAccessibleValueInterface *value = child->valueInterface();
            QVERIFY(value);
            QCOMPARE(value->maximumValue().toInt(), box.verticalScrollBar()->maximum());
            QVERIFY(value->maximumValue().toInt() > 0);
            value->setCurrentValue(1);
            QCOMPARE(box.verticalScrollBar()->value(), 1);
        }
    }
    QCOMPARE(scrollBars, 1);
}

QTEST_MAIN(TestAccessibleInterfaces)
#include "tst_accessibleinterfaces.moc"
