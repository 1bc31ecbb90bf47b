// The window pieces of the platform: auto-size form, self-sizing label, memo, completing combo
// box, deselectable radio button and substituted font families, each on real widgets offscreen.
#include "KeyTyping.h"
#include "OffscreenNoise.h"

#include "platform/window/Announcer.h"
#include "platform/window/AutoSizeLabel.h"
#include "platform/window/ComboBox.h"
#include "platform/window/FontSubstitution.h"
#include "platform/window/Form.h"
#include "platform/window/Memo.h"
#include "platform/window/RadioButton.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace {

// The parent owns the button. While the parent is not yet shown, visible only settles whether the
// button will appear with it, and a button made with false stays hidden until its own show().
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
        // False passes the event on, so the watched widget still paints itself.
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
        // Both halves are needed: the first leaves out characters the font draws itself, the
        // second those that no installed font can supply.
        if (!own.supportsCharacter(candidate) && withFallbacks.inFontUcs4(candidate))
            return candidate;
    }
    return 0;
}

} // namespace

class TestWindowPieces : public QObject {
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
    void labelSizesToCaption_data();
    void labelSizesToCaption();
    void labelIsOpaqueAndCentresLines();
    void memoTabStops();
    void memoKeys();
    void memoNeverScrolls();
    void comboBoxCompletes_data();
    void comboBoxCompletes();
    void comboBoxDeletingDoesNotComplete();
    void comboBoxKeepsTypedText();
    void radioButtonDeselectsAndSignals();
    void comboBoxNamesItsField();
    void closedListItemsAreOffScreen();
    void fontFamiliesAreSubstituted();
    void announcerSpeaksEachMessageOnce_data();
    void announcerSpeaksEachMessageOnce();
};

// clang-format off
void TestWindowPieces::formFitsVisibleChildren_data()
{
    QTest::addColumn<QList<QRect>>("shown");
    QTest::addColumn<QRect>("hidden");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("placesAfter");

    // The visible boxes reach x = 50 + 60 = 110 and y = 30 + 40 = 70, which is the form's size.
    // The hidden button at (500, 500) does not count.
    QTest::newRow("box at the corner")
        << QList<QRect>{{0, 0, 100, 20}, {50, 30, 60, 40}} << QRect(500, 500, 10, 10) << QSize(110, 70)
        << QList<QPoint>{{0, 0}, {50, 30}};
    // The visible boxes span (10, 20) to (110, 80), so the size is 100 by 60 and each visible
    // child moves by (-10, -20): (40, 60) becomes (30, 40).
    QTest::newRow("box away from the corner: moved to it")
        << QList<QRect>{{10, 20, 100, 30}, {40, 60, 20, 20}} << QRect(300, 5, 10, 10) << QSize(100, 60)
        << QList<QPoint>{{0, 0}, {30, 40}};
    // The box runs from x = 8 to 120 + 105 = 225 and from y = 0 to 456 + 41 = 497. Children move
    // left by 8 and not up, and the 809 wide hidden one would have shown at once had it counted.
    QTest::newRow("box away from the left edge only")
        << QList<QRect>{{16, 0, 97, 19}, {8, 456, 105, 41}, {120, 456, 105, 41}} << QRect(0, 32, 809, 201)
        << QSize(217, 497) << QList<QPoint>{{8, 0}, {0, 456}, {112, 456}};
}
// clang-format on

void TestWindowPieces::formFitsVisibleChildren()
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
    // The form is not shown in this test: sizing and moving the children must be done when this
    // call returns.
    form.finishLoading();

    QCOMPARE(form.size(), size);
    for (qsizetype index = 0; index < children.size(); ++index)
        QCOMPARE(children[index]->pos(), placesAfter[index]);
    QCOMPARE(hiddenChild->geometry(), hidden); // hidden children keep their places
}

// No events are processed between a change and its check, so the form must follow within the call
// that changes the child, not at a later layout pass.
void TestWindowPieces::formFollowsChildren()
{
    platform::Form form;
    form.setAutoSize(true);
    QWidget *first = child(form, {0, 0, 100, 50});
    QWidget *second = child(form, {20, 60, 50, 30}, false);
    form.finishLoading();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(100, 50));

    // The second child ends at y = 60 + 30 = 90, below the first one's 50. The width stays 100,
    // since 20 + 50 is less.
    second->show();
    QCOMPARE(form.size(), QSize(100, 90));
    // Now the right edge is 150 + 50 = 200, and the height is still set by this child's lower edge
    // at 90.
    second->move(150, 60);
    QCOMPARE(form.size(), QSize(200, 90));
    first->resize(100, 120);
    QCOMPARE(form.size(), QSize(200, 120));
    first->hide(); // leaves a box from (150, 60): moved to the corner at once
    QCOMPARE(second->pos(), QPoint(0, 0));
    QCOMPARE(form.size(), QSize(50, 30));
    // The shift by (-150, -60) that brought the second child to the corner must not touch the
    // first, which is hidden by now.
    QCOMPARE(first->pos(), QPoint(0, 0));
}

