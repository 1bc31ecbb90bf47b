// Fuzz target: the convexity test of a polygon, TMnogoygolqnik::IsConvex, on small polygons made
// from the input bytes, against a brute-force reference written here that shares no code with
// the program. The reference calls an outline of three or more vertices convex when
//   - no two vertices are equal and not all of them lie on one line;
//   - no two edges meet except neighbours at their shared vertex, and neighbours do not overlap
//     (the outline is simple: it neither crosses itself nor doubles back);
//   - for every edge, every other vertex lies on the same side of the edge's line as all the
//     others do, or on the line itself (the orientation of every edge-and-vertex triple).
// Fewer than three vertices count as convex, as in the program.
//
// Input: byte 0 gives the number of vertices (0 to 15), byte 1 how each coordinate is coded,
// then the coordinates, X before Y, vertex after vertex; missing bytes read as 0. The codings
// favour the cases that matter: a dense small grid (repeated vertices, points on one line), the
// bytes themselves, any 32-bit value, and a handful of values at and near the 32-bit limits.
#include "geometry/MyUnit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using geometry::TMnogoygolqnik;
using geometry::TTochka;

namespace {

__extension__ typedef __int128 Wide;

struct Point {
    std::int64_t x;
    std::int64_t y;
    friend bool operator==(const Point &, const Point &) = default;
};

// +1 when c lies to the left of the line from a to b, -1 to the right, 0 on it.
int orientation(Point a, Point b, Point c)
{
    const Wide turn = Wide(b.x - a.x) * (c.y - a.y) - Wide(b.y - a.y) * (c.x - a.x);
    return (turn > 0) - (turn < 0);
}

// p, known to lie on the line through a and b, lies on the segment from a to b.
bool withinSegment(Point a, Point b, Point p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y
           && p.y <= std::max(a.y, b.y);
}

// The closed segments ab and cd have at least one point in common.
bool segmentsMeet(Point a, Point b, Point c, Point d)
{
    const int abc = orientation(a, b, c);
    const int abd = orientation(a, b, d);
    const int cda = orientation(c, d, a);
    const int cdb = orientation(c, d, b);
    if (abc != abd && cda != cdb)
        return true;
    return (abc == 0 && withinSegment(a, b, c)) || (abd == 0 && withinSegment(a, b, d))
           || (cda == 0 && withinSegment(c, d, a)) || (cdb == 0 && withinSegment(c, d, b));
}

bool referenceConvex(const std::vector<Point> &v)
{
    const std::size_t n = v.size();
    if (n < 3)
        return true;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (v[i] == v[j])
                return false;
    const bool allOnOneLine =
        std::all_of(v.begin(), v.end(), [&](const Point &p) { return orientation(v[0], v[1], p) == 0; });
    if (allOnOneLine)
        return false;

    // Edge i runs from vertex i to vertex i + 1, the last one back to vertex 0.
    const auto from = [&](std::size_t i) { return v[i]; };
    const auto to = [&](std::size_t i) { return v[(i + 1) % n]; };
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) {
                // Neighbours share one vertex; they overlap when the far ends lie on one line
                // with it, on the same side of it.
                const Point shared = j == i + 1 ? to(i) : from(i);
                const Point first = j == i + 1 ? from(i) : to(i);
                const Point second = j == i + 1 ? to(j) : from(j);
                const Wide dot =
                    Wide(first.x - shared.x) * (second.x - shared.x) + Wide(first.y - shared.y) * (second.y - shared.y);
                if (orientation(first, shared, second) == 0 && dot > 0)
                    return false;
            } else if (segmentsMeet(from(i), to(i), from(j), to(j))) {
                return false;
            }
        }
    }

    int side = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < n; ++k) {
            if (k == i || k == (i + 1) % n)
                continue;
            const int o = orientation(from(i), to(i), v[k]);
            if (o == 0)
                continue;
            if (side == 0)
                side = o;
            else if (o != side)
                return false;
        }
    }
    return true;
}

class ByteSource {
public:
    ByteSource(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t next() { return position_ < size_ ? data_[position_++] : 0; }

    std::int32_t coordinate(unsigned coding)
    {
        static constexpr std::array<std::int32_t, 9> nearLimits{INT32_MIN, INT32_MIN + 1, INT32_MIN / 2, -1,       0,
                                                                1,         INT32_MAX / 2, INT32_MAX - 1, INT32_MAX};
        switch (coding) {
        case 0: return std::bit_cast<std::int8_t>(next()) % 5; // -4 to 4
        case 1: return std::bit_cast<std::int8_t>(next());
        case 2: {
            std::uint32_t bits = 0;
            for (int shift = 0; shift < 32; shift += 8)
                bits |= std::uint32_t{next()} << shift;
            return std::bit_cast<std::int32_t>(bits);
        }
        default: return nearLimits[next() % nearLimits.size()];
        }
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

std::string describe(const std::vector<Point> &vertices)
{
    std::string text;
    for (const Point &p : vertices)
        text += "(" + std::to_string(p.x) + ";" + std::to_string(p.y) + ") ";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ByteSource bytes(data, size);
    const std::size_t count = bytes.next() % 16;
    const unsigned coding = bytes.next() % 4;

    TMnogoygolqnik polygon;
    polygon.Count = std::uint16_t(count);
    std::vector<Point> vertices;
    for (std::size_t i = 0; i < count; ++i) {
        TTochka vertex;
        vertex.X = bytes.coordinate(coding);
        vertex.Y = bytes.coordinate(coding);
        polygon.Vertices.push_back(vertex);
        vertices.push_back({vertex.X, vertex.Y});
    }

    const bool actual = polygon.IsConvex();
    const bool expected = referenceConvex(vertices);
    if (actual != expected) {
        std::fprintf(stderr, "MISMATCH for %s: IsConvex says %s, the reference %s\n", describe(vertices).c_str(),
                     actual ? "convex" : "not convex", expected ? "convex" : "not convex");
        std::abort();
    }
    return 0;
}
