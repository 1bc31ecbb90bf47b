#pragma once

#include <QRadioButton>

// An option button of a group in which the buttons exclude one another. selected() is emitted
// whenever the button becomes the selected one: by the mouse, the keyboard or an assistive tool
// (which selects without clicking), never for a button that is selected already. Code can
// deselect a button, which Qt's exclusive buttons refuse; deselecting does not emit selected().
//
// The keyboard meets a group (the exclusive option buttons of one parent) at one button, its tab
// stop, which Tab and Shift+Tab reach and leave; the arrow keys move between the group's shown
// and enabled buttons. The tab stop is the button that has the focus while the focus is in the
// group; else the selected button; else, when none is selected or the selected one is hidden or
// disabled, the first shown and enabled button in reading order, so that a group with a button
// on screen can always be reached. Qt's own rule keeps the tab stop on whichever button last had
// the focus, hidden or not, and takes it from all the others: once that button was hidden, the
// buttons left on screen could not be reached with Tab at all.
//
// The button answers the mouse anywhere on its row, the whole rectangle it was given, not only on
// its circle and caption.
namespace platform {

class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioButton(QWidget *parent = nullptr);

    void deselect();

signals:
    void selected();

protected:
    bool event(QEvent *event) override;
    bool hitButton(const QPoint &position) const override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Gives the group's tab stop to the one button the rule above chooses, and takes it from the
    // others.
    void placeTabStop();
};

} // namespace platform
