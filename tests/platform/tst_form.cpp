// The platform's form base on real widgets offscreen: auto-size to the visible children, the
// sizes it refuses, scaling for its font, activation before the first paint, placement on the
// screen, and fallback fonts in its text fields.
#include "KeyTyping.h"
#include "OffscreenNoise.h"

#include "platform/window/ComboBox.h"
#include "platform/window/Form.h"
#include "platform/window/Memo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace {

QWidget *child(QWidget &parent, QRect place, bool visible = true)
{
    auto *widget = new QPushButton(&parent);
    widget->setGeometry(place);
    widget->setVisible(visible);
    return widget;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A character the font lacks that Qt's font merging finds in another installed font; 0 when the
// installed fonts offer none.
char32_t characterOnlyAFallbackHas(const QFont &font)
{
    const QRawFont own = QRawFont::fromFont(font);
    const QFontMetrics withFallbacks(font);
    for (const char32_t candidate : {U'\u2708', U'\u2602', U'\u265E', U'\u2744', U'\u263A'}) {
        if (!own.supportsCharacter(candidate) && withFallbacks.inFontUcs4(candidate))
            return candidate;
    }
    return 0;
}

} // namespace

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenLimits(); }
    void formFitsVisibleChildren_data();
    void formFitsVisibleChildren();
    void formFollowsChildren();
    void formRefusesOtherSizes_data();
    void formRefusesOtherSizes();
    void formScalesForItsFont();
    void formActivatesOnceBeforePainting();
    void formShownWithoutActivationWaits();
    void positionOnScreen_data();
    void positionOnScreen();
    void formKeepsToTheScreen();
    void formFieldsTakeFallbackFontsWhenNeeded_data();
    void formFieldsTakeFallbackFontsWhenNeeded();
};

// clang-format off
void TestForm::formFitsVisibleChildren_data()
{
    QTest::addColumn<QList<QRect>>("shown");
    QTest::addColumn<QRect>("hidden");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("placesAfter");

    QTest::newRow("box at the corner")
        << QList<QRect>{{0, 0, 100, 20}, {50, 30, 60, 40}} << QRect(500, 500, 10, 10) << QSize(110, 70)
        << QList<QPoint>{{0, 0}, {50, 30}};
    QTest::newRow("box away from the corner: moved to it")
        << QList<QRect>{{10, 20, 100, 30}, {40, 60, 20, 20}} << QRect(300, 5, 10, 10) << QSize(100, 60)
        << QList<QPoint>{{0, 0}, {30, 40}};
    QTest::newRow("box away from the left edge only")
        << QList<QRect>{{16, 0, 97, 19}, {8, 456, 105, 41}, {120, 456, 105, 41}} << QRect(0, 32, 809, 201)
        << QSize(217, 497) << QList<QPoint>{{8, 0}, {0, 456}, {112, 456}};
}
// clang-format on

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

