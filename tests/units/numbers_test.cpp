#include "units/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "units/itemtext.h"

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
        {2.675, 2, 2.67} /* below the half in binary */,
        {1.005, 2, 1.0} /* 1.00499999... */,
        {123.456, 1, 123.5},
        {-0.4, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v, c.places), c.want) << c.v;
}

TEST(Formats, FixedAndGrouped) {
    EXPECT_EQ(FormatFixed(1.6, 2), "1.60");
    EXPECT_EQ(FormatFixed(0.9, 2), "0.90");
    EXPECT_EQ(FormatFixed(1.15, 2), "1.15");
    EXPECT_EQ(FormatFixed(-0.001, 2), "0.00");
    EXPECT_EQ(FormatGrouped2(1234.5), "1,234.50");
    EXPECT_EQ(FormatGrouped2(0), "0.00");
    EXPECT_EQ(FormatGrouped2(1234567.891), "1,234,567.89");
    EXPECT_EQ(FormatGrouped2(999.999), "1,000.00");
    EXPECT_EQ(Money::FromDouble(12.34565).units, 123456);  // 12.3456|5 -> even
    EXPECT_EQ(Money{123450}.grouped2(), "12.34");          // exact tie to the even cent
    EXPECT_EQ(Money{123550}.grouped2(), "12.36");
    EXPECT_EQ(Money{12345000}.grouped2(), "1,234.50");
}

TEST(Int16, ChecksRangeAndRoundsHalfEven) {
    EXPECT_EQ(ToInt16(2.5), 2);
    EXPECT_EQ(ToInt16(3.5), 4);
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
    EXPECT_FALSE(ParseNumber("1,5").has_value());
    EXPECT_EQ(LeadingNumber("5'"), 5);
    EXPECT_EQ(LeadingNumber("5 6"), 56);
    EXPECT_EQ(LeadingNumber("1/2"), 1);
    EXPECT_EQ(LeadingNumber("FT"), 0);
    EXPECT_EQ(LeadingNumber("-2.5e1x"), -25);
    EXPECT_EQ(LeadingNumber("3e"), 3);
}

TEST(ItemText, CellsAndBack) {
    EXPECT_EQ(ItemCells("|a|~|b|"), (QStringList{"a", "b"}));
    EXPECT_EQ(ItemCells("||~|All|"), (QStringList{"", "All"}));
    EXPECT_EQ(ItemCells("|5|~|1.75\" X (Plies: 2)|~|1,234.50"),
              (QStringList{"5", "1.75\" X (Plies: 2)", "1,234.50"}));
    EXPECT_EQ(ItemCells("|Bending|~||~||~||~|Failed|"),
              (QStringList{"Bending", "", "", "", "Failed"}));
    EXPECT_EQ(ItemText({"a", "", "b"}), "|a|~||~|b|");
}

TEST(RoundHalfEven, AgreesWithTheExactDecimalRounding) {
    // The quick path must give what formatting the exact binary value gives, ties included.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mag(-6, 7);
    for (int i = 0; i < 200000; ++i) {
        double v = std::pow(10.0, mag(rng)) * (rng() % 2 ? 1 : -1);
        if (i % 4 == 0) v = std::round(v * 1000) / 1000 + 0.0005;  // near and at ties
        if (i % 8 == 0) v = (rng() % 100000) / 8.0;                // exact halves
        const int places = static_cast<int>(rng() % 5);
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.*f", places, v);
        double want = std::strtod(buf, nullptr);
        if (want == 0) want = 0;
        ASSERT_EQ(RoundHalfEven(v, places), want) << v << " to " << places;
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
    EXPECT_STREQ(probe, "1,5") << "the locale is not a decimal-comma one";

    EXPECT_EQ(NumText(1.75), QStringLiteral("1.75"));
    EXPECT_EQ(NumText(1e-5), QStringLiteral("1E-05"));
    EXPECT_EQ(FormatFixed(1.6, 2), QStringLiteral("1.60"));
    EXPECT_EQ(FormatGrouped2(12345.5), QStringLiteral("12,345.50"));
    EXPECT_EQ(ParseNumber(QStringLiteral("1.75")), 1.75);
    EXPECT_EQ(ParseNumber(QStringLiteral("1,75")), std::nullopt);
    EXPECT_EQ(LeadingNumber(QStringLiteral("11.875\"")), 11.875);
    EXPECT_EQ(RoundHalfEven(2.675, 2), 2.67);
    EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);  // the slow path, through text

    std::setlocale(LC_ALL, previous.c_str());
}
