// Fallback fonts in the text fields of a form drawn without font merging: each kind of field takes
// font merging as soon as its text, typed, set or composed, holds a character its font lacks, and
// is then drawn as in a form that merges fonts throughout.
#include "KeyTyping.h"
#include "OffscreenNoise.h"

#include "platform/window/ComboBox.h"
#include "platform/window/Form.h"
#include "platform/window/Memo.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRawFont>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A character the font lacks that Qt's font merging finds in another installed font; 0 when the
// installed fonts offer none.
char32_t characterOnlyAFallbackHas(const QFont &font)
{
    const QRawFont own = QRawFont::fromFont(font);
    const QFontMetrics withFallbacks(font);
    for (const char32_t candidate : {U'\u2708', U'\u2602', U'\u265E', U'\u2744', U'\u263A'}) {
        if (!own.supportsCharacter(candidate) && withFallbacks.inFontUcs4(candidate))
            return candidate;
    }
    return 0;
}

} // namespace

class TestFontFallbackOnDemand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenLimits(); }
    void formFieldsTakeFallbackFontsWhenNeeded_data();
    void formFieldsTakeFallbackFontsWhenNeeded();
};

void TestFontFallbackOnDemand::formFieldsTakeFallbackFontsWhenNeeded_data()
{
    QTest::addColumn<QString>("kind");  // line edit, multi-line field, or the field of an editable list
    QTest::addColumn<QString>("entry"); // typed, set by the program, or composed in an input method
    QTest::addColumn<bool>("lacking");  // whether the text holds a character the font lacks

    for (const QString &kind :
         {u"line edit"_s, u"multi-line field"_s, u"list's field"_s, u"field of a list shown later"_s}) {
        for (const QString &entry : {u"typed"_s, u"set"_s, u"composed"_s}) {
            QTest::addRow("%s, %s, a character only a fallback font has", qPrintable(kind), qPrintable(entry))
                << kind << entry << true;
            QTest::addRow("%s, %s, characters the font has", qPrintable(kind), qPrintable(entry))
                << kind << entry << false;
        }
    }
}

void TestFontFallbackOnDemand::formFieldsTakeFallbackFontsWhenNeeded()
{
    QFETCH(QString, kind);
    QFETCH(QString, entry);
    QFETCH(bool, lacking);

    QFont font(u"DejaVu Serif"_s);
    font.setPointSize(14);
    const char32_t onlyInFallback = characterOnlyAFallbackHas(font);
    if (onlyInFallback == 0)
        QSKIP("no installed font has a character DejaVu Serif lacks");
    const QString text = u"ж "_s + (lacking ? QString::fromUcs4(&onlyInFallback, 1) : u"a"_s);
    // The text cursor drawn all the time, so that the two fields' pictures agree.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restoreFlashTime = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });

    // The same field in a window without font merging and in one with it: drawn alike in the
    // end, and the first window's field merging fallback fonts only when it needs them. Keys and
    // input-method text go to the control that has the focus: the list, not its field.
    QImage withoutMerging, withMerging;
    for (const bool merging : {false, true}) {
        platform::Form window;
        window.setFont(font);
        window.setFontMerging(merging);
        QWidget *control = nullptr;
        QWidget *field = nullptr;
        if (kind == u"multi-line field"_s) {
            control = field = new platform::Memo(&window);
        } else if (kind == u"line edit"_s) {
            control = field = new QLineEdit(&window);
        } else {
            control = new platform::ComboBox(&window);
        }
        window.resize(300, 60);
        control->setGeometry(0, 0, 300, 60);
        const bool shownLater = kind == u"field of a list shown later"_s;
        if (shownLater)
            control->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (shownLater)
            control->show();
        if (!field) // a list builds its field when it first comes on screen
            field = static_cast<platform::ComboBox *>(control)->lineEdit();
        control->setFocus();
        if (entry == u"typed"_s) {
            typeText(control, text);
        } else if (entry == u"set"_s) {
            if (auto *memo = qobject_cast<platform::Memo *>(field))
                memo->setLines({text});
            else
                static_cast<QLineEdit *>(field)->setText(text);
        } else {
            QInputMethodEvent composing(text, {});
            QApplication::sendEvent(control, &composing);
        }
        const bool fieldMerges = !(field->font().styleStrategy() & QFont::NoFontMerging);
        QCOMPARE(fieldMerges, merging || lacking);
        QVERIFY(window.fontMerging() == merging);
        (merging ? withMerging : withoutMerging) = control->grab().toImage();
    }
    QCOMPARE(withoutMerging, withMerging);
}

QTEST_MAIN(TestFontFallbackOnDemand)
#include "tst_fontfallbackondemand.moc"