// clang-format off
void TestForm::formRefusesOtherSizes_data()
{
    QTest::addColumn<QString>("request");
    QTest::newRow("resized") << u"resize"_s;
    QTest::newRow("maximised: not left maximised") << u"maximise"_s;
    QTest::newRow("full screen: not left so") << u"full screen"_s;
}
// clang-format on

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
    PaintCounter counter;
    form.installEventFilter(&counter);
    int paintsWhenActivated = -1;
    int activations = 0;
    connect(&form, &platform::Form::activated, &form, [&] {
        ++activations;
        paintsWhenActivated = counter.paints;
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

// clang-format off
void TestForm::positionOnScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("screenOrigin");
    QTest::addColumn<QPoint>("place");

    const QRect screen(0, 0, 1400, 900);
    QTest::newRow("fits: stays") << QRect(68, 143, 813, 501) << screen << 1.0 << QPoint() << QPoint(68, 143);
    QTest::newRow("touching the far edges: stays") << QRect(600, 400, 800, 500) << screen << 1.0 << QPoint() << QPoint(600, 400);
    QTest::newRow("below the bottom: moved up") << QRect(68, 143, 1217, 800) << screen << 1.0 << QPoint() << QPoint(68, 100);
    QTest::newRow("past the right: moved left") << QRect(192, 114, 1250, 475) << screen << 1.0 << QPoint() << QPoint(150, 114);
    QTest::newRow("past both: moved up and left") << QRect(900, 700, 600, 300) << screen << 1.0 << QPoint() << QPoint(800, 600);
    QTest::newRow("above and left of the area: moved in") << QRect(-50, -20, 300, 200) << screen << 1.0 << QPoint() << QPoint(0, 0);
    QTest::newRow("wider than the area: left edge on it") << QRect(68, 143, 1769, 600) << screen << 1.0 << QPoint() << QPoint(0, 143);
    QTest::newRow("larger both ways: top-left corner on it") << QRect(300, 200, 1500, 1000) << screen << 1.0 << QPoint() << QPoint(0, 0);
    QTest::newRow("area below a panel, right of a dock")
        << QRect(10, 10, 400, 300) << QRect(64, 32, 1336, 868) << 1.0 << QPoint() << QPoint(64, 32);
    QTest::newRow("second screen to the right")
        << QRect(1900, 10, 400, 300) << QRect(1400, 0, 1024, 768) << 1.0 << QPoint() << QPoint(1900, 10);
    QTest::newRow("far out at the integer limits")
        << QRect(INT_MAX - 100, INT_MIN, 100, 100) << screen << 1.0 << QPoint() << QPoint(1300, 0);
    // At 150 % Qt rounds each device coordinate and length on its own: 103 + 497 logical pixels
    // are 155 + 746 = 901 device pixels on a screen of 900.
    const QRect scaled(0, 0, 933, 600);
    QTest::newRow("150 %: fits in logical but not in device pixels: moved up")
        << QRect(68, 103, 809, 497) << scaled << 1.5 << QPoint() << QPoint(68, 102);
    QTest::newRow("150 %: ending on the last device pixel: stays")
        << QRect(68, 102, 809, 498) << scaled << 1.5 << QPoint() << QPoint(68, 102);
    QTest::newRow("150 %: below the bottom: moved up until the device pixels fit")
        << QRect(68, 143, 809, 497) << scaled << 1.5 << QPoint() << QPoint(68, 102);
    QTest::newRow("150 %: past the right: moved left until the device pixels fit")
        << QRect(192, 114, 791, 314) << scaled << 1.5 << QPoint() << QPoint(142, 114);
    QTest::newRow("150 %: as wide as the screen in device pixels: left edge on it")
        << QRect(50, 0, 933, 100) << scaled << 1.5 << QPoint() << QPoint(0, 0);
    QTest::newRow("150 %: second screen, counted from its own corner")
        << QRect(68, 1004, 809, 497) << QRect(0, 901, 933, 600) << 1.5 << QPoint(0, 901) << QPoint(68, 1003);
    QTest::newRow("150 %: area below a panel")
        << QRect(68, 143, 809, 497) << QRect(0, 32, 933, 568) << 1.5 << QPoint() << QPoint(68, 102);
    QTest::newRow("125 %: past the right in device pixels only: moved left")
        << QRect(91, 0, 1002, 100) << QRect(0, 0, 1093, 614) << 1.25 << QPoint() << QPoint(90, 0);
}
// clang-format on

void TestForm::positionOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(double, ratio);
    QFETCH(QPoint, screenOrigin);
    QFETCH(QPoint, place);
    QCOMPARE(platform::positionOnScreen(frame, available, ratio, screenOrigin), place);
}

