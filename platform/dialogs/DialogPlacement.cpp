#include "platform/dialogs/DialogPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// The screen a dialog opens on, and the frame its window manager draws round it: its own once the
// window system has told, before that the one its window has, as far as that is known.
struct Surroundings {
    const QScreen *screen;
    QSize frame;
};

Surroundings surroundingsOf(const QWidget &dialog)
{
    const QWidget *window = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    QSize frame = dialog.frameGeometry().size() - dialog.size();
    if (frame.isNull() && window)
        frame = window->frameGeometry().size() - window->size();
    return {window ? window->screen() : QGuiApplication::primaryScreen(), frame};
}

} // namespace

void centreOnScreen(QWidget &dialog)
{
    const auto [screen, frame] = surroundingsOf(dialog);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = dialog.size() + frame;
    const int left =
        std::max(area.left(), std::min(area.left() + (area.width() - outer.width()) / 2,
                                       area.right() + 1 - outer.width()));
    const int top = std::max(area.top(), std::min(area.top() + (area.height() - outer.height()) / 2,
                                                  area.bottom() + 1 - outer.height()));
    dialog.move(left, top);
}

QSize roomForDialog(const QWidget &dialog)
{
    const auto [screen, frame] = surroundingsOf(dialog);
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return screen->availableGeometry().size() - frame;
}

} // namespace platform
