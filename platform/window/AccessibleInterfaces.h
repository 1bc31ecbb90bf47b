#pragma once

// How assistive tools see the platform's window pieces, through the one accessibility factory
// the platform gives Qt:
// - a form is a window (a frame) named by its caption, not a bare pane;
// - a window whose client area is an AutoScrollArea is a frame that holds the controls
//   themselves, followed by the scroll bars while they show: the scroll area, its viewport and
//   the widget it scrolls are wrappers without names that a screen reader would only have to
//   step through;
// - a form, such a frame and a group box hold their controls in reading order (line by line from
//   the top, each line from the left), whatever order the controls were created in, so that a
//   screen reader meets them in the order they are seen; the tab order and the drawing order stay
//   as they are;
// - a Memo's scroll bar is met as a scroll bar of the text box, not inside an unnamed wrapper;
// - an Announcer is a notification of its window, named by its message, on screen while the
//   window is and a message has been given.
// - every widget, described by the platform or by Qt, reports its place and size, its text's
//   places, and finds what lies at a point, in the screen's own pixels at every scale, not in
//   Qt's scaled ones (on Wayland, in the compositor's units, which are Qt's there).
// The pieces install the factory as they are built; it is installed once per run.
namespace platform {

void installAccessibleInterfaces();

} // namespace platform
