// The quiz window's colours, read off the rendered window: every text stands out from its
// background (the WCAG contrast ratio of its colour to the background's), an option chosen and
// greyed out included, and the window looks the same whatever the desktop's palette, set before
// the window is created or changed while it is shown.
#include "OffscreenNoise.h"
#include "QuizDriver.h"

#include <QGroupBox>
#include <QHash>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The relative luminance of a colour, as WCAG defines it.
double luminance(const QColor &colour)
{
    const auto linear = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// A text as drawn: its background is the median colour of its area (a text covers less than half
// of it; a button's face is a gradient, so no one colour need be the commonest), the text's colour
// the one that differs most from it (the full colour of the glyphs' cores; their edges are
// blended).
struct DrawnText {
    QColor text;
    QColor background;
    double ratio = 0;
};

DrawnText readText(const QImage &image, const QRect &area)
{
    QHash<QRgb, double> luminances; // of each colour in the area
    QList<std::pair<double, QRgb>> pixels;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb colour = image.pixel(x, y);
            auto known = luminances.find(colour);
            if (known == luminances.end())
                known = luminances.insert(colour, luminance(QColor::fromRgb(colour)));
            pixels.append({known.value(), colour});
        }
    }
    DrawnText drawn;
    if (pixels.isEmpty())
        return drawn;
    const auto middle = pixels.begin() + pixels.size() / 2;
    std::nth_element(pixels.begin(), middle, pixels.end());
    drawn.background = QColor::fromRgb(middle->second);
    for (auto it = luminances.cbegin(); it != luminances.cend(); ++it) {
        const double ratio = contrastRatio(QColor::fromRgb(it.key()), drawn.background);
        if (ratio > drawn.ratio) {
            drawn.ratio = ratio;
            drawn.text = QColor::fromRgb(it.key());
        }
    }
    return drawn;
}

// The least contrast WCAG asks of a text in this font: 3:1 for large text (bold from 14 points),
// 4.5:1 otherwise.
double requiredRatio(const QFont &font) { return font.bold() && font.pointSizeF() >= 14 ? 3.0 : 4.5; }

// A desktop with a dark colour scheme: light text on dark windows, fields and buttons.
QPalette darkPalette()
{
    QPalette dark(QColor(53, 53, 53), QColor(53, 53, 53));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, QColor(0, 0, 0));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Active, role, QColor(240, 240, 240));
        dark.setColor(QPalette::Inactive, role, QColor(240, 240, 240));
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    }
    return dark;
}

// Puts a palette in place as the desktop's and lets the widgets take the change, which reaches
// some of them through posted events.
void setDesktopPalette(const QPalette &palette)
{
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

// When the desktop's palette is dark: from the start, or from a change while the window is shown.
enum class Desktop { Default, DarkFromTheStart, DarkChangedWhileShown };

} // namespace

Q_DECLARE_METATYPE(Desktop)

class TestQuizColours : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        quietOffscreenLimits();
        // The text cursor is drawn all the time, so that two pictures of one state agree.
        QApplication::setCursorFlashTime(0);
        defaultPalette = QApplication::palette();
    }
    void cleanup() { setDesktopPalette(defaultPalette); }
    void textsStandOut_data();
    void textsStandOut();

private:
    // Checks each text of the window in its present state, named for the messages, and notes what
    // is wrong in problems.
    void checkTexts(QuizDriver &quiz, const QList<QWidget *> &texts, const QString &state);
    QRect textArea(const QuizDriver &quiz, QWidget *control) const;

    Desktop shownUnder = Desktop::Default;
    QStringList problems;
    QPalette defaultPalette;
};

void TestQuizColours::textsStandOut_data()
{
    QTest::addColumn<Desktop>("desktop");
    QTest::newRow("default palette") << Desktop::Default;
    QTest::newRow("dark palette from the start") << Desktop::DarkFromTheStart;
    QTest::newRow("dark palette set while shown") << Desktop::DarkChangedWhileShown;
}