// clang-format off
void TestWindowPieces::formRefusesOtherSizes_data()
{
    QTest::addColumn<QString>("request");
    QTest::newRow("resized") << u"resize"_s;
    QTest::newRow("maximised: not left maximised") << u"maximise"_s;
    QTest::newRow("full screen: not left so") << u"full screen"_s;
}
// clang-format on

void TestWindowPieces::formRefusesOtherSizes()
{
    QFETCH(QString, request);
    platform::Form form;
    form.setAutoSize(true);
    child(form, {0, 0, 120, 80});
    form.finishLoading();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Equal minimum and maximum sizes pin the window, so that neither the user nor a resize() call
    // can give it another size.
    QCOMPARE(form.minimumSize(), QSize(120, 80));
    QCOMPARE(form.maximumSize(), QSize(120, 80));
    if (request == "resize"_L1)
        form.resize(400, 300);
    else if (request == "maximise"_L1)
        form.showMaximized();
    else
        form.showFullScreen();
    // A change of window state may be answered through events, so they are handled before the size
    // and the state are checked.
    QCoreApplication::processEvents();
    QCOMPARE(form.size(), QSize(120, 80));
    // Only these two states matter. Others, such as being active, are masked out because they may
    // be set.
    QCOMPARE(form.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowStates());
}

void TestWindowPieces::formScalesForItsFont()
{
    platform::Form form;
    form.setAutoSize(true);
    QFont font(u"DejaVu Serif"_s);
    font.setPointSize(12);
    form.setFont(font);
    const int lineHeight = QFontMetrics(font).height();
    // The division is in whole numbers: a line height of 20 gives 13, and so a factor of 20 / 13
    // and not 1.5. The expected factor further down repeats the same division for that reason.
    form.setDesignedLineHeight(lineHeight * 2 / 3); // the running font measures half as tall again
    QWidget *button = child(form, {10, 20, 90, 30});
    QFont buttonFont = font;
    buttonFont.setPointSize(20);
    // A font of the button's own, which it does not inherit. It must be scaled once by itself, to
    // 20 * factor points, while the form's font goes from 12 to 12 * factor.
    button->setFont(buttonFont);
    // This child sits in the corner, so the box of visible children starts at (0, 0) and the
    // auto-size form does not move the button from its scaled place.
    QWidget *other = child(form, {0, 0, 40, 40});
    form.finishLoading();

    const double factor = double(lineHeight) / (lineHeight * 2 / 3);
    QCOMPARE(form.scaleFactor(), factor);
    // Each coordinate and length is rounded by itself, halves away from zero.
    const auto scaled = [factor](int value) { return int(std::lround(value * factor)); };
    QCOMPARE(button->geometry(), QRect(scaled(10), scaled(20), scaled(90), scaled(30)));
    QCOMPARE(other->geometry(), QRect(0, 0, scaled(40), scaled(40)));
    QCOMPARE(button->font().pointSizeF(), 20 * factor);
    QCOMPARE(form.font().pointSizeF(), 12 * factor);
    // The sum of two rounded values, not the rounded sum. With a factor of 20 / 13, 10 becomes 15
    // and 90 becomes 138, together 153, while 100 would become 154.
    QCOMPARE(form.size(), QSize(scaled(10) + scaled(90), scaled(20) + scaled(30))); // on the scaled places
}

void TestWindowPieces::formActivatesOnceBeforePainting()
{
    platform::Form form;
    form.setAutoSize(true);
    child(form, {0, 0, 50, 50});
    form.finishLoading();
    PaintCounter counter;
    // Installed before show(), so that the very first paint is counted.
    form.installEventFilter(&counter);
    // Stays -1 if the signal never comes, which keeps that case apart from the expected 0,
    // activated before any paint.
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

    // Neither a later loss and return of activation nor hiding and showing again may send the
    // signal a second time.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&form, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activate);
    form.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(activations, 1);
}

