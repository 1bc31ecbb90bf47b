// How the quiz window looks, on the offscreen platform: the controls' sizes and places, the
// fonts, the text boxes' scroll bars, the result picture at every scale, the window icon, and the
// layout at another density.
#include "OffscreenNoise.h"
#include "QuizWindowChecks.h"
#include "WindowIcons.h"

#include <QFontInfo>
#include <QRawFont>
#include <QTextCursor>
#include <algorithm>

class TestQuizWindowLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenLimits(); }

    void windowIcon_data() { addWindowIconRows(u":/quiz/icon.png"_s, u"io.github.maximaquiz.quiz"_s); }

    void windowIcon()
    {
        QFETCH(int, size);
        QFETCH(QString, file);
        NoDialogs dialogs;
        quiz::TForm1 form(dialogs);
        checkWindowIcon(form, size, file);
    }

    // Each press changes the window's size once at most, however many controls it shows and
    // hides: the window sizes itself to them once the handler has returned.
    void eachPressSizesTheWindowOnce()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());
        struct ResizeCounter : QObject {
            int resizes = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                resizes += event->type() == QEvent::Resize;
                return false;
            }
        } counter;
        quiz.form.installEventFilter(&counter);
        for (int question = 1; question <= 15; ++question) {
            counter.resizes = 0;
            quiz.pressNext();
            QVERIFY2(counter.resizes <= 1,
                     qPrintable(
                         u"\"далее\" at question %1 resized the window %2 times"_s.arg(question).arg(counter.resizes)));
        }
        counter.resizes = 0;
        quiz.pressResult();
        QCOMPARE(counter.resizes, 1);
    }

    void sizesAndPositions()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());
        auto *label2 = quiz.control<QLabel>(u"Label2"_s);
        auto *image = quiz.control<QLabel>(u"Image1"_s);
        auto *result = quiz.control<QLabel>(u"Label1"_s);
        const QSize questions(809, 497);

        QCOMPARE(quiz.form.size(), questions);
        quiz.pressNext();
        QCOMPARE(quiz.form.size(), questions);
        QCOMPARE(quiz.next()->pos(), QPoint(8, 456));
        QCOMPARE(quiz.result()->pos(), QPoint(120, 456));
        QCOMPARE(quiz.heading()->pos(), QPoint(16, 0));
        for (int question = 3; question <= 15; ++question) {
            quiz.pressNext();
            QCOMPARE(quiz.form.size(), questions);
            QCOMPARE(quiz.next()->pos(), QPoint(0, 456));
            QCOMPARE(quiz.result()->pos(), QPoint(112, 456));
            QCOMPARE(quiz.heading()->pos(), QPoint(8, 0));
            QCOMPARE(quiz.textBox(question)->pos(), QPoint(0, 32));
        }
        // Controls hidden while the others moved keep their places.
        QCOMPARE(label2->pos(), QPoint(6, 288));
        QCOMPARE(quiz.edit()->pos(), QPoint(176, 280));
        QCOMPARE(quiz.list(1)->pos(), QPoint(8, 304));
        QCOMPARE(quiz.control<QWidget>(u"GroupBox1"_s)->pos(), QPoint(0, 248));

        quiz.pressNext();
        QCOMPARE(quiz.form.size(), questions);
        QVERIFY(!scrollBarShown(quiz));
        quiz.pressResult();
        QVERIFY(!scrollBarShown(quiz));
        QCOMPARE(image->geometry(), QRect(1024, 424, 137, 137));
        QCOMPARE(result->pos(), QPoint(8, 296));
        const QFontMetrics metrics(result->font());
        QCOMPARE(result->height(), 2 * metrics.height());
        QVERIFY(result->width() >= metrics.horizontalAdvance(Grade2));
        QCOMPARE(quiz.form.size(), QSize(std::max(1161, 8 + result->width()), 561));
    }

    void userCannotResize()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());
        quiz.form.resize(1000, 700);
        QCOMPARE(quiz.form.size(), QSize(809, 497));
        quiz.form.showMaximized();
        QCoreApplication::processEvents();
        QCOMPARE(quiz.form.size(), QSize(809, 497));
        QVERIFY(!quiz.form.isMaximized());
    }

    void laterTextBoxLiesOnTop()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());
        const QPoint inTextBoxes(400, 120);
        const auto topmostTextBox = [&] {
            QWidget *hit = quiz.form.childAt(inTextBoxes);
            while (hit && !qobject_cast<platform::Memo *>(hit))
                hit = hit->parentWidget();
            return hit ? hit->objectName() : QString();
        };
        quiz.textBox(2)->show();
        QCOMPARE(topmostTextBox(), u"Memo2"_s);
        quiz.textBox(15)->show();
        quiz.textBox(9)->show();
        QCOMPARE(topmostTextBox(), u"Memo15"_s);

        // The labels lie beneath the windowed controls: Label2 under the options' frame.
        quiz.control<QWidget>(u"GroupBox1"_s)->show();
        QCOMPARE(quiz.form.childAt(quiz.control<QLabel>(u"Label2"_s)->geometry().center()),
                 quiz.control<QWidget>(u"GroupBox1"_s));
    }

    void resultPicture()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());
        for (int question = 1; question <= 15; ++question)
            quiz.pressNext();
        quiz.pressResult();
        auto *image = quiz.control<QLabel>(u"Image1"_s);
        const QImage picture = image->pixmap().toImage();
        QCOMPARE(picture.size(), QSize(130, 130));
        QVERIFY(!picture.isGrayscale());

        const QImage screen = quiz.form.grab().toImage();
        const QPoint corner = image->pos();
        const QColor white = screen.pixelColor(corner + QPoint(1, 1));
        QVERIFY(white.red() > 240 && white.green() > 240 && white.blue() > 240);
        QCOMPARE(screen.pixelColor(corner + QPoint(133, 60)), WindowBackground); // the strip right
        QCOMPARE(screen.pixelColor(corner + QPoint(60, 133)), WindowBackground); // the strip below
        QCOMPARE(screen.pixelColor(corner + QPoint(60, 60)), picture.pixelColor(60, 60));
    }

    void resultPictureAtTheScreensScale()
    {
        // Run at scale 1 and again at 1.5 and 2 (more CTest entries set QT_SCALE_FACTOR and
        // PICTURE_SCALE): the picture keeps its place and logical size and is shown from the file
        // drawn for that scale, as that file's pixels are, the JPEG at scale 1.
        const double scale = qEnvironmentVariable("PICTURE_SCALE", u"1"_s).toDouble();
        const QString file = scale == 1 ? u"picture.jpg"_s : u"picture@%1x.png"_s.arg(scale);
        QuizDriver quiz;
        QVERIFY(quiz.started());
        QCOMPARE(quiz.form.devicePixelRatio(), scale);
        for (int question = 1; question <= 15; ++question)
            quiz.pressNext();
        quiz.pressResult();

        auto *image = quiz.control<QLabel>(u"Image1"_s);
        QCOMPARE(image->geometry(), QRect(1024, 424, 137, 137));
        const QPixmap pixels = image->pixmap();
        QCOMPARE(pixels.deviceIndependentSize(), QSizeF(130, 130));
        QCOMPARE(pixels.devicePixelRatio(), scale);
        QImage drawn = QImage(QUIZ_DIR "/"_L1 + file).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(drawn.size(), QSize(130, 130) * scale);
        drawn.setDevicePixelRatio(scale); // Qt takes it from "@2x" in a file name, not from "@1.5x"
        QCOMPARE(pixels.toImage().convertToFormat(QImage::Format_RGB32), drawn);

        // On the screen, device pixel for device pixel at the picture control's top-left corner.
        const QImage screen = quiz.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.devicePixelRatio(), scale);
        QCOMPARE(screen.copy(QRect(image->mapTo(&quiz.form, QPoint()) * scale, drawn.size())), drawn);
    }

    void fonts()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());
        const QList<QWidget *> controls = quiz.form.findChildren<QWidget *>();
        for (QWidget *control : controls) {
            const QFontInfo font(control->font());
            QVERIFY2(font.bold() && font.italic(), qPrintable(control->objectName()));
            QVERIFY2(font.family() == u"Bookman Old Style"_s || font.family() == u"DejaVu Serif Condensed"_s,
                     qPrintable(control->objectName() + u": "_s + font.family()));
            QVERIFY(QRawFont::fromFont(control->font()).supportsCharacter(QChar(u'ж')));
        }
        QCOMPARE(QFontInfo(quiz.form.font()).pixelSize(), 16);
        QCOMPARE(QFontInfo(quiz.next()->font()).pixelSize(), 27);
        QCOMPARE(QFontInfo(quiz.control<QWidget>(u"GroupBox1"_s)->font()).pixelSize(), 21);
        QCOMPARE(QFontInfo(quiz.option(4)->font()).pixelSize(), 21);
        QCOMPARE(QFontInfo(quiz.textBox(1)->font()).pixelSize(), 24);
        QCOMPARE(QFontInfo(quiz.textBox(11)->font()).pixelSize(), 19);
        QCOMPARE(QFontInfo(quiz.textBox(15)->font()).pixelSize(), 21);
        QCOMPARE(quiz.form.scaleFactor(), 1.0);
        const auto colour = [&](const QString &name, QPalette::ColorRole role) {
            return quiz.control<QWidget>(name)->palette().color(QPalette::Active, role);
        };
        QCOMPARE(colour(u"Label7"_s, QPalette::Window), WindowBackground);
        QCOMPARE(colour(u"Button1"_s, QPalette::ButtonText), QColor(0, 0, 128));
        QCOMPARE(colour(u"Memo7"_s, QPalette::Text), QColor(0, 0, 128));
        QCOMPARE(colour(u"Memo7"_s, QPalette::Base), QColor(191, 205, 219));
        QCOMPARE(colour(u"RadioButton1"_s, QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(colour(u"Label1"_s, QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(colour(u"Label1"_s, QPalette::Window), QColor(255, 255, 0));
        // A locked option greys out.
        QVERIFY(!quiz.option(1)->isEnabled());
        QVERIFY(quiz.option(1)->palette().color(QPalette::Disabled, QPalette::WindowText) != QColor(0, 0, 255));
    }

    // Every text the quiz shows is drawn in the window's fonts alone: with fallback fonts allowed
    // (Qt's font merging, which this window turns off) each question, before and after it is
    // answered, and the result look exactly the same.
    void designedTextsNeedNoFallbackFonts()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());
        QVERIFY(!quiz.form.fontMerging());
        const auto sameWithFallbacks = [&quiz] {
            const QImage without = quiz.form.grab().toImage();
            quiz.form.setFontMerging(true);
            const QImage with = quiz.form.grab().toImage();
            quiz.form.setFontMerging(false);
            return with == without;
        };
        for (int question = 1; question <= 15; ++question) {
            QVERIFY2(sameWithFallbacks(), qPrintable(u"question %1"_s.arg(question)));
            QVERIFY(quiz.answer(question, true));
            QVERIFY2(sameWithFallbacks(), qPrintable(u"question %1 answered"_s.arg(question)));
            if (question < 15)
                quiz.pressNext();
        }
        quiz.pressResult();
        QVERIFY2(sameWithFallbacks(), "result");
    }

    // The text boxes show no scroll bar, but for question 15's, whose eight lines are taller than its
    // box in any font installed: it shows a vertical scroll bar while its text overflows, and only then.
    void textBoxesScrollOnlyWhenTheTextOverflows()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());
        for (int number = 1; number <= 15; ++number) {
            platform::Memo *textBox = quiz.textBox(number);
            textBox->show();
            QCoreApplication::processEvents();
            QCOMPARE(textBox->verticalScrollBar()->isVisible(), number == 15);
            QVERIFY(!textBox->horizontalScrollBar()->isVisible());
            QVERIFY(textBox->tabChangesFocus());
        }
        // Its last line deleted by the user, question 15's text fits, and the scroll bar goes.
        platform::Memo *last = quiz.textBox(15);
        last->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(last, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(last, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(last, Qt::Key_Backspace);
        QTest::keyClick(last, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        QCOMPARE(last->document()->blockCount(), 7);
        QVERIFY(!last->verticalScrollBar()->isVisible());
    }

    void wholeQuestionReadable_data()
    {
        // Each question's text box on its question, and question 15's on the result screen.
        QTest::addColumn<int>("question");
        QTest::addColumn<bool>("result");
        for (int question = 1; question <= 15; ++question)
            QTest::addRow("question %d", question) << question << false;
        QTest::newRow("question 15 on the result screen") << 15 << true;
    }

    // Every line of a question can be read in its text box: the text's last line lies wholly inside
    // the box, or else the box shows a scroll bar that brings it into view.
    void wholeQuestionReadable()
    {
        QFETCH(int, question);
        QFETCH(bool, result);
        QuizDriver quiz;
        QVERIFY(quiz.started());
        for (int number = 1; number < question; ++number)
            quiz.pressNext();
        if (result) {
            quiz.pressNext();
            quiz.pressResult();
        }
        QCoreApplication::processEvents(); // the scroll bars follow the text's layout
        platform::Memo *textBox = quiz.textBox(question);
        QVERIFY(textBox->isVisible());
        QCOMPARE(textBox->toPlainText(), questionText(question));
        const auto endShown = [textBox] {
            QTextCursor end(textBox->document());
            end.movePosition(QTextCursor::End);
            const QRect place = textBox->cursorRect(end);
            return place.top() >= 0 && place.bottom() < textBox->viewport()->height();
        };
        if (endShown())
            return;
        QScrollBar *scrollBar = textBox->verticalScrollBar();
        QVERIFY2(scrollBar->isVisible(), "the last line is cut off, and no scroll bar shows");
        scrollBar->setValue(scrollBar->maximum());
        QVERIFY2(endShown(), "the last line is cut off, also scrolled to the end");
    }

    void densityScaling()
    {
        // Run at 96 dots per inch and again at another density (a second CTest entry sets QT_FONT_DPI):
        // the layout follows the window font's measured line height, designed as 19.
        QuizDriver quiz;
        QVERIFY(quiz.started());
        QFont designed = quiz.form.font();
        designed.setPointSize(12);
        const double factor = QFontMetrics(designed).height() / 19.0;
        QCOMPARE(quiz.form.scaleFactor(), factor);
        if (quiz.form.logicalDpiY() == 96)
            QCOMPARE(factor, 1.0);
        else
            QVERIFY(factor > 1.2);

        const auto near = [](int actual, double expected) { return std::abs(actual - expected) <= 1.0; };
        QVERIFY2(near(quiz.form.width(), 809 * factor), qPrintable(QString::number(quiz.form.width())));
        QVERIFY2(near(quiz.form.height(), 497 * factor), qPrintable(QString::number(quiz.form.height())));
        QVERIFY(near(quiz.next()->x(), 8 * factor));
        QVERIFY(near(quiz.next()->width(), 105 * factor));
        QVERIFY(near(QFontInfo(quiz.form.font()).pixelSize(), 16 * factor));
        QVERIFY(near(QFontInfo(quiz.next()->font()).pixelSize(), 27 * factor));
        QVERIFY(near(QFontInfo(quiz.textBox(1)->font()).pixelSize(), 24 * factor));
        QVERIFY(near(QFontInfo(quiz.option(1)->font()).pixelSize(), 21 * factor));

        for (int question = 1; question <= 15; ++question)
            quiz.pressNext();
        QVERIFY(near(quiz.next()->x(), 0));
        quiz.pressResult();
        QVERIFY(near(quiz.form.height(), 561 * factor));
    }
};

QTEST_MAIN(TestQuizWindowLook)
#include "tst_quizwindow_look.moc"
