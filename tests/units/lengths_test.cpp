#include "units/lengths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <string>

using namespace plx;

namespace {

struct Entry {
    const char* text;
    double inches;
    const char* display;
};

// What a length box does: text -> inches -> display text written back -> feet.
void ExpectEntry(const Entry& e) {
    SCOPED_TRACE(e.text);
    const QString typed = QString::fromLatin1(e.text);
    EXPECT_DOUBLE_EQ(DecimalInches(typed), e.inches);

    QString box = typed;
    const double feet = LengthFeet(box);
    EXPECT_EQ(box, QString::fromLatin1(e.display));
    // The feet come from the display's value, 0 when the display reads zero.
    const double wantFeet = QString::fromLatin1(e.display) == "0" ? 0 : e.inches / 12;
    EXPECT_NEAR(feet, wantFeet, 1e-12 * std::max(1.0, std::abs(wantFeet)));
}

}  // namespace

TEST(Lengths, TypedTextsGiveInchesAndDisplay) {
    const Entry cases[] = {
        {"10", 120, "10'"},
        {"10.5", 126, "10' 6\""},
        {"10'", 120, "10'"},
        {"10' 6", 126, "10' 6\""},
        {"10'6", 126, "10' 6\""},
        {"10 6", 126, "10' 6\""},
        {"10 6 8", 126.5, "10' 6 1/2\""},
        {"6\"", 6, "6\""},
        {"6.5\"", 6.5, "6 1/2\""},
        {"1/2", 6, "6\""},
        {"5 1/2", 66, "5' 6\""},
        {"150mm", 150 / 25.4, "5 7/8\""},
        {"2m", 2000 / 25.4, "6' 6 3/4\""},
        {"-10", -120, "-10'"},
        {"5.5' 6", 66, "5' 6\""},
        {"5 X", 0, "0"},
        {"", 0, "0"},
    };
    for (const auto& e : cases) ExpectEntry(e);
}

TEST(Lengths, FractionsMetricAndMarks) {
    const Entry cases[] = {
        // fractions: of a foot unless an inch or foot mark says inches
        {"5 1/2", 66, "5' 6\""},
        {"6 1/2\"", 6.5, "6 1/2\""},
        {"10' 6 1/2\"", 126.5, "10' 6 1/2\""},
        {"3/4\"", 0.75, "3/4\""},
        {"1/16\"", 0.0625, "1/16\""},
        {"1/16", 0.75, "3/4\""},
        {"10'1/2", 120.5, "10' 1/2\""},
        {"5 3/4", 69, "5' 9\""},
        {"1 / 2", 6, "6\""},  // blanks around the slash vanish
        {"6 1/2 \"", 6.5, "6 1/2\""},
        {"1/2 3", 12.0 / 23, "1/2\""},  // reads as 1/23 of a foot
        // metric: the unit wins over any other reading
        {"1km", 1e6 / 25.4, "3280' 10 1/16\""},
        {"1500 mm", 1500 / 25.4, "4' 11 1/16\""},
        {"2.5M", 2500 / 25.4, "8' 2 7/16\""},
        // feet with decimal inches
        {"10' 6.5", 126.5, "10' 6 1/2\""},
        {"10 6.5", 126.5, "10' 6 1/2\""},
        {"10' 6.5\"", 126.5, "10' 6 1/2\""},
        // other accepted forms
        {"10 FT", 120, "10'"},
        {"10'6\"", 126, "10' 6\""},
        {"10   6", 126, "10' 6\""},
        {"1,5", 18, "1' 6\""},
        {"0.0001", 0, "0"},     // 0.0012 inches reads as 0.00
        {"0.001", 0.012, "0"},  // a hundredth survives the decimal form, not the display
        {"10'x", 0, "0"},
    };
    for (const auto& e : cases) ExpectEntry(e);
}

TEST(Lengths, RefusedTextsThrowAndLeaveTheBoxAlone) {
    for (const char* text : {"10FT", "5-6", "abc", "   ", "-", "6IN"}) {
        SCOPED_TRACE(text);
        try {
            DecimalInches(QString::fromLatin1(text));
            ADD_FAILURE() << "accepted";
        } catch (const LengthError& e) {
            EXPECT_STREQ(e.what(), "Invalid Input string format.");
        }
        QString box = QString::fromLatin1(text);
        EXPECT_THROW(LengthFeet(box), LengthError);
        EXPECT_EQ(box, QString::fromLatin1(text));
    }
    EXPECT_EQ(LengthError::source(), "UOMTool");
    EXPECT_DOUBLE_EQ(DecimalInches("10 FT"), 120);
}

