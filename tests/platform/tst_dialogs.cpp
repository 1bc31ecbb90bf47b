// The real standard dialogs, driven through their widgets: the input dialog's buttons, keys and
// length limit; the message box's caption, line breaks, wrapping and closing; the error display
// reached from a failing handler; Enter, from either part of the keyboard, wherever a dialog
// takes it; copying a box's message with Ctrl+C; the width Qt's own Wayland title bar needs to
// show a whole title; a key that closes a dialog while the accessibility bridge holds its events;
// each dialog tied to the program's window and opened on that window's screen.
#include "KeyTyping.h"

#include "platform/dialogs/HeldKeyEvents.h"
#include "platform/dialogs/InputDialog.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/dialogs/TitleWidth.h"
#include "platform/runtime/ApplicationTitle.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/HandlerBoundary.h"
#include "platform/runtime/IntegerConversion.h"
#include "platform/runtime/LineBreaks.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs `answer` on the next modal dialog as soon as it is shown and active (so that the focus is
// in it).
void whenModalShown(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !modal->isActiveWindow())
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

void closeWithCloseBox(QWidget *window) { window->close(); }

QString askWith(const QString &defaultText, std::function<void(QWidget *)> answer)
{
    whenModalShown(std::move(answer));
    return platform::ModalDialogs().inputBox(u"Caption"_s, QString(), defaultText);
}

// Where Enter is pressed: a dialog with the focus on its default button, in its text or in its
// field.
enum class EnterTarget { MessageBox, MessageText, ErrorBox, InputField, InputOkButton };

// Each kind of dialog, as the user meets it first: the box, or the input dialog's field.
const struct {
    const char *name;
    EnterTarget target;
} dialogKinds[] = {
    {"message box", EnterTarget::MessageBox},
    {"error box", EnterTarget::ErrorBox},
    {"input dialog", EnterTarget::InputField},
};

// What the user does in a box before Ctrl+C: nothing (the focus stays on OK), a click into the
// text, or a drag of the mouse over part of the first line, or from the first line into the second.
enum class BeforeCopy { Nothing, ClickIntoText, SelectInFirstLine, SelectOverLineBreak };

// The label that shows a box's message.
QLabel *messageLabel(QWidget *box, const QString &shown)
{
    for (QLabel *label : box->findChildren<QLabel *>())
        if (label->text() == shown)
            return label;
    return nullptr;
}

// A point in the label's text: at x pixels into the given line (0 first).
QPoint inText(const QLabel *label, int line, int x)
{
    const QRect contents = label->contentsRect();
    const int lineSpacing = label->fontMetrics().lineSpacing();
    return {contents.left() + x, contents.top() + line * lineSpacing + lineSpacing / 2};
}

// Qt's own input dialog set up as the platform's is, with an empty prompt and the same buttons,
// and shown: where it puts things is where ours must.
struct PlainInputDialog : QInputDialog {
    PlainInputDialog()
    {
        setInputMode(QInputDialog::TextInput);
        setLabelText(QString());
        setOkButtonText(u"OK"_s);
        setCancelButtonText(u"Cancel"_s);
        show();
    }
};

// Stands in for Qt's bridge to the accessibility bus, as a screen reader's session has it: takes in
// every key event from the window system (at its window) and asks the registry about each in turn, handing the
// event on to its widget when the answer comes, 20 ms after the one before. An event whose widget is
// gone by then is left behind (the bridge keeps it for good); with keepReleases, the registry keeps
// every key release for a screen reader.
class HoldingBridge : public QObject {
public:
    explicit HoldingBridge(bool keepReleases) : keepReleases_(keepReleases)
    {
        QCoreApplication::instance()->installEventFilter(this);
        answers_.setInterval(20);
        connect(&answers_, &QTimer::timeout, this, &HoldingBridge::answer);
    }

    int held() const { return int(queue_.size()); }
    int leftBehind = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !event->spontaneous())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!(keepReleases_ && key->type() == QEvent::KeyRelease)) {
            queue_.push_back({watched, key->type(), key->key(), key->modifiers(), key->text()});
            answers_.start();
        }
        return true;
    }

private:
    struct Held {
        QPointer<QObject> widget;
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };

    void answer()
    {
        const Held next = queue_.front();
        queue_.erase(queue_.begin());
        if (queue_.empty())
            answers_.stop();
        if (next.widget)
            QCoreApplication::postEvent(next.widget, new QKeyEvent(next.type, next.key, next.modifiers, next.text));
        else
            ++leftBehind;
    }

    bool keepReleases_;
    QTimer answers_;
    std::vector<Held> queue_;
};

} // namespace

