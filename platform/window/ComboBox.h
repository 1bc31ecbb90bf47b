#pragma once

#include <QComboBox>

// An editable drop-down list as the designed windows use it. The user picks an item or types
// any text. While typing, the text typed so far is completed to the first item (in list order)
// that begins with it, whatever the letter case: the typed characters stay exactly as typed and
// the completed rest is selected, so that typing on replaces it. Deleting (Backspace, Delete)
// does not complete. The text is never replaced by an item's spelling on Return or on leaving
// the field, and typed texts are never added to the list.
namespace platform {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void noteKey(const QKeyEvent &event);
    void completeTyped(const QString &typed);

    bool lastKeyDeleted_ = false;
};

} // namespace platform