void TestWindowPieces::formShownWithoutActivationWaits()
{
    platform::Form form;
    // With this attribute Qt shows the window without making it active, so show() alone must not
    // send the signal. The activation sent by hand below stands for the user turning to the window
    // later.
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
void TestWindowPieces::positionOnScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("screenOrigin");
    QTest::addColumn<QPoint>("place");

    // Rows with this screen are plain sums at ratio 1: a frame may end at x = 1400 and y = 900 but
    // not beyond.
    const QRect screen(0, 0, 1400, 900);
    QTest::newRow("fits: stays") << QRect(68, 143, 813, 501) << screen << 1.0 << QPoint() << QPoint(68, 143);
    QTest::newRow("touching the far edges: stays") << QRect(600, 400, 800, 500) << screen << 1.0 << QPoint() << QPoint(600, 400);
    // 143 + 800 = 943 passes 900, so y becomes 900 - 800 = 100. x stays, as 68 + 1217 = 1285 is
    // within 1400.
    QTest::newRow("below the bottom: moved up") << QRect(68, 143, 1217, 800) << screen << 1.0 << QPoint() << QPoint(68, 100);
    QTest::newRow("past the right: moved left") << QRect(192, 114, 1250, 475) << screen << 1.0 << QPoint() << QPoint(150, 114);
    QTest::newRow("past both: moved up and left") << QRect(900, 700, 600, 300) << screen << 1.0 << QPoint() << QPoint(800, 600);
    QTest::newRow("above and left of the area: moved in") << QRect(-50, -20, 300, 200) << screen << 1.0 << QPoint() << QPoint(0, 0);
    // No place fits a width of 1769 on 1400, so the left edge wins and the right side hangs over.
    // Each direction is settled by itself: 143 + 600 fits, and y stays.
    QTest::newRow("wider than the area: left edge on it") << QRect(68, 143, 1769, 600) << screen << 1.0 << QPoint() << QPoint(0, 143);
    QTest::newRow("larger both ways: top-left corner on it") << QRect(300, 200, 1500, 1000) << screen << 1.0 << QPoint() << QPoint(0, 0);
    QTest::newRow("area below a panel, right of a dock")
        << QRect(10, 10, 400, 300) << QRect(64, 32, 1336, 868) << 1.0 << QPoint() << QPoint(64, 32);
    QTest::newRow("second screen to the right")
        << QRect(1900, 10, 400, 300) << QRect(1400, 0, 1024, 768) << 1.0 << QPoint() << QPoint(1900, 10);
    // Checks that the arithmetic does not wrap at the ends of int. The expected x is 1400 - 100 =
    // 1300, and y comes up from INT_MIN to 0.
    QTest::newRow("far out at the integer limits")
        << QRect(INT_MAX - 100, INT_MIN, 100, 100) << screen << 1.0 << QPoint() << QPoint(1300, 0);
    // At 150 % Qt rounds each device coordinate and length on its own: 103 + 497 logical pixels
    // are 155 + 746 = 901 device pixels on a screen of 900.
    const QRect scaled(0, 0, 933, 600);
    // One logical pixel up is enough: 102 is 153 device pixels, and 153 + 746 = 899 lies within
    // 900.
    QTest::newRow("150 %: fits in logical but not in device pixels: moved up")
        << QRect(68, 103, 809, 497) << scaled << 1.5 << QPoint() << QPoint(68, 102);
    // 102 and 498 become 153 and 747, exactly 900 together. Ending level with the screen still
    // counts as fitting.
    QTest::newRow("150 %: ending on the last device pixel: stays")
        << QRect(68, 102, 809, 498) << scaled << 1.5 << QPoint() << QPoint(68, 102);
    // Logical pixels alone would allow y = 600 - 497 = 103, but that is the 901 device pixels of
    // the rows above, so the place goes up one more, to 102.
    QTest::newRow("150 %: below the bottom: moved up until the device pixels fit")
        << QRect(68, 143, 809, 497) << scaled << 1.5 << QPoint() << QPoint(68, 102);
    // x = 933 - 791 = 142 gives 213 + 1187 = 1400 device pixels, just what the screen's 933 come
    // to when 1399.5 is rounded up.
    QTest::newRow("150 %: past the right: moved left until the device pixels fit")
        << QRect(192, 114, 791, 314) << scaled << 1.5 << QPoint() << QPoint(142, 114);
    QTest::newRow("150 %: as wide as the screen in device pixels: left edge on it")
        << QRect(50, 0, 933, 100) << scaled << 1.5 << QPoint() << QPoint(0, 0);
    // The screen starts at y = 901, so the frame is 1004 - 901 = 103 below its corner. That is the
    // case of 103 + 497 again, and the answer is 102 below the corner, 1003.
    QTest::newRow("150 %: second screen, counted from its own corner")
        << QRect(68, 1004, 809, 497) << QRect(0, 901, 933, 600) << 1.5 << QPoint(0, 901) << QPoint(68, 1003);
    QTest::newRow("150 %: area below a panel")
        << QRect(68, 143, 809, 497) << QRect(0, 32, 933, 568) << 1.5 << QPoint() << QPoint(68, 102);
    // 91 and 1002 become 114 and 1253, together 1367, on a screen of 1366 device pixels (1093 *
    // 1.25 = 1366.25). At 90 the start rounds to 113, and 1366 fits.
    QTest::newRow("125 %: past the right in device pixels only: moved left")
        << QRect(91, 0, 1002, 100) << QRect(0, 0, 1093, 614) << 1.25 << QPoint() << QPoint(90, 0);
}
// clang-format on

void TestWindowPieces::positionOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(double, ratio);
    QFETCH(QPoint, screenOrigin);
    QFETCH(QPoint, place);
    QCOMPARE(platform::positionOnScreen(frame, available, ratio, screenOrigin), place);
}

