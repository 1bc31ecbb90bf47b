#pragma once

#include <QString>

// A caption made of punctuation marks alone ("," or "=:") reaches a speech synthesiser as bare
// marks, which it passes over in silence. This gives such a caption in words, one word group per
// mark ("запятая", "равно двоеточие"), for its accessible description; for any other caption, or
// one holding a mark without a name here, it gives an empty text.
namespace quiz {

QString punctuationInWords(const QString &caption);

} // namespace quiz
