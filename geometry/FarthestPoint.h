#pragma once

#include "geometry/MyUnit.h"

#include <QString>

#include <optional>

// Reads the integer points of a text file, one after another, and picks the one farthest from
// the origin. Distances are compared exactly as X*X + Y*Y; among equal ones the first in the
// file wins. The file is read as a stream through one fixed buffer, so any number of points
// takes the same memory, and it is closed before the function returns. No point at all gives
// nothing. File and format errors raise the platform's EInOutError. Nothing is shown here.
namespace geometry {

std::optional<TTochka> findFarthestPoint(const QString &path);

} // namespace geometry
