#pragma once

class QSize;
class QWidget;

// Where the program's dialogs open: centred on the available area of the screen that the window
// they belong to (their parent) is on, or of the primary screen for a dialog without one, and kept
// within that area. A window system that places windows itself (Wayland's compositors) may put
// them elsewhere; the parent still keeps them above their window there.
namespace platform {

// Moves `dialog`, sized as it will show, to its place; for a dialog's show event, after the base
// class has sized it.
void centreOnScreen(QWidget &dialog);

// The most a dialog's client area may take on the screen it opens on: the available area less
// the frame the window manager will draw round it, as far as that is known.
QSize roomForDialog(const QWidget &dialog);

} // namespace platform
