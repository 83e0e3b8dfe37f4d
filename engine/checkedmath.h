#pragma once
/// Arithmetic that fails where the formulas would meet an impossible value: a division by
/// zero, the root of a negative number, a power without a real result, an overflow. C++
/// would quietly give inf or nan; the checks must report an error instead.

#include <cmath>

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

/// a raised to b: a negative base with a fractional exponent, or 0 raised to a negative power,
/// has no value.
inline double Pow(double a, double b) {
    if (a < 0 && b != std::floor(b)) throw MathError("Invalid procedure call or argument");
    if (a == 0 && b < 0) throw MathError("Division by zero");
    return Finite(std::pow(a, b));
}

}  // namespace plx::cm
