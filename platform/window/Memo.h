#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include <optional>

// A multi-line text field as the designed windows use it: editable, long lines wrapped at the
// right edge, no scroll bar (a window's description may turn on the vertical one, which then
// shows only while the text overflows), Enter inserting a line break and Tab moving the focus on
// instead of inserting a tab. Tab characters in the text advance to tab stops every 32 dialog
// units, that is every 8 average character widths of the field's font, kept when the font
// changes.
// A field that has not been shown yet leaves its text unlaid: its font reaches its document and
// its tab stops, and the lines given to it go in, when it is first shown. Laying out a text and
// measuring tab stops load the font's engine for its size and shape every line, which is most
// of what a field costs, and a window with many fields shows few of them at first. Once shown,
// the field holds its lines, font, tab stops, cursor (at the start), undo history (none) and
// modified state (not modified) exactly as if they had been set at once.
namespace platform {

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget *parent = nullptr);

    // Replaces the content with these lines (in a field not shown yet, once it is shown).
    void setLines(const QStringList &lines);
    // Takes the font, tab stops and lines waiting for the first show now, shown or not, so that
    // the first show costs no more than any other.
    void prepare();

    // The distance between two tab stops for a font: 32 dialog units.
    static qreal tabStopDistanceFor(const QFont &font);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyFont();

    bool prepared_ = false;
    std::optional<QStringList> pendingLines_;
};

} // namespace platform
