// The decimal separator the programs format with comes from the user's regional settings. This
// program runs once under a Russian and once under an English locale (see CMakeLists.txt).
#include "platform/runtime/Application.h"
#include "platform/runtime/NumberFormat.h"

#include <QTest>

class TestLocale : public QObject {
    Q_OBJECT
private slots:
    void separatorFollowsTheSystem()
    {
        const QString expected = qEnvironmentVariable("EXPECTED_SEPARATOR");
        QCOMPARE(expected.size(), 1);
        QCOMPARE(QString(platform::decimalSeparator()), expected);
        QCOMPARE(platform::formatGeneral(2.5L, platform::decimalSeparator()), QStringLiteral("2") + expected + QStringLiteral("5"));
    }
};

QTEST_GUILESS_MAIN(TestLocale)
#include "tst_locale.moc"
