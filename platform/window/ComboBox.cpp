#include "platform/window/ComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

namespace platform {
namespace {

// The list that drops down, drawn as Qt's own drop-down list draws (the list's font, the whole
// row marked when chosen, the rows as wide as the list). Qt reports an item as on screen when its
// place lies within the list's rectangle, which a closed list keeps; while the list is closed
// (and not being opened) its items have no place, so that they are reported off screen, as they
// are.
class DropDownList : public QListView {
public:
    DropDownList(const QComboBox &combo, const bool &opening) : combo_(combo), opening_(opening) {}

    QRect visualRect(const QModelIndex &index) const override
    {
        return isVisible() || opening_ ? QListView::visualRect(index) : QRect();
    }

protected:
    void initViewItemOption(QStyleOptionViewItem *option) const override
    {
        QListView::initViewItemOption(option);
        option->showDecorationSelected = true;
        option->font = combo_.font();
    }
    void resizeEvent(QResizeEvent *event) override
    {
        resizeContents(viewport()->width(), contentsSize().height());
        QListView::resizeEvent(event);
    }

private:
    const QComboBox &combo_;
    const bool &opening_;
};

} // namespace

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setView(new DropDownList(*this, opening_));
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::completeTyped);
}

void ComboBox::setAccessibleName(const QString &name)
{
    QComboBox::setAccessibleName(name);
    lineEdit()->setAccessibleName(name);
}

void ComboBox::showPopup()
{
    opening_ = true;
    QComboBox::showPopup();
    opening_ = false;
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
