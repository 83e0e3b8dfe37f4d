// Header checks against hand calculations. The expected rows were worked out step by step from
// the formulas (intermediate values in the comments, in double precision); cells are compared
// whole, so a wrong operation order, rounding or unit shows up as a different text.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checkadapter.h"
#include "design/designstate.h"
#include "design/messages.h"
#include "engine/checktable.h"
#include "engine/headercheck.h"
#include "units/itemtext.h"

namespace {

// The design and the working values its checks keep from run to run.
struct TestDesign : plx::DesignState {
    plx::CheckWorking work;
};

using Rows = std::vector<std::string>;

Rows RowsOf(const plx::CheckTable& t) {
    Rows out;
    for (const plx::CheckRow& r : t.rows()) out.push_back(plx::ItemText(r.cells).toStdString());
    return out;
}

/// Two plies of 1.75" x 11.875" edge-wise, 10 ft rough opening, 400 plf, 20 psf wind on 6 ft.
TestDesign EdgeHeader() {
    TestDesign s;
    s.member.MemberType = plx::MemberKind::Header;
    s.member.Span = 10;
    s.member.Height = 10;
    s.member.VerticalLoad = 400;
    s.member.AxialLoad = 400;
    s.member.Width = 1.75;
    s.member.Plies = 2;
    s.member.Depth = 11.875;
    s.member.TributaryWidth = 6;
    s.product.ProductType = "Test LVL";
    s.product.ModElas = 1.9e6;
    s.product.FlexStress = 2600;
    s.product.SizeFact = 0.136;
    s.product.PlankFlexStress = 2800;
    s.product.PlankSizeFact = 0.136;
    s.product.HorizShr = 285;
    s.product.PlankHorizShr = 190;
    s.product.Orientation = "Edge";
    s.WindLoad = 20;
    s.WindLoadPLF = 120;
    s.DeflectionPressure = 14;
    s.CompressionDurationFactor = 1.0;
    s.BendingDurationFactor = 1.6;
    s.HeaderDeflectionLimit = 240;
    s.HeaderDeflectionStatic = 0.75;
    s.PlateValue = 435;
    s.ColumnDeflectionLimit = 120;  // a column's ratio, to be replaced
    return s;
}

/// One ply 3.5" x 3.5" over a 6 ft opening, 10 plf of wind: a square section (CL = 1) whose
/// buckling stress the modulus sets.
TestDesign SquareHeader(double plf, double E) {
    TestDesign s = EdgeHeader();
    s.member.Span = 6;
    s.member.VerticalLoad = plf;
    s.member.Width = 3.5;
    s.member.Plies = 1;
    s.member.Depth = 3.5;
    s.WindLoadPLF = 10;
    s.product.ModElas = E;
    return s;
}

struct HeaderRun {
    plx::CheckTable table;
    plx::RecordingMessages msg;
    bool passed = false;
    Rows rows;
    void check(TestDesign& s) {
        passed = plx::CheckHeader(s, s.work, table, msg);
        rows = RowsOf(table);
    }
};

Rows RunHeader(TestDesign s) {
    HeaderRun r;
    r.check(s);
    return r.rows;
}

const char* kBiAxial = "|Bi-Axial|~||~||~||~|Failed|";
const char* kVertical = "|Vertical Deflection (inches)|~||~||~||~|Failed|";
const char* kLateral = "|Lateral Deflection (inches)|~||~||~||~|Failed|";
const char* kShear = "|Shear (pounds)|~||~||~||~|Failed|";
const char* kBearing = "|Bearing Length (inches)|~||~||~||~|Failed|";
const char* kUnbraced = "|Unbraced Length (inches)|~||~||~||~|Failed|";

}  // namespace

