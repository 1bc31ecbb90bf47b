// Every command driven through the real modal input dialogs, message box and error box, as a
// user answers them: the captions, the empty prompt and default, the typed entries, the text
// shown (a carriage return becomes a line break) and the title of every box; and every dialog
// closed early, from the window, which then takes the next command.
#include "CommandScripts.h"
#include "ModalAnswerer.h"

#include "geometry/TForm1.h"

#include "platform/dialogs/ModalDialogs.h"
#include "platform/runtime/ApplicationTitle.h"
#include "platform/runtime/NumberFormat.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using geometry::TForm1;

using namespace scripts;

// Registers the type with Qt's meta-type system, through which the test table stores the closing
// column and QFETCH reads it back.
Q_DECLARE_METATYPE(ModalAnswerer::Close)

class TestModalDialogs : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so the directory and the points.txt made here serve every later
    // farthest-point command. A check that fails here keeps the test functions from running at
    // all.
    void initTestCase()
    {
        // The expected texts are written with a decimal comma, such as "0,5". Another separator
        // shows up here at once, not as puzzling differences in single rows.
        QCOMPARE(platform::decimalSeparator(), QChar(','));
        QVERIFY(directory.isValid());
        QVERIFY(QDir::setCurrent(directory.path()));
        QFile file(u"points.txt"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The distances from the origin are 5, 10 and 10, and the earlier of two equal ones wins,
        // so the command has to show 6 and 8. The destructor of the QFile closes the file, and so
        // flushes it, before a command opens it.
        file.write("3 4\n6 8\n-10 0\n");
    }
    // Leaves the temporary directory before the destructor of QTemporaryDir removes it, as some
    // systems refuse to delete a current directory.
    void cleanupTestCase() { QDir::setCurrent(QDir::rootPath()); }

    // A row that fails during input lists the captions only up to the dialog with the bad entry,
    // which proves that no further dialog opened.
    void commands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("errors");
        // The messages as the box shows them.
        const auto shown = [](const char *message, const QString &value = {}, const QString &second = {}) {
            // A null value means that the text has no placeholder, and a null second that it has
            // one. With two values, the two-argument arg() fills both in a single pass, so a
            // percent sign in the first value can't be taken for a placeholder.
            QString text = expected::message(message);
            if (!value.isNull())
                text = second.isNull() ? text.arg(value) : text.arg(value, second);
            return QStringList{expected::asShown(text)};
        };
        const auto notAnInteger = [](const QString &entry) {
            return QStringList{expected::error("not an integer").arg(entry)};
        };
        // The mean of the corners: (0 + 6 + 0) / 3 = 2 and (0 + 0 + 3) / 3 = 1.
        QTest::newRow("centroid") << "centroid" << centroidEntries({0, 0}, {6, 0}, {0, 3}) << centroidCaptions
                                  << shown("centroid", "2", "1") << QStringList{};
        QTest::newRow("farthest point") << "farthest point" << QStringList{} << QStringList{}
                                        << shown("farthest point", "6", "8") << QStringList{};
        // The exact centre is 2.5 and 3.5. Halves go to the even neighbour, so 2.5 becomes 2 and
        // 3.5 becomes 4; rounding halves up would show 3 and 4.
        QTest::newRow("segment centre") << "segment centre" << segmentEntries({0, 0}, {5, 7}) << segmentCaptions
                                        << shown("segment centre", "2", "4") << QStringList{};
        // The square root of 2, 1.41421356237309..., comes out rounded to 13 decimals.
        QTest::newRow("segment length") << "segment length" << segmentEntries({1, 1}, {2, 2}) << segmentCaptions
                                        << shown("length", "1,4142135623731") << QStringList{};
        // Equal endpoints are answered with an ordinary message, not with a length of 0 or an
        // error box.
        QTest::newRow("no segment") << "segment length" << segmentEntries({2, 3}, {2, 3}) << segmentCaptions
                                    << shown("no segment") << QStringList{};
        // The area is shown as a bare number, so the expected text is given directly and not
        // through shown().
        QTest::newRow("triangle area") << "triangle area" << triangleEntries({0, 0}, {1, 0}, {0, 1}) << triangleCaptions
                                       << QStringList{"0,5"} << QStringList{};
        // A right triangle with sides 3, 4 and 5: the inner radius is (3 + 4 - 5) / 2 = 1, the
        // outer one 5 / 2 = 2.5.
        QTest::newRow("triangle radii") << "triangle radii" << triangleEntries({0, 0}, {4, 0}, {0, 3})
                                        << triangleCaptions << shown("radii", "1", "2,5") << QStringList{};
        // Three points on one line enclose no area. All the captions are expected, because the
        // error is raised only after the whole input was taken.
        QTest::newRow("radii on one line")
            << "triangle radii" << triangleEntries({0, 0}, {1, 0}, {2, 0}) << triangleCaptions << QStringList{}
            << QStringList{expected::error("division by zero")};
        QTest::newRow("perimeter") << "perimeter" << polygonEntries({{0, 0}, {3, 0}, {3, 4}}) << polygonCaptions(3)
                                   << shown("perimeter", "12") << QStringList{};
        QTest::newRow("triangle count") << "triangle count" << polygonEntries({{0, 1}, {1, 0}, {2, 1}, {1, 2}})
                                        << polygonCaptions(4) << QStringList{"2"} << QStringList{};
        // The range check comes before the first vertex, so the caption of the count is the only
        // one expected.
        QTest::newRow("vertex count out of range") << "triangle count" << QStringList{"-1"} << polygonCaptions(0)
                                                   << QStringList{} << QStringList{expected::error("range check")};
        QTest::newRow("fraction typed") << "triangle area" << QStringList{"1.5"} << triangleCaptions.mid(0, 1)
                                        << QStringList{} << notAnInteger("1.5");
        // Typed text quoted in the error box exactly as typed: never read as markup, cut only by
        // the field's 255 characters, in any script.
        QTest::newRow("markup typed") << "segment length" << QStringList{"1", "<b>2</b>"} << segmentCaptions.mid(0, 2)
                                      << QStringList{} << notAnInteger("<b>2</b>");
        QTest::newRow("escaped markup typed") << "segment length" << QStringList{"&lt;3"} << segmentCaptions.mid(0, 1)
                                              << QStringList{} << notAnInteger("&lt;3");
        QTest::newRow("300 characters typed, 255 kept")
            << "perimeter" << QStringList{QString(300, '1')} << polygonCaptions(0) << QStringList{}
            << notAnInteger(QString(255, '1'));
        QTest::newRow("Cyrillic and right-to-left text typed")
            << "centroid" << QStringList{"пять א5"} << centroidCaptions.mid(0, 1) << QStringList{}
            << notAnInteger("пять א5");
    }
    // The answerer has to exist before the command starts: modal dialogs hold runCommand() until
    // they are answered, so the checks can only follow once the last box is closed.
    void commands()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, entries);
        ModalAnswerer answerer(entries);
        scripts::runCommand(command, modalDialogs);
        QTEST(answerer.captions, "captions");
        // Comparing with a list of empty strings as long as the captions checks every dialog that
        // opened, and also that each one recorded a prompt.
        QCOMPARE(answerer.prompts, QStringList(answerer.captions.size(), QString()));
        QCOMPARE(answerer.defaults, QStringList(answerer.captions.size(), QString()));
        QTEST(answerer.messages, "messages");
        QTEST(answerer.errors, "errors");
        // Checked in rows without an error box too, so the flag must also read true when no such
        // box appeared.
        QVERIFY(answerer.errorHasStopIcon);
        QCOMPARE(answerer.messageTitles,
                 QStringList(answerer.messages.size() + answerer.errors.size(), platform::applicationTitle()));
        QCOMPARE(answerer.unexpected, QStringList());
    }

    // A screen reader finds the caption of an input dialog on its field and the text of a message.
    void dialogsAreAccessible()
    {
        // The dialogs are only constructed, never shown: the accessible names have to be in place
        // before a window opens.
        const QString caption = centroidCaptions.first();
        platform::InputDialog input(caption, QString(), QString());
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(input.field());
        QVERIFY(field);
        QCOMPARE(field->text(QAccessible::Name), caption);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&input);
        QCOMPARE(window->text(QAccessible::Name), caption);

        const QString length = expected::message("length").arg(5);
        platform::MessageDialog message(platform::applicationTitle(), length);
        QAccessibleInterface *label = QAccessible::queryAccessibleInterface(message.textLabel());
        QVERIFY(label);
        QCOMPARE(label->text(QAccessible::Name), length);
        QCOMPARE(QAccessible::queryAccessibleInterface(message.okButton())->text(QAccessible::Name), u"OK"_s);
    }

    // Esc or the close box in any dialog of any command ends it with the conversion error for
    // the empty text, the error box closed the same way; the window then takes input again.
    void closedAtEveryStep_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<ModalAnswerer::Close>("closing");
        // Pairs the entry that closes an input dialog with the matching way to close the error box
        // that follows.
        const struct {
            const char *name;
            QString entry;
            ModalAnswerer::Close closing;
        } ways[] = {{"Esc", ModalAnswerer::cancel, ModalAnswerer::Close::Escape},
                    {"close box", ModalAnswerer::closeBox, ModalAnswerer::Close::CloseBox}};
        for (const auto &way : ways) {
            for (const Series &s : dialogSeries()) {
                // Each step gives valid entries to the dialogs before it and closes the next one.
                // With step 2, two entries are typed, the third dialog is closed and three
                // captions are expected.
                for (qsizetype step = 0; step < s.captions.size(); ++step) {
                    QTest::addRow("%s, %s in dialog %d", s.button, way.name, int(step + 1))
                        << QString(s.button) << s.entries.mid(0, step) + QStringList{way.entry}
                        << s.captions.mid(0, step + 1) << way.closing;
                }
            }
        }
    }
    void closedAtEveryStep()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, entries);
        QFETCH(ModalAnswerer::Close, closing);
        // The click needs a real window on the screen, hence the wait for its exposure before any
        // mouse event is sent.
        TForm1 form(modalDialogs);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        {
            // The block ends the life of this answerer before the second one is made, so that two
            // never answer the same dialog.
            ModalAnswerer answerer(entries, closing);
            // The button is found by its object name. The click returns only when the command has
            // ended, as its modal dialogs run inside the click's handler.
            QTest::mouseClick(form.findChild<QWidget *>(button), Qt::LeftButton);
            QTEST(answerer.captions, "captions");
            QCOMPARE(answerer.errors, QStringList{cancelError});
            QCOMPARE(answerer.messages, QStringList());
            QCOMPARE(answerer.unexpected, QStringList());
        }
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // A window still blocked by a dialog would drop this click.
        ModalAnswerer answerer({}, closing);
        // This command asks for no input, so an answerer without entries is enough; it reads the
        // points.txt written by initTestCase().
        QTest::mouseClick(form.findChild<QWidget *>("Button2"), Qt::LeftButton);
        QCOMPARE(answerer.messages, QStringList{expected::asShown(expected::message("farthest point").arg(6).arg(8))});
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

private:
    QTemporaryDir directory;
    // The program's dialogs, as its Application hands them to the window.
    platform::ModalDialogs modalDialogs;
};

// Real widgets need a QApplication, which this macro creates; the GUI-less variant would not do
// here.
QTEST_MAIN(TestModalDialogs)
#include "tst_modal.moc"
