// The arithmetic behind the geometry commands other than the farthest point, per call: what each
// button computes once its dialogs have closed, and the number format of the message it shows.
// Inputs come from the whole 32-bit range and change from call to call.
#include "geometry/Measures.h"
#include "geometry/MyUnit.h"
#include "platform/runtime/NumberFormat.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

using geometry::TMnogoygolqnik;
using geometry::TOtrezok;
using geometry::TTochka;
using geometry::TTreugolnik;

namespace {

constexpr std::size_t InputCount = 1024;

std::array<std::int32_t, InputCount * 6> randomCoordinates()
{
    std::array<std::int32_t, InputCount * 6> values{};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    for (auto &value : values)
        value = any(random);
    return values;
}

const auto Coordinates = randomCoordinates();

TTreugolnik triangle(std::size_t i)
{
    const std::int32_t *c = &Coordinates[(i % InputCount) * 6];
    TTreugolnik t;
    t.Init(c[0], c[1], c[2], c[3], c[4], c[5]);
    return t;
}

void centroid(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const TTreugolnik t = triangle(i++);
        TTochka a, b, c;
        a.Init(t.XA, t.YA);
        b.Init(t.XB, t.YB);
        c.Init(t.XC, t.YC);
        benchmark::DoNotOptimize(geometry::centroid(a, b, c));
    }
}

void segmentCentre(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const TTreugolnik t = triangle(i++);
        TOtrezok segment;
        segment.Init(t.XA, t.YA, t.XB, t.YB);
        benchmark::DoNotOptimize(segment.Exists(segment) ? geometry::segmentCentre(segment)
                                                         : TTochka());
    }
}

void segmentLength(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const TTreugolnik t = triangle(i++);
        TOtrezok segment;
        segment.Init(t.XA, t.YA, t.XB, t.YB);
        benchmark::DoNotOptimize(platform::storeAsDouble(segment.Length()));
    }
}

void triangleArea(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(geometry::triangleArea(triangle(i++)));
}

void triangleRadii(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(geometry::triangleRadii(triangle(i++)));
}

// A convex polygon with the given number of vertices: points of the parabola y = x * x,
// counter-clockwise, closed from the right end back to the left.
void fillConvexPolygon(TMnogoygolqnik &polygon, std::int64_t count)
{
    polygon.Count = std::uint16_t(count);
    polygon.Vertices.clear();
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t x = k - count / 2;
        polygon.Vertices.push_back(TTochka{std::int32_t(x), std::int32_t(x * x)});
    }
}

void perimeter(benchmark::State &state)
{
    TMnogoygolqnik polygon;
    fillConvexPolygon(polygon, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(geometry::perimeter(polygon));
    state.SetComplexityN(state.range(0));
}

void triangleCount(benchmark::State &state)
{
    TMnogoygolqnik polygon;
    fillConvexPolygon(polygon, state.range(0));
    for (auto _ : state) {
        const bool convex = polygon.IsClosed() && polygon.IsConvex();
        benchmark::DoNotOptimize(convex ? polygon.TriangleCount() : 0);
    }
    state.SetComplexityN(state.range(0));
}

// Every fractional result is shown in the general 15-digit format.
void formatResult(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const TTreugolnik t = triangle(i++);
        TOtrezok segment;
        segment.Init(t.XA, t.YA, t.XB, t.YB);
        const long double length = platform::storeAsDouble(segment.Length()).value();
        benchmark::DoNotOptimize(platform::formatGeneral(length, QLatin1Char(',')));
    }
}

} // namespace

BENCHMARK(centroid);
BENCHMARK(segmentCentre);
BENCHMARK(segmentLength);
BENCHMARK(triangleArea);
BENCHMARK(triangleRadii);
BENCHMARK(perimeter)->Arg(3)->Arg(100)->Arg(65535);
BENCHMARK(triangleCount)->Arg(3)->Arg(100)->Arg(65535);
BENCHMARK(formatResult);

BENCHMARK_MAIN();
