#include "units/numbers.h"

#include <locale.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "units/kept.h"

namespace plx {

namespace {

// Number texts never follow the desktop's locale: QCoreApplication sets the C library's locale
// from the environment, and a decimal comma there would break every file, cell and SQL value.
class CNumericLocale {
  public:
    CNumericLocale() : previous_(uselocale(C())) {}
    ~CNumericLocale() { uselocale(previous_); }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

  private:
    static locale_t C() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t previous_;
};

/// Room for the single-byte form of a text: on the stack for the short texts numbers are.
class ByteBuffer {
  public:
    explicit ByteBuffer(qsizetype size) {
        if (size > qsizetype(sizeof small_)) {
            large_.resize(size);
            data_ = large_.data();
        }
    }
    char* data() { return data_; }

  private:
    char small_[64];
    QByteArray large_;
    char* data_ = small_;
};

/// The decimal number that is all of [b, b + n) (sign, digits, point, exponent), correctly
/// rounded as strtod reads it; none when it is not all one number. from_chars reads it the
/// same and far quicker; strtod answers what from_chars leaves (a leading plus, a value beyond
/// the range of a double).
std::optional<double> WholeDecimal(const char* b, qsizetype n) {
    const char* from = b;
    if (n > 1 && b[0] == '+' && b[1] != '+' && b[1] != '-') ++from;
    double v = 0;
    const auto r = std::from_chars(from, b + n, v, std::chars_format::general);
    if (r.ec == std::errc() && r.ptr == b + n) return v;
    if (r.ec == std::errc() || r.ec == std::errc::invalid_argument) return std::nullopt;
    std::string text(b, static_cast<size_t>(n));
    char* end = nullptr;
    const CNumericLocale c;
    v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + n) return std::nullopt;
    return v;
}

}  // namespace

QString NumText(double v) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    if (v == 0) return QStringLiteral("0");
    // A whole number below 10^15 is written in full, without a point or an exponent.
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) return QString::number(static_cast<qint64>(v));
    // printf's %.15G, as to_chars writes it (the same digits, without a locale and far
    // quicker): at most 15 significant digits, the exponent of at least two digits ("1E-05").
    char buf[64];
    char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
    char* const e = std::find(buf, end, 'e');
    // Strip a mantissa's zeros only.
    char* mantEnd = e;
    if (std::find(buf, e, '.') != e) {
        while (mantEnd[-1] == '0') --mantEnd;
        if (mantEnd[-1] == '.') --mantEnd;
    }
    if (mantEnd - buf == 2 && buf[0] == '-' && buf[1] == '0') {
        buf[0] = '0';
        mantEnd = buf + 1;
    }
    if (e != end) {
        *e = 'E';
        end = std::copy(e, end, mantEnd);
    } else {
        end = mantEnd;
    }
    return QString::fromLatin1(buf, end - buf);
}

namespace {

// When the 15-significant-digit text of v lies exactly half way at `places`, the even neighbour
// of that text; otherwise nothing. Halves are a decimal notion: 2.675 is a half here although
// its nearest double lies a hair below it.
std::optional<double> DecimalHalf(double v, int places) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.14e", v);  // [-]d.dddddddddddddde[+-]xx
    const char* p = buf;
    const bool neg = *p == '-';
    if (neg) ++p;
    char digits[15];
    int n = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && n < 15) digits[n++] = *p;
    if (n != 15 || *p != 'e') return std::nullopt;
    const int exponent = std::atoi(p + 1);
    const int cut = exponent + places + 1;  // first digit past the rounded place
    if (cut < 0 || cut >= 15 || digits[cut] != '5') return std::nullopt;
    for (int i = cut + 1; i < 15; ++i)
        if (digits[i] != '0') return std::nullopt;
    long long kept = 0;
    for (int i = 0; i < cut; ++i) kept = kept * 10 + (digits[i] - '0');
    if (kept % 2 != 0) ++kept;
    char out[64];
    std::snprintf(out, sizeof out, "%s%llde-%d", neg ? "-" : "", kept, places);
    const double r = std::strtod(out, nullptr);
    return r == 0 ? 0.0 : r;
}

}  // namespace

double RoundHalfEven(double v, int places) {
    if (!std::isfinite(v)) return v;
    if (places < 0) places = 0;
    // Fast path: when the scaled value is clearly away from a half, neither it nor its
    // 15-digit text can be one, so its nearest whole number is that of the exact value, and
    // n / 10^p is the double nearest to the decimal result (both operands exact, the division
    // correctly rounded), as the formatted path would give.
    static const double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    if (places <= 10) {
        const double scale = kPow10[places];
        const double x = v * scale;
        if (std::fabs(x) < 4503599627370496.0) {  // 2^52
            const double fl = std::floor(x);
            const double dist = std::fabs(x - fl - 0.5);
            // Wider than 8 units in the last place of x plus 1e-14 of it.
            if (dist > 1.2e-14 * std::fabs(x) + 1e-299) {
                const double n = x - fl > 0.5 ? fl + 1 : fl;
                const double r = n / scale;
                return r == 0 ? 0.0 : r;
            }
        }
    }
    // The slow path's few inputs recur (a constant limit checked for every size and height):
    // the last results are kept, by the value's bits.
    thread_local KeptByKey<std::pair<std::uint64_t, int>, double, 32> kept;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    return kept.get({bits, places},
                    ((bits ^ static_cast<std::uint64_t>(places)) * 0x9E3779B97F4A7C15ull) >> 59,
                    [v, places] {
                        if (auto half = DecimalHalf(v, places)) return *half;
                        // Not a decimal half: nearest, as glibc formats from the exact binary
                        // value.
                        char buf[512];
                        const CNumericLocale c;
                        std::snprintf(buf, sizeof buf, "%.*f", places, v);
                        const double r = std::strtod(buf, nullptr);
                        return r == 0 ? 0.0 : r;  // no negative zero
                    });
}

