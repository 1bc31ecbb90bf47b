#include "platform/window/RadioButton.h"

namespace platform {

RadioButton::RadioButton(QWidget *parent) : QRadioButton(parent)
{
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            emit selected();
    });
}

void RadioButton::deselect()
{
    if (!isChecked())
        return;
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
    update();
}

} // namespace platform
