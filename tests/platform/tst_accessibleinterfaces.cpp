// How assistive tools see the platform's window pieces: the announcer's messages; on real widgets
// offscreen.
#include "platform/window/Announcer.h"

#include <QTest>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

class TestAccessibleInterfaces : public QObject {
    Q_OBJECT

private slots:
    void announcedAtOnce_data();
    void announcedAtOnce();
};

// clang-format off
void TestAccessibleInterfaces::announcedAtOnce_data()
{
    // Steps: "show" the window, "announce <message>" (goes out once the event loop runs), "now
    // <message>" (goes out before the call returns while the window is active).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("at once while active")
        << QStringList{"show", "now выбрано: запятая"} << QStringList{"выбрано: запятая"};
    QTest::newRow("before the window is shown: heard once it is active")
        << QStringList{"now выбрано: запятая", "show"} << QStringList{"выбрано: запятая"};
    QTest::newRow("a message waiting to go out is replaced, not heard after")
        << QStringList{"show", "announce Вопрос № 2", "now выбрано: запятая"} << QStringList{"выбрано: запятая"};
    QTest::newRow("a later message goes out after it")
        << QStringList{"show", "now выбрано: запятая", "announce Вопрос № 3"}
        << QStringList{"выбрано: запятая", "Вопрос № 3"};
}
// clang-format on

void TestAccessibleInterfaces::announcedAtOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    QWidget window;
    auto *announcer = new platform::Announcer(&window);
    QStringList onScreen; // each time the notification comes on screen, with its message
    connect(announcer, &platform::Announcer::shown, announcer,
            [&onScreen](const QString &message) { onScreen << message; });
    for (const QString &step : std::as_const(steps)) {
        if (step == "show"_L1) {
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QCoreApplication::processEvents();
        } else if (step.startsWith("announce "_L1)) {
            announcer->announce(step.mid(9));
        } else if (step.startsWith("now "_L1)) {
            announcer->announceNow(step.mid(4));
            if (window.isActiveWindow())
                QCOMPARE(onScreen.value(onScreen.size() - 1), step.mid(4));
            QCOMPARE(announcer->message(), step.mid(4));
        } else {
            QFAIL(qPrintable(step));
        }
    }
    QCoreApplication::processEvents();
    QCOMPARE(onScreen, heard);
}

QTEST_MAIN(TestAccessibleInterfaces)
#include "tst_accessibleinterfaces.moc"
