// Fuzz target: integer conversion of text. The input bytes go to platform::parseInteger through
// its byte overload and through its QStringView overload (on the bytes read as Latin-1 and as
// UTF-8), and to StrToInt on both texts. Every answer must agree with the reference conversion
// below, which shares no code with the platform: the accepted forms are regular expressions and
// the value is computed in 128-bit arithmetic. A rejected text must raise EConvertError whose
// message quotes the text unchanged.
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/IntegerConversion.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <type_traits>

using namespace Qt::Literals::StringLiterals;

namespace {

__extension__ using Int128 = __int128;

// Only ASCII characters can be part of a number, so the reference sees every other code unit as
// DEL, which no accepted form contains.
template <typename Unit>
std::string asciiImage(const Unit *units, std::size_t count)
{
    std::string image(count, '\x7f');
    for (std::size_t i = 0; i < count; ++i) {
        const auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Unit>>(units[i]));
        if (code < 0x7f)
            image[i] = static_cast<char>(code);
    }
    return image;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

std::optional<std::int32_t> referenceConversion(const std::string &text)
{
    static const std::regex decimal(R"( *([+-]?)([0-9]+))");
    static const std::regex hexadecimal(R"( *([+-]?)(?:\$|0[xX]|[xX])([0-9A-Fa-f]+))");
    std::smatch match;
    int base = 10;
    if (!std::regex_match(text, match, decimal)) {
        if (!std::regex_match(text, match, hexadecimal))
            return std::nullopt;
        base = 16;
    }
    Int128 magnitude = 0;
    for (const char c : match[2].str()) {
        magnitude = magnitude * base + hexDigit(c);
        if (magnitude > (Int128(1) << 40)) // far outside the range already; stop growing
            return std::nullopt;
    }
    const Int128 value = match[1].str() == "-" ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string describe(const std::optional<std::int32_t> &value)
{
    return value ? std::to_string(*value) : std::string("rejected");
}

[[noreturn]] void fail(const char *what, const std::string &text, const std::string &got, const std::string &expected)
{
    std::fprintf(stderr, "MISMATCH in %s for the text (as hex):", what);
    for (const char c : text)
        std::fprintf(stderr, " %02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
    std::fprintf(stderr, "\n  got      %s\n  expected %s\n", got.c_str(), expected.c_str());
    std::abort();
}

void checkText(const char *what, const QString &text)
{
    const std::string image = asciiImage(text.utf16(), std::size_t(text.size()));
    const std::optional<std::int32_t> expected = referenceConversion(image);
    const std::optional<std::int32_t> parsed = platform::parseInteger(QStringView(text));
    if (parsed != expected)
        fail(what, text.toStdString(), describe(parsed), describe(expected));

    try {
        const std::int32_t value = platform::StrToInt(text);
        if (!expected || value != *expected)
            fail(what, text.toStdString(), "StrToInt gave " + std::to_string(value), describe(expected));
    } catch (const platform::EConvertError &error) {
        if (expected)
            fail(what, text.toStdString(), "StrToInt raised EConvertError", describe(expected));
        const QString message = QLatin1Char('\'') + text + u"' is not a valid integer value"_s;
        if (error.message() != message)
            fail(what, text.toStdString(), "message " + error.message().toStdString(), message.toStdString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);

    const std::optional<std::int32_t> expected = referenceConversion(asciiImage(bytes, size));
    const std::optional<std::int32_t> parsed = platform::parseInteger(std::string_view(bytes, size));
    if (parsed != expected)
        fail("parseInteger(std::string_view)", std::string(bytes, size), describe(parsed), describe(expected));

    checkText("Latin-1 text", QString::fromLatin1(bytes, qsizetype(size)));
    checkText("UTF-8 text", QString::fromUtf8(bytes, qsizetype(size)));
    return 0;
}
