#include "platform/dialogs/ModalDialogs.h"

#include "platform/dialogs/DialogPlacement.h"
#include "platform/dialogs/HeldKeyEvents.h"
#include "platform/dialogs/InputDialog.h"
#include "platform/dialogs/LongWords.h"
#include "platform/dialogs/MessageCopying.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/StopIcon.h"
#include "platform/dialogs/TitleWidth.h"
#include "platform/runtime/ApplicationTitle.h"
#include "platform/runtime/LineBreaks.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QShowEvent>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// The error box: a message box with the stop icon, placed as the other dialogs are, its message
// whole however long its words (LongWords).
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString &text, QWidget *window)
        : QMessageBox(QMessageBox::Critical, applicationTitle(), withLineBreaks(text),
                      QMessageBox::Ok, window)
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // sizes the box
        if (event->spontaneous())
            return;
        fitMessage();
        centreOnScreen(*this);
    }

    bool event(QEvent *event) override
    {
        // Qt's message box measures itself again at each request of its layout, its long words
        // unbroken; once shown, it keeps the size the message needs.
        if (event->type() != QEvent::LayoutRequest || !isVisible())
            return QMessageBox::event(event);
        const bool handled = QDialog::event(event);
        fitMessage();
        return handled;
    }

private:
    void fitMessage()
    {
        if (auto *message = findChild<QLabel *>(u"qt_msgbox_label"_s))
            fitMessageToBox(*this, *message);
    }
};

} // namespace

QString ModalDialogs::inputBox(const QString &caption, const QString &prompt,
                               const QString &defaultText)
{
    auto dialog = std::make_unique<InputDialog>(caption, prompt, defaultText, window_);
    auto counting = std::make_unique<HeldKeyEvents>();
    const QString answer = dialog->ask();
    HeldKeyEvents::retire(std::move(counting), std::move(dialog));
    return answer;
}

void ModalDialogs::showMessage(const QString &text)
{
    auto dialog = std::make_unique<MessageDialog>(applicationTitle(), text, window_);
    auto counting = std::make_unique<HeldKeyEvents>();
    dialog->exec();
    HeldKeyEvents::retire(std::move(counting), std::move(dialog));
}

void ModalDialogs::showError(const QString &text)
{
    auto box = std::make_unique<ErrorBox>(text, window_);
    box->setObjectName(u"ErrorBox"_s);
    // The message may quote what the user typed: it is shown as typed, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(box->textInteractionFlags() | Qt::TextSelectableByMouse);
    if (const auto *message = box->findChild<QLabel *>(u"qt_msgbox_label"_s))
        copyMessageOnCopyKey(*box, *message);
    if (auto *buttons = box->findChild<QDialogButtonBox *>())
        widenForTitle(*box, *buttons);
    keepStopIconSharp(*box);
    auto counting = std::make_unique<HeldKeyEvents>();
    box->exec();
    HeldKeyEvents::retire(std::move(counting), std::move(box));
}

} // namespace platform