TEST(HeaderCheck, EdgeWiseHeaderMatchesHandCalculation) {
    // L = 10 + 0.25 = 10.25 ft, b = 1.75 x 2 = 3.5, d = 11.875, E = 1.9e6
    // Bi-axial: lu = 123, lu/d = 10.358 >= 7 -> le = 1.631 x 123 + 3 x 11.875 = 236.238
    //   RB = sqrt(236.238 x 11.875 / 12.25) = 15.13295161, FbE = 0.61 E / RB^2 = 5060.99781
    //   Fb* = 2600 x (12/11.875)^0.136 = 2603.70529, r = FbE/Fb* = 1.94377
    //   CL = (1+r)/1.9 - sqrt(((1+r)/1.9)^2 - r/0.95) = 0.95402078
    //   M1 = 400 x 10.25^2 / 8 = 5253.125, fb1 = 72 M1 / (3.5 x 11.875^2) = 766.32845
    //   Fb1' = 2483.98895, fb1/Fb1' = 0.30851 <= 1.02 -> interaction:
    //   fb2 = 120 x 10.25^2 / 8 x 72 / (11.875 x 3.5^2) = 780.01289
    //   Fb2' = 1.6 x 2800 x (12/3.5)^0.136 x 1 = 5297.28586
    //   ratio = 766.33/2483.99 + 780.01/(5297.29 x (1 - (766.33/5061.00)^2)) = 0.45921
    // Deflection: dv = 270 x 400 x L^4/(E b d^3) + 28.8 x 400 x L^2/(E b d) = 0.122379
    //   dva = min(123/240, 0.3125) = 0.3125 -> "0.312" (half to even); Rv = 1005.1 -> 999
    //   wl = 14 x 6 = 84, dl = 0.262008, dla = 123/240 = 0.5125 (< 0.75 static), Rl = 469.45
    // Shear: V1 = 400 x (5.125 - 0.98958) = 1654.17, V2 = 120 x (5.125 - 0.14583) = 597.5
    //   fv1 = 59.699, fv2 = 21.564; Fv1' = 285 x 1 = 285, Fv2' = 190 x 1.6 = 304
    //   fv1/Fv1' = 0.2095 > fv2/Fv2' = 0.0709 -> vertical; design 1654.17, allowable 7896.875
    // Bearing: lb = (10/2 x 400) / (435 x 3.5) = 1.3136 -> 1.5
    // Unbraced: fb1 = 766.33 < 2/3 Fb* = 1735.80 and > 0.609 E / 2500 = 462.84
    //   RBmax = sqrt(0.609 E / fb1) = 38.8578, le = RBmax^2 x 3.5^2 / 11.875 = 1557.609
    //   (le/1.84)/d = 71.3 >= 14.3 -> lu = 846.53 > 120 -> 120
    TestDesign s = EdgeHeader();
    HeaderRun r;
    r.check(s);
    EXPECT_EQ(r.rows, (Rows{
                          "|Bi-Axial|~|0.46|~|1|~|46%|~|Passed|",
                          "|Vertical Deflection (inches)|~|0.122|~|0.312|~|L/999|~|Passed|",
                          "|Lateral Deflection (inches)|~|0.262|~|0.512|~|L/469|~|Passed|",
                          "|Shear (pounds)|~|1654|~|7897|~|21%|~|Passed|",
                          "|Bearing Length (inches)|~|1.5\"|~|N/A|~|N/A|~|Passed|",
                          "|Unbraced Length (inches)|~|120|~|120|~|N/A|~|Passed|",
                      }));
    EXPECT_TRUE(r.passed);
    EXPECT_TRUE(r.msg.shown.isEmpty());
    EXPECT_EQ(s.work.L, 10.25);
    EXPECT_EQ(s.member.TotalWidth, 3.5);
    EXPECT_EQ(s.SizeFactor, 0.136);
    EXPECT_EQ(s.ColumnDeflectionLimit, 240);
    EXPECT_NEAR(s.work.fb1, 766.3284527107242, 1e-9);
    EXPECT_NEAR(s.work.FbStar, 2603.705289352187, 1e-9);
}

