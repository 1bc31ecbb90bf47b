#pragma once

#include <QString>

// A caption made of punctuation marks alone ("," or "=:") reaches a speech synthesiser as bare
// marks, which it passes over in silence at its usual punctuation level.
// - punctuationInWords gives such a caption in words, one word group per mark ("запятая",
//   "равно двоеточие"); for any other caption, or one holding a mark without a name here, an
//   empty text.
// - spokenCaption gives what is said for such a caption: its words; any other caption as it is.
// - spokenName gives the accessible name of a control with this caption: the caption followed by
//   its words (", запятая"), so that the name says it in words and still holds what is seen;
//   any other caption as it is.
// The window names its options and announces the one chosen with these alone.
namespace quiz {

QString punctuationInWords(const QString &caption);
QString spokenCaption(const QString &caption);
QString spokenName(const QString &caption);

} // namespace quiz
