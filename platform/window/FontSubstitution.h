#pragma once

#include <QString>
#include <QStringList>

// Windows are designed with fonts that a Linux system does not have. Instead of leaving the
// choice of a stand-in to fontconfig's guess, each designed family gets an explicit list of
// installed fonts of like design and metrics, registered with Qt's own font substitution: a font
// asking for the designed family uses it wherever it is installed, and otherwise the first of its
// stand-ins that is. The window is scaled afterwards for whatever font actually measures.
namespace platform {

// The installed stand-ins for a designed family, best first; empty when there are none.
QStringList fontSubstitutes(const QString &designedFamily);

// Registers the stand-ins of every designed family with Qt (once per run); call it before the
// first window font is resolved.
void installFontSubstitutes();

} // namespace platform