Q_DECLARE_METATYPE(EnterTarget)
Q_DECLARE_METATYPE(BeforeCopy)

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void inputDialogLooks();
    void emptyPromptIsNoLabelToRead();
    void messageTextIsReadOnce();
    void inputDialogAnswers_data();
    void inputDialogAnswers();
    void inputDialogKeepsAtMost255Characters();
    void inputDialogShowsItsWholeCaption_data();
    void inputDialogShowsItsWholeCaption();
    void enteredTextConverts_data();
    void enteredTextConverts();
    void messageBoxLooks();
    void messageBoxClosesEveryWay_data();
    void messageBoxClosesEveryWay();
    void messageBoxWrapsAtHalfTheScreen();
    void longWordsBreakSoTheWholeMessageShows_data();
    void longWordsBreakSoTheWholeMessageShows();
    void boxesShowTheirWholeTitle_data();
    void boxesShowTheirWholeTitle();
    void qtTitleBarShowsTheWholeTitle_data();
    void qtTitleBarShowsTheWholeTitle();
    void handlerErrorShowsErrorBox();
    void stopIconAtTheScreensScale();
    void handlerErrorsNeverEscape();
    void enterPresses_data();
    void enterPresses();
    void copyKeysCopyTheMessage_data();
    void copyKeysCopyTheMessage();
    void keyClosingADialogIsHandedOn_data();
    void keyClosingADialogIsHandedOn();
    void keysHeldAtTheEndAreHandedOn();
    void dialogsBelongToTheirWindow_data();
    void dialogsBelongToTheirWindow();
};

void TestDialogs::inputDialogLooks()
{
    platform::InputDialog dialog(u"Введите кол-во углов"_s, u"prompt"_s, u"7"_s);
    QCOMPARE(dialog.windowTitle(), u"Введите кол-во углов"_s);
    QCOMPARE(dialog.field()->text(), u"7"_s);
    QCOMPARE(dialog.field()->maxLength(), 255);
    QStringList buttons;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        buttons << button->text();
    buttons.sort();
    QCOMPARE(buttons, QStringList({u"Cancel"_s, u"OK"_s}));
    QVERIFY(dialog.findChild<QLabel *>() != nullptr);
}

void TestDialogs::emptyPromptIsNoLabelToRead()
{
    // Qt's own dialog, set up the same way, shows where the field stands below the empty prompt.
    PlainInputDialog plain;
    platform::InputDialog dialog(u"Значение координаты Y точки B"_s, QString(), QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain) && QTest::qWaitForWindowExposed(&dialog));

    auto *prompt = dialog.findChild<QLabel *>();
    QVERIFY(prompt);
    QVERIFY(QAccessible::queryAccessibleInterface(prompt)->state().invisible);
    QCOMPARE(dialog.field()->y(), plain.findChild<QLineEdit *>()->y());
    QVERIFY(dialog.field()->y() > 0);

    platform::InputDialog prompted(u"Значение"_s, u"prompt"_s, QString());
    prompted.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prompted));
    QVERIFY(!QAccessible::queryAccessibleInterface(prompted.findChild<QLabel *>())->state().invisible);
}

void TestDialogs::messageTextIsReadOnce()
{
    const QString text = u"Центр тяжести треугольника в точке\rс координатами (2;1)"_s;
    platform::MessageDialog box(u"Geomka"_s, text);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&box);
    QCOMPARE(window->text(QAccessible::Name), u"Geomka"_s);
    QCOMPARE(window->text(QAccessible::Description), QString());
    QCOMPARE(QAccessible::queryAccessibleInterface(box.textLabel())->text(QAccessible::Name),
             platform::withLineBreaks(text));
}

void TestDialogs::inputDialogAnswers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("expected");
    enum { Enter, OkClick, CancelClick, Escape, CloseBox };
    QTest::newRow("Enter returns typed text") << " 12 " << int(Enter) << "DEFAULT 12 ";
    QTest::newRow("OK returns typed text") << u"Вася"_s << int(OkClick) << u"DEFAULTВася"_s;
    QTest::newRow("Cancel returns default") << "99" << int(CancelClick) << "DEFAULT";
    QTest::newRow("Esc returns default") << "99" << int(Escape) << "DEFAULT";
    QTest::newRow("close box returns default") << "99" << int(CloseBox) << "DEFAULT";
}

void TestDialogs::inputDialogAnswers()
{
    QFETCH(QString, typed);
    QFETCH(int, how);
    QFETCH(QString, expected);
    const QString result = askWith(u"DEFAULT"_s, [typed, how](QWidget *modal) {
        auto *dialog = qobject_cast<platform::InputDialog *>(modal);
        QVERIFY(dialog);
        dialog->field()->setCursorPosition(dialog->field()->text().size());
        typeText(dialog->field(), typed);
        auto button = [dialog](const QString &text) {
            for (QPushButton *b : dialog->findChildren<QPushButton *>())
                if (b->text() == text)
                    return b;
            return static_cast<QPushButton *>(nullptr);
        };
        switch (how) {
        case 0: QTest::keyClick(dialog->field(), Qt::Key_Return); break;
        case 1: QTest::mouseClick(button(u"OK"_s), Qt::LeftButton); break;
        case 2: QTest::mouseClick(button(u"Cancel"_s), Qt::LeftButton); break;
        case 3: QTest::keyClick(dialog->field(), Qt::Key_Escape); break;
        default: closeWithCloseBox(dialog); break;
        }
    });
    QCOMPARE(result, expected);
}

void TestDialogs::inputDialogKeepsAtMost255Characters()
{
    const QString result = askWith(QString(), [](QWidget *modal) {
        auto *dialog = qobject_cast<platform::InputDialog *>(modal);
        QVERIFY(dialog);
        typeText(dialog->field(), QString(300, QLatin1Char('7')));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
    });
    QCOMPARE(result, QString(255, QLatin1Char('7')));
}

void TestDialogs::inputDialogShowsItsWholeCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("one letter") << u"X"_s;
    QTest::newRow("vertex count") << u"Введите кол-во углов"_s;
    QTest::newRow("coordinate, the longest question") << u"Значение координаты X точки C"_s;
    QTest::newRow("longer than the screen") << u"Значение координаты X точки C "_s.repeated(20).trimmed();
}

// Under a window manager the caption is the title bar's: the dialog is wide enough for the whole
// caption beside the title bar's buttons (at least four, each as wide as a line is high), never
// narrower than Qt's own dialog and never wider than the screen.
void TestDialogs::inputDialogShowsItsWholeCaption()
{
    QFETCH(QString, caption);
    platform::InputDialog dialog(caption, QString(), QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    PlainInputDialog plain;
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QCOMPARE(dialog.height(), plain.height());

    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    const int needed = title.horizontalAdvance(caption) + 4 * title.height();
    const int available = dialog.screen()->availableGeometry().width();
    const QString sizes = u"width %1, Qt's %2, caption and buttons %3, screen %4"_s.arg(dialog.width())
                              .arg(plain.width())
                              .arg(needed)
                              .arg(available);
    QVERIFY2(dialog.width() >= plain.width(), qPrintable(sizes));
    QVERIFY2(dialog.frameGeometry().width() <= available, qPrintable(sizes));
    if (needed < available)
        QVERIFY2(dialog.width() >= needed, qPrintable(sizes));
    else
        QVERIFY2(dialog.width() >= available * 9 / 10, qPrintable(sizes));
    if (caption.size() == 1)
        QCOMPARE(dialog.width(), plain.width());
}

void TestDialogs::enteredTextConverts_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("result");
    const auto rejected = [](const QString &entry) {
        return QLatin1Char('\'') + entry + u"' is not a valid integer value"_s;
    };

    QTest::newRow("255 digits") << QString(255, QLatin1Char('1')) << rejected(QString(255, QLatin1Char('1')));
    QTest::newRow("255 characters of zeros") << QString(254, QLatin1Char('0')) + QLatin1Char('7') << "7";
    QTest::newRow("control character") << u"5\u0001"_s << rejected(u"5\u0001"_s);
    QTest::newRow("tab before") << u"\t5"_s << rejected(u"\t5"_s);
    QTest::newRow("Cyrillic") << u"пять"_s << rejected(u"пять"_s);
    QTest::newRow("right-to-left digits") << u"١٢"_s << rejected(u"١٢"_s);
    QTest::newRow("Hebrew with digit") << u"א5"_s << rejected(u"א5"_s);
    QTest::newRow("leading blanks") << u"   5"_s << "5";
    QTest::newRow("trailing blank") << u"5 "_s << rejected(u"5 "_s);
    QTest::newRow("minus zero") << u"-0"_s << "0";
    QTest::newRow("plus five") << u"+5"_s << "5";
    QTest::newRow("hex max") << u"$7FFFFFFF"_s << "2147483647";
    QTest::newRow("hex past max") << u"$80000000"_s << rejected(u"$80000000"_s);
    QTest::newRow("min") << u"-2147483648"_s << "-2147483648";
    QTest::newRow("past max") << u"2147483648"_s << rejected(u"2147483648"_s);
    QTest::newRow("0x alone") << u"0x"_s << rejected(u"0x"_s);
    QTest::newRow("dollar alone") << u"$"_s << rejected(u"$"_s);
    QTest::newRow("nothing") << QString() << rejected(QString());
}

// What a user enters in the real dialog comes back unchanged and converts, or is quoted
// unchanged in the conversion error.
void TestDialogs::enteredTextConverts()
{
    QFETCH(QString, entry);
    QFETCH(QString, result);
    const QString returned = askWith(QString(), [entry](QWidget *modal) {
        auto *dialog = qobject_cast<platform::InputDialog *>(modal);
        QVERIFY(dialog);
        dialog->field()->insert(entry); // as pasted: control characters included
        QTest::keyClick(dialog->field(), Qt::Key_Return);
    });
    QCOMPARE(returned, entry);
    try {
        QCOMPARE(QString::number(platform::StrToInt(returned)), result);
    } catch (const platform::EConvertError &error) {
        QCOMPARE(error.message(), result);
    }
}

void TestDialogs::messageBoxLooks()
{
    platform::MessageDialog box(platform::applicationTitle(), u"Первая\rвторая"_s);
    QCOMPARE(box.windowTitle(), platform::applicationTitle());
    QCOMPARE(box.windowTitle(), u"tst_dialogs"_s);
    QCOMPARE(box.textLabel()->text(), u"Первая\nвторая"_s);
    QCOMPARE(box.okButton()->text(), u"OK"_s);
    QCOMPARE(box.findChildren<QPushButton *>().size(), 1);
    box.show();
    const int lineHeight = box.textLabel()->fontMetrics().lineSpacing();
    QVERIFY2(box.textLabel()->height() >= 2 * lineHeight, "a carriage return starts a second line");
    QCOMPARE(platform::withLineBreaks(u"a\r\nb\rc"_s), u"a\nb\nc"_s);
}

