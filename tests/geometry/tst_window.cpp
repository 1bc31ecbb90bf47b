// The window "Инкапсуляция": its controls at their places (scaled by the font's line height over
// 13), fonts, captions, tab order and start-up focus, the button that runs each command, the
// scroll bars of a small window, and what a screen reader finds.
#include "CommandScripts.h"
#include "ScreenPlacement.h"
#include "ScriptedDialogs.h"
#include "WindowIcons.h"

#include "geometry/TForm1.h"
#include "platform/window/AutoScrollArea.h"
#include "platform/window/Button.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRect>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using geometry::TForm1;

namespace {

struct Control {
    const char *name;
    const char *parent;
    QRect place;
};

const Control designedControls[] = {
    {.name = "GroupBox1", .parent = "ClientArea", .place = {32, 40, 137, 217}},
    {.name = "Button1", .parent = "GroupBox1", .place = {16, 27, 97, 70}},
    {.name = "Button2", .parent = "GroupBox1", .place = {16, 123, 97, 70}},
    {.name = "GroupBox2", .parent = "ClientArea", .place = {200, 39, 137, 218}},
    {.name = "Button3", .parent = "GroupBox2", .place = {24, 24, 89, 70}},
    {.name = "Button4", .parent = "GroupBox2", .place = {24, 120, 89, 70}},
    {.name = "GroupBox3", .parent = "ClientArea", .place = {368, 37, 169, 220}},
    {.name = "Button5", .parent = "GroupBox3", .place = {32, 24, 97, 70}},
    {.name = "Button6", .parent = "GroupBox3", .place = {16, 112, 137, 97}},
    {.name = "GroupBox4", .parent = "ClientArea", .place = {568, 40, 185, 217}},
    {.name = "Button7", .parent = "GroupBox4", .place = {24, 32, 121, 49}},
    {.name = "Button8", .parent = "GroupBox4", .place = {16, 104, 145, 97}},
};

// The caption of GroupBox1 to 4 or Button1 to 8, as the expected texts give them in that order.
QString captionOf(const QString &name)
{
    const bool group = name.startsWith(u"GroupBox"_s);
    const QStringList captions = expected::strings(expected::value({"geometry", group ? "groups" : "buttons"}));
    return captions.value(name.back().digitValue() - 1);
}

int scaled(int value, double factor) { return int(std::lround(value * factor)); }

QRect scaled(const QRect &r, double factor)
{
    return {scaled(r.x(), factor), scaled(r.y(), factor), scaled(r.width(), factor), scaled(r.height(), factor)};
}

// A row of buttonsRunTheirCommands: the button, the entries typed, what points.txt holds (no file
// when null), then the captions of the dialogs the command asks, its messages and its errors.
void addCommandRow(const char *name, const char *button, const QStringList &entries, const QString &points,
                   const QStringList &captions, const QStringList &messages, const QStringList &errors)
{
    QTest::newRow(name) << QString::fromLatin1(button) << entries << points << captions << messages << errors;
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        script = std::make_unique<ScriptedDialogs>();
        form = std::make_unique<TForm1>(*script);
        factor = form->scaleFactor();
    }
    void cleanup()
    {
        form.reset();
        script.reset();
    }

