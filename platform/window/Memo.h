#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// A multi-line text field as the designed windows use it: editable, long lines wrapped at the
// right edge, never a scroll bar, Enter inserting a line break and Tab moving the focus on
// instead of inserting a tab. Tab characters in the text advance to tab stops every 32 dialog
// units, that is every 8 average character widths of the field's font, kept when the font
// changes.
namespace platform {

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget *parent = nullptr);

    // Replaces the content with these lines.
    void setLines(const QStringList &lines);

    // The distance between two tab stops for a font: 32 dialog units.
    static qreal tabStopDistanceFor(const QFont &font);

protected:
    void changeEvent(QEvent *event) override;
};

} // namespace platform