void TestWindowPieces::formKeepsToTheScreen()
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
    // A form 200 by 100 starting here would pass the right and the lower edge by about 50 pixels
    // each, so it has to be moved both ways, into the corner checked below.
    form.setDesignedPosition(available.bottomRight() - QPoint(150, 50));
    form.finishLoading();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(available.contains(form.frameGeometry()));
    QCOMPARE(form.frameGeometry().bottomRight(), available.bottomRight());

    // At 200 wide the form ends 50 pixels short of the right edge and may stay where it is put. At
    // 300 wide it would pass the edge by 50.
    const QPoint usersPlace = available.topLeft() + QPoint(available.width() - 250, 10); // on screen
    form.move(usersPlace);
    QCOMPARE(form.pos(), usersPlace);
    grows->show();
    QCOMPARE(form.size(), QSize(300, 200));
    QVERIFY(available.contains(form.frameGeometry()));
    QCOMPARE(form.frameGeometry().right(), available.right());
    // Only the direction that no longer fits is corrected: x moves left, and y keeps the place the
    // user chose.
    QCOMPARE(form.y(), available.y() + 10);

    // Nothing can make this width fit, so the left edge goes to the edge of the screen and the
    // right side runs past it.
    grows->resize(available.width() + 100, 200); // wider than the screen
    QCOMPARE(form.frameGeometry().left(), available.left());
    QCOMPARE(form.y(), available.y() + 10);
}

void TestWindowPieces::formFieldsTakeFallbackFontsWhenNeeded_data()
{
    QTest::addColumn<QString>("kind");  // line edit, multi-line field, or the field of an editable list
    QTest::addColumn<QString>("entry"); // typed, set by the program, or composed in an input method
    QTest::addColumn<bool>("lacking");  // whether the text holds a character the font lacks

    // Four kinds, three ways of entry and two texts make 24 rows. The list shown later is there
    // because its field is built only when the list first appears, after the window has been set
    // up.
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

void TestWindowPieces::formFieldsTakeFallbackFontsWhenNeeded()
{
    QFETCH(QString, kind);
    QFETCH(QString, entry);
    QFETCH(bool, lacking);

    QFont font(u"DejaVu Serif"_s);
    font.setPointSize(14);
    const char32_t onlyInFallback = characterOnlyAFallbackHas(font);
    if (onlyInFallback == 0)
        QSKIP("no installed font has a character DejaVu Serif lacks");
    // Three characters long in both cases, or four units where the last needs a surrogate pair.
    // Only the last one decides whether a fallback font is needed.
    const QString text = u"ж "_s + (lacking ? QString::fromUcs4(&onlyInFallback, 1) : u"a"_s);
    // The text cursor drawn all the time, so that the two fields' pictures agree.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    // Restores the setting on each way out, also when a check fails or a later line returns early.
    // It belongs to the whole application.
    const auto restoreFlashTime = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });

    // The same field in a window without font merging and in one with it: drawn alike in the
    // end, and the first window's field merging fallback fonts only when it needs them. Keys and
    // input-method text go to the control that has the focus: the list, not its field.
    QImage withoutMerging, withMerging;
    // The pass without merging comes first. Each pass builds its own window, so a field that has
    // switched merging on in one pass cannot influence the other.
    for (const bool merging : {false, true}) {
        platform::Form window;
        window.setFont(font);
        // Set before the field exists, so the field has to take the setting over from its window
        // when it is added.
        window.setFontMerging(merging);
        QWidget *control = nullptr;
        // Stays null for a list, whose field can be fetched only after the list has been on
        // screen.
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
            // The field is either a Memo or a line edit, that of a list included, so a failed cast
            // leaves only the line edit.
            if (auto *memo = qobject_cast<platform::Memo *>(field))
                memo->setLines({text});
            else
                static_cast<QLineEdit *>(field)->setText(text);
        } else {
            // This is text still being composed, which Qt keeps apart from the field's own text
            // until it is committed. A field that looked only at its text would miss the
            // character.
            QInputMethodEvent composing(text, {});
            QApplication::sendEvent(control, &composing);
        }
        const bool fieldMerges = !(field->font().styleStrategy() & QFont::NoFontMerging);
        // A field merges fonts if its window does or if its text needs it. With characters the
        // font has, a field in the window without merging must stay without it.
        QCOMPARE(fieldMerges, merging || lacking);
        // The field changes its own font only. The window's setting stays as given even when one
        // of its fields needs a fallback.
        QVERIFY(window.fontMerging() == merging);
        (merging ? withMerging : withoutMerging) = control->grab().toImage();
    }
    QCOMPARE(withoutMerging, withMerging);
}

