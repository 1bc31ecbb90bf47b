#pragma once

#include <compare>
#include <cstdint>

// Extended-precision (80-bit long double) arithmetic that reports floating-point faults as the
// platform's errors: an invalid operation raises EInvalidOp, a non-zero value divided by zero
// EZeroDivide, a finite result too large for the format EOverflow. Underflow and inexact results
// pass silently. Every operation checks its own result, so the rule holds whatever the
// optimiser does with the floating-point environment.
namespace platform {

class Extended {
public:
    constexpr Extended() = default;
    constexpr Extended(long double value) : value_(value) {} // NOLINT: implicit on purpose
    constexpr long double value() const { return value_; }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    Extended &operator+=(Extended other) { return *this = *this + other; }

    friend constexpr bool operator==(Extended a, Extended b) = default;
    friend constexpr auto operator<=>(Extended a, Extended b) { return a.value_ <=> b.value_; }

private:
    long double value_ = 0;
};

Extended sqrt(Extended x);

// Rounds to the 64-bit IEEE double format, as storing into a double variable does.
Extended storeAsDouble(Extended x);

// Nearest integer, an exact half to the even neighbour; EInvalidOp when it does not fit 64 bits.
std::int64_t roundHalfEven(Extended x);

} // namespace platform
