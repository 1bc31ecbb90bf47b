// Option captions of punctuation marks alone, in the words a screen reader is given for them, what
// is said for a caption, and the accessible names that say them.
#include "ExpectedTexts.h"
#include "quiz/PunctuationNames.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestPunctuationNames : public QObject {
    Q_OBJECT

private slots:
    void namesInWords_data();
    void namesInWords();
};

void TestPunctuationNames::namesInWords_data()
{
    // Every option of the quiz, named as expected: punctuation alone is its caption, then its
    // words; any other caption is its own name. Then captions the quiz does not have.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    for (const expected::Question &question : expected::questions()) {
        for (qsizetype index = 0; index < question.options.size(); ++index)
            QTest::addRow("question %d, %s", question.number, qPrintable(question.options.at(index)))
                << question.options.at(index) << question.optionNames.at(index);
    }
    QTest::newRow("mark without a name: as it is") << u"#"_s << u"#"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestPunctuationNames::namesInWords()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QCOMPARE(quiz::spokenName(caption), name);
    // The words alone: what the name adds after the caption, if anything.
    const QString words = name.mid(caption.size()).trimmed();
    QCOMPARE(quiz::punctuationInWords(caption), words);
    // What is said for the caption: those words where there are any, else the caption itself.
    QCOMPARE(quiz::spokenCaption(caption), words.isEmpty() ? caption : words);
}

QTEST_GUILESS_MAIN(TestPunctuationNames)
#include "tst_punctuationnames.moc"