// clang-format off
void TestWindowPieces::labelSizesToCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one line") << u"Вопрос №1"_s << QStringList{u"Вопрос №1"_s};
    // Measured as one space, so an empty label keeps the height of a line. Its text() must still
    // be empty, which the check in the test allows for.
    QTest::newRow("empty: one space") << QString() << QStringList{u" "_s};
    QTest::newRow("carriage return") << u"15 баллов \rОценка 5. Молодец!"_s
                                     << QStringList{u"15 баллов "_s, u"Оценка 5. Молодец!"_s};
    // Taken as two breaks, CR LF would add an empty line between the two and make the label three
    // lines high.
    QTest::newRow("CR LF is one break") << u"a\r\nbb"_s << QStringList{u"a"_s, u"bb"_s};
    QTest::newRow("line feed") << u"longer line\nx"_s << QStringList{u"longer line"_s, u"x"_s};
}
// clang-format on

void TestWindowPieces::labelSizesToCaption()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, lines);

    QWidget parent;
    platform::AutoSizeLabel label(&parent);
    QFont font(u"DejaVu Serif"_s);
    font.setPointSize(20);
    label.setFont(font);
    label.move(8, 296);
    label.setText(caption);

    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // The widest line gives the width and the number of lines the height, while the position set
    // by move() stays.
    QCOMPARE(label.geometry(), QRect(8, 296, width, int(lines.size()) * metrics.height()));
    // caption() gives back the text as it was set, with its carriage returns, while text() holds
    // the same lines joined by line feeds.
    QCOMPARE(label.caption(), caption);
    QCOMPARE(label.text(), lines.join(u'\n') == u" "_s ? QString() : lines.join(u'\n'));

    font.setPointSize(10); // a new font measures anew
    label.setFont(font);
    QCOMPARE(label.height(), int(lines.size()) * QFontMetrics(font).height());
}

void TestWindowPieces::labelIsOpaqueAndCentresLines()
{
    QWidget parent;
    parent.resize(400, 100);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    platform::AutoSizeLabel label(&parent);
    // Yellow on a white parent: a yellow pixel can only have been painted by the label itself.
    palette.setColor(QPalette::Window, Qt::yellow);
    palette.setColor(QPalette::WindowText, Qt::red);
    label.setPalette(palette);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.setText(u"WWWWWWWWWW\rI"_s);

    const QImage picture = label.grab().toImage();
    // The caption has two lines, so the lower half of the picture holds the second one alone.
    const int lineHeight = label.height() / 2;
    // The lower left corner, where the centred "I" leaves no ink, so the background shows.
    QCOMPARE(picture.pixelColor(1, label.height() - 2), QColor(Qt::yellow)); // background painted
    int left = picture.width(), right = -1;                                  // the ink of the short second line
    for (int y = lineHeight; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            // Red ink has little green, while the yellow background has full green. The limits
            // also take in edge pixels that are nearly red.
            if (colour.red() > 200 && colour.green() < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Fails when no ink was found, since left and right then still have their starting values, the
    // picture's width and -1.
    QVERIFY(right >= left);
    // The middle of the ink may be up to 3 pixels off the middle of the label: a letter's ink need
    // not be centred in its advance, and halves are rounded down.
    QVERIFY2(std::abs((left + right) / 2 - picture.width() / 2) <= 3,
             qPrintable(u"%1..%2 of %3"_s.arg(left).arg(right).arg(picture.width())));
}

void TestWindowPieces::memoTabStops()
{
    platform::Memo memo;
    QFont font(u"DejaVu Serif"_s);
    font.setPointSize(14);
    memo.setFont(font);
    const QString letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s;
    // The mean width over the 52 letters, capitals and small ones alike. A tab stop is eight of
    // these.
    const qreal averageWidth = QFontMetricsF(font).horizontalAdvance(letters) / 52;
    memo.resize(600, 200);
    memo.setLines({u"a\tb"_s, u"\t\tc"_s});
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    QCOMPARE(memo.tabStopDistance(), 8 * averageWidth);
    QTextCursor cursor(memo.document());
    cursor.setPosition(2); // before "b"
    // The cursor's place at the start of the text includes the document's margin, so it is
    // subtracted before distances are compared with tab stops.
    const int firstLineStart = memo.cursorRect(QTextCursor(memo.document())).left();
    QVERIFY(std::abs(memo.cursorRect(cursor).left() - firstLineStart - memo.tabStopDistance()) <= 1);
    // Position 4 begins the second line, after "a", the tab, "b" and the paragraph break. Its two
    // tabs take up 4 and 5. One pixel of tolerance is left because cursorRect() gives whole
    // numbers.
    cursor.setPosition(6); // before "c", two stops in
    QVERIFY(std::abs(memo.cursorRect(cursor).left() - firstLineStart - 2 * memo.tabStopDistance()) <= 1);
}

void TestWindowPieces::memoKeys()
{
    QWidget window;
    auto *memo = new platform::Memo(&window);
    auto *after = new QLineEdit(&window);
    memo->setGeometry(0, 0, 300, 100);
    after->setGeometry(0, 110, 300, 20);
    memo->setLines({u"first"_s});
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    memo->setFocus();
    // Return breaks the line at the text cursor, so the cursor is put after "first" wherever
    // setLines() left it.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "second");
    QCOMPARE(memo->toPlainText(), u"first\nsecond"_s);
    // Tab goes to the next field and must not enter a tab character, although setLines() can put
    // tabs into the text.
    QTest::keyClick(memo, Qt::Key_Tab);
    QVERIFY(after->hasFocus());
    QCOMPARE(memo->toPlainText(), u"first\nsecond"_s);
}

void TestWindowPieces::memoNeverScrolls()
{
    platform::Memo memo;
    memo.resize(200, 60);
    // Thirty lines that each wrap are far more than a box 60 pixels high can show, so a scroll bar
    // would appear here if the memo allowed one.
    memo.setLines(QStringList(30, u"a line long enough to wrap at the right edge of the box"_s));
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    QVERIFY(!memo.verticalScrollBar()->isVisible());
    QVERIFY(!memo.horizontalScrollBar()->isVisible());
    QVERIFY(memo.document()->lastBlock().layout()->lineCount() > 1); // wrapped, not cut
}

// clang-format off
void TestWindowPieces::comboBoxCompletes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");

    // "apple" and "Apricot" both begin with these letters once case is ignored, and the earlier
    // item is taken. The added rest is selected, so the next key replaces it.
    QTest::newRow("first item that begins so") << u"ap"_s << u"apple"_s << u"ple"_s;
    QTest::newRow("other case: typed letters stay") << u"AP"_s << u"APple"_s << u"ple"_s;
    // After "ap" the field shows "apple" with "ple" selected. The "r" replaces that part, "apr"
    // now fits only "Apricot", and "icot" is added behind the small "a" that was typed.
    QTest::newRow("later item, other case") << u"apr"_s << u"apricot"_s << u"icot"_s;
    // The item "б" has the same length, so nothing is left to add or select, and the capital stays
    // as typed.
    QTest::newRow("Cyrillic, other case") << u"Б"_s << u"Б"_s << QString();
    QTest::newRow("Cyrillic completed") << u"в"_s << u"вишня"_s << u"ишня"_s;
    QTest::newRow("no item begins so") << u"x"_s << u"x"_s << QString();
    // After the fifth letter the text equals "apple" with nothing selected. The "s" then fits no
    // item, and from there on the text stays as typed.
    QTest::newRow("typed past the item") << u"applesauce"_s << u"applesauce"_s << QString();
}
// clang-format on

void TestWindowPieces::comboBoxCompletes()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, selected);

    platform::ComboBox list;
    list.addItems({u"apple"_s, u"Apricot"_s, u"б"_s, u"вишня"_s});
    // An index of -1 leaves the field empty. Otherwise the first item's text would stand there
    // before the typing.
    list.setCurrentIndex(-1);
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    typeText(&list, typed);
    QCOMPARE(list.currentText(), text);
    QCOMPARE(list.lineEdit()->selectedText(), selected);
}

