#pragma once

#include "platform/runtime/Extended.h"

#include <cstdint>
#include <vector>

// The figures the geometry commands work on: a point, a segment, a triangle and a polygon, each a
// small value with integer coordinates and a few measures. Every sum, difference and square of
// coordinates is formed exactly (64- or 128-bit), so no entry in the 32-bit range can make a
// measure wrap around. The figures only compute: asking for their coordinates (the polygon's
// InputVertices among them) and showing results is left to the commands (Commands.h).

namespace geometry {

struct TTochka {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    void Init(std::int32_t x, std::int32_t y);

    friend bool operator==(const TTochka &, const TTochka &) = default;
};

struct TOtrezok {
    std::int32_t X1 = 0;
    std::int32_t Y1 = 0;
    std::int32_t X2 = 0;
    std::int32_t Y2 = 0;

    void Init(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    // Tests the segment it is given (a copy), not the one it is called on: false when that
    // segment's endpoints coincide. Callers pass the segment itself.
    bool Exists(TOtrezok segment) const;

    // The Euclidean length in extended precision, exact up to the final square root.
    platform::Extended Length() const;
};

struct TTreugolnik {
    std::int32_t XA = 0;
    std::int32_t YA = 0;
    std::int32_t XB = 0;
    std::int32_t YB = 0;
    std::int32_t XC = 0;
    std::int32_t YC = 0;

    void Init(std::int32_t xa, std::int32_t ya, std::int32_t xb, std::int32_t yb, std::int32_t xc,
              std::int32_t yc);
};

// A polygon is filled in place by InputVertices (Commands.h) and never copied.
struct TMnogoygolqnik {
    std::uint16_t Count = 0;
    std::vector<TTochka> Vertices;

    TMnogoygolqnik() = default;
    TMnogoygolqnik(const TMnogoygolqnik &) = delete;
    TMnogoygolqnik &operator=(const TMnogoygolqnik &) = delete;

    bool IsClosed() const;

    // True for fewer than three vertices (no outline to judge). Otherwise true exactly when the
    // outline, taken in order and closed back to the first vertex, bounds a convex region: the
    // vertices are distinct, the enclosed area is not zero, every turn goes the same way or
    // straight on (never back), and the outline goes round its inside exactly once.
    bool IsConvex() const;

    std::uint16_t TriangleCount() const;
};

} // namespace geometry
