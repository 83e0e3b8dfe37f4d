#pragma once
/// Number texts and rounding shared by every subsystem: cells, files, SQL and messages all
/// write numbers the same way.

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace plx {

/// Raised by the checked helpers below (and the engine's checked arithmetic): a division by
/// zero, the root of a negative number, an overflow. Callers that must survive it catch it.
class MathError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Plain decimal text of a double: at most 15 significant digits, no trailing zeros, no
/// grouping, "." as decimal point; exponent form ("1E-05", "1E+15") only for very small or
/// large magnitudes.
QString NumText(double v);

/// Rounds to `places` decimals; a half goes to the even neighbour. A half is decided on the
/// value's 15-significant-digit text (as NumText writes it), not on its binary expansion:
/// 2.675 gives 2.68 and 0.7125 gives 0.712; everything else rounds to nearest.
double RoundHalfEven(double v, int places = 0);

/// RoundHalfEven inline for the checks' hot paths: the usual case, clearly away from a half,
/// without a call; the rest goes to RoundHalfEven.
inline double RoundHalfEvenQuick(double v, int places) {
    static constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4};
    if (places >= 0 && places <= 4) {
        const double scale = kPow10[places];
        const double x = v * scale;
        const double ax = x < 0 ? -x : x;
        if (ax < 4503599627370496.0) {  // 2^52; false for nan
            // Truncation is exact below 2^52, and floor of x is it or one less.
            const double t = static_cast<double>(static_cast<std::int64_t>(x));
            const double fl = t > x ? t - 1 : t;
            const double frac = x - fl;
            const double dist = frac > 0.5 ? frac - 0.5 : 0.5 - frac;
            // The same margin as RoundHalfEven's own quick path.
            if (dist > 1.2e-14 * ax + 1e-299) {
                const double n = frac > 0.5 ? fl + 1 : fl;
                const double r = places == 0 ? n : n / scale;
                return r == 0 ? 0.0 : r;
            }
        }
    }
    return RoundHalfEven(v, places);
}

/// Fixed decimals ("#0.00" is FormatFixed(v, 2)), rounded as RoundHalfEven: at least one digit
/// before the point.
QString FormatFixed(double v, int decimals);

/// "#,##0.00": grouped thousands with ",", two decimals.
QString FormatGrouped2(double v);

/// Whole number, halves to even, checked against the 16-bit range. Throws MathError
/// ("Overflow") outside it.
qint16 ToInt16(double v);

/// As ToInt16, but without throwing.
std::optional<qint16> TryInt16(double v);

/// Parses a number text the way files and SQL write them ("." decimal point, optional sign and
/// exponent, surrounding blanks allowed). Empty or anything else gives nullopt.
std::optional<double> ParseNumber(const QString& text);

/// The leading numeric part of a text (blanks ignored, stops at the first other character);
/// 0 when there is none. "5'" gives 5, "FT" gives 0.
double LeadingNumber(const QString& text);

/// Fixed-point money with four decimals, held as ten-thousandths.
struct Money {
    std::int64_t units = 0;             // 1/10000
    static Money FromDouble(double v);  // rounds to 4 places, halves to even
    double toDouble() const { return static_cast<double>(units) / 10000.0; }
    QString text() const;      // plain decimal text, as NumText
    QString grouped2() const;  // "#,##0.00"
    bool isZero() const { return units == 0; }
    friend bool operator<(Money a, Money b) { return a.units < b.units; }
    friend bool operator==(Money a, Money b) { return a.units == b.units; }
};

}  // namespace plx
