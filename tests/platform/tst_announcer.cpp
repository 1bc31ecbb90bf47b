// The screen-reader announcer: each message heard once, also across leaving the window and
// coming back; a message given to be heard at once goes out before the call returns.
#include "platform/window/Announcer.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestAnnouncer : public QObject {
    Q_OBJECT

private slots:
    void announcerSpeaksEachMessageOnce_data();
    void announcerSpeaksEachMessageOnce();
    void announcedAtOnce_data();
    void announcedAtOnce();
};

void TestAnnouncer::announcerSpeaksEachMessageOnce_data()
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
        << QStringList{"show", "announce выбрано: точка", "away", "back", "away", "back"}
        << QStringList{"выбрано: точка"};
    QTest::newRow("announced while away: heard on coming back, once")
        << QStringList{"show", "away", "announce выбрано: точка", "back", "away", "back"}
        << QStringList{"выбрано: точка"};
    QTest::newRow("announced again after coming back: heard again")
        << QStringList{"show", "announce выбрано: точка", "away", "back", "announce выбрано: точка"}
        << QStringList{"выбрано: точка", "выбрано: точка"};
}

void TestAnnouncer::announcerSpeaksEachMessageOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    QWidget window;
    QWidget other;
    auto *announcer = new platform::Announcer(&window);
    QStringList onScreen; // each time the notification comes on screen, with its message
    connect(announcer, &platform::Announcer::shown, announcer,
            [&onScreen](const QString &message) { onScreen << message; });
    const auto activate = [](QWidget &target) {
        target.show();
        target.activateWindow();
        return QTest::qWaitForWindowActive(&target);
    };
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
    QCOMPARE(onScreen, heard);
}

void TestAnnouncer::announcedAtOnce_data()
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

void TestAnnouncer::announcedAtOnce()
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

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