TEST(HeaderCheck, PlankWiseHeaderMatchesHandCalculation) {
    // One ply 3.5" x 5.5" plank-wise, 8 ft opening: L = 8.25, b = 3.5, d = 5.5, E = 1.55e6
    // Bi-axial: lu = 99, lu/d = 18 -> le = 1.631 x 99 + 16.5 = 177.969
    //   RB = sqrt(177.969 x 5.5 / 12.25) = 8.93893, FbE = 0.61 E / RB^2 = 11832.883
    //   Fb* = 2400 x (12/5.5)^0.111 = 2617.0987; CL = 1 (plank), Fb1' = Fb*
    //   M1 = 310 x 8.25^2 / 8 = 2637.421875, fb1 = 72 M1 / (3.5 x 30.25) = 1793.5714
    //   fb1/Fb1' = 0.68533 -> interaction with Cd 1.15:
    //   fb2 = 140 x 8.25^2 / 8 x 72 / (5.5 x 12.25) = 1272.8571
    //   Fb2' = 1.6 x 2100 x (12/3.5)^0.092 = 3763.3074
    //   ratio = 1793.57/(2617.10 x 1.15) + 1272.86/(3763.31 x (1 - (1793.57/11832.88)^2)) = 0.94212
    // Deflection: dv = 0.449955 > 0.3125 -> fails, Rv = 99/0.449955 = 220.02
    //   wl = 14 x 7 = 98, dl = 0.341795; dla = 99/360 = 0.275, static 0.25 smaller -> 0.25
    //   Rl = 289.65 -> fails
    // Shear: V1 = 310 x (4.125 - 0.45833) = 1136.67, V2 = 140 x (4.125 - 0.29167) = 536.67
    //   fv1/Fv1' = 88.571/(310 x 1.15) = 0.24845 > fv2/Fv2' = 41.818/304 = 0.13756
    //   -> vertical; allowable = 356.5 x 3.5 x 5.5 / 1.5 = 4575.083
    // Bearing: lb = (8/2 x 310)/(435 x 3.5) = 0.8144 -> 1.5
    // Unbraced: fb1 = 1793.57 >= 2/3 Fb* = 1744.73
    //   RBmax = (3 x (1 - 1793.57/2617.10))^0.25 x 0.956 x sqrt(1.55e6/2617.10) x 1 = 22.93287
    //   le = 22.93287^2 x 12.25 / 5.5 = 1171.36, (le/1.84)/5.5 = 115.7 -> lu = 636.61 -> 96
    TestDesign s = EdgeHeader();
    s.member.Span = 8;
    s.member.VerticalLoad = 310;
    s.member.Width = 3.5;
    s.member.Plies = 1;
    s.member.Depth = 5.5;
    s.member.TributaryWidth = 7;
    s.product.ModElas = 1.55e6;
    s.product.FlexStress = 2400;
    s.product.SizeFact = 0.111;
    s.product.PlankFlexStress = 2100;
    s.product.PlankSizeFact = 0.092;
    s.product.HorizShr = 310;
    s.product.PlankHorizShr = 190;
    s.product.Orientation = "Plank";  // compared in upper case
    s.WindLoadPLF = 140;
    s.CompressionDurationFactor = 1.15;
    s.HeaderDeflectionLimit = 360;
    s.HeaderDeflectionStatic = 0.25;
    HeaderRun r;
    r.check(s);
    EXPECT_EQ(r.rows, (Rows{
                          "|Bi-Axial|~|0.94|~|1|~|94%|~|Passed|",
                          "|Vertical Deflection (inches)|~|0.45|~|0.312|~|L/220|~|Failed|",
                          "|Lateral Deflection (inches)|~|0.342|~|0.25|~|L/290|~|Failed|",
                          "|Shear (pounds)|~|1137|~|4575|~|25%|~|Passed|",
                          "|Bearing Length (inches)|~|1.5\"|~|N/A|~|N/A|~|Passed|",
                          "|Unbraced Length (inches)|~|96|~|96|~|N/A|~|Passed|",
                      }));
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(s.ColumnDeflectionLimit, 360);
    EXPECT_EQ(s.SizeFactor, 0.111);
    EXPECT_NEAR(s.work.fb1, 1793.5714285714287, 1e-9);
    EXPECT_NEAR(s.work.FbStar, 2617.098698598053, 1e-9);
}

TEST(HeaderCheck, SquareSectionTakesNoStabilityReduction) {
    // One ply 3.5" x 3.5", 6 ft opening, E = 2e5 (slender enough for CL to matter):
    // L = 6.25, le = 1.631 x 75 + 10.5 = 132.825, RB = 6.16036, FbE = 3214.756, Fb* = 3074.318
    // fb1 = 72 x (60 x 6.25^2 / 8) / 3.5^3 = 491.9825, fb2 = 81.9971, Fb2' = 5297.286
    // d = b: CL = 1 -> 0.16003 + 0.01585 = 0.17588 -> "0.18"
    // d = 3.5001: CL = 0.83477 -> fb1/Fb1' = 0.19169, ratio 0.20754 -> "0.21"
    TestDesign s = SquareHeader(60, 2e5);
    EXPECT_EQ(RunHeader(s)[0], "|Bi-Axial|~|0.18|~|1|~|18%|~|Passed|");
    s.member.Depth = 3.5001;
    EXPECT_EQ(RunHeader(s)[0], "|Bi-Axial|~|0.21|~|1|~|21%|~|Passed|");
}

TEST(HeaderCheck, NoBiAxialPassAtOrPastTheBucklingStress) {
    // The square section above with E = 1.9e5: FbE = 3054.018 < Fb* = 3074.318 (CL = 1).
    // 378 plf: fb1 = 3099.490 > FbE, fb1/Fb1' = 1.0082 within the tolerance; the interaction
    // 3099.49/3074.32 + 81.997/(5297.29 x (1 - (3099.49/3054.02)^2)) = 0.49 only because its
    // denominator is negative.
    EXPECT_EQ(RunHeader(SquareHeader(378, 1.9e5))[0], "|Bi-Axial|~|0.49|~|1|~|49%|~|Failed|");
}

