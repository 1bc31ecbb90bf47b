#include "platform/dialogs/MessageCopying.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>

namespace platform {

void copyMessageOnCopyKey(QWidget &box, const QLabel &message)
{
    // A shortcut of the box's window: it takes the keys wherever the focus is in the box, on the
    // button as in the text.
    auto *copy = new QShortcut(QKeySequence::Copy, &box);
    QObject::connect(copy, &QShortcut::activated, &box, [&message] {
        QString text = message.hasSelectedText() ? message.selectedText() : message.text();
        // A selection reports its line breaks as paragraph separators.
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        QGuiApplication::clipboard()->setText(text);
    });
}

} // namespace platform
