// Option captions of punctuation marks alone, in the words a screen reader is given for them, and
// the accessible names that say them.
#include "quiz/PunctuationNames.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestPunctuationNames : public QObject {
    Q_OBJECT

private slots:
    void punctuationInWords_data();
    void punctuationInWords();
    void spokenName_data();
    void spokenName();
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

// clang-format off
void TestPunctuationNames::spokenName_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("comma: the caption, then its word") << u","_s << u", запятая"_s;
    QTest::newRow("full stop") << u"."_s << u". точка"_s;
    QTest::newRow("two marks") << u"=:"_s << u"=: равно двоеточие"_s;
    QTest::newRow("marks around letters: as it is") << u"(%o1)"_s << u"(%o1)"_s;
    QTest::newRow("digits and commas: as it is") << u"2,3,1"_s << u"2,3,1"_s;
    QTest::newRow("word: as it is") << u"ev"_s << u"ev"_s;
    QTest::newRow("mark without a name: as it is") << u"#"_s << u"#"_s;
    QTest::newRow("empty") << QString() << QString();
}
// clang-format on

void TestPunctuationNames::spokenName()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QCOMPARE(quiz::spokenName(caption), name);
}

QTEST_GUILESS_MAIN(TestPunctuationNames)
#include "tst_punctuationnames.moc"
