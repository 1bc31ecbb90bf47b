/*
 * Builds a modal-style box from one wrapped, selectable label and one button, and settles its
 * geometry in two stages. The constructor fixes the label's width from its longest line and the
 * screen, and the layout holds the box to its contents. The show event then refits the box to its
 * broken lines and places it.
 */
#include "platform/dialogs/MessageDialog.h"

#include "platform/dialogs/ButtonCaptions.h"
#include "platform/dialogs/DialogPlacement.h"
#include "platform/dialogs/LongWords.h"
#include "platform/dialogs/MessageCopying.h"
#include "platform/dialogs/TitleWidth.h"
#include "platform/runtime/LineBreaks.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace platform {

MessageDialog::MessageDialog(const QString &caption, const QString &text, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"MessageDialog"_s);
    setWindowTitle(caption);

    const QString shown = withLineBreaks(text);
    label_ = new QLabel(shown, this);
    label_->setObjectName(u"MessageText"_s);
    // Plain text shows any markup in the message literally.
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    copyMessageOnCopyKey(*this, *label_);
    label_->setWordWrap(true);

    const QFontMetrics metrics(label_->font());
    // Starting from a space's width keeps the label's width above zero for an empty text.
    int natural = metrics.horizontalAdvance(QLatin1Char(' '));
    for (const QString &line : shown.split(QLatin1Char('\n')))
        natural = std::max(natural, metrics.horizontalAdvance(line));
    // The screen its window is on (the primary screen for a box without one).
    const QScreen *screen = this->screen();
    const int halfScreen = screen ? screen->geometry().width() / 2 : natural;
    // With a half screen of 960 pixels, a 1200-pixel line gives a label of 961 and wraps; a
    // 300-pixel line gives 301.
    label_->setFixedWidth(std::min(natural, halfScreen) + 1);

    auto *buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(okButtonCaption, QDialogButtonBox::AcceptRole);
    ok_->setObjectName(u"OkButton"_s);
    ok_->setDefault(true);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    widenForTitle(*this, *buttons);

    // The text is spoken from the label; as the box's description too, it was spoken twice.
    setAccessibleName(caption);
}

void MessageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events, as when a minimised box is restored, leave it where the user moved
    // it.
    if (!event->spontaneous()) {
        // Fitting can change the box's size, which centring uses, so it goes first.
        fitMessageToBox(*this, *label_);
        centreOnScreen(*this);
    }
}

} // namespace platform