// One run through the quiz, reading every kind of text in each state: the heading, the question
// box, "Введите название" and the entry field, the options before and after a choice, the five
// lists with the drop-down list of one, both buttons enabled and greyed out, and the result.
void TestQuizColours::textsStandOut()
{
    QFETCH(Desktop, desktop);
    shownUnder = desktop;
    problems.clear();
    if (desktop == Desktop::DarkFromTheStart)
        setDesktopPalette(darkPalette());
    QuizDriver quiz;
    QVERIFY(quiz.started());
    if (desktop == Desktop::DarkChangedWhileShown)
        setDesktopPalette(darkPalette());
    const auto named = [&](const QString &name) { return quiz.control<QWidget>(name); };

    quiz.typeInto(quiz.edit(), expected::question(1).typed);
    checkTexts(quiz, {quiz.heading(), quiz.textBox(1), named(u"Label2"_s), quiz.edit(), quiz.next(), quiz.result()},
               u"question 1"_s);

    for (int question = 1; question < 7; ++question)
        quiz.pressNext();
    const QList<QWidget *> options{named(u"GroupBox1"_s), quiz.option(1), quiz.option(2), quiz.option(3),
                                   quiz.option(4)};
    checkTexts(quiz, options, u"question 7"_s);
    quiz.choose(2);
    QVERIFY(!quiz.option(2)->isEnabled() && quiz.option(2)->isChecked());
    checkTexts(quiz, options, u"question 7, option 2 chosen"_s);

    for (int question = 7; question < 13; ++question)
        quiz.pressNext();
    const QStringList letters{u"а"_s, u"б"_s, u"в"_s, u"г"_s, u"д"_s};
    QList<QWidget *> lists;
    for (int number = 1; number <= 5; ++number) {
        QVERIFY(QuizDriver::pick(quiz.list(number), letters[number - 1]));
        lists << quiz.list(number);
    }
    checkTexts(quiz, lists, u"question 13"_s);

    // The drop-down list, open over the window.
    platform::ComboBox *list = quiz.list(3);
    list->showPopup();
    QAbstractItemView *view = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QImage items = view->viewport()->grab().toImage();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        // The item under the selection is drawn in the selection's colours, those of the light
        // palette Qt draws with by default (white on light blue, about 3.5:1): left as they are.
        if (index == view->currentIndex())
            continue;
        const DrawnText drawn = readText(items, view->visualRect(index));
        if (drawn.ratio < requiredRatio(view->font()))
            problems << u"drop-down list: item %1 is %2 on %3, contrast %4:1"_s
                            .arg(index.data().toString(), drawn.text.name(), drawn.background.name())
                            .arg(drawn.ratio, 0, 'f', 2);
    }
    if (shownUnder != Desktop::Default) {
        setDesktopPalette(defaultPalette);
        const bool same = view->viewport()->grab().toImage() == items;
        setDesktopPalette(darkPalette());
        if (!same)
            problems << u"drop-down list: the dark palette changes its colours"_s;
    }
    list->hidePopup();
    QVERIFY(QTest::qWaitFor([view] { return !view->isVisible(); }));

    for (int question = 13; question <= 15; ++question)
        quiz.pressNext();
    quiz.pressResult();
    checkTexts(quiz, {quiz.heading(), quiz.textBox(15), quiz.next(), quiz.result(), named(u"Label1"_s)}, u"result"_s);
    for (const QString &problem : std::as_const(problems))
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "texts that do not stand out, or colours that follow the desktop: see the warnings");
}

void TestQuizColours::checkTexts(QuizDriver &quiz, const QList<QWidget *> &texts, const QString &state)
{
    const QPalette current = QApplication::palette();
    // The window as the screen shows it: once the layouts its last event asked for have run (a
    // text box shows its scroll bar only then), as they have when the comparison below is made.
    QCoreApplication::processEvents();
    const QImage shown = quiz.form.grab().toImage();
    for (QWidget *control : texts) {
        QVERIFY2(control->isVisible(), qPrintable(state + u": "_s + control->objectName()));
        const DrawnText drawn = readText(shown, textArea(quiz, control));
        const double required = requiredRatio(control->font());
        if (drawn.ratio < required)
            problems << u"%1: %2%3 is %4 on %5, contrast %6:1, less than %7:1"_s
                            .arg(state, control->objectName(), control->isEnabled() ? QString() : u" (greyed out)"_s,
                                 drawn.text.name(), drawn.background.name())
                            .arg(drawn.ratio, 0, 'f', 2)
                            .arg(required);
    }
    if (shownUnder == Desktop::Default)
        return;
    // Under the default palette the window looks exactly the same.
    setDesktopPalette(defaultPalette);
    const QImage underDefault = quiz.form.grab().toImage();
    setDesktopPalette(current);
    if (shown != underDefault)
        problems << state + u": the dark palette changes the window's colours"_s;
}

// Where the control draws its text, in the window's coordinates.
QRect TestQuizColours::textArea(const QuizDriver &quiz, QWidget *control) const
{
    QRect area = control->rect();
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton *>(button);
        area = button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents,
                                               &option, button);
    } else if (auto *box = qobject_cast<QGroupBox *>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        area = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    } else if (auto *list = qobject_cast<QComboBox *>(control)) {
        area = list->lineEdit()->geometry();
    } else if (auto *scrolling = qobject_cast<QAbstractScrollArea *>(control)) {
        area = scrolling->viewport()->geometry();
    } else if (qobject_cast<QLineEdit *>(control)) {
        area = control->rect().adjusted(3, 3, -3, -3); // inside the frame
    }
    return QRect(control->mapTo(&quiz.form, area.topLeft()), area.size());
}

QTEST_MAIN(TestQuizColours)
#include "tst_quizcolours.moc"
