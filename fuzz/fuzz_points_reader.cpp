// Fuzz target: the text-file reader and the farthest-point command on a points file. The input
// bytes become the file's content (an in-memory file opened by its /proc/self/fd path), which
// platform::TextFileReader reads the way the farthest-point command does:
//     while (!seekEof()) { x = readInteger(); y = readInteger(); readLine(); }  then close().
// The outcome must match the reference reader below, a byte-at-a-time state machine over the
// whole content held in memory that shares no code with the platform: the same points in the
// same order, or the same "Invalid numeric input" error after the same points and at the same
// coordinate. Then the command's own reading and choice, geometry::findFarthestPoint, must pick
// the point the reference picks (the greatest exact X*X + Y*Y, the first of equals, the first
// point when all lie at the origin, none in a file without points) or fail the same way. After
// each read the process must hold as many descriptors as before.
//
// An input that starts with the byte 0x1B (a blank) and one more byte k is written behind a run
// of bufferSize - 64 + (k & 127) spaces instead, so that its numbers straddle the end of the
// reader's first buffer.
#include "geometry/FarthestPoint.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/TextFileReader.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using geometry::TTochka;

namespace {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

// How a read ended: the points read, and the coordinate whose number was invalid, if any.
struct Outcome {
    std::vector<Point> points;
    enum Failure { none, badX, badY } failure = none;
    std::optional<std::size_t> farthest; // index into points, tracked by the reference only
};

// What the farthest-point command ends with: a point, no point, or the reader's error.
struct Choice {
    std::optional<TTochka> point;
    bool failed = false;
};

// ---- The platform's reader -------------------------------------------------------------------

Outcome readWithPlatform(const QString &path)
{
    Outcome outcome;
    platform::TextFileReader file(path);
    try {
        while (!file.seekEof()) {
            outcome.failure = Outcome::badX;
            const std::int32_t x = file.readInteger();
            outcome.failure = Outcome::badY;
            const std::int32_t y = file.readInteger();
            outcome.failure = Outcome::none;
            file.readLine();
            outcome.points.push_back({x, y});
        }
        file.close();
    } catch (const platform::EInOutError &error) {
        if (error.message() != u"Invalid numeric input"_s || outcome.failure == Outcome::none) {
            std::fprintf(stderr, "unexpected error from the reader: %s\n", qPrintable(error.message()));
            std::abort();
        }
        return outcome; // the reader's destructor closes the file
    }
    return outcome;
}

Choice chooseWithProgram(const QString &path)
{
    try {
        return {geometry::findFarthestPoint(path), false};
    } catch (const platform::EInOutError &error) {
        if (error.message() != u"Invalid numeric input"_s) {
            std::fprintf(stderr, "unexpected error from the command: %s\n", qPrintable(error.message()));
            std::abort();
        }
        return {std::nullopt, true};
    }
}

// ---- The reference reader --------------------------------------------------------------------

// A token is a run of at most 32 bytes above 32; it is a number when it is an optional sign and
// decimal digits, or an optional sign, "$", "x", "X", "0x" or "0X" and hexadecimal digits, with a
// value within the 32-bit signed range.
std::optional<std::int32_t> referenceNumber(const std::string &token)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        negative = token[i++] == '-';
    unsigned base = 10;
    if (token.compare(i, 1, "$") == 0 || token.compare(i, 1, "x") == 0 || token.compare(i, 1, "X") == 0) {
        base = 16;
        i += 1;
    } else if (token.compare(i, 2, "0x") == 0 || token.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    }
    if (i == token.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        unsigned digit = 16;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        if (digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > (std::int64_t{1} << 31) + 1) // past either end already; stay bounded
            magnitude = (std::int64_t{1} << 31) + 1;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return std::int32_t(value);
}

Outcome scanWithReference(const std::string &content)
{
    // Every way through the file stops at the first byte 26 without passing it, so that byte
    // simply ends the content.
    const std::string text = content.substr(0, content.find('\x1a'));

    enum class State { seekX, inX, seekY, inY, restOfLine } state = State::seekX;
    Outcome outcome;
    std::int32_t x = 0;
    std::string token;
    std::uint64_t greatest = 0;

    // Each square is at most 2^62, so the sum fits 64 unsigned bits (2^63 at (-2^31; -2^31)).
    auto addPoint = [&](std::int32_t y) {
        const std::uint64_t squared = std::uint64_t(std::int64_t{x} * x) + std::uint64_t(std::int64_t{y} * y);
        if (outcome.points.empty() || squared > greatest) {
            greatest = squared;
            outcome.farthest = outcome.points.size();
        }
        outcome.points.push_back({x, y});
    };
    // Ends the current token; false when it is not a number.
    auto finishX = [&] {
        const auto value = referenceNumber(token);
        token.clear();
        if (!value)
            outcome.failure = Outcome::badX;
        x = value.value_or(0);
        return value.has_value();
    };
    auto finishY = [&] {
        const auto value = referenceNumber(token);
        token.clear();
        if (!value) {
            outcome.failure = Outcome::badY;
            return false;
        }
        addPoint(*value);
        return true;
    };

    for (const char c : text) {
        const bool blank = static_cast<unsigned char>(c) <= 32;
        switch (state) {
        case State::seekX:
            if (!blank) {
                token = c;
                state = State::inX;
            }
            break;
        case State::inX:
            if (blank || token.size() == 32) {
                if (!finishX())
                    return outcome;
                state = State::seekY;
                if (!blank) { // a cut token: this byte starts the Y
                    token = c;
                    state = State::inY;
                }
            } else {
                token += c;
            }
            break;
        case State::seekY:
            if (!blank) {
                token = c;
                state = State::inY;
            }
            break;
        case State::inY:
            if (blank || token.size() == 32) {
                if (!finishY())
                    return outcome;
                state = c == '\n' ? State::seekX : State::restOfLine;
            } else {
                token += c;
            }
            break;
        case State::restOfLine:
            if (c == '\n')
                state = State::seekX;
            break;
        }
    }
    switch (state) {
    case State::inX:
        if (finishX())
            addPoint(0);
        break;
    case State::seekY: addPoint(0); break;
    case State::inY: finishY(); break;
    case State::seekX:
    case State::restOfLine: break;
    }
    return outcome;
}

// A read that fails shows no result, so no point is chosen.
Choice referenceChoice(const Outcome &outcome)
{
    if (outcome.failure != Outcome::none)
        return {std::nullopt, true};
    if (!outcome.farthest)
        return {std::nullopt, false};
    const Point &point = outcome.points[*outcome.farthest];
    TTochka chosen;
    chosen.Init(point.x, point.y);
    return {chosen, false};
}

// ---- The run ---------------------------------------------------------------------------------

int openDescriptorCount()
{
    DIR *dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) {
        std::perror("opendir /proc/self/fd");
        std::abort();
    }
    int count = 0;
    while (::readdir(dir) != nullptr)
        ++count;
    ::closedir(dir);
    return count;
}

