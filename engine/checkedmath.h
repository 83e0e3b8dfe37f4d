#pragma once
/// Arithmetic that fails where the formulas would meet an impossible value: a division by
/// zero, the root of a negative number, a power without a real result, an overflow. C++
/// would quietly give inf or nan; the checks must report an error instead.

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "units/kept.h"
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
    thread_local KeptByKey<std::pair<std::uint64_t, std::uint64_t>, double, 32> kept;
    const auto ab = std::bit_cast<std::uint64_t>(a), bb = std::bit_cast<std::uint64_t>(b);
    return kept.get({ab, bb}, ((ab * 0x9E3779B97F4A7C15ull) ^ (bb * 0xC2B2AE3D27D4EB4Full)) >> 59,
                    [a, b] { return std::pow(a, b); });
}

/// The rounding error of a * b, exactly (Dekker's product: no fused multiply-add needed, which
/// without one in hardware is a slow library call). Exact in the ordinary range IntPow keeps.
inline double ProductError(double a, double b, double product) {
    constexpr double kSplit = 134217729.0;  // 2^27 + 1
    const double ca = kSplit * a, cb = kSplit * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    return ((ah * bh - product) + ah * bl + al * bh) + al * bl;
}

/// x raised to 2, 3 or 4. The square is the rounded product, as the compiler itself makes
/// pow(x, 2) (the library's pow can be a unit off it). 3 and 4 are bit for bit the library's
/// pow, mostly without calling it: the
/// rounded product and its exact remainder say how far it lies from the exact power; when
/// that is under 0.4 of a unit in the last place, every other double is more than 0.6 away,
/// and the C library's pow (at most 0.54 of a unit from the exact value) returns that product
/// too. Otherwise, and away from the ordinary range, pow itself answers.
inline double IntPow(double x, int n) {
    const double p = x * x;
    if (n == 2) return p;
    const double e = ProductError(x, x, p);
    double q, rest;
    if (n == 3) {
        q = p * x;
        rest = ProductError(p, x, q) + e * x;
    } else if (n == 4) {
        q = p * p;
        rest = ProductError(p, p, q) + 2 * p * e + e * e;
    } else {
        return KeptPow(x, n);
    }
    const auto bits = std::bit_cast<std::uint64_t>(q) & 0x7FFFFFFFFFFFFFFFull;
    constexpr std::uint64_t kMantissa = 0x000FFFFFFFFFFFFFull;
    // 2^-900 .. 2^1000, and not a power of two (whose lower neighbour is nearer).
    if (bits < 0x07B0000000000000ull || bits >= 0x7E70000000000000ull || (bits & kMantissa) == 0)
        return KeptPow(x, n);
    const double ulp = std::bit_cast<double>(bits & ~kMantissa) * 0x1p-52;
    if (std::fabs(rest) < 0.4 * ulp) return q;
    return KeptPow(x, n);
}

/// a raised to b: a negative base with a fractional exponent, or 0 raised to a negative power,
/// has no value.
inline double Pow(double a, double b) {
    if (a < 0 && b != std::floor(b)) throw MathError("Invalid procedure call or argument");
    if (a == 0 && b < 0) throw MathError("Division by zero");
    if (b == 2 || b == 3 || b == 4) return Finite(IntPow(a, static_cast<int>(b)));
    return Finite(KeptPow(a, b));
}

}  // namespace plx::cm
