#include "platform/dialogs/ModalDialogs.h"

#include "platform/dialogs/HeldKeyEvents.h"
#include "platform/dialogs/InputDialog.h"
#include "platform/dialogs/MessageCopying.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/TitleWidth.h"
#include "platform/runtime/ApplicationTitle.h"
#include "platform/runtime/LineBreaks.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

namespace platform {

QString ModalDialogs::inputBox(const QString &caption, const QString &prompt,
                               const QString &defaultText)
{
    InputDialog dialog(caption, prompt, defaultText);
    HeldKeyEvents held;
    const QString answer = dialog.ask();
    held.awaitHandedOn();
    return answer;
}

void ModalDialogs::showMessage(const QString &text)
{
    MessageDialog dialog(applicationTitle(), text);
    HeldKeyEvents held;
    dialog.exec();
    held.awaitHandedOn();
}

void ModalDialogs::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), withLineBreaks(text),
                    QMessageBox::Ok);
    box.setObjectName(u"ErrorBox"_s);
    // The message may quote what the user typed: it is shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(box.textInteractionFlags() | Qt::TextSelectableByMouse);
    if (const auto *message = box.findChild<QLabel *>(u"qt_msgbox_label"_s))
        copyMessageOnCopyKey(box, *message);
    if (auto *buttons = box.findChild<QDialogButtonBox *>())
        widenForTitle(box, *buttons);
    HeldKeyEvents held;
    box.exec();
    held.awaitHandedOn();
}

} // namespace platform