void TestDialogs::messageBoxClosesEveryWay_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Enter") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("OK click") << 2;
    QTest::newRow("close box") << 3;
}

void TestDialogs::messageBoxClosesEveryWay()
{
    QFETCH(int, how);
    bool answered = false;
    whenModalShown([how, &answered](QWidget *modal) {
        auto *box = qobject_cast<platform::MessageDialog *>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), platform::applicationTitle());
        answered = true;
        switch (how) {
        case 0: QTest::keyClick(box, Qt::Key_Return); break;
        case 1: QTest::keyClick(box, Qt::Key_Escape); break;
        case 2: QTest::mouseClick(box->okButton(), Qt::LeftButton); break;
        default: closeWithCloseBox(box); break;
        }
    });
    platform::ModalDialogs().showMessage(u"Hello"_s);
    QVERIFY(answered);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDialogs::messageBoxWrapsAtHalfTheScreen()
{
    const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
    QString words;
    while (QFontMetrics(QApplication::font()).horizontalAdvance(words) < 3 * halfScreen)
        words += u"слово "_s;
    platform::MessageDialog box(u"t"_s, words.trimmed());
    box.show();
    QVERIFY(box.textLabel()->width() <= halfScreen + 1);
    QVERIFY(box.textLabel()->height() >= 3 * box.textLabel()->fontMetrics().lineSpacing());

    platform::MessageDialog shortBox(u"t"_s, u"short"_s);
    shortBox.show();
    QVERIFY(shortBox.textLabel()->width() < halfScreen / 2);
    QCOMPARE(shortBox.textLabel()->height(), shortBox.textLabel()->fontMetrics().height());
}

// The lines of text a picture of a label shows: the runs of pixel rows that hold ink.
int linesOfInk(const QImage &picture, const QColor &background)
{
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < picture.width() && !ink; ++x)
            ink = qGray(picture.pixel(x, y)) < qGray(background.rgb()) - 96;
        lines += ink && !inLine;
        inLine = ink;
    }
    return lines;
}

void TestDialogs::longWordsBreakSoTheWholeMessageShows_data()
{
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<QString>("message");
    // An entry of the most characters the input dialog takes, quoted in the conversion's error.
    const QString entry(255, QLatin1Char('W'));
    QTest::addRow("error box, 255 characters entered") << true << u"'%1' is not a valid integer value."_s.arg(entry);
    QTest::addRow("message box, one long word") << false << u"Длина = %1"_s.arg(QString(200, QLatin1Char('7')));
}

// A word wider than the box is broken where the line ends, so that every character of the message
// shows, in a box within the screen.
void TestDialogs::longWordsBreakSoTheWholeMessageShows()
{
    QFETCH(bool, errorBox);
    QFETCH(QString, message);
    bool checked = false;
    whenModalShown([&](QWidget *modal) {
        const auto closeBox = qScopeGuard([modal] { modal->close(); });
        QLabel *label = messageLabel(modal, message);
        QVERIFY(label);
        const QRect inBox(label->mapTo(modal, QPoint(0, 0)), label->size());
        QVERIFY2(modal->rect().contains(inBox),
                 qPrintable(u"the text's label %1 x %2 at %3 in a box %4 wide"_s.arg(inBox.width())
                                .arg(inBox.height())
                                .arg(inBox.x())
                                .arg(modal->width())));
        QVERIFY2(modal->screen()->availableGeometry().contains(modal->frameGeometry()),
                 qPrintable(u"the box at %1, %2, %3 x %4 on a screen %5 x %6"_s.arg(modal->frameGeometry().x())
                                .arg(modal->frameGeometry().y())
                                .arg(modal->frameGeometry().width())
                                .arg(modal->frameGeometry().height())
                                .arg(modal->screen()->availableGeometry().width())
                                .arg(modal->screen()->availableGeometry().height())));

        // The lines the message takes at the label's width, broken inside words where need be.
        QTextLayout layout(message, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines)
            line.setLineWidth(label->contentsRect().width());
        layout.endLayout();
        QVERIFY2(lines >= 2, "the message is longer than a line");
        QCOMPARE(linesOfInk(label->grab().toImage(), label->palette().color(label->backgroundRole())), lines);
        checked = true;
    });
    if (errorBox)
        platform::ModalDialogs().showError(message);
    else
        platform::ModalDialogs().showMessage(message);
    QVERIFY(checked);
}

void TestDialogs::boxesShowTheirWholeTitle_data()
{
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("message box, one digit") << false << u"Geomka"_s << u"0"_s;
    QTest::newRow("message box, short result") << false << u"Geomka"_s << u"Длина отрезка = 5"_s;
    QTest::newRow("message box, title longer than the screen")
        << false << u"Geomka "_s.repeated(100).trimmed() << u"0"_s;
    QTest::newRow("error box, short message") << true << platform::applicationTitle() << u"x."_s;
}