    void scaleFactorFollowsTheLineHeight()
    {
        // The window is scaled by the line height of the design's font, 8 points of MS Sans Serif
        // or its substitute, over the designed 13 pixels. At 96 dots per inch the substitute has
        // the design's 13-pixel line, so nothing is scaled; at another density everything grows
        // with the line.
        QFont design;
        design.setFamilies({u"MS Sans Serif"_s, u"DejaVu Sans Condensed"_s});
        design.setPointSize(8);
        QCOMPARE(factor, QFontMetrics(design).height() / 13.0);
        if (qEnvironmentVariableIsSet("QT_FONT_DPI"))
            QVERIFY(factor > 1.2);
        else
            QCOMPARE(factor, 1.0);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        for (const Control &control : designedControls)
            QTest::newRow(control.name) << QString::fromLatin1(control.name);
    }
    void controls()
    {
        QFETCH(QString, name);
        const Control &designed = *std::find_if(std::begin(designedControls), std::end(designedControls),
                                                [&](const Control &c) { return name == QLatin1String(c.name); });
        auto *widget = form->findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(designed.parent));
        QCOMPARE(widget->geometry(), scaled(designed.place, factor));
        QVERIFY(widget->font().bold());
        QCOMPARE(widget->font().pointSizeF(), form->font().pointSizeF());
        QVERIFY(widget->isEnabled());
        const QString caption = captionOf(name);
        QVERIFY(!caption.isEmpty());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), caption);
        if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            QCOMPARE(box->title(), caption);
            QCOMPARE(accessible->role(), QAccessible::Grouping);
        } else {
            auto *button = qobject_cast<platform::Button *>(widget);
            QVERIFY(button);
            QCOMPARE(button->text(), caption);
            QVERIFY(button->wordWrap());
            QVERIFY(!button->isDefault() && !button->autoDefault());
            QCOMPARE(accessible->role(), QAccessible::Button);
            // The wrapped caption fits inside the button's face.
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect face = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QRect needed =
                QFontMetrics(button->font()).boundingRect(face, Qt::AlignCenter | Qt::TextWordWrap, caption);
            QVERIFY2(
                face.contains(needed),
                qPrintable(
                    u"%1x%2 in %3x%4"_s.arg(needed.width()).arg(needed.height()).arg(face.width()).arg(face.height())));
        }
    }

    void windowProperties()
    {
        QCOMPARE(form->objectName(), u"Form1"_s);
        const QString title = expected::text({"geometry", "title"});
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->text(QAccessible::Name), title);
        QVERIFY(form->windowIcon().availableSizes().contains(QSize(32, 32)));
        QVERIFY(!form->font().bold());
        QCOMPARE(form->font().pointSizeF(), 8 * factor * 96 / form->logicalDpiY());
        QCOMPARE(form->font().family(), u"MS Sans Serif"_s);
        const QString used = QFontInfo(form->font()).family();
        QVERIFY2(used == "MS Sans Serif"_L1 || used == "DejaVu Sans Condensed"_L1, qPrintable(used));
        QCOMPARE(form->pos(), QPoint(192, 114));
        QCOMPARE(form->size(), QSize(scaled(791, factor), scaled(314, factor)));
    }

    void windowIcon_data() { addWindowIconRows(u":/geometry/Geomka.xpm"_s, u"io.github.maximaquiz.geomka"_s); }
    void windowIcon()
    {
        QFETCH(int, size);
        QFETCH(QString, file);
        checkWindowIcon(*form, size, file);
    }

    // Every caption is drawn in the window's font alone: with fallback fonts allowed (Qt's font
    // merging, which this window turns off) the window looks exactly the same.
    void captionsNeedNoFallbackFonts()
    {
        QVERIFY(!form->fontMerging());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QImage withoutFallbacks = form->grab().toImage();
        form->setFontMerging(true);
        QCOMPARE(form->grab().toImage(), withoutFallbacks);
    }

    // Run on a desktop-sized screen and again on a 1400 x 900 screen at 150 % (a second CTest
    // entry), where the window at its designed place runs past the right edge.
    void windowKeepsToTheScreen()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QString fault = screenPlacementFault(*form, QPoint(192, 114));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Run on a desktop-sized screen and on a 1400 x 900 screen at 150 %, where the window has its
    // designed size and no scroll bar, and again on screens too small for it (further CTest entries,
    // WINDOW_CUT set): there it is cut to the screen's available area along each side that does not
    // fit, frame and all, to the last device pixel, and Tab brings each button it reaches into view.
    void windowWithinTheScreen()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QString fault = offScreenFault(*form);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        auto *area = form->findChild<platform::AutoScrollArea *>("ScrollBox");
        const auto barShown = [area] {
            return area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
        };
        const QSize designed(scaled(791, factor), scaled(314, factor));
        const DevicePlacement place(*form);
        const QSize frame = place.frame.size() - form->size();
        const auto fitsX = [&place, &frame](int width) {
            return place.spanX(place.available.x(), width + frame.width()).within(place.areaX());
        };
        const auto fitsY = [&place, &frame](int height) {
            return place.spanY(place.available.y(), height + frame.height()).within(place.areaY());
        };
        if (fitsX(designed.width()) && fitsY(designed.height())) {
            QVERIFY(!qEnvironmentVariableIsSet("WINDOW_CUT"));
            QCOMPARE(form->size(), designed);
            QVERIFY(!barShown());
            return;
        }
        QVERIFY2(qEnvironmentVariableIsSet("WINDOW_CUT"), "the window does not fit this screen");
        // Each side as designed where that fits, else as long as the room allows.
        QCOMPARE(form->width() == designed.width(), fitsX(designed.width()));
        QCOMPARE(form->height() == designed.height(), fitsY(designed.height()));
        QVERIFY(form->width() <= designed.width() && form->height() <= designed.height());
        QVERIFY(form->width() == designed.width() || !fitsX(form->width() + 1));
        QVERIFY(form->height() == designed.height() || !fitsY(form->height() + 1));
        QTRY_VERIFY(barShown());

        // Tab and Shift+Tab bring the button they move to wholly into view, the view left where the
        // last one was scrolled to.
        QWidget *view = area->viewport();
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            for (int step = 0; step < 8; ++step) {
                QTest::keyClick(QApplication::focusWidget(), key);
                QWidget *button = QApplication::focusWidget();
                const QRect inView(button->mapTo(view, QPoint(0, 0)), button->size());
                QVERIFY2(view->rect().contains(inView), qPrintable(button->objectName()));
            }
        }
        fault = offScreenFault(*form);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void tabOrderAndStartingFocus()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->findChild<QWidget *>("Button1"));
        for (int i = 2; i <= 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), u"Button%1"_s.arg(i));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"Button1"_s);
    }

    void enterAtStartRunsTheCentroid_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void enterAtStartRunsTheCentroid()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        script->entries = scripts::centroidEntries({0, 0}, {3, 0}, {0, 3});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QCOMPARE(script->captions, scripts::centroidCaptions);
        QCOMPARE(script->messages, QStringList{expected::message("centroid").arg(1).arg(1)});
    }

    // Each button runs its own command: cancelled at its first dialog, and answered through its
    // whole series of dialogs to the message that only that command shows.
    void buttonsRunTheirCommands_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("points"); // what points.txt holds; none when null
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("errors");
        const QStringList cancelled{scripts::cancelError};
        const QStringList none;
        // Cancelled at the first dialog; the farthest point asks none and finds no file.
        for (const scripts::Series &series : scripts::dialogSeries()) {
            const QString name = QString::fromLatin1(series.button) + u' ' + QString::fromLatin1(series.command);
            addCommandRow(qPrintable(name), series.button, none, QString(), series.captions.mid(0, 1), none, cancelled);
        }
        addCommandRow("Button2 farthest point", "Button2", none, QString(), QStringList{}, none,
                      QStringList{expected::error("file not found")});

        // Commands that ask the same first questions (area and radii, perimeter and count) part
        // only at their messages.
        const QPoint o(0, 0);
        const auto message = [](const char *name, const QString &value, const QString &second = {}) {
            const QString text = expected::message(name);
            return QStringList{second.isNull() ? text.arg(value) : text.arg(value, second)};
        };
        addCommandRow("Button1 centroid answered", "Button1", scripts::centroidEntries(o, {3, 0}, {0, 3}), QString(),
                      scripts::centroidCaptions, message("centroid", "1", "1"), none);
        addCommandRow("Button2 farthest point of a file", "Button2", none, "1 2\n-5 3\n4 4\n", QStringList{},
                      message("farthest point", "-5", "3"), none);
        addCommandRow("Button3 segment centre answered", "Button3", scripts::segmentEntries(o, {5, 7}), QString(),
                      scripts::segmentCaptions, message("segment centre", "2", "4"), none);
        addCommandRow("Button4 segment length answered", "Button4", scripts::segmentEntries(o, {3, 4}), QString(),
                      scripts::segmentCaptions, message("length", "5"), none);
        addCommandRow("Button5 triangle area answered", "Button5", scripts::triangleEntries(o, {8, 0}, {0, 6}),
                      QString(), scripts::triangleCaptions, QStringList{"24"}, none);
        addCommandRow("Button6 triangle radii answered", "Button6", scripts::triangleEntries(o, {8, 0}, {0, 6}),
                      QString(), scripts::triangleCaptions, message("radii", "2", "5"), none);
        addCommandRow("Button7 perimeter answered", "Button7", scripts::polygonEntries({o, {4, 0}, {4, 4}, {0, 4}}),
                      QString(), scripts::polygonCaptions(4), message("perimeter", "16"), none);
        addCommandRow("Button8 triangle count answered", "Button8",
                      scripts::polygonEntries({o, {4, 0}, {4, 4}, {0, 4}}), QString(), scripts::polygonCaptions(4),
                      QStringList{"2"}, none);
    }
    void buttonsRunTheirCommands()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, entries);
        QFETCH(QString, points);
        QTemporaryDir folder; // points.txt only where the row gives one
        if (!points.isNull()) {
            QFile file(folder.filePath(u"points.txt"_s));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(points.toUtf8()) == points.toUtf8().size());
        }
        QVERIFY(QDir::setCurrent(folder.path()));
        script->entries = entries;
        QTest::mouseClick(form->findChild<QWidget *>(button), Qt::LeftButton);
        QDir::setCurrent(QDir::rootPath());
        QTEST(script->captions, "captions");
        QTEST(script->messages, "messages");
        QTEST(script->errors, "errors");
    }

    // Scroll bars come and go with the client area; the controls keep their places.
    void scrollBars_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("designed size") << QSize(791, 314) << false << false;
        QTest::newRow("just large enough") << QSize(753, 257) << false << false;
        QTest::newRow("narrower") << QSize(740, 320) << true << false;
        QTest::newRow("lower") << QSize(790, 240) << false << true;
        QTest::newRow("smaller both ways") << QSize(500, 150) << true << true;
        QTest::newRow("maximised") << QSize(1200, 900) << false << false;
    }
    void scrollBars()
    {
        QFETCH(QSize, client);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        form->resize(scaled(client.width(), factor), scaled(client.height(), factor));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto *area = form->findChild<platform::AutoScrollArea *>("ScrollBox");
        QVERIFY(area);
        // The right and bottom edges furthest out, each scaled: 753 x 257 as designed.
        const auto extentAt = [](double scale) {
            QSize extent;
            for (const Control &control : designedControls)
                if (QLatin1String(control.parent) == "ClientArea"_L1)
                    extent = extent.expandedTo(
                        QSize(scaled(control.place, scale).right() + 1, scaled(control.place, scale).bottom() + 1));
            return extent;
        };
        QCOMPARE(extentAt(1.0), QSize(753, 257));
        const QSize extent = extentAt(factor);
        QCOMPARE(area->controlsExtent(), extent);
        QTRY_COMPARE(area->horizontalScrollBar()->isVisible(), horizontal);
        QTRY_COMPARE(area->verticalScrollBar()->isVisible(), vertical);

        // Scrolled to the far corner, the far edges of the controls come into view, and no
        // control has moved within the client area.
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        auto *last = form->findChild<QWidget *>("GroupBox4");
        const QPoint farCorner = last->mapTo(area->viewport(), QPoint(last->width(), last->height()));
        QVERIFY(farCorner.x() <= area->viewport()->width());
        QVERIFY(farCorner.y() <= area->viewport()->height());
        for (const Control &control : designedControls)
            QCOMPARE(form->findChild<QWidget *>(control.name)->geometry(), scaled(control.place, factor));
    }

    // The window has no colours of its own: a dark desktop palette, set while the window is shown
    // or before it is created, is the window's, its buttons' and its group boxes'.
    void followsTheDesktopPalette_data()
    {
        QTest::addColumn<bool>("beforeCreation");
        QTest::newRow("set while shown") << false;
        QTest::newRow("set before the window is created") << true;
    }
    void followsTheDesktopPalette()
    {
        QFETCH(bool, beforeCreation);
        const QPalette original = QApplication::palette();
        const auto restore = qScopeGuard([&original] {
            QApplication::setPalette(original);
            QCoreApplication::processEvents();
        });
        QPalette dark(QColor(53, 53, 53), QColor(40, 40, 40));
        dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        if (beforeCreation) {
            QApplication::setPalette(dark);
            form = std::make_unique<TForm1>(*script);
        }
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        if (!beforeCreation) {
            QApplication::setPalette(dark);
            QCoreApplication::processEvents();
        }
        QList<QWidget *> widgets = form->findChildren<QWidget *>();
        widgets << form.get();
        for (const QWidget *widget : std::as_const(widgets)) {
            QCOMPARE(widget->palette().color(QPalette::Window), dark.color(QPalette::Window));
            QCOMPARE(widget->palette().color(QPalette::WindowText), dark.color(QPalette::WindowText));
            QCOMPARE(widget->palette().color(QPalette::ButtonText), dark.color(QPalette::ButtonText));
            QCOMPARE(widget->palette().color(QPalette::Button), dark.color(QPalette::Button));
        }
        // Drawn so: the window's background left of the first group box.
        const QImage shown = form->grab().toImage();
        const QWidget *firstGroup = form->findChild<QWidget *>("GroupBox1");
        QCOMPARE(shown.pixelColor(firstGroup->mapTo(form.get(), QPoint(-8, 8))), dark.color(QPalette::Window));
    }

private:
    // The window's dialogs, built with it in init(): each test scripts its answers there.
    std::unique_ptr<ScriptedDialogs> script;
    std::unique_ptr<TForm1> form;
    double factor = 1;
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
