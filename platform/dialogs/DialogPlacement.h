#pragma once

class QWidget;

// Where the program's dialogs open: centred on the available area of the screen that the window
// they belong to (their parent) is on, or of the primary screen for a dialog without one, and kept
// within that area. A window system that places windows itself (Wayland's compositors) may put
// them elsewhere; the parent still keeps them above their window there.
namespace platform {

// Moves `dialog`, sized as it will show, to its place; for a dialog's show event, after the base
// class has sized it.
void centreOnScreen(QWidget &dialog);

} // namespace platform
