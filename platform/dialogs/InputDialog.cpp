#include "platform/dialogs/InputDialog.h"

#include "platform/dialogs/ButtonCaptions.h"

#include <QLineEdit>

namespace platform {

InputDialog::InputDialog(const QString &caption, const QString &prompt, const QString &defaultText,
                         QWidget *parent)
    : QInputDialog(parent), defaultText_(defaultText)
{
    setObjectName(QStringLiteral("InputDialog"));
    setWindowTitle(caption);
    setInputMode(QInputDialog::TextInput);
    setLabelText(prompt);
    setOkButtonText(okButtonCaption);
    setCancelButtonText(cancelButtonCaption);
    field_ = findChild<QLineEdit *>();
    Q_ASSERT(field_);
    field_->setMaxLength(maxLength);
    field_->setAccessibleName(caption);
    setTextValue(defaultText);
}

QString InputDialog::ask()
{
    return exec() == QDialog::Accepted ? textValue() : defaultText_;
}

} // namespace platform
