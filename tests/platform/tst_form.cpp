// The platform's form base on real widgets offscreen: auto-size to the visible children, cut to
// the screen where they scroll, the sizes it refuses, scaling for its font, and activation before
// the first paint. Its placement on the screen and its text fields' fallback fonts have programs
// of their own.
#include "FormChildren.h"
#include "OffscreenNoise.h"
#include "ScreenPlacement.h"
#include "ScriptedDialogs.h"

#include "platform/runtime/HandlerBoundary.h"
#include "platform/window/AutoScrollArea.h"
#include "platform/window/Form.h"

#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts the events of one kind a widget receives.
class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : type_(type) {}
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};
} // namespace

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenLimits(); }
    void formFitsVisibleChildren_data();
    void formFitsVisibleChildren();
    void formFollowsChildren();
    void handlerChangesSizeTheWindowOnce_data();
    void handlerChangesSizeTheWindowOnce();
    void formRefusesOtherSizes_data();
    void formRefusesOtherSizes();
    void formCutToTheScreen_data();
    void formCutToTheScreen();
    void formScalesForItsFont();
    void formActivatesOnceBeforePainting();
    void formShownWithoutActivationWaits();
};

void TestForm::formFitsVisibleChildren_data()
{
    QTest::addColumn<QList<QRect>>("shown");
    QTest::addColumn<QRect>("hidden");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("placesAfter");

    QTest::newRow("box at the corner") << QList<QRect>{{0, 0, 100, 20}, {50, 30, 60, 40}} << QRect(500, 500, 10, 10)
                                       << QSize(110, 70) << QList<QPoint>{{0, 0}, {50, 30}};
    QTest::newRow("box away from the corner: moved to it")
        << QList<QRect>{{10, 20, 100, 30}, {40, 60, 20, 20}} << QRect(300, 5, 10, 10) << QSize(100, 60)
        << QList<QPoint>{{0, 0}, {30, 40}};
    QTest::newRow("box away from the left edge only")
        << QList<QRect>{{16, 0, 97, 19}, {8, 456, 105, 41}, {120, 456, 105, 41}} << QRect(0, 32, 809, 201)
        << QSize(217, 497) << QList<QPoint>{{8, 0}, {0, 456}, {112, 456}};
}

void TestForm::formFitsVisibleChildren()
{
    QFETCH(QList<QRect>, shown);
    QFETCH(QRect, hidden);
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, placesAfter);

    platform::Form form;
    form.setAutoSize(true);
    QList<QWidget *> children;
    for (const QRect &place : shown)
        children << child(form, place);
    QWidget *hiddenChild = child(form, hidden, false);
    form.finishLoading();

    QCOMPARE(form.size(), size);
    for (qsizetype index = 0; index < children.size(); ++index)
        QCOMPARE(children[index]->pos(), placesAfter[index]);
    QCOMPARE(hiddenChild->geometry(), hidden); // hidden children keep their places
}

void TestForm::formFollowsChildren()
{
    platform::Form form;
    form.setAutoSize(true);
    QWidget *first = child(form, {0, 0, 100, 50});
    QWidget *second = child(form, {20, 60, 50, 30}, false);
    form.finishLoading();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(100, 50));

    second->show();
    QCOMPARE(form.size(), QSize(100, 90));
    second->move(150, 60);
    QCOMPARE(form.size(), QSize(200, 90));
    first->resize(100, 120);
    QCOMPARE(form.size(), QSize(200, 120));
    first->hide(); // leaves a box from (150, 60): moved to the corner at once
    QCOMPARE(second->pos(), QPoint(0, 0));
    QCOMPARE(form.size(), QSize(50, 30));
    QCOMPARE(first->pos(), QPoint(0, 0));
}

void TestForm::handlerChangesSizeTheWindowOnce_data()
{
    QTest::addColumn<bool>("eventLoopInHandler");
    QTest::newRow("handler returns") << false;
    QTest::newRow("handler runs an event loop first, as a dialog does") << true;
}

