#include "platform/dialogs/DialogPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

void centreOnScreen(QWidget &dialog)
{
    const QWidget *window = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The dialog's own frame is not known before it is shown: the window manager draws the one
    // its window has, as far as that is known.
    const QSize frame = window ? window->frameGeometry().size() - window->size() : QSize(0, 0);
    const QSize outer = dialog.size() + frame;
    const int left =
        std::max(area.left(), std::min(area.left() + (area.width() - outer.width()) / 2,
                                       area.right() + 1 - outer.width()));
    const int top = std::max(area.top(), std::min(area.top() + (area.height() - outer.height()) / 2,
                                                  area.bottom() + 1 - outer.height()));
    dialog.move(left, top);
}

} // namespace platform
