#pragma once

#include <QString>

class QWidget;

// How wide a dialog's client area has to be for its whole title to show in the title bar, under
// every kind of title bar the programs meet, and within the screen:
// - one drawn by a window manager (X11) or by the compositor (Wayland with server-side
//   decorations), whose font is unknown here: the title is measured in the application's font in
//   bold, as title bars mostly draw it. Title bars centre the title on the whole width (KDE's
//   Breeze, GNOME's, xfwm4's) and cut it short where it would reach the window icon or the
//   buttons, which are square, about as wide as the bar is high. The room is three buttons and half
//   a button's margin at each side of the title, at the height of the title bar the window manager
//   really draws: the one it reports round the dialog (X11's _NET_FRAME_EXTENTS, as Qt reads it)
//   or, before the dialog is shown and framed, round the window it belongs to, which the same
//   window manager framed alike. Never less than four buttons of two lines of the font each, for a
//   window manager that reports no frame (Wayland, or a window not yet framed);
// - Qt's own title bar, which Qt's Wayland plug-in draws when the compositor leaves decorations to
//   the program: see qtTitleBarWidth.
namespace platform {

// The widest of the needs below that apply on the running platform, no wider than the screen the
// window is on allows (with its frame).
int widthForTitle(const QString &title, const QWidget &window);

// Makes a dialog with a layout at least as wide as widthForTitle asks for its title, through a
// child that spans the layout's whole width (the row of buttons): the layout then sizes the dialog.
void widenForTitle(QWidget &dialog, QWidget &fullWidthChild);

// A window manager's or compositor's title bar, titleBarHeight pixels high (0 when unknown), as
// described above.
int windowManagerTitleWidth(const QString &title, int titleBarHeight = 0);

// The height of the title bar the window manager draws over `window`, from the frame it reports
// round it (its top edge, less the bottom edge's border), or 0 while it reports none.
int reportedTitleBarHeight(const QWidget &window);

// Qt 6's own Wayland title bar ("bradient" decorations): a frame of 3 pixels round the window and
// a title bar above it. The title is drawn in the application font's family at 14 pixels, centred
// on the whole width of the frame, and cut off 8 pixels from the left edge (35 with a window icon)
// and 77 from the right (minimise, maximise and close, 18 pixels each with 5 between, 8 from the
// edge, and a gap of 5 before them). The first time the title is drawn it is centred by its width
// in the application font as it is, not at 14 pixels, which puts it further right until the title
// bar is drawn again (on activation); the width covers that first drawing too, and leaves a space
// of the title font's width before the buttons.
int qtTitleBarWidth(const QString &title);

} // namespace platform
