#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

// Conversion of text to a 32-bit signed integer. Accepted: leading spaces, one optional sign,
// then decimal digits or a hexadecimal number introduced by "$", "x", "X", "0x" or "0X", with
// nothing after the number and the signed value within the 32-bit range. Nothing else is
// accepted: no trailing blanks, no grouping, no other blank than the space.
namespace platform {

std::optional<std::int32_t> parseInteger(QStringView text) noexcept;
std::optional<std::int32_t> parseInteger(std::string_view text) noexcept;

// As parseInteger, but raises EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(const QString &text);

QString IntToStr(std::int64_t value);

} // namespace platform