TEST(HeaderCheck, BiAxialRatioAboveTheToleranceStandsBelowItTheInteractionReplacesIt) {
    // Plank-wise 3.5" x 12" (size factor 1, Fb* = Fb1' = 2800), 7.75 ft opening -> L = 8:
    // fb1 = 72 x (VL x 64 / 8) / (3.5 x 144) = VL x 8 / 7; FbE = 6143.79; Fb2' = 4659.33;
    // fb2 = WindLoadPLF x 64 / 8 x 72 / (12 x 12.25) = WindLoadPLF x 3.91837
    struct Case {
        double load, cd, windPlf;
        const char* row;
    } cases[] = {
        // fb1 = 2884, fb1/Fb1' = 1.03: fails with that ratio
        {2523.5, 1.0, 120, "|Bi-Axial|~|1.03|~|1|~|103%|~|Failed|"},
        // 1.0201 > 1.02 fails, although the shown ratio reads 1.02
        {2499.245, 1.0, 0, "|Bi-Axial|~|1.02|~|1|~|102%|~|Failed|"},
        // exactly 1.02 (fb1 = 2856) is replaced: 2856/(2800 x 1.15) + 0 = 0.88696
        {2499, 1.15, 0, "|Bi-Axial|~|0.89|~|1|~|89%|~|Passed|"},
        // fb1 = 2828, 1.01: 2828/(2800 x 1.15) + 78.367/(4659.33 x (1 - (2828/6143.79)^2))
        //   = 0.87826 + 0.02134 = 0.89960 passes
        {2474.5, 1.15, 20, "|Bi-Axial|~|0.9|~|1|~|90%|~|Passed|"},
        // 1.01 with Cd 1: 1.01 + 470.204/(4659.33 x 0.78812) = 1.13805 fails
        {2474.5, 1.0, 120, "|Bi-Axial|~|1.14|~|1|~|114%|~|Failed|"},
    };
    for (const Case& c : cases) {
        TestDesign s = EdgeHeader();
        s.member.Span = 7.75;
        s.member.Depth = 12;
        s.product.Orientation = "PLANK";
        s.product.FlexStress = 2800;
        s.product.PlankFlexStress = 2600;
        s.product.PlankSizeFact = 0.092;
        s.member.VerticalLoad = c.load;
        s.CompressionDurationFactor = c.cd;
        s.WindLoadPLF = c.windPlf;
        EXPECT_EQ(RunHeader(s)[0], c.row) << c.load << " " << c.cd;
    }
}

TEST(HeaderCheck, EffectiveLengthRules) {
    // One ply 1.75" x 11.875", loads chosen so that the ratio lies next to a rounding boundary:
    // 2.06 in place of 2.061, or 1.63 in place of 1.631, would move it to the other side.
    struct Case {
        double span, load;
        const char* row;
    } cases[] = {
        // L = 4.25, lu = 51, lu/d = 4.29 < 7 -> le = 2.061 x 51 = 105.111, CL = 0.850417,
        // ratio 0.2050175 (0.2049949 with 2.06)
        {4, 377, "|Bi-Axial|~|0.21|~|1|~|21%|~|Passed|"},
        // L = 10.25, lu/d = 10.36 -> le = 1.631 x 123 + 3 x 11.875 = 236.238, CL = 0.465652,
        // ratio 0.9550820 (0.9548325 with 1.63)
        {10, 111, "|Bi-Axial|~|0.96|~|1|~|96%|~|Passed|"},
    };
    for (const Case& c : cases) {
        TestDesign s = EdgeHeader();
        s.member.Plies = 1;
        s.member.Span = c.span;
        s.member.VerticalLoad = c.load;
        EXPECT_EQ(RunHeader(s)[0], c.row) << c.span;
    }
}

