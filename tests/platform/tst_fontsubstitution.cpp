// The stand-ins for the designed font families, registered with Qt's font substitution.
#include "platform/window/FontSubstitution.h"
#include "platform/window/Form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestFontSubstitution : public QObject {
    Q_OBJECT

private slots:
    void fontFamiliesAreSubstituted();
};

void TestFontSubstitution::fontFamiliesAreSubstituted()
{
    QCOMPARE(platform::fontSubstitutes(u"Bookman Old Style"_s).value(0), u"DejaVu Serif Condensed"_s);
    QVERIFY(platform::fontSubstitutes(u"No Such Family"_s).isEmpty());

    // A form registers the stand-ins; every font asking for the designed family, the form's own,
    // one set on a control and one inherited, is then drawn in it or in its first stand-in, and a
    // font's families stay as designed.
    platform::Form window;
    for (const QString &family : {u"Bookman Old Style"_s, u"MS Sans Serif"_s}) // Qt keeps names in lower case
        QCOMPARE(QFont::substitutes(family).join(u';'), platform::fontSubstitutes(family).join(u';').toLower());
    QFont designed;
    designed.setFamilies({u"Bookman Old Style"_s});
    designed.setPointSize(12);
    designed.setBold(true);
    designed.setItalic(true);
    window.setFont(designed);
    auto *inherits = new QLineEdit(&window);
    auto *own = new QPushButton(&window);
    QFont ownFont = designed;
    ownFont.setPointSize(20);
    own->setFont(ownFont);

    for (const QWidget *widget :
         {static_cast<QWidget *>(&window), static_cast<QWidget *>(inherits), static_cast<QWidget *>(own)}) {
        QCOMPARE(widget->font().families(), QStringList{u"Bookman Old Style"_s});
        const QFontInfo used(widget->font());
        QVERIFY2(used.family() == u"Bookman Old Style"_s || used.family() == u"DejaVu Serif Condensed"_s,
                 qPrintable(used.family()));
        QVERIFY(used.bold() && used.italic());
    }
    QFont sans(u"MS Sans Serif"_s);
    sans.setPointSize(8);
    const QString family = QFontInfo(sans).family();
    QVERIFY2(family == u"MS Sans Serif"_s || family == u"DejaVu Sans Condensed"_s, qPrintable(family));
}

QTEST_MAIN(TestFontSubstitution)
#include "tst_fontsubstitution.moc"