QString FormatFixed(double v, int decimals) {
    // Rounded first so that a decimal half goes to the even neighbour here too; formatting
    // the nearest double of a d-place decimal at d places gives that decimal.
    if (std::isfinite(v)) v = RoundHalfEven(v, decimals);
    char buf[512];
    QString s;
    // printf's %.*f, as to_chars writes it (the same digits, without a locale).
    const auto r = std::isfinite(v) && decimals >= 0
                       ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals)
                       : std::to_chars_result{nullptr, std::errc::invalid_argument};
    if (r.ec == std::errc()) {
        s = QString::fromLatin1(buf, r.ptr - buf);
    } else {
        const CNumericLocale c;
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        s = QString::fromLatin1(buf);
    }
    if (s.startsWith(QLatin1Char('-'))) {
        bool allZero = true;
        for (QChar c : s.mid(1))
            if (c != QLatin1Char('0') && c != QLatin1Char('.')) allZero = false;
        if (allZero) s.remove(0, 1);
    }
    return s;
}

QString FormatGrouped2(double v) {
    QString s = FormatFixed(v, 2);
    bool neg = s.startsWith(QLatin1Char('-'));
    if (neg) s.remove(0, 1);
    int dot = s.indexOf(QLatin1Char('.'));
    QString whole = s.left(dot), frac = s.mid(dot);
    QString out;
    for (int i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += QLatin1Char(',');
        out += whole[i];
    }
    return (neg ? QStringLiteral("-") : QString()) + out + frac;
}

std::optional<qint16> TryInt16(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    double r = RoundHalfEvenQuick(v, 0);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<qint16>(r);
}

qint16 ToInt16(double v) {
    auto r = TryInt16(v);
    if (!r) throw MathError("Overflow");
    return *r;
}

std::optional<double> ParseNumber(const QString& text) {
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty()) return std::nullopt;
    ByteBuffer buffer(t.size());
    char* b = buffer.data();
    qsizetype n = 0;
    for (const QChar ch : t) {
        const char16_t u = ch.unicode();
        const char c = u < 0x80 ? static_cast<char>(u) : '?';
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return std::nullopt;
        b[n++] = c;
    }
    const std::optional<double> read = WholeDecimal(b, n);
    if (!read) return std::nullopt;
    const double v = *read;
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

double LeadingNumber(const QString& text) {
    // The text without blanks, tabs and line breaks, as Latin-1 (other characters read as 0,
    // which ends a number).
    ByteBuffer buffer(text.size());
    char* b = buffer.data();
    int n = 0;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            b[n++] = c.toLatin1();
    // longest prefix: sign, digits with one ".", optional exponent
    int i = 0;
    if (i < n && (b[i] == '+' || b[i] == '-')) ++i;
    int digits = 0;
    bool dot = false;
    while (i < n && (std::isdigit(static_cast<unsigned char>(b[i])) || (b[i] == '.' && !dot))) {
        if (b[i] == '.')
            dot = true;
        else
            ++digits;
        ++i;
    }
    if (digits == 0) return 0.0;
    int mantEnd = i;
    if (i < n && (b[i] == 'e' || b[i] == 'E')) {
        int j = i + 1;
        if (j < n && (b[j] == '+' || b[j] == '-')) ++j;
        int ed = 0;
        while (j < n && std::isdigit(static_cast<unsigned char>(b[j]))) {
            ++j;
            ++ed;
        }
        if (ed > 0) mantEnd = j;
    }
    const double v = WholeDecimal(b, mantEnd).value_or(0.0);
    return std::isfinite(v) ? v : 0.0;
}

Money Money::FromDouble(double v) {
    Money m;
    double r = RoundHalfEven(v, 4);
    m.units = static_cast<std::int64_t>(std::llround(r * 10000.0));
    return m;
}

QString Money::text() const {
    return NumText(toDouble());
}

QString Money::grouped2() const {
    // Exact on the fixed-point value: ties of the 4-decimal amount go to the even cent.
    std::int64_t u = units;
    bool neg = u < 0;
    if (neg) u = -u;
    std::int64_t cents = u / 100, rest = u % 100;
    if (rest > 50 || (rest == 50 && (cents % 2) == 1)) ++cents;
    double v = static_cast<double>(cents) / 100.0;
    QString s = FormatGrouped2(v);
    return (neg && cents != 0) ? QStringLiteral("-") + s : s;
}

}  // namespace plx
