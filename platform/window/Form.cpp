#include "platform/window/Form.h"

#include "platform/window/AccessibleInterfaces.h"
#include "platform/window/FontFallbackOnDemand.h"
#include "platform/window/FontSubstitution.h"
#include "platform/window/FormScaling.h"
#include "platform/window/StylePictures.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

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

void Form::finishLoading()
{
    if (designedLineHeight_ > 0) {
        scaleFactor_ = formScaleFactor(font(), designedLineHeight_);
        scaleForm(*this, scaleFactor_);
        if (!autoSize())
            resize(int(std::lround(width() * scaleFactor_)),
                   int(std::lround(height() * scaleFactor_)));
    }
    if (!designedPosition_.isNull())
        move(designedPosition_);
    placement_.placeHere(*this);
    loaded_ = true;
    sizing_.loaded();
    const auto children =
        sizing_.controlsHolder().findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        child->installEventFilter(this);
    keepOnScreen();
}

void Form::setVisible(bool visible)
{
    // The size the last changes ask for, before the window shows.
    if (visible)
        sizing_.fitNow();
    QWidget::setVisible(visible);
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
        if (watched->parent() == &sizing_.controlsHolder() && windowHandle()
            && windowHandle()->isVisible())
            prepareToDraw(*static_cast<QWidget *>(watched));
        [[fallthrough]];
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        if (watched->parent() == &sizing_.controlsHolder())
            sizing_.controlsChanged();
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
            // On Wayland the window becomes a toplevel of the compositor's only after this
            // event, and Qt passes the request on once the window has been drawn, which the
            // compositor may hold back (GNOME does under its overview, where a launch from its
            // search starts). Asked again once shown, Qt hands the compositor the launcher's
            // activation token (XDG_ACTIVATION_TOKEN) at once, which ends the launch the desktop
            // shows as under way.
            if (QGuiApplication::platformName().startsWith("wayland"_L1))
                QMetaObject::invokeMethod(
                    this, [this] { activateWindow(); }, Qt::QueuedConnection);
        }
        if (isWindow()) {
            placement_.shown(*this);
            sizing_.followRoom();
            keepOnScreen();
        }
        prepareToDraw(*this);
        // The user can type only once the window is on screen.
        if (!fontMerging())
            watchTextFields();
        break;
    case QEvent::Move:
        // A frame that has just become known, or the user's move.
        if (isWindow() && loaded_) {
            placement_.moved(*this);
            sizing_.followRoom();
        }
        break;
    case QEvent::WindowActivate:
        raiseActivated();
        break;
    case QEvent::Resize:
        // The window's own resizing, or a size forced on it, which auto-size replaces.
        sizing_.fit();
        break;
    case QEvent::WindowStateChange:
        // Maximised or full screen, the window would take the screen's size whatever its
        // limits on a system that does not honour them: it stays as it is instead.
        if (autoSize() && isWindow()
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
