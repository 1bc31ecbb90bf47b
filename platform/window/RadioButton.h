#pragma once

#include <QRadioButton>

// An option button of a group in which the buttons exclude one another. selected() is emitted
// whenever the button becomes the selected one: by the mouse, the keyboard or an assistive tool
// (which selects without clicking), never for a button that is selected already. Code can
// deselect a button, which Qt's exclusive buttons refuse; deselecting does not emit selected().
namespace platform {

class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioButton(QWidget *parent = nullptr);

    void deselect();

signals:
    void selected();
};

} // namespace platform
