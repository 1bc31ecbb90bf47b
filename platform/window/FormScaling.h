#pragma once

class QFont;
class QWidget;

// Keeps a window's designed proportions when the running system's fonts differ from the ones
// the layout was designed with. A window is designed for a font whose line height is known at
// 96 dots per inch; if the font actually used (a substitute, or the same font on a screen of
// another density) measures otherwise, every place, size and font height of the window is
// scaled by measured / designed line height as the window is loaded.
namespace platform {

// Measured line height of windowFont (its size given in points, so density is already in it)
// divided by the designed line height.
double formScaleFactor(const QFont &windowFont, int designLineHeight);

// Scales the form's own font and, for every descendant widget, its place, size and font, each
// font from the size it had before (own or inherited), exactly once. A font sized in points
// already carries the screen's density, so it is scaled by factor / (dpi / 96). The form's own
// size is left to the caller (it may size itself to its children).
void scaleForm(QWidget &form, double factor);

} // namespace platform
