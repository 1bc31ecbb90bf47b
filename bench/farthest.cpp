// The farthest-point reader against a plain hand-written one, in one process on one file:
//   farthest generate COUNT FILE   writes COUNT points "x y" (uniform within +-46000), one a line
//   farthest speed FILE RUNS       reads FILE RUNS times with each reader, alternating, and prints
//                                  "command <MB/s>" and "baseline <MB/s>", each the median
//   farthest memory FILE           runs the command's reader once and prints "peak-rss <KiB>"
//                                  (the peak resident memory of this process)
// The command's reader is geometry::findFarthestPoint, exactly as the button runs it. The baseline
// reads the whole file in 1 MiB blocks and parses the two numbers of each line with
// std::from_chars, keeping the largest x*x + y*y; it knows none of the file format's rules.
#include "geometry/FarthestPoint.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Farthest {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

int generate(long long count, const char *path)
{
    std::FILE *out = std::fopen(path, "wb");
    if (!out)
        return std::perror(path), 1;
    std::mt19937_64 random(20240601);
    std::uniform_int_distribution<int> coordinate(-46000, 46000);
    std::vector<char> buffer;
    buffer.reserve(1 << 20);
    char line[32];
    for (long long i = 0; i < count; ++i) {
        const int x = coordinate(random);
        const int y = coordinate(random);
        const int length = std::snprintf(line, sizeof line, "%d %d\n", x, y);
        buffer.insert(buffer.end(), line, line + length);
        if (buffer.size() > (1 << 20) - 64) {
            std::fwrite(buffer.data(), 1, buffer.size(), out);
            buffer.clear();
        }
    }
    std::fwrite(buffer.data(), 1, buffer.size(), out);
    return std::fclose(out) == 0 ? 0 : 1;
}

// The plain reader: the file read in large blocks, two from_chars per line, the rest of the line
// skipped. A line cut by the end of a block is carried over to the next one.
std::optional<Farthest> baseline(const char *path)
{
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    constexpr std::size_t BlockSize = 1 << 20;
    std::vector<char> buffer(BlockSize);
    std::optional<Farthest> farthest;
    std::uint64_t greatest = 0;
    std::size_t kept = 0;
    for (;;) {
        if (kept == buffer.size()) // a line longer than the whole buffer
            buffer.resize(2 * buffer.size());
        const ssize_t count = ::read(fd, buffer.data() + kept, buffer.size() - kept);
        if (count < 0)
            break;
        const char *p = buffer.data();
        const char *const end = p + kept + std::size_t(count);
        // Only whole lines are parsed here, except at the end of the file.
        const char *stop = end;
        if (count > 0) {
            const char *lastBreak = end;
            while (lastBreak != p && lastBreak[-1] != '\n')
                --lastBreak;
            stop = lastBreak;
        }
        while (p < stop) {
            while (p < stop && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
                ++p;
            if (p == stop)
                break;
            std::int32_t x = 0, y = 0;
            p = std::from_chars(p, stop, x).ptr;
            while (p < stop && (*p == ' ' || *p == '\t'))
                ++p;
            p = std::from_chars(p, stop, y).ptr;
            const void *newline = std::memchr(p, '\n', std::size_t(stop - p));
            p = newline ? static_cast<const char *>(newline) + 1 : stop;
            const std::uint64_t squared =
                std::uint64_t(std::int64_t(x) * x) + std::uint64_t(std::int64_t(y) * y);
            if (!farthest || squared > greatest) {
                greatest = squared;
                farthest = Farthest{x, y};
            }
        }
        if (count == 0)
            break;
        kept = std::size_t(end - stop);
        std::memmove(buffer.data(), stop, kept);
    }
    ::close(fd);
    return farthest;
}

std::optional<Farthest> command(const char *path)
{
    const auto point = geometry::findFarthestPoint(QString::fromLocal8Bit(path));
    if (!point)
        return std::nullopt;
    return Farthest{point->X, point->Y};
}

template <typename Reader>
double seconds(Reader reader, const char *path, std::optional<Farthest> &result)
{
    const auto start = std::chrono::steady_clock::now();
    result = reader(path);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int speed(const char *path, int runs)
{
    struct stat info {};
    if (::stat(path, &info) != 0)
        return std::perror(path), 1;
    const double megabytes = double(info.st_size) / 1e6;
    std::vector<double> commandTimes, baselineTimes;
    std::optional<Farthest> a, b;
    seconds(baseline, path, b); // warm-up: the file into the page cache
    for (int run = 0; run < runs; ++run) {
        commandTimes.push_back(seconds(command, path, a));
        baselineTimes.push_back(seconds(baseline, path, b));
        // Both must have found the same point (each keeps the first of equal distances), or the
        // comparison means nothing.
        if (a.has_value() != b.has_value() || (a && (a->x != b->x || a->y != b->y))) {
            std::fprintf(stderr, "the readers disagree\n");
            return 1;
        }
    }
    std::printf("command %.1f\nbaseline %.1f\n", megabytes / median(commandTimes),
                megabytes / median(baselineTimes));
    return 0;
}

// The peak resident memory of this program image: VmHWM. (ru_maxrss would also count the
// launching process, whose memory the kernel carries over at exec.)
long peakResidentKiB()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    std::fclose(status);
    return kib;
}

int memory(const char *path)
{
    std::optional<Farthest> result;
    seconds(command, path, result);
    std::printf("peak-rss %ld\n", peakResidentKiB());
    return result ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "generate" && argc == 4)
        return generate(std::atoll(argv[2]), argv[3]);
    if (mode == "speed" && argc == 4)
        return speed(argv[2], std::max(1, std::atoi(argv[3])));
    if (mode == "memory" && argc == 3)
        return memory(argv[2]);
    std::fprintf(stderr, "usage: %s generate COUNT FILE | speed FILE RUNS | memory FILE\n",
                 argv[0]);
    return 2;
}
