#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QScreen;

// The room a Wayland compositor really gives a window, where Qt 6.4's screens say otherwise. Qt
// takes a screen's size from xdg-output's logical size and reports the whole of it as available.
// Both can be wrong for a window: mutter's default layout at a whole scale reports the output's
// pixels as its logical size (1920 x 1080 at scale 2, where a window's coordinates end at 960 x
// 540), and a shell's own panels (GNOME's top bar) are never left out. The compositor tells what it
// would give a new window in its first configure (xdg_toplevel.configure_bounds, which Qt 6.4's
// plug-in does not ask for), and each output's mode and scale. The program asks the compositor once
// before Qt starts (the application layer does), and hands the answer here; placement reads the
// usable area of a screen from here. Elsewhere (X11, offscreen, a compositor not asked) the area is
// Qt's own available geometry.
namespace platform {

// What the compositor said of one output: its name, the size of its current mode in the output's
// own pixels (turned as the output is), and its scale.
struct CompositorOutput {
    QString name;
    QSize mode;
    int scale = 1;
};

// What the compositor said: its outputs, and the largest window it would give a new window
// (empty when it set no bounds or was not asked).
struct CompositorAnswer {
    QList<CompositorOutput> outputs;
    QSize bounds;
};

// Hands over what the compositor said; before Qt's application object exists, once.
void setCompositorAnswer(CompositorAnswer answer);

// The area of a screen a window can use, in Qt's logical pixels: Qt's available geometry
// (`available`, of a screen of `geometry` named `name`, one of `screens`), cut down where the
// compositor's answer says less. On an output whose logical size is its mode in its own pixels at a
// scale above 1, the compositor's layout is in the output's pixels: the area and the bounds are
// taken over the scale. The bounds, which the compositor gives for the output a new window opens
// on, are a limit everywhere. The output is the one of the screen's name; where the compositor
// names none, one whose mode is the screen's size at a scale above 1, else the only one on a
// single screen.
QRect usableArea(const QRect &available, const QRect &geometry, const QString &name,
                 qsizetype screens, const CompositorAnswer &answer);

// The same for a screen, with the answer handed over.
QRect usableArea(const QScreen &screen);

} // namespace platform
