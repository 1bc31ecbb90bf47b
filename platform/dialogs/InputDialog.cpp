#include "platform/dialogs/InputDialog.h"

#include "platform/dialogs/ButtonCaptions.h"

#include <QLabel>
#include <QLineEdit>
#include <QSizePolicy>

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

QString InputDialog::ask()
{
    return exec() == QDialog::Accepted ? textValue() : defaultText_;
}

} // namespace platform
