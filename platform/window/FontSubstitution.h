#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Windows are designed with fonts that a Linux system does not have. Instead of leaving the
// choice of a stand-in to fontconfig's guess, every font a window sets gets an explicit family
// list: the designed family first (used wherever it is installed), then installed fonts of like
// design and metrics. The window is scaled afterwards for whatever font actually measures.
namespace platform {

// The installed stand-ins for a designed family, best first; empty when there are none.
QStringList fontSubstitutes(const QString &designedFamily);

// Gives the window's font, and every font set on one of its descendants, the family list
// "designed family, then its stand-ins".
void pinFontFamilies(QWidget &window);

// Does the same from now on, for every font set on the window or on a widget inside it (already
// there or added later) at the moment it is set: the widget is told of the pinned font instead,
// so nothing is ever measured or laid out in the unpinned one. Call it before the window's
// description is applied; loading then resolves each font once.
void pinFontFamiliesAsSet(QWidget &window);

} // namespace platform