// The controls an event handler shows and hides size the window once, when the handler has
// returned (or sooner, in an event loop the handler runs): not at each control. The controls are
// still moved to the corner at each change, so a control shown after the others were moved keeps
// its place beside them.
void TestForm::handlerChangesSizeTheWindowOnce()
{
    QFETCH(bool, eventLoopInHandler);
    platform::Form form;
    form.setAutoSize(true);
    QWidget *heading = child(form, {16, 0, 97, 19});
    QWidget *firstText = child(form, {8, 32, 809, 201});
    QWidget *secondText = child(form, {8, 32, 600, 150}, false);
    QWidget *button = child(form, {8, 456, 105, 41});
    form.finishLoading();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(809, 497));

    EventCounter resizes(QEvent::Resize);
    form.installEventFilter(&resizes);
    QSize sizeInLoop;
    NoDialogs noDialogs;
    platform::runHandler(
        [&] {
            firstText->hide(); // the heading and the button alone: moved 8 pixels left
            secondText->show();
            if (eventLoopInHandler) {
                QCoreApplication::processEvents();
                sizeInLoop = form.size();
            }
        },
        noDialogs);
    QCOMPARE(resizes.count, 1);
    QCOMPARE(heading->pos(), QPoint(8, 0));
    QCOMPARE(button->pos(), QPoint(0, 456));
    QCOMPARE(secondText->pos(), QPoint(8, 32));
    QCOMPARE(form.size(), QSize(608, 497));
    if (eventLoopInHandler)
        QCOMPARE(sizeInLoop, form.size());
}

void TestForm::formRefusesOtherSizes_data()
{
    QTest::addColumn<QString>("request");
    QTest::newRow("resized") << u"resize"_s;
    QTest::newRow("maximised: not left maximised") << u"maximise"_s;
    QTest::newRow("full screen: not left so") << u"full screen"_s;
}

void TestForm::formRefusesOtherSizes()
{
    QFETCH(QString, request);
    platform::Form form;
    form.setAutoSize(true);
    child(form, {0, 0, 120, 80});
    form.finishLoading();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.minimumSize(), QSize(120, 80));
    QCOMPARE(form.maximumSize(), QSize(120, 80));
    if (request == "resize"_L1)
        form.resize(400, 300);
    else if (request == "maximise"_L1)
        form.showMaximized();
    else
        form.showFullScreen();
    QCoreApplication::processEvents();
    QCOMPARE(form.size(), QSize(120, 80));
    QCOMPARE(form.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowStates());
}

void TestForm::formCutToTheScreen_data()
{
    // The controls' box given against the room on the test screen: the available area less the
    // frame the window has once shown. A hidden control lies far beyond the box in every row.
    QTest::addColumn<QSize>("lessThanRoom");
    QTest::addColumn<bool>("cutInWidth");
    QTest::addColumn<bool>("cutInHeight");
    QTest::newRow("fits") << QSize(200, 150) << false << false;
    QTest::newRow("exactly the room") << QSize(0, 0) << false << false;
    QTest::newRow("wider than the room: cut in width only") << QSize(-300, 100) << true << false;
    QTest::newRow("taller than the room: cut in height only") << QSize(100, -300) << false << true;
    QTest::newRow("larger both ways") << QSize(-300, -300) << true << true;
    // Before it is shown the window has no frame yet: the box fits the screen's area, and the
    // window is cut only once the frame is known.
    QTest::newRow("fits without its frame, not with it") << QSize(100, -1) << false << true;
}

