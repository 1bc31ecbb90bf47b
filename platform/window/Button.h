#pragma once

#include <QPushButton>

// A push button that is pressed with the mouse, or with Space, Return or Enter (the numeric
// keypad's too) while it has the focus (Qt's own button ignores Enter outside a dialog). With
// word wrap on, a caption too long for one line is broken at word boundaries and centred in the
// button.
namespace platform {

class Button : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
public:
    explicit Button(QWidget *parent = nullptr);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool wordWrap_ = false;
};

} // namespace platform