TEST(HeaderCheck, DeflectionLimitsAndRatios) {
    struct Case {
        std::function<void(TestDesign&)> change;
        int row;  // 1 vertical, 2 lateral
        const char* text;
        qint16 storedRatio;
    } cases[] = {
        // dv = 0.122379 x VL / 400; rounded to 3 places and compared without tolerance
        {[](auto& s) { s.member.VerticalLoad = 1021; }, 1,
         "|Vertical Deflection (inches)|~|0.312|~|0.312|~|L/394|~|Passed|", 240},
        {[](auto& s) { s.member.VerticalLoad = 1022; }, 1,
         "|Vertical Deflection (inches)|~|0.313|~|0.312|~|L/393|~|Failed|", 240},
        {[](auto& s) { s.member.VerticalLoad = 1040; }, 1,  // 1.8 % over: no 2 % tolerance
         "|Vertical Deflection (inches)|~|0.318|~|0.312|~|L/387|~|Failed|", 240},
        // 5 ft: L = 5.25, 63/240 = 0.2625 is below 5/16; the half goes to the even 0.262
        {[](auto& s) { s.member.Span = 5; }, 1,
         "|Vertical Deflection (inches)|~|0.011|~|0.262|~|L/999|~|Passed|", 240},
        // 14 ft: L = 14.25, 171/240 = 0.7125 is below the static 0.75; half to the even 0.712
        {[](auto& s) { s.member.Span = 14; }, 2,
         "|Lateral Deflection (inches)|~|0.973|~|0.712|~|L/176|~|Failed|", 240},
        // no load, no pressure: ratio 999
        {[](auto& s) { s.member.VerticalLoad = 0; }, 1,
         "|Vertical Deflection (inches)|~|0|~|0.312|~|L/999|~|Passed|", 240},
        {[](auto& s) { s.DeflectionPressure = 0; }, 2,
         "|Lateral Deflection (inches)|~|0|~|0.512|~|L/999|~|Passed|", 240},
        // static limit below 123/240
        {[](auto& s) { s.HeaderDeflectionStatic = 0.4; }, 2,
         "|Lateral Deflection (inches)|~|0.262|~|0.4|~|L/469|~|Passed|", 240},
        // dl = 0.262008 x 21.39 / 14 = 0.400311 is over 0.4, but passes once rounded
        {[](auto& s) {
             s.HeaderDeflectionStatic = 0.4;
             s.DeflectionPressure = 21.39;
         },
         2, "|Lateral Deflection (inches)|~|0.4|~|0.4|~|L/307|~|Passed|", 240},
        {[](auto& s) { s.HeaderDeflectionLimit = 360; }, 2,
         "|Lateral Deflection (inches)|~|0.262|~|0.342|~|L/469|~|Passed|", 360},
        // the ratio is used rounded, halves to even
        {[](auto& s) { s.HeaderDeflectionLimit = 240.5; }, 2,
         "|Lateral Deflection (inches)|~|0.262|~|0.512|~|L/469|~|Passed|", 240},
        {[](auto& s) { s.HeaderDeflectionLimit = 241.5; }, 2,
         "|Lateral Deflection (inches)|~|0.262|~|0.508|~|L/469|~|Passed|", 242},
        // lateral over the limit
        {[](auto& s) { s.DeflectionPressure = 28; }, 2,
         "|Lateral Deflection (inches)|~|0.524|~|0.512|~|L/235|~|Failed|", 240},
    };
    for (const Case& c : cases) {
        TestDesign s = EdgeHeader();
        c.change(s);
        Rows rows = RunHeader(s);
        EXPECT_EQ(rows[c.row], c.text);
        TestDesign again = EdgeHeader();
        c.change(again);
        plx::CheckTable t;
        plx::RecordingMessages m;
        plx::CheckHeader(again, again.work, t, m);
        EXPECT_EQ(again.ColumnDeflectionLimit, c.storedRatio) << c.text;
    }
}

TEST(HeaderCheck, TenFootOpeningIsHeldToFiveSixteenths) {
    TestDesign s = EdgeHeader();
    plx::CheckTable t;
    plx::RecordingMessages m;
    plx::CheckHeader(s, s.work, t, m);
    EXPECT_EQ(s.work.L, 10.25);
    // 123 / 240 = 0.5125 > 0.3125; 0.3125 is an exact tie at 3 places and goes to 0.312
    EXPECT_EQ(t.cell(1, 3), "0.312");
}

