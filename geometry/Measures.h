#pragma once

#include "geometry/MyUnit.h"
#include "platform/runtime/Extended.h"

#include <cstdint>

// The arithmetic of the geometry commands, apart from asking and showing: each function takes
// the figure the command built and returns what the command shows. Integer steps are exact;
// floating-point steps run in extended precision through platform::Extended, so an invalid
// operation, a division by zero or an overflow raises the platform's error.
namespace geometry {

// The centre of gravity, each coordinate the mean of the three rounded to the nearest integer.
TTochka centroid(const TTochka &a, const TTochka &b, const TTochka &c);

// The centre of a segment that exists: the lesser coordinate plus half the distance, rounded to
// the nearest integer with halves to the even neighbour. Exchanging the endpoints changes nothing.
TTochka segmentCentre(const TOtrezok &segment);

// The exact area: half the absolute cross product of two sides, from the integer coordinates.
platform::Extended triangleArea(const TTreugolnik &triangle);

struct Radii {
    platform::Extended inscribed;
    platform::Extended circumscribed;
};

// Both radii, each rounded to double: R = abc / 4S first, then r = 2S / (a + b + c), where S is
// the exact area. Points on one line raise EZeroDivide, or EInvalidOp when a side is 0.
Radii triangleRadii(const TTreugolnik &triangle);

// The sum of the sides between consecutive vertices and of the closing side from the first
// vertex to the last; 0 for a polygon without vertices.
platform::Extended perimeter(const TMnogoygolqnik &polygon);

} // namespace geometry
