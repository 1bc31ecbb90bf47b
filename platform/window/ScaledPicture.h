#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

#include <span>
#include <vector>

class QLabel;

// A picture drawn at several scales, for screens whose device pixels are smaller than their
// logical pixels (a scale factor above 1), and a label that shows it in the pixels of its screen's
// scale. At scale 1 the picture is its scale-1 file as read; elsewhere the version drawn for that
// scale, or the nearest larger one smoothly resampled to the screen's device pixels, so that it
// is never drawn from fewer device pixels than it covers. Whatever the scale, the picture keeps
// the logical size of its scale-1 file, so its place and size in the window stay as designed.
namespace platform {

// One file of a picture: a file or resource in the named format (as for readPixmap), drawn at
// `scale` times the picture's logical size.
struct PictureVersion {
    QString fileName;
    QByteArray format;
    double scale;
};

// The picture's pixels for a screen of `ratio` device pixels to a logical pixel: the version
// drawn at that scale as read; failing that, the smallest version drawn at a larger scale (the
// largest when none is larger) resampled to the picture's logical size times `ratio`. The
// pixmap's device pixel ratio makes its logical size that of the version it comes from. A null
// pixmap when the file cannot be read.
QPixmap readPixmapForRatio(std::span<const PictureVersion> versions, double ratio);

// Puts the picture into `label` in the pixels of the label's screen, and again whenever the label
// is about to be painted at another device pixel ratio: the window moved to a screen of another
// scale, or its screen's scale changed. Each file is read only when its pixels are needed.
void showScaledPicture(QLabel &label, std::vector<PictureVersion> versions);

} // namespace platform
