/*
 * Checks the number texts and roundings of units/numbers.h, and the cell texts built on them,
 * against the C library. Fixed cases pin down single values. Randomized loops with fixed seeds
 * compare NumText with printf's %.15G, RoundHalfEven and RoundHalfEvenQuick with an integer
 * rounding of the 15-digit text, ParseNumber and LeadingNumber with strtod, and FormatFixed with
 * printf's %.*f. One test switches on a decimal-comma locale to show that every text keeps the
 * point.
 */
#include "units/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "units/checkcell.h"
#include "units/itemtext.h"
#include "units/solutioncell.h"

using namespace plx;

TEST(NumText, FifteenSignificantDigitsWithoutNoise) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {12.5, "12.5"},
        {0.5, "0.5"},
        {1.6 * 100, "160"},
        {1234.0, "1234"},
        {0.8, "0.8"},
        {-10, "-10"},
        {0.1 + 0.2, "0.3"},
        {11.875, "11.875"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {2.0 / 3.0, "0.666666666666667"},
        {-0.0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumText(c.v), QString::fromLatin1(c.text)) << c.v;
}

TEST(NumText, IsTheCLibrarysFifteenDigitTextTrimmed) {
    // The text every file, cell and SQL value was written with: printf's %.15G, a mantissa's
    // trailing zeros and point removed.
    const auto printed = [](double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15G", v);
        std::string s = buf;
        // Splitting at the exponent keeps the trimming away from the exponent's own zeros, such as
        // the 0 in E+20.
        const auto e = s.find('E');
        std::string mant = s.substr(0, e), exp = e == std::string::npos ? "" : s.substr(e);
        if (mant.find('.') != std::string::npos) {
            while (mant.back() == '0') mant.pop_back();
            if (mant.back() == '.') mant.pop_back();
        }
        return QString::fromStdString(mant + exp);
    };
    // A fixed seed gives the same 200000 values on every run, so any failure reproduces.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mag(-20, 20);
    for (int i = 0; i < 200000; ++i) {
        double v = std::pow(10.0, mag(rng)) * (rng() % 2 ? 1 : -1);
        if (i % 3 == 0) v = std::round(v * 1000) / 1000;  // short decimals, as typed
        // Sixteenths below 6250, such as 6249.9375, are exact binary values.
        if (i % 5 == 0) v = static_cast<double>(rng() % 100000) / 16;
        // Zero is skipped because printf writes a negative zero as -0, while NumText gives 0.
        if (v == 0) continue;
        ASSERT_EQ(NumText(v), printed(v)) << v;
    }
    // These are the smallest subnormal, a tiny normal value, the largest finite double, and
    // 999999999999999.5, which lies exactly halfway between two 15-digit texts and prints as
    // 1E+15.
    for (double v : {1e-300, 5e-324, 1.7976931348623157e308, 0.5e-4, 999999999999999.5})
        EXPECT_EQ(NumText(v), printed(v)) << v;
}

TEST(RoundHalfEven, ExactHalvesGoToEven) {
    struct Case {
        double v;
        int places;
        double want;
    } cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        {1.5, 0, 2},
        {0.4, 0, 0},
        // Halves are decided on the decimal text, whatever side the nearest double lies on.
        {2.675, 2, 2.68},
        {1.005, 2, 1.0},
        {171.0 / 240, 3, 0.712},  // a header's lateral limit at L/240
        {0.855, 2, 0.86},
        {0.2625, 3, 0.262},
        {1.575, 2, 1.58},
        {0.025, 2, 0.02},
        {-0.855, 2, -0.86},
        {0.1 + 0.2 + 0.125, 2, 0.42},  // 0.425 in 15 digits
        {std::nextafter(2.5, 3.0), 0, 2},
        {std::nextafter(2.675, 3.0), 2, 2.68},
        {2.67500000001, 2, 2.68},
        {2.67499999999, 2, 2.67},
        {123.456, 1, 123.5},
        {-0.4, 0, 0},
    };
    // Take RoundHalfEven(2.675, 2): the double lies just below 2.675, but its 15-digit text 2.675
    // is an exact half and 7 is odd, so it goes to 2.68. Likewise 1.005 to 2 places keeps the even
    // 0 and gives 1.0.
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v, c.places), c.want) << c.v;
}

