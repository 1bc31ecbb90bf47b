/*
 * Both parseInteger overloads pass a pointer range to one scanner, parse, which takes spaces,
 * sign, base prefix and digits in that order and gives nullopt at the first misfit. StrToInt runs
 * the same scan and turns nullopt into an exception. Nothing is kept between calls.
 */
#include "platform/runtime/IntegerConversion.h"

#include "platform/runtime/Exceptions.h"

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

int digitValue(char32_t c, int base) noexcept
{
    // 99 is above either base, so a character that is no digit fails the same test as a
    // hexadecimal letter in a decimal number.
    int value = 99;
    if (c >= '0' && c <= '9')
        value = int(c - '0');
    else if (c >= 'a' && c <= 'f')
        value = int(c - 'a') + 10;
    else if (c >= 'A' && c <= 'F')
        value = int(c - 'A') + 10;
    return value < base ? value : -1;
}

template <typename Char>
std::optional<std::int32_t> parse(const Char *p, const Char *end) noexcept
{
    while (p != end && *p == Char(' '))
        ++p;

    bool negative = false;
    if (p != end && (*p == Char('-') || *p == Char('+'))) {
        negative = *p == Char('-');
        ++p;
    }

    // The sign is already consumed here, so "-$10" gives -16 while "$-10" fails at its minus.
    int base = 10;
    if (p != end && *p == Char('$')) {
        base = 16;
        ++p;
    } else if (p != end && (*p == Char('x') || *p == Char('X'))) {
        base = 16;
        ++p;
    } else if (end - p >= 2 && p[0] == Char('0') && (p[1] == Char('x') || p[1] == Char('X'))) {
        base = 16;
        p += 2;
    }
    // Empty text, a lone sign and a bare "0x" end here; the loop below would otherwise turn them
    // into 0.
    if (p == end)
        return std::nullopt;

    // The magnitude may reach 2^31 (for -2147483648); anything larger is out of range, so the
    // accumulator never needs more than 64 bits.
    constexpr std::uint64_t limit = std::uint64_t{1} << 31;
    std::uint64_t magnitude = 0;
    for (; p != end; ++p) {
        const int digit = digitValue(char32_t(static_cast<std::make_unsigned_t<Char>>(*p)), base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * unsigned(base) + unsigned(digit);
        if (magnitude > limit)
            return std::nullopt;
    }
    if (negative)
        return std::int32_t(-std::int64_t(magnitude));
    // Only the negative side reaches 2^31: "-2147483648" has returned above, "2147483648" is
    // refused.
    if (magnitude == limit)
        return std::nullopt;
    return std::int32_t(magnitude);
}

} // namespace

std::optional<std::int32_t> parseInteger(QStringView text) noexcept
{
    return parse(text.utf16(), text.utf16() + text.size());
}

std::optional<std::int32_t> parseInteger(std::string_view text) noexcept
{
    return parse(text.data(), text.data() + text.size());
}

std::int32_t StrToInt(const QString &text)
{
    if (const auto value = parseInteger(QStringView(text)))
        return *value;
    throw EConvertError(u"'%1' is not a valid integer value"_s.arg(text));
}

QString IntToStr(std::int64_t value) { return QString::number(value); }

} // namespace platform
