#pragma once

#include <QString>

// The dialogs' button captions, always these words: no translation replaces them.
namespace platform {

inline const QString okButtonCaption = QStringLiteral("OK");
inline const QString cancelButtonCaption = QStringLiteral("Cancel");

} // namespace platform
