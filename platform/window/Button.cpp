/*
 * Extends QPushButton with a click on Enter and a wrapped caption, leaving other keys, and
 * painting while wrap is off, to the base class.
 */
#include "platform/window/Button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform {

Button::Button(QWidget *parent) : QPushButton(parent) {}

void Button::setWordWrap(bool on)
{
    wordWrap_ = on;
    update();
}

void Button::keyPressEvent(QKeyEvent *event)
{
    // The numeric keypad's Enter comes as Key_Enter with the keypad modifier.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool enter = (event->key() == Qt::Key_Return && modifiers == Qt::NoModifier)
                       || (event->key() == Qt::Key_Enter
                           && (modifiers == Qt::NoModifier || modifiers == Qt::KeypadModifier));
    // Holding the key down clicks once; its repeats go to the base class.
    if (enter && !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void Button::paintEvent(QPaintEvent *event)
{
    if (!wordWrap_) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style draws the button from this option, so the caption is taken out first; left in, it
    // would also appear on one line beneath the wrapped text.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // TextShowMnemonic keeps an ampersand in the caption from being drawn as a plain character.
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(),
                         isEnabled(), caption, QPalette::ButtonText);
}

} // namespace platform
