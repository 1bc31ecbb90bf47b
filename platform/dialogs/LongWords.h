#pragma once

class QLabel;
class QWidget;

// A message that holds a word longer than a line of its box (an entry of 255 letters quoted in an
// error, a long number) is broken inside that word where the line ends, so that every character
// shows; words that fit are still broken only between them. Qt's label breaks lines between
// words only, and lays its text out that way again after any change to it (its text, its font,
// the word-wrap switch), so the label is given the break anywhere again each time it is about to
// be painted or to take the mouse, once Qt has laid the text out afresh.
namespace platform {

// For a message box's show event, after the base class has sized the box, and whenever the box's
// layout has been asked to measure again: `message` (a label whose text can be selected, so that
// it keeps a text document) breaks long words from now on, and the box, no wider than the room its
// screen gives (DialogPlacement), is made as high as its lines need. Nothing changes, and the
// layout is left alone, while the lines and the room stay as they are.
void fitMessageToBox(QWidget &box, QLabel &message);

} // namespace platform