std::string describe(const Outcome &outcome)
{
    std::string text;
    for (const Point &point : outcome.points)
        text += "(" + std::to_string(point.x) + ";" + std::to_string(point.y) + ") ";
    if (outcome.failure != Outcome::none)
        text += outcome.failure == Outcome::badX ? "then an invalid X" : "then an invalid Y";
    return text;
}

std::string describe(const Choice &choice)
{
    if (choice.failed)
        return "an invalid number";
    if (!choice.point)
        return "no point";
    return "(" + std::to_string(choice.point->X) + ";" + std::to_string(choice.point->Y) + ")";
}

void checkDescriptors(int before, const char *what)
{
    if (openDescriptorCount() != before) {
        std::fprintf(stderr, "%s left a descriptor open\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const int fd = ::memfd_create("points.txt", MFD_CLOEXEC);
    if (fd < 0) {
        std::perror("memfd_create");
        std::abort();
    }
    static const QString path = u"/proc/self/fd/%1"_s.arg(fd);

    std::string content(reinterpret_cast<const char *>(data), size);
    if (size >= 2 && data[0] == 0x1b) {
        const std::size_t padding = platform::TextFileReader::bufferSize - 64 + (data[1] & 127u);
        content = std::string(padding, ' ') + content.substr(2);
    }
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, content.data(), content.size(), 0) != ssize_t(content.size())) {
        std::perror("writing the points file");
        std::abort();
    }

    const int descriptors = openDescriptorCount();
    const Outcome actual = readWithPlatform(path);
    checkDescriptors(descriptors, "the reader");
    const Outcome expected = scanWithReference(content);
    if (actual.points != expected.points || actual.failure != expected.failure) {
        std::fprintf(stderr, "MISMATCH\n  reader    %s\n  reference %s\n", describe(actual).c_str(),
                     describe(expected).c_str());
        std::abort();
    }

    const Choice chosen = chooseWithProgram(path);
    checkDescriptors(descriptors, "the farthest-point command");
    const Choice expectedChoice = referenceChoice(expected);
    if (chosen.failed != expectedChoice.failed || chosen.point != expectedChoice.point) {
        std::fprintf(stderr, "MISMATCH in the farthest point\n  command   %s\n  reference %s\n  points    %s\n",
                     describe(chosen).c_str(), describe(expectedChoice).c_str(), describe(expected).c_str());
        std::abort();
    }
    return 0;
}