TEST(Lengths, DisplayOfInches) {
    const struct {
        double inches;
        const char* display;
        double last;
    } cases[] = {
        {66.5, "5' 6 1/2\"", 66.5},
        {120, "10'", 120},
        {6, "6\"", 6},
        {0.9375, "15/16\"", 0.9375},
        {11.99, "1'", 11.99},  // 16 sixteenths carry into 12 inches, then a foot
        {23.97, "2'", 23.97},
        {12.5, "1' 1/2\"", 12.5},     // no inches part between feet and fraction
        {0.09375, "1/8\"", 0.09375},  // 1.5 sixteenths -> 2
        {0.03125, "0", 0},            // 0.5 sixteenths -> 0: reads as no length
        {0.01, "0", 0},
        {1e-5, "0", 0},  // exponent text of the value
        {-66.5, "-5' 6 1/2\"", -66.5},
        {0, "0", 0},
        {1e15, "83333333333333' 4\"", 1e15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inches);
        double last = 99;
        EXPECT_EQ(DisplayLength(c.inches, 0, last), QString::fromLatin1(c.display));
        EXPECT_DOUBLE_EQ(last, c.last);
        EXPECT_EQ(DisplayLength(c.inches), QString::fromLatin1(c.display));
    }
    // Unit code 6 writes decimal inches instead.
    double last = 0;
    EXPECT_EQ(DisplayLength(66.5, 6, last), "66\"");
    EXPECT_EQ(last, 66.5);
}

