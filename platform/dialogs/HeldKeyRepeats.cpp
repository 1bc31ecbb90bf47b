#include "platform/dialogs/HeldKeyRepeats.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

HeldKeyRepeats *HeldKeyRepeats::latest_ = nullptr;

namespace {

// The physical key: the window system's code for it where there is one (the same key gives the
// same code whatever the layout and the modifiers), else Qt's.
quint32 keyOf(const QKeyEvent &event)
{
    return event.nativeScanCode() != 0 ? event.nativeScanCode()
                                       : quint32(event.key()) | 0x80000000U;
}

bool acts(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// Whether the widget a window hands its key events to takes typed text (a field, an editable
// list), where a held Space types spaces.
bool takesText(const QObject *window)
{
    const auto *focus =
        qobject_cast<const QWidget *>(static_cast<const QWindow *>(window)->focusObject());
    return focus && focus->testAttribute(Qt::WA_InputMethodEnabled);
}

} // namespace

HeldKeyRepeats::HeldKeyRepeats(bool pairedByTime) : pairedByTime_(pairedByTime)
{
    latest_ = this;
    QCoreApplication::instance()->installEventFilter(this);
    QAccessible::installActivationObserver(this);
}

HeldKeyRepeats::~HeldKeyRepeats()
{
    QAccessible::removeActivationObserver(this);
    if (latest_ == this)
        latest_ = nullptr;
}

void HeldKeyRepeats::install()
{
    if (latest_)
        return;
    (new HeldKeyRepeats)->setParent(QCoreApplication::instance());
}

bool HeldKeyRepeats::drops(const QObject *watched, const QEvent *event)
{
    return latest_ && event->type() == QEvent::KeyPress && event->spontaneous()
           && watched->isWindowType()
           && latest_->dropsPress(watched, static_cast<const QKeyEvent &>(*event));
}

void HeldKeyRepeats::accessibilityActiveChanged(bool active)
{
    // The bridge puts its filter on the application right after telling its observers.
    if (active)
        QMetaObject::invokeMethod(this, &HeldKeyRepeats::goFirst, Qt::QueuedConnection);
}

void HeldKeyRepeats::goFirst()
{
    // The filter installed last runs first.
    QCoreApplication::instance()->installEventFilter(this);
}

bool HeldKeyRepeats::isRepeat(const QKeyEvent &press) const
{
    if (press.isAutoRepeat())
        return true;
    const auto released = released_.constFind(keyOf(press));
    return pairedByTime_ && released != released_.cend() && *released == press.timestamp();
}

bool HeldKeyRepeats::dropsPress(const QObject *window, const QKeyEvent &press) const
{
    if (!acts(press.key()) || !isRepeat(press))
        return false;
    return press.key() != Qt::Key_Space || !takesText(window);
}

bool HeldKeyRepeats::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType())
        return QObject::eventFilter(watched, event);
    const auto &key = static_cast<const QKeyEvent &>(*event);
    if (!event->spontaneous()) {
        // A copy handed on by the accessibility bridge, whose filter ran first.
        if (!cameIn_)
            QMetaObject::invokeMethod(this, &HeldKeyRepeats::goFirst, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
    cameIn_ = true;
    if (type == QEvent::KeyRelease) {
        released_.insert(keyOf(key), key.timestamp());
        return QObject::eventFilter(watched, event);
    }
    return dropsPress(watched, key);
}

} // namespace platform
