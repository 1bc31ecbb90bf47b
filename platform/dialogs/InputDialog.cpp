#include "platform/dialogs/InputDialog.h"

#include "platform/dialogs/ButtonCaptions.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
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
        resize(std::max(width(), widthForCaption()), height());
    }
    QInputDialog::setVisible(visible);
}

// A title bar shows the caption beside the window's icon and its minimise, maximise and close
// buttons, each about two lines of the title font wide with its padding. The window manager's
// font is unknown here: the caption is measured in the application's font, in bold as title bars
// mostly draw it. The dialog's frame, half a line at each side, stays within the screen.
int InputDialog::widthForCaption() const
{
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int titleBarButtons = 4 * 2 * metrics.height();
    int width = metrics.horizontalAdvance(windowTitle()) + titleBarButtons;
    if (const QScreen *shownOn = screen())
        width = std::min(width, shownOn->availableGeometry().width() - metrics.height());
    return width;
}

QString InputDialog::ask() { return exec() == QDialog::Accepted ? textValue() : defaultText_; }

} // namespace platform