TEST(Formats, FixedAndGrouped) {
    EXPECT_EQ(FormatFixed(1.6, 2), "1.60");
    EXPECT_EQ(FormatFixed(0.9, 2), "0.90");
    EXPECT_EQ(FormatFixed(1.15, 2), "1.15");
    // A negative value that rounds to zero is written without its sign.
    EXPECT_EQ(FormatFixed(-0.001, 2), "0.00");
    EXPECT_EQ(FormatFixed(2.675, 2), "2.68");
    EXPECT_EQ(FormatFixed(0.7125, 3), "0.712");
    EXPECT_EQ(FormatFixed(-0.005, 2), "0.00");
    // 1234.565 is a tie at the cent and 6 is even, so it stays 1,234.56; 1234.575 goes up to the
    // even 8.
    EXPECT_EQ(FormatGrouped2(1234.565), "1,234.56");
    EXPECT_EQ(FormatGrouped2(1234.575), "1,234.58");
    EXPECT_EQ(FormatGrouped2(1234.5), "1,234.50");
    EXPECT_EQ(FormatGrouped2(0), "0.00");
    EXPECT_EQ(FormatGrouped2(1234567.891), "1,234,567.89");
    EXPECT_EQ(FormatGrouped2(999.999), "1,000.00");
    // Money counts ten-thousandths. 12.34565 is a tie at the fourth place and keeps the even 6,
    // giving 123456. 123450 units is 12.3450, a tie at the cent that keeps the even 4.
    EXPECT_EQ(Money::FromDouble(12.34565).units, 123456);  // 12.3456|5 -> even
    EXPECT_EQ(Money{123450}.grouped2(), "12.34");          // exact tie to the even cent
    EXPECT_EQ(Money{123550}.grouped2(), "12.36");
    EXPECT_EQ(Money{12345000}.grouped2(), "1,234.50");
}

TEST(Int16, ChecksRangeAndRoundsHalfEven) {
    EXPECT_EQ(ToInt16(2.5), 2);
    EXPECT_EQ(ToInt16(3.5), 4);
    // The double just above 2.5 prints as 2.5 in 15 digits, so it rounds as a tie to the even 2,
    // where rounding the binary value would give 3.
    EXPECT_EQ(ToInt16(std::nextafter(2.5, 3.0)), 2);  // a half in 15 digits
    EXPECT_EQ(ToInt16(std::nextafter(3.5, 3.0)), 4);
    EXPECT_EQ(ToInt16(-32768), -32768);
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_THROW(ToInt16(32767.5), MathError);  // rounds to 32768
    EXPECT_THROW(ToInt16(-40000), MathError);
    EXPECT_FALSE(TryInt16(std::numeric_limits<double>::quiet_NaN()).has_value());
}

TEST(Numbers, ParseAndLeading) {
    EXPECT_EQ(ParseNumber(" 12.5 "), 12.5);
    EXPECT_EQ(ParseNumber("-3e2"), -300);
    EXPECT_FALSE(ParseNumber("").has_value());
    EXPECT_FALSE(ParseNumber("12a").has_value());
    // Only a point is a decimal separator; a comma makes the text refused.
    EXPECT_FALSE(ParseNumber("1,5").has_value());
    EXPECT_EQ(LeadingNumber("5'"), 5);
    // Blanks between digits do not end the number, so "5 6" reads 56. A slash ends it. An e with
    // no digits after it is left unread, so "3e" gives 3.
    EXPECT_EQ(LeadingNumber("5 6"), 56);
    EXPECT_EQ(LeadingNumber("1/2"), 1);
    EXPECT_EQ(LeadingNumber("FT"), 0);
    EXPECT_EQ(LeadingNumber("-2.5e1x"), -25);
    EXPECT_EQ(LeadingNumber("3e"), 3);
}

TEST(ItemText, CellsAndBack) {
    // Cells are joined by |~| and the outer bars are dropped. A last cell without its closing bar
    // still counts, and empty cells between separators stay as empty strings.
    EXPECT_EQ(ItemCells("|a|~|b|"), (QStringList{"a", "b"}));
    EXPECT_EQ(ItemCells("||~|All|"), (QStringList{"", "All"}));
    EXPECT_EQ(ItemCells("|5|~|1.75\" X (Plies: 2)|~|1,234.50"),
              (QStringList{"5", "1.75\" X (Plies: 2)", "1,234.50"}));
    EXPECT_EQ(ItemCells("|Bending|~||~||~||~|Failed|"),
              (QStringList{"Bending", "", "", "", "Failed"}));
    EXPECT_EQ(ItemText({"a", "", "b"}), "|a|~||~|b|");
}

