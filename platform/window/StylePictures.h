#pragma once

class QStyle;

// The pictures Qt's Fusion style draws from Qt's own resources (a group box's frame). The style
// reads such a picture the first time it draws it, guessing its format, and guessing loads every
// installed image plug-in to ask it (a few milliseconds, before the first frame of a window with
// a group box). Read here by Qt's built-in reader for the format the file has, the same picture
// goes into Qt's pixmap cache under the name the style looks it up by, so that the style finds it
// there and draws it, pixel for pixel the same, without reading it. Under any other style nothing
// is read.
namespace platform {

// Puts the style's pictures into the pixmap cache, if `style` is Fusion and they are not there.
void cacheStylePictures(const QStyle &style);

} // namespace platform
