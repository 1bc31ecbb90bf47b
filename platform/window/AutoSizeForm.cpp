#include "platform/window/AutoSizeForm.h"

#include "platform/window/FontSubstitution.h"
#include "platform/window/FormScaling.h"

#include <QEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <climits>

namespace platform {

AutoSizeForm::AutoSizeForm(QWidget *parent) : QWidget(parent) {}

void AutoSizeForm::setAutoSize(bool on)
{
    autoSize_ = on;
    if (loaded_)
        fitToChildren();
}

void AutoSizeForm::finishLoading()
{
    pinFontFamilies(*this);
    if (designedLineHeight_ > 0) {
        scaleFactor_ = formScaleFactor(font(), designedLineHeight_);
        scaleForm(*this, scaleFactor_);
    }
    if (!designedPosition_.isNull())
        move(designedPosition_);
    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        child->installEventFilter(this);
    loaded_ = true;
    fitToChildren();
}

void AutoSizeForm::fitToChildren()
{
    if (!autoSize_ || !loaded_ || fitting_)
        return;
    const QScopedValueRollback<bool> fitting(fitting_, true);

    QList<QWidget *> shown;
    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->isWindow() && !child->isHidden())
            shown.append(child);
    }
    if (shown.isEmpty())
        return;

    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const QWidget *child : std::as_const(shown)) {
        const QRect place = child->geometry();
        left = std::min(left, place.x());
        top = std::min(top, place.y());
        right = std::max(right, place.x() + place.width());
        bottom = std::max(bottom, place.y() + place.height());
    }
    if (left != 0 || top != 0) {
        for (QWidget *child : std::as_const(shown))
            child->move(child->x() - left, child->y() - top);
    }
    // Minimum and maximum both at the fitted size keep the user from resizing; a size forced on
    // the window anyway (maximising on a system that ignores those limits) is replaced.
    const QSize fitted(right - left, bottom - top);
    if (minimumSize() != fitted || maximumSize() != fitted)
        setFixedSize(fitted);
    else if (size() != fitted)
        resize(fitted);
}

bool AutoSizeForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        if (watched->parent() == this)
            fitToChildren();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool AutoSizeForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (isWindow() && !testAttribute(Qt::WA_ShowWithoutActivating) && !isMinimized())
            raiseActivated();
        break;
    case QEvent::WindowActivate:
        raiseActivated();
        break;
    case QEvent::Resize:
        fitToChildren();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void AutoSizeForm::raiseActivated()
{
    if (activatedOnce_)
        return;
    activatedOnce_ = true;
    emit activated();
}

} // namespace platform
