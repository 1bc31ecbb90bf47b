#include "platform/window/Form.h"

#include "platform/window/AccessibleInterfaces.h"
#include "platform/window/FontFallbackOnDemand.h"
#include "platform/window/FontSubstitution.h"
#include "platform/window/FormScaling.h"
#include "platform/window/StylePictures.h"

#include <QEvent>
#include <QGroupBox>
#include <QScopedValueRollback>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {
namespace {

// Whether `widget`, or a group box inside it, is a group box shown in `window`.
bool showsGroupBox(QWidget &widget, const QWidget &window)
{
    QList<QGroupBox *> boxes = widget.findChildren<QGroupBox *>();
    if (auto *box = qobject_cast<QGroupBox *>(&widget))
        boxes.append(box);
    return std::any_of(boxes.cbegin(), boxes.cend(),
                       [&window](const QGroupBox *box) { return box->isVisibleTo(&window); });
}

} // namespace

Form::Form(QWidget *parent) : QWidget(parent)
{
    installAccessibleInterfaces();
    installFontSubstitutes();
}

bool Form::fontMerging() const { return mergesFonts(font()); }

void Form::setFontMerging(bool on)
{
    setFont(withFontMerging(font(), on));
    if (!on && isVisible())
        watchTextFields();
}

void Form::watchTextFields()
{
    if (textFieldsWatched_)
        return;
    textFieldsWatched_ = true;
    mergeFontsOnDemand(*this);
}

void Form::setAutoSize(bool on)
{
    autoSize_ = on;
    if (loaded_)
        fitToChildren();
}

void Form::finishLoading()
{
    if (designedLineHeight_ > 0) {
        scaleFactor_ = formScaleFactor(font(), designedLineHeight_);
        scaleForm(*this, scaleFactor_);
        if (!autoSize_)
            resize(int(std::lround(width() * scaleFactor_)),
                   int(std::lround(height() * scaleFactor_)));
    }
    if (!designedPosition_.isNull())
        move(designedPosition_);
    placement_.placeHere(*this);
    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        child->installEventFilter(this);
    loaded_ = true;
    fitToChildren();
    keepOnScreen();
}

void Form::fitToChildren()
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
    if (isVisible()) {
        keepOnScreen();
        if (isWindow())
            placement_.placeAnewWhenGrown(*this);
    }
}

void Form::keepOnScreen()
{
    if (isWindow() && loaded_)
        placement_.keepOnScreen(*this);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
        // Children shown with the window are prepared for when the window's own show is handled
        // (by then its handler may have hidden some again); those shown later, here.
        if (watched->parent() == this && windowHandle() && windowHandle()->isVisible())
            prepareToDraw(*static_cast<QWidget *>(watched));
        [[fallthrough]];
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

bool Form::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A window shown normally becomes the active one, with or without a window manager
        // to hand it the focus; its first activation counts from here.
        if (isWindow() && !testAttribute(Qt::WA_ShowWithoutActivating) && !isMinimized()) {
            raiseActivated();
            activateWindow();
        }
        if (isWindow()) {
            placement_.shown(*this);
            keepOnScreen();
        }
        prepareToDraw(*this);
        // The user can type only once the window is on screen.
        if (!fontMerging())
            watchTextFields();
        break;
    case QEvent::Move:
        // A frame that has just become known, or the user's move.
        if (isWindow() && loaded_)
            placement_.moved(*this);
        break;
    case QEvent::WindowActivate:
        raiseActivated();
        break;
    case QEvent::Resize:
        fitToChildren();
        break;
    case QEvent::WindowStateChange:
        // Maximised or full screen, the window would take the screen's size whatever its
        // limits on a system that does not honour them: it stays as it is instead.
        if (autoSize_ && isWindow()
            && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Form::prepareToDraw(QWidget &shown)
{
    if (!stylePicturesCached_ && showsGroupBox(shown, *this)) {
        stylePicturesCached_ = true;
        cacheStylePictures(*style());
    }
}

void Form::raiseActivated()
{
    if (activatedOnce_)
        return;
    activatedOnce_ = true;
    emit activated();
}

} // namespace platform
