#include "platform/window/ComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QWheelEvent>
#include <QWindow>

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
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus); // not the wheel's
    // Only where typing would go: a list picked from while the focus is elsewhere (an assistive
    // tool can open it) shows no selection, as no list without the focus does.
    connect(this, &QComboBox::activated, this, [this] {
        if (QLineEdit *field = lineEdit(); field && window()->focusWidget() == this)
            field->selectAll();
    });
}

void ComboBox::buildEditing()
{
    if (built_)
        return;
    built_ = true;
    QObject::disconnect(waitingForWindow_);
    // Qt gives a new field its own completer, which completes differently and is dropped at once.
    setEditable(true);
    setCompleter(nullptr);
    setView(new DropDownList(*this, opening_));
    view()->installEventFilter(this); // before the list's own handling of its keys
    QLineEdit *field = lineEdit();
    // A new widget joins the end of its window's focus chain; the field belongs right after its
    // list, where it would have been had it been built with the list (going back with Shift+Tab
    // passes through it). Qt moves a widget with a focus proxy along with the proxy, so the
    // field is moved while it has none.
    field->setFocusProxy(nullptr);
    QWidget::setTabOrder(this, field);
    field->setFocusProxy(this);
    field->installEventFilter(this);
    connect(field, &QLineEdit::textEdited, this, &ComboBox::completeTyped);
    if (!accessibleName().isEmpty())
        field->setAccessibleName(accessibleName());
}

void ComboBox::prepare() { buildEditing(); }

void ComboBox::showEvent(QShowEvent *event)
{
    // A list shown while its window is being shown may yet be hidden before the window reaches
    // the screen: it is built once the window is there, if it is still shown then. Nothing is
    // drawn before the window is on screen.
    if (!built_) {
        QWindow *window = this->window()->windowHandle();
        if (!window || window->isVisible()) {
            buildEditing();
        } else if (!waitingForWindow_) {
            waitingForWindow_ = connect(window, &QWindow::visibleChanged, this, [this](bool shown) {
                QObject::disconnect(waitingForWindow_);
                if (shown && isVisible())
                    buildEditing();
            });
        }
    }
    QComboBox::showEvent(event);
}

void ComboBox::setAccessibleName(const QString &name)
{
    QComboBox::setAccessibleName(name);
    if (QLineEdit *field = lineEdit())
        field->setAccessibleName(name);
}

void ComboBox::showPopup()
{
    buildEditing();
    opening_ = true;
    QComboBox::showPopup();
    opening_ = false;
}

void ComboBox::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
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
    // The dropped-down list holds the keyboard, so Alt+F4 reaches it rather than the window
    // manager; Qt's list would only close itself, picking its highlighted item.
    if (watched == view() && event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::AltModifier) {
            hidePopup();
            QMetaObject::invokeMethod(window(), &QWidget::close, Qt::QueuedConnection);
            event->accept();
            return true;
        }
    }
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
