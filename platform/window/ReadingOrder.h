#pragma once

#include <QList>

class QWidget;

// The order a reader takes the controls of one container in: line by line from the top, each
// line from the left. Assistive tools list a container's children in this order, and a group of
// options offers its first option to the Tab key in it.
namespace platform {

// The controls (children of one parent) in reading order. The topmost control not yet taken (the
// leftmost of equally high ones) starts a line; the controls not yet taken that stand on one line
// with it join it, ordered by their left edges (then by their top edges). Controls in the very
// same place keep their order. Hidden controls are ordered by where they would show, so that the
// order is the same whatever is shown at the moment.
QList<QWidget *> inReadingOrder(QList<QWidget *> controls);

} // namespace platform
