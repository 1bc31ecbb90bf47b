#pragma once

#include <QLabel>

// A caption drawn on its parent's background, as the designed windows use it: the label sizes
// itself to its caption (the width of the widest line, the height of all lines) and keeps its
// left and top edges; a carriage return, a line feed or both start a new line; an empty caption
// measures as one space; the whole rectangle is painted in the label's background colour before
// the text, so the label is never transparent. Each line is placed by the label's alignment
// (centred lines with Qt::AlignHCenter). The label takes no focus and handles no input.
namespace platform {

class AutoSizeLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit AutoSizeLabel(QWidget *parent = nullptr);

    // Sets the caption and resizes the label to it. (Hides QLabel::setText, so that the .ui
    // loader and code calling it through this class both size the label.)
    void setText(const QString &caption);

    // The caption exactly as it was set; text() holds it with its line breaks as line feeds.
    QString caption() const { return caption_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void fitToCaption();

    QString caption_;
};

} // namespace platform
