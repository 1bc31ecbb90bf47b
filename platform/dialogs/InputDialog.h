#pragma once

#include <QInputDialog>

class QLineEdit;

// The standard input dialog: the caption in the title bar, a prompt line and a one-line field of
// at most 255 characters that starts with the default text; "OK" (Enter) and "Cancel" (Esc).
// Modal, centred on the screen its window is on (DialogPlacement), and wide enough for the title
// bar to show the whole caption (the program's question), within the screen's width.
namespace platform {

class InputDialog : public QInputDialog {
    Q_OBJECT
public:
    static constexpr int maxLength = 255;

    InputDialog(const QString &caption, const QString &prompt, const QString &defaultText,
                QWidget *parent = nullptr);

    // Runs the dialog: the text exactly as typed after "OK", the default text otherwise.
    QString ask();

    QLineEdit *field() const { return field_; }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString defaultText_;
    QLineEdit *field_;
};

} // namespace platform