TEST(HeaderCheck, ShearGoverningDirectionAndFailedAllowable) {
    struct Case {
        std::function<void(TestDesign&)> change;
        const char* row;
    } cases[] = {
        // one ply, 1000 plf, Fv 287: V1 = 1000 x (5.125 - 0.98958) = 4135.42,
        // allowable = 287 x 1.75 x 11.875 / 1.5 = 3976.1458333..., 104 % -> all decimals
        {[](auto& s) {
             s.member.Plies = 1;
             s.member.VerticalLoad = 1000;
             s.product.HorizShr = 287;
         },
         "|Shear (pounds)|~|4135|~|3976.14583333333|~|104%|~|Failed|"},
        // light vertical load: lateral governs, V2 = 120 x (5.125 - 1.75/12) = 597.5,
        // allowable 190 x 1.6 x 3.5 x 11.875 / 1.5 = 8423.33
        {[](auto& s) { s.member.VerticalLoad = 50; },
         "|Shear (pounds)|~|598|~|8423|~|7%|~|Passed|"},
        {[](auto& s) {
             s.member.VerticalLoad = 50;
             s.WindLoadPLF = 5000;
         },
         "|Shear (pounds)|~|24896|~|8423.33333333333|~|296%|~|Failed|"},
        // tie: d = Width, lateral load and allowable twice the vertical ones:
        // fv1/Fv1' = 59.1837/200 = fv2/Fv2' = 118.3673/400 -> lateral, design 966.67
        {[](auto& s) {
             s.member.Width = 3.5;
             s.member.Plies = 1;
             s.member.Depth = 3.5;
             s.member.VerticalLoad = 100;
             s.WindLoadPLF = 200;
             s.product.HorizShr = 200;
             s.product.PlankHorizShr = 200;
             s.CompressionDurationFactor = 1;
             s.BendingDurationFactor = 2;
         },
         "|Shear (pounds)|~|967|~|3267|~|30%|~|Passed|"},
    };
    for (const Case& c : cases) {
        TestDesign s = EdgeHeader();
        c.change(s);
        EXPECT_EQ(RunHeader(s)[3], c.row);
    }
}

TEST(HeaderCheck, BearingLengthRisesToWholeTrimmers) {
    // 7 ft opening, plate value 500, b = 3.5: lb = (3.5 x VL) / 1750 = VL / 500
    struct Case {
        double load;
        const char* cell;
        bool message;
    } cases[] = {
        {600, "1.5\"", false},     // 1.2
        {750, "1.5\"", false},     // 1.5
        {1000, "3\"", false},      // 2
        {2300, "6\"", false},      // 4.6
        {3000, "6\"", false},      // 6
        {3062.5, "6.12\"", true},  // 6.125, a tie at 2 places
        {3500, "7\"", true},       // 7
    };
    for (const Case& c : cases) {
        TestDesign s = EdgeHeader();
        s.member.Span = 7;
        s.PlateValue = 500;
        s.member.VerticalLoad = c.load;
        HeaderRun r;
        r.check(s);
        EXPECT_EQ(r.rows[4],
                  std::string("|Bearing Length (inches)|~|") + c.cell + "|~|N/A|~|N/A|~|Passed|")
            << c.load;
        if (c.message) {
            ASSERT_EQ(r.msg.shown.size(), 1) << c.load;
            EXPECT_EQ(r.msg.shown[0].icon, plx::MsgIcon::Information);
            EXPECT_EQ(r.msg.shown[0].title, "Bearing Length Error");
            EXPECT_EQ(r.msg.shown[0].text,
                      "Bearing length exceeds 4 trimmers.  Verify loads, member width, and Plate "
                      "capacity.");
        } else {
            EXPECT_TRUE(r.msg.shown.isEmpty()) << c.load;
        }
    }
}

TEST(HeaderCheck, LongBearingShowsMessageButDoesNotFailTheHeader) {
    // lb = (10/2 x 400) / (80 x 3.5) = 7.1429; every other check passes as in the edge case
    TestDesign s = EdgeHeader();
    s.PlateValue = 80;
    HeaderRun r;
    r.check(s);
    EXPECT_EQ(r.rows[4], "|Bearing Length (inches)|~|7.14\"|~|N/A|~|N/A|~|Passed|");
    EXPECT_EQ(r.msg.shown.size(), 1);
    EXPECT_TRUE(r.passed);
}

