// The decimal separator the programs format with comes from the user's regional settings. This
// program runs once under a Russian and once under an English locale (see CMakeLists.txt).
#include "platform/runtime/NumberFormat.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestLocale : public QObject {
    Q_OBJECT
private slots:
    void separatorFollowsTheSystem()
    {
        const QString expected = qEnvironmentVariable("EXPECTED_SEPARATOR");
        QCOMPARE(expected.size(), 1);
        QCOMPARE(QString(platform::decimalSeparator()), expected);
        QCOMPARE(platform::formatGeneral(2.5L, platform::decimalSeparator()), u"2"_s + expected + u"5"_s);
    }
};

QTEST_GUILESS_MAIN(TestLocale)
#include "tst_locale.moc"
