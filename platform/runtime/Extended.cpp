/*
 * Does each operation in long double and passes the result through checked, which turns NaN and
 * infinity into exceptions. Division, square root and rounding first test for the cases that need
 * an error of their own.
 */
#include "platform/runtime/Extended.h"

#include "platform/runtime/Exceptions.h"

#include <cmath>

namespace platform {
namespace {

Extended checked(long double result)
{
    if (std::isnan(result))
        throw EInvalidOp();
    if (std::isinf(result))
        throw EOverflow();
    return result;
}

} // namespace

Extended operator+(Extended a, Extended b) { return checked(a.value_ + b.value_); }
Extended operator-(Extended a, Extended b) { return checked(a.value_ - b.value_); }
Extended operator*(Extended a, Extended b) { return checked(a.value_ * b.value_); }

Extended operator/(Extended a, Extended b)
{
    // Tested before dividing, since the infinity from 1/0 would otherwise be reported as an
    // overflow; 0/0 is an invalid operation.
    if (b.value_ == 0) {
        if (a.value_ == 0 || std::isnan(a.value_))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return checked(a.value_ / b.value_);
}

Extended sqrt(Extended x)
{
    if (x.value() < 0)
        throw EInvalidOp();
    return checked(std::sqrt(x.value()));
}

Extended storeAsDouble(Extended x)
{
    // A value beyond double's range, such as 1e400, turns infinite in the inner cast and raises
    // EOverflow.
    return checked(static_cast<long double>(static_cast<double>(x.value())));
}

std::int64_t roundHalfEven(Extended x)
{
    // nearbyint rounds in the current mode, which the program never changes from to-nearest
    // (ties to even).
    const long double rounded = std::nearbyint(x.value());
    constexpr long double lowest = -9223372036854775808.0L;
    // The upper bound, 2^63, is itself excluded. NaN fails both comparisons, so the negated test
    // rejects it too.
    if (!(rounded >= lowest && rounded < -lowest))
        throw EInvalidOp();
    return static_cast<std::int64_t>(rounded);
}

} // namespace platform