namespace {

// The 15-significant-digit text rounded in whole-number arithmetic: mantissa M * 10^e, the
// dropped part compared with half a unit of the kept place.
double TextRounding(double v, int places) {
    char buf[64];
    // %.14e gives the 15 significant digits as one digit, a point and 14 more. For example, 2.675
    // prints as 2.67500000000000e+00, so m is 267500000000000 and exp10 is -14.
    std::snprintf(buf, sizeof buf, "%.14e", v);
    std::string s(buf);
    const size_t e = s.find('e');
    const int exp10 = std::atoi(s.c_str() + e + 1) - 14;
    std::string mant = s.substr(0, e);
    mant.erase(mant.find('.'), 1);
    long long m = std::llabs(std::atoll(mant.c_str()));
    const bool neg = v < 0;
    // For 2.675 to 2 places, drop is 12 and q is 267. The remainder 500000000000 equals half a
    // unit and q is odd, so q becomes 268, and the text 268e-2 reads back as 2.68.
    const int drop = -places - exp10;  // digits of M below the kept place
    long long q = m;
    // Beyond 18 dropped digits the unit would overflow a long long; m has at most 15 digits, so
    // such a value rounds to 0 anyway.
    if (drop > 18) {
        q = 0;
    } else if (drop > 0) {
        long long unit = 1;
        for (int i = 0; i < drop; ++i) unit *= 10;
        q = m / unit;
        const long long r = m % unit, half = unit / 2;
        if (r > half || (r == half && q % 2 != 0)) ++q;
    }
    // With nothing to drop, the value is written back unchanged with its own exponent.
    std::snprintf(buf, sizeof buf, "%s%llde%d", neg ? "-" : "", q, drop > 0 ? -places : exp10);
    const double r = std::strtod(buf, nullptr);
    return r == 0 ? 0.0 : r;
}

}  // namespace

TEST(RoundHalfEven, AgreesWithTheDecimalTextRounding) {
    // The quick paths must give what rounding the 15-digit text gives, halves included.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mag(-6, 7);
    for (int i = 0; i < 200000; ++i) {
        double v = std::pow(10.0, mag(rng)) * (rng() % 2 ? 1 : -1);
        // A value with three decimals plus 0.0005 sits on, or just beside, a decimal half at the
        // third place.
        if (i % 4 == 0) v = std::round(v * 1000) / 1000 + 0.0005;  // near and at decimal halves
        if (i % 8 == 0) v = (rng() % 100000) / 8.0;                // exact binary halves
        // Multiples of 0.005 carry the product's binary error, so halves at two places land
        // slightly off in the double.
        if (i % 16 == 0) v = (rng() % 100000) * 0.005;             // halves by arithmetic
        const int places = static_cast<int>(rng() % 5);
        const double expected = TextRounding(v, places);
        ASSERT_EQ(RoundHalfEven(v, places), expected) << v << " to " << places;
        ASSERT_EQ(RoundHalfEvenQuick(v, places), expected) << v << " to " << places;
    }
}

TEST(NumberTexts, ReadAndWrittenAsTheCLibraryDoes) {
    // Decimal texts read as strtod reads them, and fixed decimals as printf writes them, for
    // signs, points, exponents, long digit runs and values beyond the range of a double.
    std::mt19937_64 rng(99);
    const auto digits = [&](int most) {
        std::string d;
        for (int k = static_cast<int>(rng() % most); k >= 0; --k) d += char('0' + rng() % 10);
        return d;
    };
    for (int i = 0; i < 100000; ++i) {
        std::string t;
        if (rng() % 4 == 0) t += "+-"[rng() % 2];
        if (rng() % 8) t += digits(i % 50 == 0 ? 30 : 8);
        if (rng() % 2) t += "." + (rng() % 6 ? digits(8) : std::string());
        if (rng() % 3 == 0)
            t += std::string("eE").substr(rng() % 2, 1) +
                 (rng() % 2 ? std::string(1, "+-"[rng() % 2]) : std::string()) +
                 digits(rng() % 10 == 0 ? 3 : 1);
        char* end = nullptr;
        const double want = std::strtod(t.c_str(), &end);
        // ParseNumber must accept exactly the texts that strtod reads to the end with a finite
        // result, so empty texts and overflows to infinity are refused.
        const bool whole = !t.empty() && end == t.c_str() + t.size() && std::isfinite(want);
        const auto got = ParseNumber(QString::fromStdString(t));
        ASSERT_EQ(got.has_value(), whole) << t;
        if (whole) ASSERT_EQ(*got, want) << t;
        // A trailing unit must end LeadingNumber's reading without changing the value strtod gave
        // for the leading part.
        if (end != t.c_str() && std::isfinite(want))
            ASSERT_EQ(LeadingNumber(QString::fromStdString(t + "ft")), want) << t;
    }
    std::uniform_real_distribution<double> mag(-8, 16);
    for (int i = 0; i < 100000; ++i) {
        const double v = std::pow(10.0, mag(rng)) * (rng() % 2 ? 1 : -1);
        const int places = static_cast<int>(rng() % 6);
        const double r = RoundHalfEven(v, places);
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.*f", places, r);
        std::string want = buf;
        // printf writes a small negative as -0.00, but FormatFixed drops that sign, so the sign is
        // removed from an all-zero expectation.
        if (want.find_first_not_of("-0.") == std::string::npos && want[0] == '-') want.erase(0, 1);
        ASSERT_EQ(FormatFixed(v, places).toStdString(), want) << v << " at " << places;
    }
}