void TestWindowPieces::comboBoxDeletingDoesNotComplete()
{
    platform::ComboBox list;
    list.addItems({u"apple"_s});
    list.setCurrentIndex(-1);
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    typeText(&list, u"app"_s);
    QCOMPARE(list.currentText(), u"apple"_s);
    // "app" was completed to "apple" with "le" selected, and this key removes only the selection.
    // Completing again here would bring it back at once, and the user could never delete anything.
    QTest::keyClick(&list, Qt::Key_Backspace); // removes the completed rest
    QCOMPARE(list.currentText(), u"app"_s);
    QTest::keyClick(&list, Qt::Key_Backspace);
    QCOMPARE(list.currentText(), u"ap"_s);
    // Typing turns completion on again: "ap" and "p" give "app", which is filled up to "apple"
    // once more.
    typeText(&list, u"p"_s);
    QCOMPARE(list.currentText(), u"apple"_s);
}

void TestWindowPieces::comboBoxKeepsTypedText()
{
    QWidget window;
    auto *list = new platform::ComboBox(&window);
    auto *after = new QLineEdit(&window);
    after->move(0, 40);
    list->addItems({u"apple"_s, u"б"_s});
    list->setCurrentIndex(-1);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    list->setFocus();
    typeText(list, u"APPLE"_s);
    // By default an editable QComboBox adds typed text to its items on Return. Here the count
    // stays 2, and the text is not changed to the item's own spelling, "apple".
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(list->currentText(), u"APPLE"_s);
    QCOMPARE(list->count(), 2);
    typeText(list, u"!"_s);
    // Leaving the field is the other moment at which a list might add the text or swap it for an
    // item, so both are checked again.
    after->setFocus();
    QCOMPARE(list->currentText(), u"APPLE!"_s);
    QCOMPARE(list->count(), 2);
}

