#pragma once

#include <QPixmap>

class QMessageBox;

// The error box's stop icon at the screen's scale. Qt's Fusion style, with no icon theme, has its
// message-box icons in one size only, 32 x 32, which a screen at a higher scale shows with every
// pixel enlarged. Where the style's icon has fewer pixels than the screen shows, the icon is drawn
// again in the screen's own device pixels, in the same shapes and colours (a red disc on a grey
// shadow below and to the right, a white cross) with smooth edges. At scale 1, and wherever the
// style has the pixels (an icon theme), the icon stays the style's. It is looked at again whenever
// the box is about to be painted at another scale (moved to another screen).
namespace platform {

// Gives the box's stop icon the pixels of the box's screen, now and whenever that changes.
void keepStopIconSharp(QMessageBox &box);

// The stop icon in `side` x `side` logical pixels (32 as designed), drawn in `ratio` times as many
// device pixels.
QPixmap drawStopIcon(int side, double ratio);

} // namespace platform
