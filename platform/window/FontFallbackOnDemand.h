#pragma once

#include <QFont>

class QWidget;

// Font fallback for the text fields of a window drawn without font merging. Where a font lacks a
// character, Qt draws it from another installed font only when the font merges fallback fonts;
// a window whose designed texts its font covers entirely can do without, and is then drawn with
// one font engine per size, without asking fontconfig for lists of fallback fonts. What the user
// enters is not designed, so each text field takes font merging on demand: as soon as its text,
// or the text an input method is composing in it, holds a character its font lacks, before that
// text is painted. It does not decide whether a window merges fonts: that is the window's.
namespace platform {

bool mergesFonts(const QFont &font);
QFont withFontMerging(QFont font, bool on);

// From now on, every text field of the window whose font does not merge fonts takes font merging
// when it needs it: the line edits and plain multi-line fields it holds now, and the fields its
// drop-down lists build later, once they first come on screen. Call it once per window.
void mergeFontsOnDemand(QWidget &window);

} // namespace platform
