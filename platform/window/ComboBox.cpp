#include "platform/window/ComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::completeTyped);
}

void ComboBox::noteKey(const QKeyEvent &event)
{
    lastKeyDeleted_ = event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete;
}

void ComboBox::keyPressEvent(QKeyEvent *event)
{
    noteKey(*event);
    QComboBox::keyPressEvent(event);
}

bool ComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress)
        noteKey(*static_cast<QKeyEvent *>(event));
    return QComboBox::eventFilter(watched, event);
}

void ComboBox::completeTyped(const QString &typed)
{
    if (lastKeyDeleted_ || typed.isEmpty())
        return;
    for (int index = 0; index < count(); ++index) {
        const QString item = itemText(index);
        if (!item.startsWith(typed, Qt::CaseInsensitive))
            continue;
        if (item.size() > typed.size()) {
            QLineEdit *field = lineEdit();
            field->setText(typed + item.mid(typed.size()));
            field->setSelection(int(typed.size()), int(item.size() - typed.size()));
        }
        return;
    }
}

} // namespace platform
