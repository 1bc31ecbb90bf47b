#pragma once

#include <QRadioButton>

// An option button of a group in which the buttons exclude one another. selected() is emitted
// whenever the button becomes the selected one: by the mouse, the keyboard or an assistive tool
// (which selects without clicking), never for a button that is selected already. Code can
// deselect a button, which Qt's exclusive buttons refuse; deselecting does not emit selected().
// A caption of punctuation marks alone is described to screen readers in words (its accessible
// name stays the caption).
namespace platform {

class RadioButton : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit RadioButton(QWidget *parent = nullptr);

    // Sets the caption and its description in words. (Hides QAbstractButton::setText, so that
    // the .ui loader and code calling it through this class both describe the caption.)
    void setText(const QString &caption);

    void deselect();

signals:
    void selected();
};

} // namespace platform