void TestWindowPieces::radioButtonDeselectsAndSignals()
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

    // Near the left edge and at half the height, where a radio button has its circle. A click far
    // to the right might miss a button without a caption.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, 10));
    QVERIFY(first->isChecked());
    QCOMPARE(firstSelected.count(), 1);
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, 10)); // selected already
    QCOMPARE(firstSelected.count(), 1);

    // Among exclusive buttons Qt lets a click select another one but not clear the selected one.
    // This call must leave the group with none selected, without a signal.
    first->deselect();
    QVERIFY(!first->isChecked());
    QVERIFY(!second->isChecked());
    QCOMPARE(firstSelected.count(), 1);

    // A screen reader selects through the accessibility interface, without a click.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(second);
    // No mouse event takes place here, so a signal tied to clicks alone would not be sent.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(second->isChecked());
    QCOMPARE(secondSelected.count(), 1);
    // If deselecting left the button outside the exclusive group, the second one would stay
    // selected beside it.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, 10)); // still exclusive after deselect
    QVERIFY(first->isChecked());
    QVERIFY(!second->isChecked());
    QCOMPARE(firstSelected.count(), 2);
}

void TestWindowPieces::comboBoxNamesItsField()
{
    platform::ComboBox list;
    // Set before the field exists, so the name has to be handed on when the field is built.
    list.setAccessibleName(u"2"_s);
    list.show(); // the field is built when the list first comes on screen
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(QAccessible::queryAccessibleInterface(&list)->text(QAccessible::Name), u"2"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(list.lineEdit())->text(QAccessible::Name), u"2"_s);
    // Now the field exists and the name changes through the property system, so the field must
    // follow later changes as well.
    QVERIFY(list.setProperty("accessibleName", u"3"_s));
    QCOMPARE(list.lineEdit()->accessibleName(), u"3"_s);
}

