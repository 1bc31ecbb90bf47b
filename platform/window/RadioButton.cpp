/*
 * Keeps exactly one Tab-reachable button in a group of exclusive option buttons, or none when no
 * button is usable. Toggling, showing, hiding, enabling and focus changes all lead to
 * placeTabStop(), which works the choice out afresh from the group's present state. Nothing is
 * stored between calls, so a new condition in the rule also needs an event that triggers it.
 */
#include "platform/window/RadioButton.h"

#include "platform/window/ReadingOrder.h"

#include <QEvent>

namespace platform {

namespace {

// The buttons that exclude one another with this one: the exclusive option buttons of its parent.
QList<RadioButton *> groupOf(RadioButton *button)
{
    QWidget *parent = button->parentWidget();
    if (!parent || !button->autoExclusive())
        return {button};
    QList<RadioButton *> group;
    for (RadioButton *member : parent->findChildren<RadioButton *>(Qt::FindDirectChildrenOnly)) {
        if (member->autoExclusive())
            group << member;
    }
    return group;
}

// isHidden() tells only of the button's own hiding, so a group gets its tab stop even while its
// window is not yet shown.
bool usable(const RadioButton *button) { return !button->isHidden() && button->isEnabled(); }

} // namespace

RadioButton::RadioButton(QWidget *parent) : QRadioButton(parent)
{
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        placeTabStop();
        if (checked)
            emit selected();
    });
}

bool RadioButton::hitButton(const QPoint &position) const { return rect().contains(position); }

void RadioButton::deselect()
{
    if (!isChecked())
        return;
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so exclusiveness
    // is lifted for the moment.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
    // The toggled() handler has already run, but while the button was not exclusive and so formed
    // a group of one; the whole group is settled only now.
    placeTabStop();
    update();
}

void RadioButton::placeTabStop()
{
    const QList<RadioButton *> group = groupOf(this);
    RadioButton *stop = nullptr;
    for (RadioButton *member : group) {
        if (member->hasFocus() && usable(member))
            stop = member;
    }
    for (RadioButton *member : group) {
        if (!stop && member->isChecked() && usable(member))
            stop = member;
    }
    if (!stop) {
        QList<QWidget *> candidates;
        for (RadioButton *member : group) {
            if (usable(member))
                candidates << member;
        }
        const QList<QWidget *> ordered = inReadingOrder(candidates);
        stop = ordered.isEmpty() ? nullptr : static_cast<RadioButton *>(ordered.first());
    }
    // Only the Tab bit changes, so a button that takes focus by click still does. With no usable
    // button, stop is null and all lose the bit.
    for (RadioButton *member : group) {
        const Qt::FocusPolicy policy = member->focusPolicy();
        member->setFocusPolicy(member == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                              : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

bool RadioButton::event(QEvent *event)
{
    // The base class goes first, so that this rule has the last word.
    const bool handled = QRadioButton::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        placeTabStop();
        break;
    default:
        break;
    }
    return handled;
}

void RadioButton::changeEvent(QEvent *event)
{
    QRadioButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        placeTabStop();
}

void RadioButton::focusInEvent(QFocusEvent *event)
{
    QRadioButton::focusInEvent(event);
    placeTabStop();
}

void RadioButton::focusOutEvent(QFocusEvent *event)
{
    QRadioButton::focusOutEvent(event);
    placeTabStop();
}

} // namespace platform
