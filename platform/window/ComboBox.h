#pragma once

#include <QComboBox>
#include <QMetaObject>

// An editable drop-down list as the designed windows use it. The user picks an item or types
// any text. While typing, the text typed so far is completed to the first item (in list order)
// that begins with it, whatever the letter case: the typed characters stay exactly as typed and
// the completed rest is selected, so that typing on replaces it. Deleting (Backspace, Delete)
// does not complete. The text is never replaced by an item's spelling on Return or on leaving
// the field, and typed texts are never added to the list. An item picked (from the list that
// drops down, or with the arrow keys) while the list has the focus is selected in the field, so
// that typing replaces it.
// The wheel changes the item only while the list has the focus, and never takes the focus: over a
// list without it, the wheel scrolls what holds the list. Alt+F4 while the list is dropped down
// closes the window, as it does in every other state, and picks nothing.
// For screen readers the field inside carries the list's accessible name, and the items of the
// closed list are not on screen.
// The editing field and the list that drops down are built when the list first comes on screen
// (it is shown while its window is on screen, or its window comes on screen with it shown), or
// when it is first opened: a window's lists that stay hidden until later cost nothing before
// the window's first frame, or when the window asks for it with prepare() (once its first frame
// is on screen, so that showing the list later costs no more than showing a built one). Until
// then the list is a plain closed list holding its items and current item, whose lineEdit() is
// null; from then on it is what it would have been had it been built at once.
namespace platform {

class ComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString accessibleName READ accessibleName WRITE setAccessibleName)
public:
    explicit ComboBox(QWidget *parent = nullptr);

    // Names the list and the field inside it. (Hides QWidget::setAccessibleName, so that the .ui
    // loader and code calling it through this class name both.)
    void setAccessibleName(const QString &name);

    void showPopup() override;
    // Builds the editing field and the list that drops down now, shown or not.
    void prepare();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void buildEditing();
    void noteKey(const QKeyEvent &event);
    void completeTyped(const QString &typed);

    bool built_ = false;
    QMetaObject::Connection waitingForWindow_;
    bool lastKeyDeleted_ = false;
    bool opening_ = false;
};

} // namespace platform
