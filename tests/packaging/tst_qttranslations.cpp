// Qt's own texts follow the user's language once the program's application object is built,
// while every text the platform itself sets stays as it is. The expected language comes from the
// test's environment: EXPECTED_COPY is the caption of the "Copy" entry in a field's context menu.
#include "platform/application/Application.h"
#include "platform/dialogs/InputDialog.h"
#include "platform/dialogs/MessageDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestQtTranslations : public QObject {
    Q_OBJECT

private slots:
    void contextMenuOfAFieldFollowsTheLanguage();
    void platformDialogsKeepTheirCaptions();
};

void TestQtTranslations::contextMenuOfAFieldFollowsTheLanguage()
{
    QLineEdit field(u"текст"_s);
    field.selectAll();
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList captions;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            captions << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
    QVERIFY2(captions.contains(qEnvironmentVariable("EXPECTED_COPY")), qPrintable(captions.join(u" | "_s)));
}

void TestQtTranslations::platformDialogsKeepTheirCaptions()
{
    platform::InputDialog input(u"Введите X"_s, QString(), QString());
    QStringList inputCaptions;
    for (const QPushButton *button : input.findChildren<QPushButton *>())
        inputCaptions << button->text();
    inputCaptions.sort();
    QCOMPARE(inputCaptions, QStringList({u"Cancel"_s, u"OK"_s}));

    platform::MessageDialog message(u"Geomka"_s, u"Длина отрезка = 5"_s);
    QStringList messageCaptions;
    for (const QPushButton *button : message.findChildren<QPushButton *>())
        messageCaptions << button->text();
    QCOMPARE(messageCaptions, QStringList({u"OK"_s}));
}

int main(int argc, char **argv)
{
    platform::Application application(argc, argv);
    TestQtTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qttranslations.moc"