// A window sized to its controls on a scrolling client area lies wholly on the screen: as large as
// the controls' box where that fits with the frame, with no scroll bar; else cut to the room,
// with a scroll bar along each side that is cut and no blank band along the other. Whether it
// fits or not, the view scrolls no further than the box of the shown controls, from the keyboard
// or with the wheel.
void TestForm::formCutToTheScreen()
{
    QFETCH(QSize, lessThanRoom);
    QFETCH(bool, cutInWidth);
    QFETCH(bool, cutInHeight);

    // The frame the test platform puts round a shown window, once it is known.
    QSize frame;
    {
        QWidget probe;
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        QCoreApplication::processEvents();
        frame = probe.frameGeometry().size() - probe.size();
    }
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize box = available.size() - frame - lessThanRoom;

    platform::Form form;
    auto *layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *area = new platform::AutoScrollArea(&form);
    layout->addWidget(area);
    auto *client = new QWidget;
    area->setWidget(client);
    QWidget *focused = child(*client, {0, 0, 100, 30});
    child(*client, {box.width() - 100, box.height() - 30, 100, 30});
    child(*client, {box.width() + 300, box.height() + 200, 50, 50}, false);
    form.setAutoSize(true);
    form.finishLoading();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    focused->setFocus();
    QCoreApplication::processEvents();

    QVERIFY2(available.contains(form.frameGeometry()), qPrintable(rectangleText(form.frameGeometry())));
    QScrollBar *across = area->horizontalScrollBar();
    QScrollBar *down = area->verticalScrollBar();
    QCOMPARE(across->isVisible(), cutInWidth);
    QCOMPARE(down->isVisible(), cutInHeight);
    const QSize view = area->viewport()->size();
    // Along a side that is cut the window takes the room; along the other, the whole box shows,
    // with no blank band beside it.
    QCOMPARE(cutInWidth ? form.frameGeometry().width() : view.width(), cutInWidth ? available.width() : box.width());
    QCOMPARE(cutInHeight ? form.frameGeometry().height() : view.height(),
             cutInHeight ? available.height() : box.height());
    QCOMPARE(form.size(), view + QSize(cutInHeight ? down->width() : 0, cutInWidth ? across->height() : 0));

    // End shows the box's bottom-right corner at the view's; Page Down and the wheel go no
    // further; Home goes back to the top-left corner.
    const QSize furthest = (box - view).expandedTo({0, 0});
    const auto scrolled = [&] { return QSize(across->value(), down->value()); };
    QTest::keyClick(focused, Qt::Key_End);
    QCOMPARE(scrolled(), furthest);
    QTest::keyClick(focused, Qt::Key_Home);
    QCOMPARE(scrolled(), QSize(0, 0));
    for (int page = 0; page < 20; ++page)
        QTest::keyClick(focused, Qt::Key_PageDown);
    QCOMPARE(scrolled(), QSize(cutInHeight ? 0 : furthest.width(), furthest.height()));
    QTest::keyClick(focused, Qt::Key_Home);
    const QPoint inView = area->viewport()->rect().center();
    for (const QPoint turn : {QPoint(0, -120), QPoint(-120, 0)}) {
        for (int notch = 0; notch < 50; ++notch) {
            QWheelEvent wheel(inView, area->viewport()->mapToGlobal(inView), {}, turn, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(area->viewport(), &wheel);
        }
    }
    QCOMPARE(scrolled(), furthest);
    QVERIFY(focused->hasFocus());
}

void TestForm::formScalesForItsFont()
{
    platform::Form form;
    form.setAutoSize(true);
    QFont font(u"DejaVu Serif"_s);
    font.setPointSize(12);
    form.setFont(font);
    const int lineHeight = QFontMetrics(font).height();
    form.setDesignedLineHeight(lineHeight * 2 / 3); // the running font measures half as tall again
    QWidget *button = child(form, {10, 20, 90, 30});
    QFont buttonFont = font;
    buttonFont.setPointSize(20);
    button->setFont(buttonFont);
    QWidget *other = child(form, {0, 0, 40, 40});
    form.finishLoading();

    const double factor = double(lineHeight) / (lineHeight * 2 / 3);
    QCOMPARE(form.scaleFactor(), factor);
    const auto scaled = [factor](int value) { return int(std::lround(value * factor)); };
    QCOMPARE(button->geometry(), QRect(scaled(10), scaled(20), scaled(90), scaled(30)));
    QCOMPARE(other->geometry(), QRect(0, 0, scaled(40), scaled(40)));
    QCOMPARE(button->font().pointSizeF(), 20 * factor);
    QCOMPARE(form.font().pointSizeF(), 12 * factor);
    QCOMPARE(form.size(), QSize(scaled(10) + scaled(90), scaled(20) + scaled(30))); // on the scaled places
}

void TestForm::formActivatesOnceBeforePainting()
{
    platform::Form form;
    form.setAutoSize(true);
    child(form, {0, 0, 50, 50});
    form.finishLoading();
    EventCounter counter(QEvent::Paint);
    form.installEventFilter(&counter);
    int paintsWhenActivated = -1;
    int activations = 0;
    connect(&form, &platform::Form::activated, &form, [&] {
        ++activations;
        paintsWhenActivated = counter.count;
    });

    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(activations, 1);
    QCOMPARE(paintsWhenActivated, 0);

    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&form, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activate);
    form.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(activations, 1);
}

void TestForm::formShownWithoutActivationWaits()
{
    platform::Form form;
    form.setAttribute(Qt::WA_ShowWithoutActivating);
    form.finishLoading();
    QSignalSpy activated(&form, &platform::Form::activated);
    form.show();
    QCOMPARE(activated.count(), 0);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activate);
    QCOMPARE(activated.count(), 1);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
