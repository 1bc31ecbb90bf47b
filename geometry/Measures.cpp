/*
 * Computes the numbers the commands show. Coordinates are widened before they are added or
 * subtracted, so 32-bit extremes do not overflow. Lengths come from TOtrezok::Length through
 * side(), shared by the radii and the perimeter, while the area is taken from the coordinates
 * alone.
 */
#include "geometry/Measures.h"

#include "geometry/Int128.h"

#include <algorithm>

namespace geometry {
namespace {

std::int32_t roundedMean(std::int32_t a, std::int32_t b, std::int32_t c)
{
    const std::int64_t sum = std::int64_t(a) + b + c;
    return std::int32_t(platform::roundHalfEven(platform::Extended(sum) / 3));
}

std::int32_t centreCoordinate(std::int32_t first, std::int32_t second)
{
    // Half the distance is rounded, not the mean: for 1 and 2 the half 0.5 goes to 0 and the
    // centre is 1, where the mean 1.5 would go to 2.
    const std::int64_t low = std::min(first, second);
    const std::int64_t distance = std::int64_t(std::max(first, second)) - low;
    return std::int32_t(low + platform::roundHalfEven(platform::Extended(distance) / 2));
}

TOtrezok side(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    TOtrezok segment;
    segment.Init(x1, y1, x2, y2);
    return segment;
}

struct Sides {
    platform::Extended ab;
    platform::Extended bc;
    platform::Extended ac;
};

Sides sidesOf(const TTreugolnik &t)
{
    return {side(t.XA, t.YA, t.XB, t.YB).Length(), side(t.XB, t.YB, t.XC, t.YC).Length(),
            side(t.XA, t.YA, t.XC, t.YC).Length()};
}

} // namespace

TTochka centroid(const TTochka &a, const TTochka &b, const TTochka &c)
{
    TTochka centre;
    centre.Init(roundedMean(a.X, b.X, c.X), roundedMean(a.Y, b.Y, c.Y));
    return centre;
}

TTochka segmentCentre(const TOtrezok &segment)
{
    TTochka centre;
    centre.Init(centreCoordinate(segment.X1, segment.X2), centreCoordinate(segment.Y1, segment.Y2));
    return centre;
}

platform::Extended triangleArea(const TTreugolnik &t)
{
    const Int128 abX = Int128(t.XB) - t.XA;
    const Int128 abY = Int128(t.YB) - t.YA;
    const Int128 acX = Int128(t.XC) - t.XA;
    const Int128 acY = Int128(t.YC) - t.YA;
    // The sign tells only which way round the vertices run, so it is dropped below: (0, 0), (4,
    // 0), (0, 3) give 4 * 3 - 0 * 0 = 12, area 6.
    const Int128 doubled = abX * acY - abY * acX;
    const UInt128 magnitude = UInt128(doubled < 0 ? -doubled : doubled);
    return platform::Extended(static_cast<long double>(magnitude)) / 2;
}

Radii triangleRadii(const TTreugolnik &triangle)
{
    const auto [a, b, c] = sidesOf(triangle);
    const platform::Extended area = platform::storeAsDouble(triangleArea(triangle));
    Radii radii;
    // Sides 3, 4 and 5 have area 6, so R = 60 / 24 = 2.5 and r = 12 / 12 = 1.
    radii.circumscribed = platform::storeAsDouble(a * b * c / (4 * area));
    radii.inscribed = platform::storeAsDouble(2 * area / (a + b + c));
    return radii;
}

platform::Extended perimeter(const TMnogoygolqnik &polygon)
{
    const auto &v = polygon.Vertices;
    platform::Extended perimeter = 0;
    // Without vertices, v[0] and the index Count - 1 below would be out of range.
    if (polygon.Count == 0)
        return perimeter;
    for (std::size_t i = 0; i + 1 < polygon.Count; ++i)
        perimeter += side(v[i].X, v[i].Y, v[i + 1].X, v[i + 1].Y).Length();
    const TTochka &last = v[polygon.Count - 1u];
    // Two vertices count their segment twice, there and back; a single one adds a side of length
    // 0.
    perimeter += side(v[0].X, v[0].Y, last.X, last.Y).Length();
    return perimeter;
}

} // namespace geometry
