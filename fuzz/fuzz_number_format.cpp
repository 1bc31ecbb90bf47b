// Fuzz target: the general number format. The first ten input bytes are the 80-bit pattern of a
// long double (missing bytes are zero, extra bytes are ignored); non-finite values are skipped.
// platform::formatGeneral must give text that
//  - follows the format's grammar: an optional "-", then fixed notation without leading or
//    trailing zero noise, or "d[.ddd]E[-]n" with no "+" and no leading zeros in the exponent;
//    at most 15 significant digits, no trailing zero in a fraction, no trailing separator;
//  - is in fixed notation exactly when the value is zero or 0.0001 <= |rounded| < 10^15, where
//    "rounded" is the value rounded to 15 significant digits;
//  - reads back (strtold, C locale) as the rounded value, and lies within half a unit of the
//    15th digit of the value;
//  - with "," as the separator, is the same text with the separator swapped.
#include "platform/runtime/NumberFormat.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <regex>
#include <string>

namespace {

[[noreturn]] void fail(const char *what, long double value, const std::string &text)
{
    unsigned char bits[sizeof(long double)] = {};
    std::memcpy(bits, &value, sizeof value);
    std::fprintf(stderr, "MISMATCH: %s\n  value %.20Le (bytes", what, value);
    for (int i = 0; i < 10; ++i)
        std::fprintf(stderr, " %02x", static_cast<unsigned>(bits[i]));
    std::fprintf(stderr, ")\n  text  \"%s\"\n", text.c_str());
    std::abort();
}

std::string fifteenDigits(long double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", value);
    return buffer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static_assert(std::numeric_limits<long double>::digits == 64, "80-bit extended long double expected");
    long double value = 0;
    std::memcpy(&value, data, size < 10 ? size : 10);
    if (!std::isfinite(value))
        return 0;
    if (value == 0)
        value = 0; // negative zero is written "0" and reads back as positive zero

    static const std::regex fixed(R"(-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?)");
    static const std::regex scientific(R"(-?[1-9](\.[0-9]*[1-9])?E-?[1-9][0-9]*)");

    const std::string point = platform::formatGeneral(value, QLatin1Char('.')).toStdString();
    const std::string comma = platform::formatGeneral(value, QLatin1Char(',')).toStdString();

    std::string swapped = point;
    for (char &c : swapped) {
        if (c == '.')
            c = ',';
    }
    if (comma != swapped || point.find(',') != std::string::npos)
        fail(("the comma text differs from the point text: \"" + comma + "\"").c_str(), value, point);

    const bool isFixed = std::regex_match(point, fixed);
    if (!isFixed && !std::regex_match(point, scientific))
        fail("the text does not follow the format's grammar", value, point);
    if ((point == "0" || point == "-0") != (value == 0) || point == "-0")
        fail("zero must be written \"0\", and only zero", value, point);

    int significant = 0;
    bool leading = true;
    for (const char c : point) {
        if (c == 'E')
            break;
        if (c < '0' || c > '9' || (leading && c == '0'))
            continue;
        leading = false;
        ++significant;
    }
    if (significant > 15)
        fail("more than 15 significant digits", value, point);

    const std::string rounded = fifteenDigits(value);
    const long double roundedValue = std::fabs(std::strtold(rounded.c_str(), nullptr));
    const bool fixedExpected = value == 0 || (roundedValue >= 0.0001L && roundedValue < 1e15L);
    if (isFixed != fixedExpected)
        fail(fixedExpected ? "fixed notation expected" : "scientific notation expected", value, point);

    const long double readBack = std::strtold(point.c_str(), nullptr);
    if (fifteenDigits(readBack) != rounded)
        fail(("the text does not read back as the value rounded to 15 digits, " + rounded).c_str(), value, point);

    // An independent bound on the rounding: within half a unit of the 15th significant digit
    // (plus the error of reading the decimal text back into 64 bits). Values near the bottom of
    // the range are left out, where the bound itself underflows.
    if (value != 0 && std::fabs(value) > 1e-4900L) {
        const int exponent = std::atoi(rounded.c_str() + rounded.find('e') + 1);
        const long double halfUnit = 0.5L * std::pow(10.0L, static_cast<long double>(exponent - 14));
        if (std::fabs(readBack - value) > halfUnit * (1 + 1e-4L))
            fail("the text is further than half a unit of the 15th digit from the value", value, point);
    }
    return 0;
}
