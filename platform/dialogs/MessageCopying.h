#pragma once

class QLabel;
class QWidget;

// Copying a box's message, as users of message boxes expect: the copy keys (Ctrl+C) pressed
// anywhere in the box put the part of the message selected with the mouse on the clipboard, or,
// with nothing selected, the whole message as shown, its lines separated by line feeds. Making
// the text selectable is the box's own business.
namespace platform {

void copyMessageOnCopyKey(QWidget &box, const QLabel &message);

} // namespace platform