void TestForm::formKeepsToTheScreen()
{
    // On the offscreen platform's screen: placed where designed when that fits, moved onto the
    // screen when not, and moved again when it grows past the screen's edge while shown.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    platform::Form fits;
    child(fits, {0, 0, 200, 100});
    fits.setDesignedPosition({20, 30});
    fits.finishLoading();
    fits.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fits));
    QCOMPARE(fits.pos(), QPoint(20, 30));

    platform::Form form;
    form.setAutoSize(true);
    child(form, {0, 0, 200, 100});
    QWidget *grows = child(form, {0, 0, 300, 200}, false);
    form.setDesignedPosition(available.bottomRight() - QPoint(150, 50));
    form.finishLoading();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(available.contains(form.frameGeometry()));
    QCOMPARE(form.frameGeometry().bottomRight(), available.bottomRight());

    const QPoint usersPlace = available.topLeft() + QPoint(available.width() - 250, 10); // on screen
    form.move(usersPlace);
    QCOMPARE(form.pos(), usersPlace);
    grows->show();
    QCOMPARE(form.size(), QSize(300, 200));
    QVERIFY(available.contains(form.frameGeometry()));
    QCOMPARE(form.frameGeometry().right(), available.right());
    QCOMPARE(form.y(), available.y() + 10);

    grows->resize(available.width() + 100, 200); // wider than the screen
    QCOMPARE(form.frameGeometry().left(), available.left());
    QCOMPARE(form.y(), available.y() + 10);
}

void TestForm::formFieldsTakeFallbackFontsWhenNeeded_data()
{
    QTest::addColumn<QString>("kind");  // line edit, multi-line field, or the field of an editable list
    QTest::addColumn<QString>("entry"); // typed, set by the program, or composed in an input method
    QTest::addColumn<bool>("lacking");  // whether the text holds a character the font lacks

    for (const QString &kind :
         {u"line edit"_s, u"multi-line field"_s, u"list's field"_s, u"field of a list shown later"_s}) {
        for (const QString &entry : {u"typed"_s, u"set"_s, u"composed"_s}) {
            QTest::addRow("%s, %s, a character only a fallback font has", qPrintable(kind), qPrintable(entry))
                << kind << entry << true;
            QTest::addRow("%s, %s, characters the font has", qPrintable(kind), qPrintable(entry))
                << kind << entry << false;
        }
    }
}

void TestForm::formFieldsTakeFallbackFontsWhenNeeded()
{
    QFETCH(QString, kind);
    QFETCH(QString, entry);
    QFETCH(bool, lacking);

    QFont font(u"DejaVu Serif"_s);
    font.setPointSize(14);
    const char32_t onlyInFallback = characterOnlyAFallbackHas(font);
    if (onlyInFallback == 0)
        QSKIP("no installed font has a character DejaVu Serif lacks");
    const QString text = u"ж "_s + (lacking ? QString::fromUcs4(&onlyInFallback, 1) : u"a"_s);
    // The text cursor drawn all the time, so that the two fields' pictures agree.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restoreFlashTime = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });

    // The same field in a window without font merging and in one with it: drawn alike in the
    // end, and the first window's field merging fallback fonts only when it needs them. Keys and
    // input-method text go to the control that has the focus: the list, not its field.
    QImage withoutMerging, withMerging;
    for (const bool merging : {false, true}) {
        platform::Form window;
        window.setFont(font);
        window.setFontMerging(merging);
        QWidget *control = nullptr;
        QWidget *field = nullptr;
        if (kind == u"multi-line field"_s) {
            control = field = new platform::Memo(&window);
        } else if (kind == u"line edit"_s) {
            control = field = new QLineEdit(&window);
        } else {
            control = new platform::ComboBox(&window);
        }
        window.resize(300, 60);
        control->setGeometry(0, 0, 300, 60);
        const bool shownLater = kind == u"field of a list shown later"_s;
        if (shownLater)
            control->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (shownLater)
            control->show();
        if (!field) // a list builds its field when it first comes on screen
            field = static_cast<platform::ComboBox *>(control)->lineEdit();
        control->setFocus();
        if (entry == u"typed"_s) {
            typeText(control, text);
        } else if (entry == u"set"_s) {
            if (auto *memo = qobject_cast<platform::Memo *>(field))
                memo->setLines({text});
            else
                static_cast<QLineEdit *>(field)->setText(text);
        } else {
            QInputMethodEvent composing(text, {});
            QApplication::sendEvent(control, &composing);
        }
        const bool fieldMerges = !(field->font().styleStrategy() & QFont::NoFontMerging);
        QCOMPARE(fieldMerges, merging || lacking);
        QVERIFY(window.fontMerging() == merging);
        (merging ? withMerging : withoutMerging) = control->grab().toImage();
    }
    QCOMPARE(withoutMerging, withMerging);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
