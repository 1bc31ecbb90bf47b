// Texts for the terminal in the encoding of the user's locale: which encoding the locale names,
// even where it is not installed, and the bytes of a text in it, with a stand-in for each
// character the encoding lacks.
#include "platform/application/TerminalText.h"

#include <QTest>

#include <clocale>

using namespace Qt::Literals::StringLiterals;

class TestTerminalText : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void terminalEncoding_data();
    void terminalEncoding();
    void encodedText_data();
    void encodedText();

private:
    const QByteArrayList localeVariables{"LC_ALL", "LC_CTYPE", "LANG"};
};

void TestTerminalText::cleanup()
{
    for (const QByteArray &variable : localeVariables)
        qunsetenv(variable.constData());
}

void TestTerminalText::terminalEncoding_data()
{
    QTest::addColumn<QByteArrayList>("environment"); // LC_ALL, LC_CTYPE, LANG; empty: unset
    QTest::addColumn<QByteArray>("expected");
    auto row = [](const char *name, const QByteArrayList &environment, const QByteArray &expected) {
        QTest::newRow(name) << environment << expected;
    };
    // glibc has C.UTF-8 built in; the other locales are names no machine has installed.
    row("C.UTF-8 in LANG", {"", "", "C.UTF-8"}, "UTF-8");
    row("C in LANG", {"", "", "C"}, "ANSI_X3.4-1968");
    row("nothing set", {"", "", ""}, "ANSI_X3.4-1968");
    row("LC_ALL before LANG", {"C.UTF-8", "", "C"}, "UTF-8");
    row("LC_CTYPE before LANG", {"", "C.UTF-8", "C"}, "UTF-8");
    row("missing KOI8-R locale", {"", "", "xx_XX.KOI8-R"}, "KOI8-R");
    row("missing CP1251 locale with a modifier", {"", "", "xx_XX.CP1251@test"}, "CP1251");
    row("missing locale in LC_ALL", {"xx_XX.KOI8-R", "", "C.UTF-8"}, "KOI8-R");
    row("missing locale in LC_CTYPE", {"", "xx_XX.CP1251", "C.UTF-8"}, "CP1251");
    row("missing locale without an encoding", {"", "", "xx_XX"}, "");
}

void TestTerminalText::terminalEncoding()
{
    QFETCH(QByteArrayList, environment);
    QFETCH(QByteArray, expected);
    for (qsizetype i = 0; i < localeVariables.size(); ++i) {
        if (environment[i].isEmpty())
            qunsetenv(localeVariables[i].constData());
        else
            qputenv(localeVariables[i].constData(), environment[i]);
    }
    QCOMPARE(platform::terminalEncoding(), expected);
}

void TestTerminalText::encodedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("expected");
    auto row = [](const char *name, const QString &text, const QByteArray &encoding, const QByteArray &expected) {
        QTest::newRow(name) << text << encoding << expected;
    };
    row("KOI8-R", u"Тест ёЁ"_s, "KOI8-R", "\xf4\xc5\xd3\xd4 \xa3\xb3");
    row("CP1251", u"Тест ёЁ"_s, "CP1251", "\xd2\xe5\xf1\xf2 \xb8\xa8");
    row("CP1251 has guillemets and the numero sign", u"«тест» №"_s, "CP1251", "\xab\xf2\xe5\xf1\xf2\xbb \xb9");
    row("KOI8-R has neither", u"«тест» №"_s, "KOI8-R", "<<\xd4\xc5\xd3\xd4>> No");
    row("no transliteration", u"а 日本 б"_s, "KOI8-R", "\xc1 ?? \xc2");
    row("UTF-8 unchanged", u"«тест»"_s, "UTF-8", u"«тест»"_s.toUtf8());
    row("no encoding: UTF-8", u"«тест»"_s, "", u"«тест»"_s.toUtf8());
    row("unknown encoding: UTF-8", u"«тест»"_s, "NO-SUCH-ENCODING", u"«тест»"_s.toUtf8());
    // Longer than the conversion's buffer, with a stand-in at its end.
    row("long text", QString(1000, u'ж') + u'日', "KOI8-R", QByteArray(1000, '\xd6') + '?');
}

void TestTerminalText::encodedText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, expected);
    // The C library's transliterations are those of the C locale here.
    std::setlocale(LC_CTYPE, "C");
    QCOMPARE(platform::encodedText(text, encoding), expected);
}

QTEST_APPLESS_MAIN(TestTerminalText)
#include "tst_terminaltext.moc"