// The message box and the error box are as wide as a window manager's title bar needs for their
// title (the application title) beside its buttons, within the screen: the same rule as the input
// dialog's.
void TestDialogs::boxesShowTheirWholeTitle()
{
    QFETCH(bool, errorBox);
    QFETCH(QString, title);
    QFETCH(QString, text);
    int width = 0;
    int frameWidth = 0;
    int available = 0;
    const auto measure = [&](QWidget *box) {
        QCOMPARE(box->windowTitle(), title);
        width = box->width();
        frameWidth = box->frameGeometry().width();
        available = box->screen()->availableGeometry().width();
    };
    if (errorBox) {
        whenModalShown([&](QWidget *modal) {
            measure(modal);
            QTest::keyClick(modal, Qt::Key_Return);
        });
        platform::ModalDialogs().showError(text);
    } else {
        platform::MessageDialog box(title, text);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        measure(&box);
    }
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int needed = metrics.horizontalAdvance(title) + 4 * 2 * metrics.height();
    const QString sizes = u"width %1, title and buttons %2, screen %3"_s.arg(width).arg(needed).arg(available);
    QVERIFY2(frameWidth <= available, qPrintable(sizes));
    if (needed < available)
        QVERIFY2(width >= needed, qPrintable(sizes));
    else
        QVERIFY2(width >= available * 9 / 10, qPrintable(sizes));
}

void TestDialogs::qtTitleBarShowsTheWholeTitle_data()
{
    QTest::addColumn<int>("fontPixels"); // the application font's size; Qt's title bar draws at 14
    QTest::addColumn<QString>("title");
    QTest::newRow("application font smaller than the title bar's") << 11 << u"Значение координаты X точки C"_s;
    QTest::newRow("application font as large as the title bar's") << 14 << u"Значение координаты X точки C"_s;
    QTest::newRow("application font larger than the title bar's") << 18 << u"Значение координаты X точки C"_s;
}

// Under Qt's own Wayland title bar, a window as wide as qtTitleBarWidth asks shows its whole
// title, a space short of the buttons, both the first time the title bar is drawn and every time
// after; and a pixel narrower it would not. The title bar draws the title at 14 pixels, centred on
// the frame (the window and 3 pixels at each side) by a width it measures: the first time in the
// application font, later at 14 pixels. The title is cut off 77 pixels from the frame's right
// edge.
void TestDialogs::qtTitleBarShowsTheWholeTitle()
{
    QFETCH(int, fontPixels);
    QFETCH(QString, title);
    const QFont applicationFont = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(applicationFont); });
    QFont resized = applicationFont;
    resized.setPixelSize(fontPixels);
    QApplication::setFont(resized);

    QFont titleFont = QApplication::font();
    titleFont.setPixelSize(14);
    const QFontMetricsF drawnIn(titleFont);
    const qreal drawn = drawnIn.horizontalAdvance(title);
    const qreal space = drawnIn.horizontalAdvance(QLatin1Char(' '));
    const qreal firstMeasured = QFontMetricsF(QApplication::font()).horizontalAdvance(title);
    // How far short of the cut-off the title ends, on a frame this wide, centred by this width
    // (Qt rounds the left end down to a whole pixel, which only moves the title further left).
    const auto roomLeft = [&](int frame, qreal centredBy) { return (frame - 77) - ((frame - centredBy) / 2 + drawn); };

    const int frame = platform::qtTitleBarWidth(title) + 2 * 3;
    const QString sizes = u"frame %1, title %2 (%3 in the application font), space %4"_s.arg(frame)
                              .arg(drawn)
                              .arg(firstMeasured)
                              .arg(space);
    QVERIFY2(roomLeft(frame, firstMeasured) >= space, qPrintable(u"first drawing: "_s + sizes));
    QVERIFY2(roomLeft(frame, drawn) >= space, qPrintable(u"later drawings: "_s + sizes));
    QVERIFY2(std::min(roomLeft(frame - 1, firstMeasured), roomLeft(frame - 1, drawn)) < space,
             qPrintable(u"a pixel narrower would do: "_s + sizes));
}

void TestDialogs::handlerErrorShowsErrorBox()
{
    platform::ModalDialogs modalDialogs; // as a program's Application hands them to its window
    QString shownText;
    QString shownTitle;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    int buttonCount = 0;
    whenModalShown([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        shownText = box->text();
        shownTitle = box->windowTitle();
        shownIcon = box->icon();
        buttonCount = int(box->buttons().size());
        QTest::keyClick(box, Qt::Key_Return);
    });
    bool ranOnAfterError = false;
    platform::runHandler(
        [&] {
            platform::StrToInt(u"abc"_s);
            ranOnAfterError = true;
        },
        modalDialogs);
    QVERIFY(!ranOnAfterError);
    QCOMPARE(shownText, u"'abc' is not a valid integer value."_s);
    QCOMPARE(shownTitle, platform::applicationTitle());
    QCOMPARE(shownIcon, QMessageBox::Critical);
    QCOMPARE(buttonCount, 1);
}

