// Option captions of punctuation marks alone, in the words a screen reader is given for them.
#include "quiz/PunctuationNames.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestPunctuationNames : public QObject {
    Q_OBJECT

private slots:
    void punctuationInWords_data();
    void punctuationInWords();
};

// clang-format off
void TestPunctuationNames::punctuationInWords_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("words");
    QTest::newRow("comma") << u","_s << u"запятая"_s;
    QTest::newRow("semicolon") << u";"_s << u"точка с запятой"_s;
    QTest::newRow("colon") << u":"_s << u"двоеточие"_s;
    QTest::newRow("underscore") << u"_"_s << u"подчёркивание"_s;
    QTest::newRow("full stop") << u"."_s << u"точка"_s;
    QTest::newRow("two marks") << u"=:"_s << u"равно двоеточие"_s;
    QTest::newRow("marks around letters") << u"(%o1)"_s << QString();
    QTest::newRow("digits and commas") << u"2,3,1"_s << QString();
    QTest::newRow("word") << u"ev"_s << QString();
    QTest::newRow("mark without a name") << u"#"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}
// clang-format on

void TestPunctuationNames::punctuationInWords()
{
    QFETCH(QString, caption);
    QFETCH(QString, words);
    QCOMPARE(quiz::punctuationInWords(caption), words);
}

QTEST_GUILESS_MAIN(TestPunctuationNames)
#include "tst_punctuationnames.moc"
