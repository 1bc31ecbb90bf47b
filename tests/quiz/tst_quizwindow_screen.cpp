// The quiz window on its screen, on the offscreen platform: placed on it, left where the user
// moves it, and, on screens too small for it (the CTest entries with SCREEN_TOO_SMALL), cut to the
// screen and scrolling, by mouse and keyboard, to every control.
#include "OffscreenNoise.h"
#include "QuizWindowChecks.h"
#include "ScreenPlacement.h"

#include <algorithm>

namespace {

// The checks of the result cut to the screen, each on a quiz at its result and the scroll area the
// result scrolls in.
enum class CutResultCheck { EveryControl, Keyboard, SizeAndView, Tab };

// Where the result is cut to the screen, every control on it, the picture and the whole grade
// sentence among them, can be scrolled into view: corner by corner, and whole where it is not
// larger than the view.
void resultScrollsToEveryControl(QuizDriver &quiz, QScrollArea *area)
{
    auto *result = quiz.control<QLabel>(u"Label1"_s);
    QVERIFY(result->width() >= QFontMetrics(result->font()).horizontalAdvance(Grade2));
    QWidget *view = area->viewport();
    const QList<QWidget *> controls = shownControls(quiz);
    QVERIFY(controls.contains(result) && controls.contains(quiz.control<QWidget>(u"Image1"_s)));
    for (QWidget *control : controls) {
        const QString name = control->objectName();
        for (const QPoint corner : {QPoint(0, 0), control->rect().bottomRight()}) {
            const QPoint at = control->mapTo(area->widget(), corner);
            area->ensureVisible(at.x(), at.y(), 1, 1); // a margin of 0 stops a pixel short
            QVERIFY2(inView(quiz, control, corner), qPrintable(name));
        }
        if (control->width() <= view->width() && control->height() <= view->height()) {
            area->ensureWidgetVisible(control, 0, 0);
            QVERIFY2(wholeInView(quiz, control), qPrintable(name));
        }
    }
}

// The cut result scrolls from the keyboard alone, the focus staying on "итог": End shows the
// bottom-right corner, the picture whole; Home the top-left corner again; Page Down pages on,
// downwards where the window is cut in height, else to the right.
void resultScrollsFromTheKeyboard(QuizDriver &quiz, QScrollArea *area)
{
    QScrollBar *paged =
        area->verticalScrollBar()->maximum() > 0 ? area->verticalScrollBar() : area->horizontalScrollBar();
    auto *picture = quiz.control<QWidget>(u"Image1"_s);
    QTest::keyClick(quiz.result(), Qt::Key_End);
    QCOMPARE(area->horizontalScrollBar()->value(), area->horizontalScrollBar()->maximum());
    QCOMPARE(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
    QVERIFY(wholeInView(quiz, picture));
    QTest::keyClick(quiz.result(), Qt::Key_Home);
    QCOMPARE(area->horizontalScrollBar()->value(), 0);
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    QTest::keyClick(quiz.result(), Qt::Key_PageDown);
    QCOMPARE(paged->value(), std::min(paged->pageStep(), paged->maximum()));
    QTest::keyClick(quiz.result(), Qt::Key_PageUp);
    QCOMPARE(paged->value(), 0);
    QVERIFY(quiz.result()->hasFocus());
}

// Like a window that fits, the cut result keeps its size: the user can neither resize nor maximise
// it; and "итог" pressed again leaves the view where the user scrolled it.
void cutResultKeepsItsSizeAndView(QuizDriver &quiz, QScrollArea *area)
{
    const QSize cut = quiz.form.size();
    QCOMPARE(quiz.form.minimumSize(), cut);
    QCOMPARE(quiz.form.maximumSize(), cut);
    quiz.form.resize(cut + QSize(100, 100));
    quiz.form.showMaximized();
    QCoreApplication::processEvents();
    QCOMPARE(quiz.form.size(), cut);
    QVERIFY(!quiz.form.isMaximized());
    QVERIFY(offScreenFault(quiz.form).isEmpty());
    QScrollBar *across = area->horizontalScrollBar();
    across->setValue(across->maximum());
    QTest::keyClick(quiz.result(), Qt::Key_Space);
    QCOMPARE(quiz.form.quiz().questionNumber(), 16);
    QCOMPARE(across->value(), across->maximum());
    QCOMPARE(quiz.form.size(), cut);
}

// On the cut result, Tab and Shift+Tab bring the control they move to into view: whole, or where it
// is larger than the view, its middle.
void tabScrollsTheCutResult(QuizDriver &quiz, QScrollArea *area)
{
    QScrollBar *across = area->horizontalScrollBar();
    QWidget *view = area->viewport();
    across->setValue(across->maximum());
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused == quiz.result() || focused == quiz.textBox(15));
        const bool whole = focused->width() <= view->width() && focused->height() <= view->height();
        QVERIFY2(whole ? wholeInView(quiz, focused) : inView(quiz, focused, focused->rect().center()),
                 qPrintable(focused->objectName()));
        across->setValue(across->maximum());
    }
}

} // namespace

Q_DECLARE_METATYPE(CutResultCheck)

class TestQuizWindowScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenLimits(); }

    void windowMovedByTheUserStaysPut_data()
    {
        QTest::addColumn<QPoint>("movedTo");
        QTest::newRow("partly off the right edge") << QPoint(1500, 300);
        QTest::newRow("partly off the bottom") << QPoint(300, 800);
        QTest::newRow("within the screen") << QPoint(400, 200);
    }

    // A window the user has moved, even partly off the screen, stays where the user put it through
    // every question: the controls that show and hide leave it as large as it was.
    void windowMovedByTheUserStaysPut()
    {
        QFETCH(QPoint, movedTo);
        QuizDriver quiz;
        QVERIFY(quiz.started());
        quiz.form.move(movedTo);
        QTRY_COMPARE(quiz.form.frameGeometry().topLeft(), movedTo);
        for (int question = 1; question <= 15; ++question) {
            quiz.pressNext();
            QCoreApplication::processEvents();
            QVERIFY2(quiz.form.frameGeometry().topLeft() == movedTo,
                     qPrintable(u"after question %1 the window is at %2, %3"_s.arg(question)
                                    .arg(quiz.form.frameGeometry().x())
                                    .arg(quiz.form.frameGeometry().y())));
        }
    }

    void windowKeepsToTheScreen()
    {
        // Run on the test screen and again on a 1400 x 900 screen at 150 % (a second CTest entry),
        // where the window's bottom and, once it has grown for the result, its width no longer fit.
        QuizDriver quiz;
        QVERIFY(quiz.started());
        const QPoint designed(68, 143);
        QString fault = screenPlacementFault(quiz.form, designed);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QRect available = quiz.form.screen()->availableGeometry();
        QVERIFY(available.contains(quiz.next()->geometry().translated(quiz.form.geometry().topLeft())));

        for (int question = 1; question <= 15; ++question)
            quiz.pressNext();
        quiz.pressResult();
        fault = screenPlacementFault(quiz.form, designed);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Through the questions the window has its designed size and no scroll bar where that fits the
    // screen, and is cut to the screen, within its available area, frame and all, where it does not.
    void questionsWithinTheScreen()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());
        QCOMPARE(scrollBarShown(quiz), !fitsTheScreen(quiz));
        QCOMPARE(quiz.form.size() == QSize(809, 497), fitsTheScreen(quiz));
        const QString fault = offScreenFault(quiz.form);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The result lies within the screen's available area, frame and all. Where it fits it has the size
    // of its controls and no scroll bar; where it does not (SCREEN_TOO_SMALL set) it is cut to the
    // screen and shown from the top-left corner, with "итог" wholly in view and the focus; where the
    // view, above the scroll bar, is too low for both, from as near the top as shows "итог" whole.
    void resultWithinTheScreen()
    {
        QuizDriver quiz;
        QVERIFY(quiz.started());
        showResult(quiz);
        const QRect box = shownControlsBox(quiz);
        QCOMPARE(box.topLeft(), QPoint(0, 0));
        const bool fits = fitsTheScreen(quiz);
        if (qEnvironmentVariableIsSet("SCREEN_TOO_SMALL"))
            QVERIFY2(!fits, "the result fits this screen");
        const QString fault = offScreenFault(quiz.form);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        if (fits) {
            QCOMPARE(quiz.form.size(), box.size());
            QCOMPARE(quiz.form.minimumSize(), quiz.form.maximumSize());
            QVERIFY(!scrollBarShown(quiz));
            return;
        }

        QScrollArea *area = scrollArea(quiz);
        QWidget *view = area->viewport();
        QVERIFY(quiz.form.width() < box.width() || quiz.form.height() < box.height());
        QVERIFY(scrollBarShown(quiz));
        QCOMPARE(area->horizontalScrollBar()->value(), 0);
        const int resultBottom = quiz.result()->mapTo(area->widget(), quiz.result()->rect().bottomRight()).y();
        QCOMPARE(area->verticalScrollBar()->value(), std::max(0, resultBottom + 1 - view->height()));
        QVERIFY(quiz.result()->hasFocus());
        QVERIFY(wholeInView(quiz, quiz.result()));
    }

    // The result cut to the screen (SCREEN_TOO_SMALL), a row for each thing checked on it, each on a
    // quiz of its own: where the result fits the screen, nothing is cut and nothing scrolls.
    void cutResult_data()
    {
        QTest::addColumn<CutResultCheck>("check");
        QTest::newRow("every control scrolls into view") << CutResultCheck::EveryControl;
        QTest::newRow("scrolled from the keyboard") << CutResultCheck::Keyboard;
        QTest::newRow("keeps its size and view") << CutResultCheck::SizeAndView;
        QTest::newRow("Tab scrolls to the focus") << CutResultCheck::Tab;
    }

    void cutResult()
    {
        QFETCH(CutResultCheck, check);
        QuizDriver quiz;
        QVERIFY(quiz.started());
        QScrollArea *area = showCutResult(quiz);
        if (!area)
            QSKIP("the result fits this screen: nothing is cut, nothing scrolls");
        switch (check) {
        case CutResultCheck::EveryControl: resultScrollsToEveryControl(quiz, area); break;
        case CutResultCheck::Keyboard: resultScrollsFromTheKeyboard(quiz, area); break;
        case CutResultCheck::SizeAndView: cutResultKeepsItsSizeAndView(quiz, area); break;
        case CutResultCheck::Tab: tabScrollsTheCutResult(quiz, area); break;
        }
    }
};

QTEST_MAIN(TestQuizWindowScreen)
#include "tst_quizwindow_screen.moc"
