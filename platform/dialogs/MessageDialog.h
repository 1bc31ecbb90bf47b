#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The standard message box: captioned with the application title, no icon, the text and one
// "OK" button that Enter, Esc and the close box all press. A carriage return starts a new line;
// a line longer than half the width of the screen its window is on wraps at word boundaries, and a
// word longer than the line inside the word (LongWords).
// Modal, centred on that screen (DialogPlacement).
namespace platform {

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    MessageDialog(const QString &caption, const QString &text, QWidget *parent = nullptr);

    QLabel *textLabel() const { return label_; }
    QPushButton *okButton() const { return ok_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *label_;
    QPushButton *ok_;
};

} // namespace platform
