#include "platform/window/FontFallbackOnDemand.h"

#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace platform {
namespace {

// Whether a font used without fallback fonts lacks a glyph for a character of the text. Control
// characters (tab, line feed...) and the line and paragraph separators of documents are never
// looked up in a font, so they need none.
bool lacksCharacterOf(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    for (const char32_t character : text.toUcs4()) {
        switch (QChar::category(character)) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            break;
        default:
            if (!metrics.inFontUcs4(character))
                return true;
        }
    }
    return false;
}

// One text field of a window drawn without font merging: gives the field font merging as soon
// as its text, or the text an input method is composing in it, holds a character its font
// lacks. Text changes are reported before anything is painted, and input-method events are seen
// before the field takes them, so the field never shows such a character without its fallback.
// A field inside another control (the field of an editable list) gets its input-method events
// from that control, its focus proxy, which is watched as well.
class FallbackOnDemand : public QObject {
public:
    explicit FallbackOnDemand(QWidget &field) : QObject(&field), field_(field)
    {
        field.installEventFilter(this);
        if (QWidget *control = field.focusProxy())
            control->installEventFilter(this);
    }

    void check(const QString &text)
    {
        if (!mergesFonts(field_.font()) && lacksCharacterOf(field_.font(), text))
            field_.setFont(withFontMerging(field_.font(), true));
    }

    // What the document took in at `position` (characters added by a change).
    void checkDocument(QTextDocument &document, int position, int added)
    {
        QTextCursor inserted(&document);
        inserted.setPosition(position);
        inserted.setPosition(std::min(position + added, document.characterCount() - 1),
                             QTextCursor::KeepAnchor);
        check(inserted.selectedText());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            const auto *input = static_cast<const QInputMethodEvent *>(event);
            check(input->preeditString() + input->commitString());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &field_;
};

void watchLineEdit(QLineEdit &field)
{
    auto *watcher = new FallbackOnDemand(field);
    QObject::connect(&field, &QLineEdit::textChanged, watcher, &FallbackOnDemand::check);
}

// A drop-down list that has no editing field yet (an editable one builds it when it first comes
// on screen, after the window was shown): its field is watched as soon as it is made ready to be
// shown, which Qt tells the list before the field is first drawn or can take a key.
class FieldArrival : public QObject {
public:
    explicit FieldArrival(QComboBox &list) : QObject(&list) { list.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            auto *list = static_cast<QComboBox *>(watched);
            QLineEdit *field = list->lineEdit();
            if (field && static_cast<QChildEvent *>(event)->child() == field) {
                list->removeEventFilter(this);
                if (!mergesFonts(field->font()))
                    watchLineEdit(*field);
                deleteLater();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void watchMultiLineField(QPlainTextEdit &field)
{
    auto *watcher = new FallbackOnDemand(field);
    QTextDocument *document = field.document();
    QObject::connect(document, &QTextDocument::contentsChange, watcher,
                     [watcher, document](int position, int, int added) {
                         watcher->checkDocument(*document, position, added);
                     });
}

} // namespace

bool mergesFonts(const QFont &font) { return !(font.styleStrategy() & QFont::NoFontMerging); }

QFont withFontMerging(QFont font, bool on)
{
    const int strategy = font.styleStrategy();
    font.setStyleStrategy(QFont::StyleStrategy(on ? strategy & ~QFont::NoFontMerging
                                                  : strategy | QFont::NoFontMerging));
    return font;
}

void mergeFontsOnDemand(QWidget &window)
{
    const auto lineEdits = window.findChildren<QLineEdit *>();
    for (QLineEdit *field : lineEdits) {
        if (!mergesFonts(field->font()))
            watchLineEdit(*field);
    }
    const auto lists = window.findChildren<QComboBox *>();
    for (QComboBox *list : lists) {
        if (!list->lineEdit())
            new FieldArrival(*list);
    }
    const auto plainTextEdits = window.findChildren<QPlainTextEdit *>();
    for (QPlainTextEdit *field : plainTextEdits) {
        if (!mergesFonts(field->font()))
            watchMultiLineField(*field);
    }
}

} // namespace platform
