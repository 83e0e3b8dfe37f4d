#pragma once
/// Arithmetic that fails where the formulas would meet an impossible value: a division by
/// zero, the root of a negative number, a power without a real result, an overflow. C++
/// would quietly give inf or nan; the checks must report an error instead.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "units/numbers.h"

namespace plx::cm {

inline double Finite(double v) {
    if (!std::isfinite(v)) throw MathError("Overflow");
    return v;
}

inline double Div(double a, double b) {
    if (b == 0) throw MathError("Division by zero");
    return Finite(a / b);
}

inline double Sqrt(double v) {
    if (v < 0 || std::isnan(v)) throw MathError("Invalid procedure call or argument");
    return std::sqrt(v);
}

/// std::pow with its recent results kept by the arguments' bits: the checks raise the same
/// section values to the same powers again and again (a load table tries a section at many
/// heights), and a power costs more than finding it.
inline double KeptPow(double a, double b) {
    struct Entry {
        std::uint64_t a = 0, b = 0;
        double result = 0;
        bool used = false;
    };
    thread_local std::array<Entry, 32> kept{};
    const auto ab = std::bit_cast<std::uint64_t>(a), bb = std::bit_cast<std::uint64_t>(b);
    Entry& e = kept[((ab * 0x9E3779B97F4A7C15ull) ^ (bb * 0xC2B2AE3D27D4EB4Full)) >> 59];
    if (e.used && e.a == ab && e.b == bb) return e.result;
    e = {ab, bb, std::pow(a, b), true};
    return e.result;
}

/// a raised to b: a negative base with a fractional exponent, or 0 raised to a negative power,
/// has no value.
inline double Pow(double a, double b) {
    if (a < 0 && b != std::floor(b)) throw MathError("Invalid procedure call or argument");
    if (a == 0 && b < 0) throw MathError("Division by zero");
    return Finite(KeptPow(a, b));
}

}  // namespace plx::cm