TEST(HeaderCheck, UnbracedLength) {
    struct Case {
        std::function<void(TestDesign&)> change;
        const char* row;
    } cases[] = {
        // edge case above: long-beam branch, le/1.84, capped at the span
        {[](auto&) {}, "|Unbraced Length (inches)|~|120|~|120|~|N/A|~|Passed|"},
        // 50 plf: fb1 = 95.79 < 0.609 E / 2500 = 462.84 -> RBmax = 50,
        // le = 2500 x 12.25 / 11.875 = 2578.95, lu = 1401.6 -> 120
        {[](auto& s) { s.member.VerticalLoad = 50; },
         "|Unbraced Length (inches)|~|120|~|120|~|N/A|~|Passed|"},
        // one ply, 400 plf: fb1 = 1532.66 -> RBmax = sqrt(0.609 E / fb1) = 27.4766,
        // le = 754.96 x 3.0625 / 11.875 = 194.701, (le/1.84)/d = 8.9 < 14.3
        // -> lu = (194.701 - 35.625)/1.63 = 97.59 <= 120, > 50 x 1.75 -> 87.5, short of 120
        {[](auto& s) {
             s.member.Plies = 1;
             s.member.VerticalLoad = 400;
         },
         "|Unbraced Length (inches)|~|87.5|~|120|~|N/A|~|Failed|"},
        // one ply, 500 plf: fb1 = 1915.82 >= 2/3 Fb* = 1735.80
        // -> RBmax = (3 x (1 - 1915.82/2603.71))^0.25 x 0.956 x sqrt(1.9e6/2603.71) = 24.3669
        // le = 153.124, lu = (153.124 - 35.625)/1.63 = 72.085, shown unrounded
        {[](auto& s) {
             s.member.Plies = 1;
             s.member.VerticalLoad = 500;
         },
         "|Unbraced Length (inches)|~|72.0850905191147|~|120|~|N/A|~|Failed|"},
        // 4 ft, one ply, 2000 plf: L = 4.25, fb1 = 1317.48 -> RBmax = 29.6355, le = 226.500,
        // lu = (226.5 - 35.625)/1.63 = 117.10 > 48 -> 48
        {[](auto& s) {
             s.member.Span = 4;
             s.member.Plies = 1;
             s.member.VerticalLoad = 2000;
         },
         "|Unbraced Length (inches)|~|48|~|48|~|N/A|~|Passed|"},
        // fb1 = 0 equals 0.609 x 0 / 2500: RBmax = 0, le = 0, lu = -3d/1.63
        {[](auto& s) {
             s.member.VerticalLoad = 0;
             s.product.ModElas = 0;
         },
         "|Unbraced Length (inches)|~|-21.8558282208589|~|120|~|N/A|~|Failed|"},
        // fb1 = 2884 >= Fb* = 2800 (plank-wise 3.5" x 12", 7.75 ft): N/A with Span x 12
        {[](auto& s) {
             s.member.Span = 7.75;
             s.member.Depth = 12;
             s.member.VerticalLoad = 2523.5;
             s.product.Orientation = "PLANK";
             s.product.FlexStress = 2800;
         },
         "|Unbraced Length (inches)|~|N/A|~|93|~|N/A|~|Failed|"},
        {[](auto& s) {
             s.member.Span = 7.3;
             s.member.Depth = 12;
             s.member.VerticalLoad = 3000;
             s.product.FlexStress = 2800;
         },
         "|Unbraced Length (inches)|~|N/A|~|87.6|~|N/A|~|Failed|"},
    };
    for (const Case& c : cases) {
        TestDesign s = EdgeHeader();
        c.change(s);
        HeaderRun r;
        r.check(s);
        EXPECT_EQ(r.rows[5], c.row);
        if (std::string(c.row).find("Failed") != std::string::npos) {
            EXPECT_FALSE(r.passed);
        }
    }
}

TEST(HeaderCheck, UnbracedLengthComparesInches) {
    // The largest allowed unbraced length must reach the opening, both in inches.
    EXPECT_FALSE(plx::UnbracedLengthFails(120, 10));
    EXPECT_TRUE(plx::UnbracedLengthFails(119.99, 10));
    EXPECT_TRUE(plx::UnbracedLengthFails(87.5, 10));  // would pass against 10 "feet"
}