TEST(Lengths, FormattedOutputByInputAndOutputType) {
    const struct {
        const char* text;
        qint16 input, output;
        const char* result;
        double value;
    } cases[] = {
        {"10", kLengthFeet, kOutputDecimalInches, "120.00\"", 120},
        {"10", 7, kOutputDecimalInches, "120.00\"", 120},  // any other type is feet
        {"10", kLengthInches, kOutputDecimalInches, "10.00\"", 10},
        {"10", kLengthMillimetres, kOutputDecimalInches, "0.39\"", 10 / 25.4},
        {"10", kLengthMetres, kOutputDecimalInches, "393.70\"", 10000 / 25.4},
        {"6IN", kLengthFeet, kOutputDecimalInches, "6.00\"", 6},
        {"10FT", kLengthFeet, kOutputDecimalInches, "120.00\"", 120},
        {"10FT", kLengthInches, kOutputDecimalInches, "120.00\"", 120},
        {"5-6", kLengthFeet, kOutputDecimalInches, "60.00\"", 60},
        {"5 6", kLengthInches, kOutputDecimalInches, "66.00\"", 66},
        {"1/2", kLengthInches, kOutputDecimalInches, "6.00\"", 6},
        {"[10]", kLengthFeet, kOutputDecimalInches, "120.00\"", 120},
        {"10 '6", kLengthFeet, kOutputDisplay, "10' 6\"", 126},
        {"10 '6'", kLengthFeet, kOutputDisplay, "10' 6\"", 126},  // later foot marks dropped
        {"-10'", kLengthFeet, kOutputDisplay, "-10'", -120},
        {"- 5 6", kLengthFeet, kOutputDisplay, "-5' 6\"", -66},
        {"10 6 8", kLengthFeet, kOutputDisplay, "10' 6 1/2\"", 126.5},
        {"1.5E1", kLengthInches, kOutputDisplay, "1' 3\"", 15},  // capital E: its value
        {"0.0001", kLengthFeet, kOutputDecimalInches, "0", 0},
        {"5 X", kLengthFeet, kOutputDisplay, "INVALID", 0},
        {"10#", kLengthFeet, kOutputDisplay, "INVALID", 0},
        {"10\\", kLengthFeet, kOutputDisplay, "INVALID", 0},
        {"", kLengthFeet, kOutputDisplay, "", 0},
        {"   ", kLengthFeet, kOutputDisplay, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        EXPECT_EQ(FormattedOutput(QString::fromLatin1(c.text), c.input, c.output, value, "#0.00"),
                  QString::fromLatin1(c.result));
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

TEST(Lengths, RefusedCharactersAndAllowedLetters) {
    const QString refused = QStringLiteral("ABCDEGHJLOPQRSUVWXYZ`~!@#$%&_|\\{};:<>?");
    ASSERT_EQ(refused.size(), 38);
    for (QChar c : refused) {
        double value = -1;
        // A capital E is first replaced by the text's value ("5 E" -> "5."): only its lower
        // case reaches the check.
        if (c != QLatin1Char('E')) {
            EXPECT_EQ(FormattedOutput(QStringLiteral("5 ") + c, 0, 0, value, "#0.00"), "INVALID")
                << c.toLatin1();
            EXPECT_EQ(value, 0);
        }
        EXPECT_EQ(FormattedOutput(QStringLiteral("5 ") + c.toLower(), 0, 0, value, "#0.00"),
                  "INVALID")
            << c.toLatin1();
    }
    double value = 0;
    EXPECT_EQ(FormattedOutput("5 E", 0, 0, value, "#0.00"), "5'");
    EXPECT_EQ(value, 60);
    for (QChar c : QStringLiteral("FIKMNT+=()*^,")) {
        double value = 0;
        EXPECT_NE(FormattedOutput(QStringLiteral("5 ") + c, 0, 0, value, "#0.00"), "INVALID")
            << c.toLatin1();
    }
}

TEST(Lengths, FeetInchesSixteenths) {
    const struct {
        const char* text;
        qint16 unit;
        double inches;
    } cases[] = {
        {"10 6 8", kDefaultFeet, 126.5}, {"10'6", kDefaultFeet, 126},
        {"10'6 8", kDefaultFeet, 126.5}, {"10'6\"8", kDefaultFeet, 126.5},
        {"10'6\"", kDefaultInches, 126}, {"10'", kDefaultInches, 120},
        {"10", kDefaultFeet, 120},       {"10", kDefaultInches, 10},
        {"10ft", kDefaultInches, 120},   {"10\"", kDefaultFeet, 10},
        {"10IN", kDefaultFeet, 10},      {"10'6 8\"", kDefaultFeet, 128},
        {"", kDefaultFeet, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dFtInSxValue(QString::fromLatin1(c.text), c.unit), c.inches) << c.text;
    // The parts and their sum are single precision.
    EXPECT_EQ(dFtInSxValue("1.1'", kDefaultFeet), static_cast<double>(1.1f * 12.0f));
    EXPECT_NE(dFtInSxValue("1.1'", kDefaultFeet), 1.1 * 12);
}

TEST(Lengths, NormalizeSpaces) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1/2 3", "1/23"},
        {"10   6", "10 6"},
        {"6 \"", "6\""},
        {"10 '", "10'"},
        {"5 .5", "5.5"},
        {"5 /8", "5/8"},
        {"10' 6 1/2\"", "10' 6 1/2\""},
        {"1/2  3 4", "1/23 4"},  // the slash swallows only the next blank
        {"10 6 8", "10 6 8"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeSpaces(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(Lengths, Helpers) {
    EXPECT_EQ(DecimalSeparator(), QLatin1Char('.'));
    EXPECT_EQ(CommaToDot("1,5,6"), "1.5.6");
    EXPECT_TRUE(IsNear(16, 15.995, 0.01f));
    EXPECT_TRUE(IsNear(16, 16.009, 0.01f));
    EXPECT_FALSE(IsNear(16, 16.01, 0.01f));  // the bound itself is outside
    EXPECT_FALSE(IsNear(16, 15.9, 0.01f));
}

// Texts without a natural reading get a fixed value and never fail.
TEST(Lengths, OpenCasesHaveDefinedValues) {
    const Entry cases[] = {
        // zero or missing denominator: the fraction counts 0, the rest still counts
        {"1/0", 0, "0"},
        {"1/", 0, "0"},
        {"5 1/0", 60, "5'"},
        {"5 1/", 60, "5'"},
        {"10' 6 1/0\"", 126, "10' 6\""},
        // blank before the foot mark: the foot mark is ignored
        {"5 1/2'", 66, "5' 6\""},
        {"5 6' 1/2", 66, "5' 6\""},
        {"6 1/2'\"", 6.5, "6 1/2\""},
    };
    for (const auto& e : cases) ExpectEntry(e);
    // An inch mark before the foot mark leaves no inches between them.
    EXPECT_EQ(dFtInSxValue("6\"5'", kDefaultFeet), 72 + 5.0 / 16);
}

TEST(Lengths, ADecimalCommaLocaleChangesNothing) {
    const char* was = std::setlocale(LC_ALL, nullptr);
    const std::string previous = was ? was : "C";
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the locale de_DE.UTF-8 is missing (cmake/deps.sh generates it)";
    EXPECT_DOUBLE_EQ(DecimalInches(QStringLiteral("10' 6.5\"")), 126.5);
    EXPECT_DOUBLE_EQ(DecimalInches(QStringLiteral("5.5")), 66);
    EXPECT_DOUBLE_EQ(DecimalInches(QStringLiteral("5,5")), 66);  // a comma still reads as a point
    EXPECT_EQ(DisplayLength(126.5), QStringLiteral("10' 6 1/2\""));
    std::setlocale(LC_ALL, previous.c_str());
}