void TestWindowPieces::closedListItemsAreOffScreen()
{
    QWidget window;
    window.resize(300, 200);
    auto *list = new platform::ComboBox(&window);
    auto *plain = new QComboBox(&window); // Qt's own list, drawn the way ours must be
    plain->setEditable(true);
    for (QComboBox *combo : {static_cast<QComboBox *>(list), plain}) {
        // The two lists have the same size and items and differ only in their place, y = 10 and y
        // = 70. Anything else that differed would show up when their pictures are compared.
        combo->setGeometry(10, 10 + (combo == plain ? 60 : 0), 145, 27);
        combo->addItems({u"а"_s, u"б"_s, u"в"_s});
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface *items = QAccessible::queryAccessibleInterface(list->view());
    QVERIFY(items);
    const auto onScreen = [items] {
        QStringList shown;
        for (int index = 0; index < items->childCount(); ++index) {
            if (!items->child(index)->state().invisible)
                shown << items->child(index)->text(QAccessible::Name);
        }
        return shown;
    };
    // The items of a closed list are still there for a screen reader, but each must be marked
    // invisible. An empty onScreen() therefore does not come from a list without items.
    QCOMPARE(items->childCount(), 3);
    QCOMPARE(onScreen(), QStringList());

    // Open, the list shows its items, drawn exactly as Qt's own list draws them.
    const auto opened = [](QComboBox *combo) {
        // view() lies in a popup window of its own, so the wait is for that window and not for the
        // one that holds the combo box.
        combo->showPopup();
        return QTest::qWaitForWindowExposed(combo->view()->window());
    };
    const auto closed = [](QComboBox *combo) {
        combo->hidePopup();
        // The popup need not be gone when hidePopup() returns, so its view is watched until it is
        // no longer visible.
        return QTest::qWaitFor([combo] { return !combo->view()->isVisible(); });
    };
    // One popup at a time: Qt's own is opened, pictured and closed before the other is opened
    // under the same conditions.
    QVERIFY(opened(plain));
    const QImage plainLook = plain->view()->grab().toImage();
    const QSize plainSize = plain->view()->window()->size();
    QVERIFY(closed(plain));
    QVERIFY(opened(list));
    QCOMPARE(onScreen(), QStringList({u"а"_s, u"б"_s, u"в"_s}));
    // Compared before the pictures, so a popup of another size is reported as such and not as an
    // unexplained difference between images.
    QCOMPARE(list->view()->window()->size(), plainSize);
    QCOMPARE(list->view()->grab().toImage(), plainLook);
    QVERIFY(closed(list));
    QCOMPARE(onScreen(), QStringList());
}

void TestWindowPieces::fontFamiliesAreSubstituted()
{
    // value(0) gives an empty string when there are no substitutes, so the comparison fails in the
    // ordinary way where at(0) would stop the program.
    QCOMPARE(platform::fontSubstitutes(u"Bookman Old Style"_s).value(0), u"DejaVu Serif Condensed"_s);
    QVERIFY(platform::fontSubstitutes(u"No Such Family"_s).isEmpty());

    // A form registers the stand-ins; every font asking for the designed family, the form's own,
    // one set on a control and one inherited, is then drawn in it or in its first stand-in, and a
    // font's families stay as designed.
    platform::Form window;
    for (const QString &family : {u"Bookman Old Style"_s, u"MS Sans Serif"_s}) // Qt keeps names in lower case
        QCOMPARE(QFont::substitutes(family).join(u';'), platform::fontSubstitutes(family).join(u';').toLower());
    QFont designed;
    designed.setFamilies({u"Bookman Old Style"_s});
    designed.setPointSize(12);
    designed.setBold(true);
    designed.setItalic(true);
    window.setFont(designed);
    // Given no font of its own, so it must take the designed family over from the window.
    auto *inherits = new QLineEdit(&window);
    auto *own = new QPushButton(&window);
    QFont ownFont = designed;
    ownFont.setPointSize(20);
    own->setFont(ownFont);

    for (const QWidget *widget :
         {static_cast<QWidget *>(&window), static_cast<QWidget *>(inherits), static_cast<QWidget *>(own)}) {
        // The font still asks for the designed family. The replacement happens only when Qt looks
        // for a font to draw with.
        QCOMPARE(widget->font().families(), QStringList{u"Bookman Old Style"_s});
        // QFontInfo tells which font is really used, unlike QFont, which holds what was asked for.
        const QFontInfo used(widget->font());
        // Either name is right, depending on whether the designed family is installed on the
        // machine that runs the test.
        QVERIFY2(used.family() == u"Bookman Old Style"_s || used.family() == u"DejaVu Serif Condensed"_s,
                 qPrintable(used.family()));
        QVERIFY(used.bold() && used.italic());
    }
    // This font is set on no widget: the substitution holds for the whole application once a form
    // has registered it.
    QFont sans(u"MS Sans Serif"_s);
    sans.setPointSize(8);
    const QString family = QFontInfo(sans).family();
    QVERIFY2(family == u"MS Sans Serif"_s || family == u"DejaVu Sans Condensed"_s, qPrintable(family));
}

// clang-format off
void TestWindowPieces::announcerSpeaksEachMessageOnce_data()
{
    // Steps: "show" the window, "announce <message>", switch "away" to another window and "back".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("announced while active") << QStringList{"show", "announce Вопрос №1"} << QStringList{"Вопрос №1"};
    QTest::newRow("announced before the window is shown: heard once it is active")
        << QStringList{"announce Вопрос №1", "show"} << QStringList{"Вопрос №1"};
    QTest::newRow("away and back: not heard again")
        << QStringList{"show", "announce выбрано: точка", "away", "back"} << QStringList{"выбрано: точка"};
    QTest::newRow("away and back twice: not heard again")
        << QStringList{"show", "announce выбрано: точка", "away", "back", "away", "back"} << QStringList{"выбрано: точка"};
    // The message waits while the window is inactive and is heard at the first return. The second
    // trip away and back must not repeat it.
    QTest::newRow("announced while away: heard on coming back, once")
        << QStringList{"show", "away", "announce выбрано: точка", "back", "away", "back"} << QStringList{"выбрано: точка"};
    // Equal text does not make it the same message: a new announce() call is heard again, so the
    // list holds it twice.
    QTest::newRow("announced again after coming back: heard again")
        << QStringList{"show", "announce выбрано: точка", "away", "back", "announce выбрано: точка"}
        << QStringList{"выбрано: точка", "выбрано: точка"};
}
// clang-format on

void TestWindowPieces::announcerSpeaksEachMessageOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    QWidget window;
    QWidget other;
    auto *announcer = new platform::Announcer(&window);
    QStringList onScreen; // each time the notification comes on screen, with its message
    connect(announcer, &platform::Announcer::shown, announcer,
            [&onScreen](const QString &message) { onScreen << message; });
    // Activation is up to the window system and comes later, so the result tells whether it really
    // happened before the next step runs.
    const auto activate = [](QWidget &target) {
        target.show();
        target.activateWindow();
        return QTest::qWaitForWindowActive(&target);
    };
    // Steps are plain words. For an announcement the nine characters of "announce " are cut off
    // and the rest is the message, blanks included. An unknown step fails the test, so a misspelt
    // row cannot pass.
    for (const QString &step : std::as_const(steps)) {
        if (step == "show"_L1 || step == "back"_L1)
            QVERIFY(activate(window));
        else if (step == "away"_L1)
            QVERIFY(activate(other) && !window.isActiveWindow());
        else if (step.startsWith("announce "_L1))
            announcer->announce(step.mid(9));
        else
            QFAIL(qPrintable(step));
        QCoreApplication::processEvents(); // the announcement goes out once its handler is over
    }
    // Comparing whole lists checks the order and the number of times as well as the words: a
    // message heard twice makes the list longer.
    QCOMPARE(onScreen, heard);
}

QTEST_MAIN(TestWindowPieces)
#include "tst_windowpieces.moc"
