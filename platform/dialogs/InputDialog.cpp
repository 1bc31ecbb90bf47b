#include "platform/dialogs/InputDialog.h"

#include "platform/dialogs/ButtonCaptions.h"
#include "platform/dialogs/DialogPlacement.h"
#include "platform/dialogs/TitleWidth.h"

#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSizePolicy>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace platform {

InputDialog::InputDialog(const QString &caption, const QString &prompt, const QString &defaultText,
                         QWidget *parent)
    : QInputDialog(parent), defaultText_(defaultText)
{
    setObjectName(u"InputDialog"_s);
    setWindowTitle(caption);
    setInputMode(QInputDialog::TextInput);
    setLabelText(prompt);
    setOkButtonText(okButtonCaption);
    setCancelButtonText(cancelButtonCaption);
    field_ = findChild<QLineEdit *>();
    Q_ASSERT(field_);
    field_->setMaxLength(maxLength);
    field_->setAccessibleName(caption);
    // An empty prompt still takes its line, but is no label to read: hidden, keeping its place.
    if (prompt.isEmpty()) {
        if (auto *promptLabel = findChild<QLabel *>()) {
            QSizePolicy policy = promptLabel->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            promptLabel->setSizePolicy(policy);
            promptLabel->hide();
        }
    }
    setTextValue(defaultText);
}

void InputDialog::setVisible(bool visible)
{
    // Sized as Qt sizes a new window, then widened for the caption (Qt would stop at two thirds
    // of the screen's width).
    if (visible && !testAttribute(Qt::WA_Resized)) {
        adjustSize();
        resize(std::max(width(), widthForTitle(windowTitle(), *this)), height());
    }
    QInputDialog::setVisible(visible);
}

void InputDialog::showEvent(QShowEvent *event)
{
    QInputDialog::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen(*this);
}

QString InputDialog::ask() { return exec() == QDialog::Accepted ? textValue() : defaultText_; }

} // namespace platform