TEST(HeaderCheck, DegenerateInputsEndTheCheckAsFailed) {
    // Row codes, one letter per row in table order (bi-axial, vertical, lateral, shear,
    // bearing, unbraced): F = failure row with empty cells, x = failed with values,
    // p = passed.
    struct Case {
        const char* name;
        std::function<void(TestDesign&)> change;
        const char* codes;
    } cases[] = {
        {"zero E", [](auto& s) { s.product.ModElas = 0; }, "FFFppx"},
        {"zero depth", [](auto& s) { s.member.Depth = 0; }, "FFFFpF"},
        {"zero width", [](auto& s) { s.member.Width = 0; }, "FFFFFF"},
        {"zero plies", [](auto& s) { s.member.Plies = 0; }, "FFFFFF"},
        {"zero plate value", [](auto& s) { s.PlateValue = 0; }, "ppppFp"},
        {"zero deflection ratio", [](auto& s) { s.HeaderDeflectionLimit = 0; }, "ppFppp"},
        {"deflection ratio beyond 16 bits", [](auto& s) { s.HeaderDeflectionLimit = 1e6; },
         "ppFppp"},
        {"zero vertical duration factor", [](auto& s) { s.CompressionDurationFactor = 0; },
         "FppFpp"},
        {"zero lateral duration factor", [](auto& s) { s.BendingDurationFactor = 0; }, "pppFpp"},
        {"zero bending stress", [](auto& s) { s.product.FlexStress = 0; }, "Fppppx"},
        {"zero plank bending stress", [](auto& s) { s.product.PlankFlexStress = 0; }, "Fppppp"},
        {"overflowing load", [](auto& s) { s.member.VerticalLoad = 1e308; }, "FFpFFF"},
    };
    const char* failureRows[] = {kBiAxial, kVertical, kLateral, kShear, kBearing, kUnbraced};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesign s = EdgeHeader();
        c.change(s);
        HeaderRun r;
        ASSERT_NO_THROW(r.check(s));
        EXPECT_FALSE(r.passed);
        EXPECT_FALSE(s.work.headerPassed);
        EXPECT_TRUE(r.msg.shown.isEmpty());
        ASSERT_EQ(r.rows.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            for (int col = 1; col <= 5; ++col) {
                const QString cell = r.table.cell(i, col);
                EXPECT_FALSE(cell.contains("nan", Qt::CaseInsensitive) ||
                             cell.contains("inf", Qt::CaseInsensitive))
                    << r.rows[i];
            }
            const char code = c.codes[i];
            if (code == 'F') {
                EXPECT_EQ(r.rows[i], failureRows[i]);
            } else {
                EXPECT_NE(r.rows[i], failureRows[i]);
                EXPECT_EQ(r.table.cell(i, 5), code == 'p' ? "Passed" : "Failed") << r.rows[i];
            }
        }
    }
}

TEST(HeaderCheck, EachRunStartsAfreshOnTheSameState) {
    TestDesign s = EdgeHeader();
    plx::RecordingMessages m;
    {
        plx::CheckTable t;
        EXPECT_TRUE(plx::CheckHeader(s, s.work, t, m));
    }
    // The bi-axial check stops at the zero depth; the unbraced check must not reuse the
    // stresses of the run before.
    s.member.Depth = 0;
    {
        plx::CheckTable t;
        EXPECT_FALSE(plx::CheckHeader(s, s.work, t, m));
        EXPECT_EQ(RowsOf(t)[5], kUnbraced);
    }
    s.member.Depth = 11.875;
    {
        plx::CheckTable t;
        EXPECT_TRUE(plx::CheckHeader(s, s.work, t, m));
        EXPECT_EQ(t.rowCount(), 6);
    }
}

// No pass against a limit of zero or below, or for a negative deflection or stress ratio.
TEST(HeaderCheck, NoPassAgainstAnUnusableLimitOrANegativeDemand) {
    const struct {
        const char* name;
        std::function<void(TestDesign&)> spoil;
        const char* row;
    } cases[] = {
        {"negative vertical load",
         [](TestDesign& s) { s.member.VerticalLoad = s.member.AxialLoad = -6000; },
         "Vertical Deflection (inches)"},
        {"negative vertical load, bi-axial",
         [](TestDesign& s) { s.member.VerticalLoad = s.member.AxialLoad = -6000; }, "Bi-Axial"},
        {"zero static limit", [](TestDesign& s) { s.HeaderDeflectionStatic = 0; },
         "Lateral Deflection (inches)"},
        {"negative shear values",
         [](TestDesign& s) { s.product.HorizShr = s.product.PlankHorizShr = -285; },
         "Shear (pounds)"},
        // one direction's capacity below zero would lower the other's ratio
        {"negative plank bending stress", [](TestDesign& s) { s.product.PlankFlexStress = -2800; },
         "Bi-Axial"},
        {"negative plank shear", [](TestDesign& s) { s.product.PlankHorizShr = -190; },
         "Shear (pounds)"},
        {"negative opening", [](TestDesign& s) { s.member.Span = s.member.Height = -10; },
         "Unbraced Length (inches)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesign s = EdgeHeader();
        c.spoil(s);
        HeaderRun r;
        r.check(s);
        EXPECT_FALSE(r.passed);
        bool found = false;
        for (const plx::CheckRow& row : r.table.rows())
            if (row.cells[0].startsWith(QLatin1String(c.row))) {
                found = true;
                EXPECT_EQ(row.cells[4], QStringLiteral("Failed"))
                    << plx::ItemText(row.cells).toStdString();
            }
        EXPECT_TRUE(found);
    }
}