void TestDialogs::stopIconAtTheScreensScale()
{
    // Run at scale 1 and again at 2 (another CTest entry sets QT_SCALE_FACTOR and ICON_SCALE). The
    // style's stop icon has 32 x 32 pixels only: at scale 1 it is shown as it is; at 2 the icon is
    // drawn in 64 x 64 device pixels in the same 32 x 32 logical ones, and sampled down it is the
    // style's icon but for smooth edges.
    const double scale = qEnvironmentVariable("ICON_SCALE", u"1"_s).toDouble();
    QCOMPARE(qApp->devicePixelRatio(), scale);
    QPixmap shown;
    whenModalShown([&](QWidget *modal) {
        if (const auto *icon = modal->findChild<QLabel *>(u"qt_msgboxex_icon_label"_s); icon && icon->isVisible())
            shown = icon->pixmap();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    platform::ModalDialogs().showError(u"'abc' is not a valid integer value."_s);

    const QPixmap style = qApp->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(QSize(32, 32), 1.0);
    QCOMPARE(style.size(), QSize(32, 32));
    QCOMPARE(shown.deviceIndependentSize(), QSizeF(32, 32));
    QCOMPARE(shown.devicePixelRatio(), scale);
    QCOMPARE(shown.size(), QSize(32, 32) * scale);
    const auto onWhite = [](const QImage &icon) {
        QImage result(icon.size(), QImage::Format_RGB32);
        result.fill(Qt::white);
        QPainter(&result).drawImage(0, 0, icon);
        return result;
    };
    QImage ownPixels = shown.toImage();
    ownPixels.setDevicePixelRatio(1);
    const QImage own = onWhite(ownPixels.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const QImage styles = onWhite(style.toImage());
    if (scale == 1)
        QCOMPARE(own, styles);
    // For each pixel the largest difference of red, green and blue, summed over the icon.
    const auto apart = [](const QImage &first, const QImage &second) {
        double sum = 0;
        for (int y = 0; y < first.height(); ++y) {
            for (int x = 0; x < first.width(); ++x) {
                const QRgb one = first.pixel(x, y);
                const QRgb other = second.pixel(x, y);
                sum += std::max({std::abs(qRed(one) - qRed(other)), std::abs(qGreen(one) - qGreen(other)),
                                 std::abs(qBlue(one) - qBlue(other))});
            }
        }
        return sum / (first.width() * first.height());
    };
    // Measured: 10.7 at scale 2, where every edge of the style's icon is a hard step; the same icon
    // with its shadow on the other side is 49 away.
    QVERIFY2(apart(own, styles) <= 16, qPrintable(QString::number(apart(own, styles))));
    QVERIFY(apart(own.mirrored(true, false), styles) > 16);
}

// Errors of every kind stop at the boundary; the error display gets the message (scripted here).
void TestDialogs::handlerErrorsNeverEscape()
{
    struct Recorder : platform::Dialogs {
        QStringList errors;
        QString inputBox(const QString &, const QString &, const QString &d) override { return d; }
        void showMessage(const QString &) override {}
        void showError(const QString &text) override { errors << text; }
    } recorder;

    QPushButton button;
    struct Form : QObject {
        int stage = 0;
        void Button1Click(QObject *)
        {
            switch (stage++) {
            case 0: throw platform::EInOutError(u"File not found"_s);
            case 1: throw platform::EZeroDivide();
            case 2: throw std::runtime_error("plain");
            case 3: throw 42;
            default: break;
            }
        }
    } form;
    platform::connectHandler(&button, &QPushButton::clicked, &form, &Form::Button1Click, recorder);
    for (int i = 0; i < 5; ++i)
        button.click();
    QCOMPARE(recorder.errors, QStringList({u"File not found."_s, u"Floating point division by zero."_s, u"plain."_s,
                                           u"Unknown error."_s}));
}

void TestDialogs::enterPresses_data()
{
    QTest::addColumn<EnterTarget>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("pressed");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const struct {
        const char *name;
        EnterTarget target;
    } targets[] = {
        {"message box", EnterTarget::MessageBox},
        {"message box, focus in its text", EnterTarget::MessageText},
        {"error box", EnterTarget::ErrorBox},
        {"input dialog, focus in its field", EnterTarget::InputField},
        {"input dialog, focus on OK", EnterTarget::InputOkButton},
    };
    for (const auto &target : targets) {
        QTest::addRow("%s: Return", target.name) << target.target << int(Qt::Key_Return) << none << true;
        QTest::addRow("%s: keypad Enter", target.name) << target.target << int(Qt::Key_Enter) << keypad << true;
    }
}

// Enter presses whatever it presses from the main keyboard or from the numeric keypad, which Qt
// reports as Key_Enter with the keypad modifier (the platform's button: tst_button).
void TestDialogs::enterPresses()
{
    QFETCH(EnterTarget, target);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, pressed);

    // The key goes where a keyboard sends it: to the widget that has the focus. A dialog the key
    // leaves open is closed afterwards, so that the test goes on.
    bool closedByKey = false;
    whenModalShown([&](QWidget *modal) {
        const auto closeDialog = qScopeGuard([modal] {
            if (modal->isVisible())
                modal->close();
        });
        QWidget *focus = QApplication::focusWidget();
        if (target == EnterTarget::MessageText) {
            focus = qobject_cast<platform::MessageDialog *>(modal)->textLabel();
            QTest::mouseClick(focus, Qt::LeftButton, {}, QPoint(2, 2));
            QCOMPARE(QApplication::focusWidget(), focus);
        } else if (target == EnterTarget::InputField) {
            QCOMPARE(focus, static_cast<QWidget *>(qobject_cast<platform::InputDialog *>(modal)->field()));
            typeText(focus, u"12"_s);
        } else if (target == EnterTarget::InputOkButton) {
            typeText(focus, u"12"_s);
            for (QPushButton *button : modal->findChildren<QPushButton *>())
                if (button->text() == u"OK"_s)
                    focus = button;
            focus->setFocus(Qt::TabFocusReason);
        }
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
        closedByKey = !modal->isVisible();
    });
    switch (target) {
    case EnterTarget::MessageBox:
    case EnterTarget::MessageText: platform::ModalDialogs().showMessage(u"Длина отрезка = 5"_s); break;
    case EnterTarget::ErrorBox: platform::ModalDialogs().showError(u"'abc' is not a valid integer value."_s); break;
    default:
        QCOMPARE(platform::ModalDialogs().inputBox(u"Caption"_s, QString(), QString()), pressed ? u"12"_s : QString());
        break;
    }
    QCOMPARE(closedByKey, pressed);
}

void TestDialogs::copyKeysCopyTheMessage_data()
{
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<BeforeCopy>("before");
    for (const bool errorBox : {false, true}) {
        const char *box = errorBox ? "error box" : "message box";
        QTest::addRow("%s: Ctrl+C on OK", box) << errorBox << BeforeCopy::Nothing;
        QTest::addRow("%s: Ctrl+C after a click into the text", box) << errorBox << BeforeCopy::ClickIntoText;
        QTest::addRow("%s: part of a line selected", box) << errorBox << BeforeCopy::SelectInFirstLine;
        QTest::addRow("%s: selection over the line break", box) << errorBox << BeforeCopy::SelectOverLineBreak;
    }
}

// Ctrl+C copies the message as shown, each line break a line feed, or the part of it selected
// with the mouse.
void TestDialogs::copyKeysCopyTheMessage()
{
    QFETCH(bool, errorBox);
    QFETCH(BeforeCopy, before);
    const QString message = u"Центр тяжести треугольника в точке\rс координатами (1;1)"_s;
    const QString shown = u"Центр тяжести треугольника в точке\nс координатами (1;1)"_s;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(u"before"_s);

    QString selected;
    whenModalShown([&](QWidget *modal) {
        // A failed check returns early: the box is closed all the same.
        const auto closeBox = qScopeGuard([modal] { modal->close(); });
        QLabel *label = messageLabel(modal, shown);
        QVERIFY(label);
        const int firstWords = label->fontMetrics().horizontalAdvance(u"Центр тяжести"_s);
        switch (before) {
        case BeforeCopy::Nothing: break;
        case BeforeCopy::ClickIntoText:
            QTest::mouseClick(label, Qt::LeftButton, {}, inText(label, 0, firstWords));
            QCOMPARE(QApplication::focusWidget(), label);
            break;
        case BeforeCopy::SelectInFirstLine:
        case BeforeCopy::SelectOverLineBreak: {
            const QPoint end = inText(label, before == BeforeCopy::SelectInFirstLine ? 0 : 1, firstWords);
            QTest::mousePress(label, Qt::LeftButton, {}, inText(label, 0, 1));
            QTest::mouseMove(label, end);
            QTest::mouseRelease(label, Qt::LeftButton, {}, end);
            QVERIFY2(label->hasSelectedText(), "the text can be selected with the mouse");
            selected = label->selectedText();
            break;
        }
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    });
    if (errorBox)
        platform::ModalDialogs().showError(message);
    else
        platform::ModalDialogs().showMessage(message);

    switch (before) {
    case BeforeCopy::Nothing:
    case BeforeCopy::ClickIntoText: QCOMPARE(clipboard->text(), shown); break;
    case BeforeCopy::SelectInFirstLine:
        QVERIFY2(shown.startsWith(clipboard->text()) && clipboard->text().size() >= 5
                     && !clipboard->text().contains(QLatin1Char('\n')),
                 qPrintable(clipboard->text()));
        break;
    case BeforeCopy::SelectOverLineBreak:
        QVERIFY2(clipboard->text().startsWith(u"Центр тяжести треугольника в точке\nс "_s),
                 qPrintable(clipboard->text()));
        QVERIFY(shown.startsWith(clipboard->text()));
        QVERIFY(clipboard->text().size() < shown.size());
        break;
    }
}

void TestDialogs::keyClosingADialogIsHandedOn_data()
{
    QTest::addColumn<EnterTarget>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keepReleases");
    for (const auto &dialog : dialogKinds) {
        QTest::addRow("%s: Return", dialog.name) << dialog.target << int(Qt::Key_Return) << false;
        QTest::addRow("%s: Esc", dialog.name) << dialog.target << int(Qt::Key_Escape) << false;
    }
    QTest::addRow("message box: Return, its release kept for a screen reader")
        << EnterTarget::MessageBox << int(Qt::Key_Return) << true;
}

// With accessibility on, Qt's bridge holds each key event until the accessibility registry has
// answered. A dialog that a key closes is kept, as the platform's dialogs keep it, until the bridge
// has handed on that key's release, which would otherwise be left behind for good; when the
// registry keeps the release, the dialog is destroyed all the same, later.
void TestDialogs::keyClosingADialogIsHandedOn()
{
    QFETCH(EnterTarget, target);
    QFETCH(int, key);
    QFETCH(bool, keepReleases);

    HoldingBridge bridge(keepReleases);
    std::unique_ptr<QDialog> dialog;
    if (target == EnterTarget::MessageBox)
        dialog = std::make_unique<platform::MessageDialog>(u"Geomka"_s, u"Длина отрезка = 5"_s);
    else if (target == EnterTarget::ErrorBox)
        dialog = std::make_unique<QMessageBox>(QMessageBox::Critical, u"Geomka"_s, u"'abc'"_s, QMessageBox::Ok);
    else
        dialog = std::make_unique<platform::InputDialog>(u"Caption"_s, QString(), u"7"_s);
    QPointer<QDialog> closed = dialog.get();
    auto counting = std::make_unique<platform::HeldKeyEvents>([] { return true; }); // as with a screen reader
    whenModalShown([key](QWidget *modal) { QTest::keyClick(modal->windowHandle(), Qt::Key(key)); });
    dialog->exec();
    platform::HeldKeyEvents::retire(std::move(counting), std::move(dialog));
    QTRY_VERIFY_WITH_TIMEOUT(!closed, 2 * platform::HeldKeyEvents::keepLimit);
    QTRY_COMPARE(bridge.held(), 0);
    QCOMPARE(bridge.leftBehind, 0);
}

// As the program ends, the key events the bridge still holds (the key pressed as the window
// closed) reach their widget before the application object goes.
void TestDialogs::keysHeldAtTheEndAreHandedOn()
{
    HoldingBridge bridge(false);
    QLineEdit field;
    field.show();
    field.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    platform::HeldKeyEvents counting([] { return true; }); // as with a screen reader
    QTest::keyClick(field.windowHandle(), Qt::Key_A, Qt::NoModifier);
    QCOMPARE(bridge.held(), 2);
    counting.awaitHandedOn();
    QCOMPARE(bridge.held(), 0);
    QCOMPARE(field.text(), u"a"_s);
}

void TestDialogs::dialogsBelongToTheirWindow_data()
{
    QTest::addColumn<EnterTarget>("kind");
    QTest::addColumn<QPoint>("windowPlace");
    // Run on two screens side by side (another CTest entry gives them), and on one.
    const bool twoScreens = QGuiApplication::screens().size() > 1;
    const QPoint onTheLastScreen = QGuiApplication::screens().constLast()->geometry().topLeft() + QPoint(100, 50);
    for (const auto &dialog : dialogKinds) {
        QTest::addRow("%s, window on the first screen", dialog.name) << dialog.target << QPoint(100, 50);
        if (twoScreens)
            QTest::addRow("%s, window on the second screen", dialog.name) << dialog.target << onTheLastScreen;
    }
}

// Each kind of dialog the program's window opens belongs to that window: a child of it, so that
// the window system keeps the dialog above it (on Wayland nothing else does), with the window's
// icon, and centred on the screen the window is on, wherever the mouse pointer is.
void TestDialogs::dialogsBelongToTheirWindow()
{
    QFETCH(EnterTarget, kind);
    QFETCH(QPoint, windowPlace);
    QWidget window;
    QPixmap iconPicture(16, 16);
    iconPicture.fill(Qt::darkCyan);
    window.setWindowIcon(QIcon(iconPicture));
    window.resize(300, 200);
    window.move(windowPlace);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
    QScreen *windowsScreen = QGuiApplication::screenAt(window.geometry().center());
    QVERIFY(windowsScreen);
    QCOMPARE(window.screen(), windowsScreen);

    bool shown = false;
    QWidget *parent = nullptr;
    QWindow *transientParent = nullptr;
    QScreen *shownOn = nullptr;
    QRect place;
    qint64 icon = 0;
    whenModalShown([&](QWidget *modal) {
        shown = true;
        parent = modal->parentWidget();
        transientParent = modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr;
        shownOn = modal->screen();
        place = modal->frameGeometry();
        icon = modal->windowIcon().cacheKey();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    platform::ModalDialogs modalDialogs(&window);
    switch (kind) {
    case EnterTarget::MessageBox: modalDialogs.showMessage(u"Длина отрезка = 5"_s); break;
    case EnterTarget::ErrorBox: modalDialogs.showError(u"'abc' is not a valid integer value."_s); break;
    default: modalDialogs.inputBox(u"Значение координаты X точки А"_s, QString(), QString()); break;
    }
    QVERIFY(shown);
    QCOMPARE(parent, &window);
    QCOMPARE(transientParent, window.windowHandle());
    QCOMPARE(icon, window.windowIcon().cacheKey());
    QCOMPARE(shownOn, windowsScreen);
    const QRect area = windowsScreen->availableGeometry();
    QVERIFY2(
        area.contains(place),
        qPrintable(
            u"the dialog at %1, %2, %3 x %4"_s.arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
    QVERIFY2(qAbs(place.center().x() - area.center().x()) <= 1 && qAbs(place.center().y() - area.center().y()) <= 1,
             qPrintable(u"centred at %1, %2 on a screen centred at %3, %4"_s.arg(place.center().x())
                            .arg(place.center().y())
                            .arg(area.center().x())
                            .arg(area.center().y())));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