// The desktop may use a decimal comma; QCoreApplication hands its locale to the C library.
// Every number text must still use the point.
TEST(NumberTexts, IgnoreADecimalCommaLocale) {
    const char* was = std::setlocale(LC_ALL, nullptr);
    const std::string previous = was ? was : "C";
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the locale de_DE.UTF-8 is missing (cmake/deps.sh generates it)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // Without a comma here, the locale would prove nothing about the texts below.
    EXPECT_STREQ(probe, "1,5") << "the locale is not a decimal-comma one";

    EXPECT_EQ(NumText(1.75), QStringLiteral("1.75"));
    EXPECT_EQ(NumText(1e-5), QStringLiteral("1E-05"));
    EXPECT_EQ(FormatFixed(1.6, 2), QStringLiteral("1.60"));
    EXPECT_EQ(FormatGrouped2(12345.5), QStringLiteral("12,345.50"));
    EXPECT_EQ(ParseNumber(QStringLiteral("1.75")), 1.75);
    EXPECT_EQ(ParseNumber(QStringLiteral("1,75")), std::nullopt);
    EXPECT_EQ(LeadingNumber(QStringLiteral("11.875\"")), 11.875);
    EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);  // the slow path, through text

    std::setlocale(LC_ALL, previous.c_str());
}

TEST(CheckCells, EachFormShowsItsNumberByItsRule) {
    struct Case {
        CheckCell cell;
        const char* text;
    } cases[] = {
        {CheckCell{}, ""},
        {CheckCell::Fixed("N/A"), "N/A"},
        {CheckCell::Rounded(2.675, 2), "2.68"},  // a half on the 15-digit text goes to even
        {CheckCell::Rounded(3491.5, 0), "3492"},
        {CheckCell::Raw(0.1 + 0.2), "0.3"},
        {CheckCell::Percent(45.5), "46%"},
        // 100 x (ratio rounded to 2 places), then to 0: 0.245 -> 0.24 -> 24
        {CheckCell::RatioPercent(0.245), "24%"},
        {CheckCell::RatioPercent(1.0249), "102%"},
        {CheckCell::SpanRatio(555.34), "L/555"},
        {CheckCell::Inches(1.5, 2), "1.5\""},
    };
    // Inches(1.5, 2) shows 1.5 without a trailing zero, and SpanRatio(555.34) gives L/555.
    for (const Case& c : cases) EXPECT_EQ(CellText(c.cell), c.text) << c.text;
}

TEST(SolutionCells, TheGridAndTheCaptionNameACombinationByTheirRules) {
    const Money cost = Money::FromDouble(1234.5);
    struct Case {
        QString text;
        const char* want;
    } cases[] = {
        {SolutionDescriptionText(1.75, "2.0E LVL", 2), "1.75\" 2.0E LVL (Plies: 2)"},
        {SolutionDescriptionText(0.1 + 0.2, "Twin", 12), "0.3\" Twin (Plies: 12)"},
        {SolutionCostText(true, cost, "Y"), "1,234.50"},
        {SolutionCostText(true, Money{}, "Y"), "0.00"},  // a product without a price
        {SolutionCostText(false, cost, "X"), "X"},
        {SolutionCostText(false, Money{}, "NA"), "NA"},
        {SolutionDepthCaption("9.25"), "9.25\""},
        {CombinationText(1.75, 9.25, "2.0E LVL", 3), "1.75\" x 9.25\" 2.0E LVL (Plies: 3)"},
    };
    // When its first argument is false, SolutionCostText returns the given text whatever the
    // amount. When it is true, the amount is printed grouped, giving 0.00 for an empty Money.
    for (const Case& c : cases) EXPECT_EQ(c.text, QString::fromUtf8(c.want));
}
