#include "geometry/MyUnit.h"

#include "geometry/Int128.h"

namespace geometry {

namespace {

std::uint64_t squaredDifference(std::int32_t a, std::int32_t b)
{
    const std::int64_t difference = std::int64_t(a) - b;
    const auto magnitude = std::uint64_t(difference < 0 ? -difference : difference);
    return magnitude * magnitude; // below 2^64: the magnitude is below 2^32
}

struct Vector {
    std::int64_t x;
    std::int64_t y;
};

Vector edge(const TTochka &from, const TTochka &to)
{
    return {std::int64_t(to.X) - from.X, std::int64_t(to.Y) - from.Y};
}

Int128 cross(Vector a, Vector b) { return Int128(a.x) * b.y - Int128(a.y) * b.x; }
Int128 dot(Vector a, Vector b) { return Int128(a.x) * b.x + Int128(a.y) * b.y; }

// 0 for directions from the positive X axis up to (not including) the negative X axis, 1 for the
// rest: a full turn of the direction crosses from one half to the other and back exactly once.
int halfPlane(Vector v) { return v.y > 0 || (v.y == 0 && v.x > 0) ? 0 : 1; }

} // namespace

void TTochka::Init(std::int32_t x, std::int32_t y)
{
    X = x;
    Y = y;
}

void TOtrezok::Init(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    X1 = x1;
    Y1 = y1;
    X2 = x2;
    Y2 = y2;
}

bool TOtrezok::Exists(TOtrezok segment) const
{
    return !(segment.X1 == segment.X2 && segment.Y1 == segment.Y2);
}

platform::Extended TOtrezok::Length() const
{
    // The sum reaches 2^65 at most; up to 2^64 it converts to extended without rounding.
    const UInt128 sum = UInt128(squaredDifference(X1, X2)) + squaredDifference(Y1, Y2);
    return platform::sqrt(static_cast<long double>(sum));
}

void TTreugolnik::Init(std::int32_t xa, std::int32_t ya, std::int32_t xb, std::int32_t yb,
                       std::int32_t xc, std::int32_t yc)
{
    XA = xa;
    YA = ya;
    XB = xb;
    YB = yb;
    XC = xc;
    YC = yc;
}

bool TMnogoygolqnik::IsClosed() const { return Count >= 3; }

bool TMnogoygolqnik::IsConvex() const
{
    const std::size_t n = Count;
    if (n < 3)
        return true;

    // Walk the closed outline edge by edge. No edge may have length 0 or double back on the one
    // before it, every turn must go the same way as the first real turn (or straight on), and
    // the direction of travel must go round exactly once: it crosses from the lower half of the
    // directions (halfPlane 1) into the upper one once per round, whichever way it turns, since
    // no single turn reaches half a round. An outline that does all this bounds a convex region, so
    // its vertices are distinct and its area is not zero without further checks.
    int turning = 0; // +1 to the left, -1 to the right, 0 while no turn has been seen
    int rounds = 0;
    Vector previous = edge(Vertices[n - 1], Vertices[0]);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector current = edge(Vertices[i], Vertices[(i + 1) % n]);
        const Int128 turn = cross(previous, current);
        if (turn == 0) {
            if (dot(previous, current) <= 0)
                return false; // an edge of length 0, or doubling back
        } else {
            const int side = turn > 0 ? 1 : -1;
            if (turning == 0)
                turning = side;
            else if (side != turning)
                return false;
        }
        if (halfPlane(previous) == 1 && halfPlane(current) == 0)
            ++rounds;
        previous = current;
    }
    return rounds == 1;
}

std::uint16_t TMnogoygolqnik::TriangleCount() const
{
    return Count >= 3 ? std::uint16_t(Count - 2) : std::uint16_t(0);
}

} // namespace geometry
