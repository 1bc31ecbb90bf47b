/*
 * Finds the farthest point in one pass, keeping just the best point so far and its squared
 * distance.
 */
#include "geometry/FarthestPoint.h"

#include "platform/runtime/TextFileReader.h"

#include <cstdint>

namespace geometry {

std::optional<TTochka> findFarthestPoint(const QString &path)
{
    platform::TextFileReader file(path);
    std::optional<TTochka> farthest;
    std::uint64_t greatest = 0;
    while (!file.seekEof()) {
        TTochka point;
        point.X = file.readInteger();
        point.Y = file.readInteger();
        file.readLine();
        // Each square is at most 2^62, so the sum fits 64 unsigned bits.
        const std::uint64_t squared = std::uint64_t(std::int64_t(point.X) * point.X)
                                      + std::uint64_t(std::int64_t(point.Y) * point.Y);
        // The empty optional admits the first point even at the origin, where 0 > 0 fails; the
        // strict comparison keeps (3, 4) when (5, 0) follows, both 25.
        if (!farthest || squared > greatest) {
            farthest = point;
            greatest = squared;
        }
    }
    file.close();
    return farthest;
}

} // namespace geometry
