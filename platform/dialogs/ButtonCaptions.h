#pragma once

#include <QString>

// The dialogs' button captions, always these words: no translation replaces them.
namespace platform {

using namespace Qt::Literals::StringLiterals;

inline const QString okButtonCaption = u"OK"_s;
inline const QString cancelButtonCaption = u"Cancel"_s;

} // namespace platform
