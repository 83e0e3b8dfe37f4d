#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <ostream>

#include "catalogue/database.h"
#include "catalogue/productspec.h"
#include "checkadapter.h"
#include "design/designstate.h"
#include "design/messages.h"
#include "designfixture.h"
#include "engine/checktable.h"
#include "engine/membercheck.h"
#include "support/testsupport.h"
#include "units/itemtext.h"

using namespace plx;

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The design and the working values its checks keep from run to run.
struct TestDesign : DesignState {
    CheckWorking work;
};

const QString kMissing =
    QStringLiteral("Some information is missing or invalid.  Please re-enter your selections.");

QString ErrorText(const char* formulas) {
    return QStringLiteral("There was an error while proccessing the ") + QLatin1String(formulas) +
           QStringLiteral(" formulas.  Please check the information and try again.");
}

const QString kPlateText = QStringLiteral(
    "Maximum Plate compression value (fcPerp) has been exceeded.\r\n"
    "Plate compression value can be set in your system defaults.");

// Constants as the sample catalogue holds them, and its one product (a 2.0E LVL, edgewise).
TestDesign Base() {
    TestDesign s;
    plxtest::SampleConstants(s);
    s.product = plxtest::SampleLvl();
    return s;
}

// A 20 ft column of three 1.75" x 11.875" plies, 8 ft of wall at 30 psf, 12000 lbs axial.
TestDesign Column() {
    TestDesign s = Base();
    s.member.MemberType = plx::MemberKind::Column;
    s.member.Height = s.member.Span = 20;
    s.member.TributaryWidth = 8;
    s.member.AxialLoad = s.member.VerticalLoad = 12000;
    s.member.Width = 1.75;
    s.member.Plies = 3;
    s.member.Depth = 11.875;
    s.UnbracedLengthWidth = 10;
    s.UnbracedLengthDepth = 20;
    s.WindLoad = 30;
    s.DeflectionPressure = 21;
    return s;
}

TestDesign Stud() {
    TestDesign s;
    plxtest::MakeSampleStud(s);
    return s;
}

struct Checked {
    CheckTable table;
    RecordingMessages msg;
    bool passed = false;

    explicit Checked(TestDesign& s, bool showRows = true) { again(s, showRows); }
    void again(TestDesign& s, bool showRows = true) {
        passed = CheckMember(s, s.work, table, msg, showRows);
    }
    QStringList rows() const {
        QStringList out;
        for (const CheckRow& r : table.rows()) out << ItemText(r.cells);
        return out;
    }
    QStringList texts() const {
        QStringList out;
        for (const auto& e : msg.shown) out << e.text;
        return out;
    }
};

}  // namespace

// ------------------------------------------------------------------- whole runs by hand

TEST(MemberCheck, ColumnMatchesHandCalculation) {
    TestDesign s = Column();
    Checked run(s);

    // L = 20 x 12 = 240 in, b = 3 x 1.75 = 5.25 in, d = 11.875 in.
    EXPECT_EQ(s.member.TotalWidth, 5.25);
    // Bending: CF = (12 / 11.875)^0.136 = 1.0014251; w = 30 x 8 / 12 = 20 lb/in;
    // M = 20 x 240^2 / 8 = 144000 in-lb; I = 5.25 x 11.875^3 / 12 = 732.62024 in^4;
    // fb = 6 x 144000 / (5.25 x 11.875^2) = 1167.0439 psi;
    // F'b = 2900 x 1.6 x CF (all other factors 1, Cr = 1) = 4646.6125 psi;
    // design = fb x b x d^2 / 72 = 12000 ft-lb, allowable = 47778.28 ft-lb, ratio 0.2512.
    EXPECT_DOUBLE_EQ(s.work.w, 20);
    EXPECT_DOUBLE_EQ(s.work.M, 144000);
    EXPECT_NEAR(s.work.I, 732.62024, 1e-5);
    EXPECT_NEAR(s.work.fb, 1167.0439, 1e-4);
    EXPECT_NEAR(s.work.Fpb, 4646.6125, 1e-4);
    // Deflection: wD = 21 x 8 / 12 = 14; D = 5 x 14 x 240^4 / (384 x 2e6 x I) = 0.4127650
    // plus 1.5 x 14 x 240^2 / (5.25 x 11.875 x 8 x 125000) = 0.0194021, together 0.4321671 in;
    // R = 240 / 0.4321671 = 555.34; allowed = min(240 / 180, 2) = 1.3333 in.
    // Shear: V = 20 x (120 - 11.875) = 2162.5 lb; fv = 3 x 2162.5 / (2 x 5.25 x 11.875) =
    // 52.03 -> 52; design = 52 x 5.25 x 11.875 x 2 / 3 = 2161.25; allowable = 285 x 5.25 x
    // 11.875 = 17767.97; ratio 0.1216.
    // Slenderness: lb = 10 x 12 / 5.25 = 22.857 > ld = 240 x 0.85 / 11.875 = 17.179.
    EXPECT_NEAR(s.work.lambdaB, 22.857143, 1e-6);
    EXPECT_NEAR(s.work.lambdaD, 17.178947, 1e-6);
    EXPECT_EQ(s.work.lambda, s.work.lambdaB);
    // Compression: Fc* = 3200 x 1.6 = 5120; FcE = 0.418 x 2e6 / 22.857^2 = 1600.15625;
    // FcE1 = 0.418 x 2e6 / 17.179^2 = 2832.7822; three plies buckling across them: Kf = 0.6;
    // a = 0.3125305, A = (1 + a) / 1.8 = 0.7291836, Cp = 0.6 x (A - sqrt(A^2 - a / 0.9)) =
    // 0.17982 -> 0.18; F'c = 921.6; P' = 5.25 x 11.875 x 921.6 = 57456;
    // fc = 12000 / 62.34375 = 192.4812; ratio 0.2089.
    EXPECT_DOUBLE_EQ(s.work.FcStar, 5120);
    EXPECT_NEAR(s.work.FcE, 1600.15625, 1e-6);
    EXPECT_NEAR(s.work.FcE1, 2832.7822, 1e-4);
    EXPECT_EQ(s.KF, 0.6);
    EXPECT_NEAR(s.work.Fpc, 921.6, 1e-9);
    EXPECT_NEAR(s.work.fc, 192.4812, 1e-4);
    // Combined: (192.48 / 921.6)^2 + (1167.04 + 192.48 x (1 + 0.234 x 192.48 / 2832.78)) /
    // (4646.61 x (1 - 192.48 / 2832.78)) = 0.0436 + 0.3146 = 0.358 -> 0.36.
    EXPECT_EQ(run.rows(), (QStringList{
                              "|Bending (ft. pounds)|~|12000|~|47778|~|25%|~|Passed|",
                              "|Deflection (inches)|~|0.43|~|1.33|~|L/555|~|Passed|",
                              "|Shear (pounds)|~|2161|~|17768|~|12%|~|Passed|",
                              "|Slenderness (WIDTH)|~|23|~|50|~|46%|~|Passed|",
                              "|Compression (pounds)|~|12000|~|57456|~|21%|~|Passed|",
                              "|Combined Bending & Compression|~|0.36|~|1|~|36%|~|Passed|",
                          }));
    EXPECT_TRUE(run.passed);
    EXPECT_TRUE(run.msg.shown.isEmpty());
    EXPECT_FALSE(s.PlateCompressionExceeded);
    EXPECT_EQ(s.ColumnDeflectionLimit, 180);
}

TEST(MemberCheck, StudMatchesHandCalculation) {
    TestDesign s = Stud();
    s.KF = 0.6;  // whatever was there; the check decides
    Checked run(s);

    // L = 168 in, b = 1.75 in, d = 7.25 in.
    // Bending: CF = (12 / 7.25)^0.136 = 1.0709339; w = 40 x 1.3333 / 12 = 4.4444 lb/in;
    // M = 4.4444 x 168^2 / 8 = 15680; I = 1.75 x 7.25^3 / 12 = 55.573893;
    // fb = 6 x 15680 / (1.75 x 7.25^2) = 1022.7824; F'b = 2900 x 1.6 x CF x 1.04 (stud) =
    // 5167.8988; design = 1306.67 ft-lb, allowable = 6602.30 ft-lb, ratio 0.1979.
    EXPECT_NEAR(s.work.w, 4.4444444, 1e-6);
    EXPECT_NEAR(s.work.M, 15680, 1e-9);
    EXPECT_NEAR(s.work.I, 55.573893, 1e-6);
    EXPECT_NEAR(s.work.fb, 1022.7824, 1e-4);
    EXPECT_NEAR(s.work.Fpb, 5167.8988, 1e-4);
    // Deflection: wD = 28 x 1.3333 / 12 = 3.1111; D = 0.2903291 + 0.0103812 = 0.3007104 in;
    // R = 168 / 0.3007104 = 558.68; n = stud ratio 180 (stored as the column ratio);
    // allowed = min(168 / 180, 2) = 0.9333 in.
    EXPECT_EQ(s.ColumnDeflectionLimit, 180);
    // Shear: V = 4.4444 x (84 - 7.25) = 341.11; fv = 3 x 341.11 / (2 x 1.75 x 7.25) = 40.33
    // -> 40; design = 40 x 1.75 x 7.25 x 2 / 3 = 338.33; allowable = 285 x 1.75 x 7.25 =
    // 3615.94; ratio 0.0936.
    // Slenderness: lb = 48 / 1.75 = 27.43 > ld = 168 x 0.85 / 7.25 = 19.70: across the width.
    // Compression: Fc* = 5120; FcE = 0.418 x 2e6 / 27.43^2 = 1111.2196; FcE1 = 2154.8938;
    // one ply: Kf = 1 although lb > ld; a = 0.2170351, A = 0.6761306, Cp = 0.21137 -> 0.21;
    // F'c = 1075.2; P' = 1.75 x 7.25 x 1075.2 = 13641.6; fc = 4000 / 12.6875 = 315.27;
    // ratio 0.2932; plate limit 435 x (1.75 + 0.375) / 1.75 = 528.21 > fc.
    EXPECT_EQ(s.KF, 1.0);
    EXPECT_NEAR(s.work.FcE, 1111.2196, 1e-4);
    EXPECT_NEAR(s.work.FcE1, 2154.8938, 1e-4);
    EXPECT_NEAR(s.work.Fpc, 1075.2, 1e-9);
    EXPECT_NEAR(s.work.fc, 315.27094, 1e-5);
    // Combined: (315.27 / 1075.2)^2 + (1022.78 + 315.27 x (1 + 0.234 x 315.27 / 2154.89)) /
    // (5167.90 x (1 - 315.27 / 2154.89)) = 0.0860 + 0.3057 = 0.392 -> 0.39.
    EXPECT_EQ(run.rows(), (QStringList{
                              "|Bending (ft. pounds)|~|1307|~|6602|~|20%|~|Passed|",
                              "|Deflection (inches)|~|0.3|~|0.93|~|L/559|~|Passed|",
                              "|Shear (pounds)|~|338|~|3616|~|9%|~|Passed|",
                              "|Slenderness (WIDTH)|~|27|~|50|~|55%|~|Passed|",
                              "|Compression (pounds)|~|4000|~|13642|~|29%|~|Passed|",
                              "|Combined Bending & Compression|~|0.39|~|1|~|39%|~|Passed|",
                          }));
    EXPECT_TRUE(run.passed);
    EXPECT_TRUE(run.msg.shown.isEmpty());
}

// ------------------------------------------------------------------------ limits and rules

namespace {

// A section with round numbers: 2" x 10", 10 ft high, Fc* = 1000 psi and E chosen so that
// Cp rounds to 0.5: F'c = 500 psi and P' = 2 x 10 x 500 = 10000 lbs exactly.
TestDesign RoundCompression(double axialLoad) {
    TestDesign s = Base();
    s.member.MemberType = plx::MemberKind::Column;
    s.member.Height = 10;
    s.member.TributaryWidth = 1;
    s.member.Width = 2;
    s.member.Plies = 1;
    s.member.TotalWidth = 2;
    s.member.Depth = 10;
    s.member.AxialLoad = axialLoad;
    s.UnbracedLengthWidth = 1;  // lb = 6 < ld = 10.2
    s.CompressionDurationFactor = 1;
    s.product.CompPar = 1000;
    s.product.ModElas = 137000;  // FcE = 0.418 x 137000 / 10.2^2 = 550.4, Cp = 0.5003 -> 0.5
    s.PlateValue = 10000;
    return s;
}

}  // namespace

TEST(MemberCheck, TwoPercentToleranceAndSlendernessFifty) {
    struct Case {
        const char* what;
        double axialLoad;
        const char* row;
        bool passed;
    } cases[] = {
        {"ratio exactly 1.02", 10200, "|Compression (pounds)|~|10200|~|10000|~|102%|~|Passed|",
         true},
        {"ratio 1.0201", 10201, "|Compression (pounds)|~|10201|~|10000|~|102%|~|Failed|", false},
        {"ratio 1.03", 10300, "|Compression (pounds)|~|10300|~|10000|~|103%|~|Failed|", false},
        // The percentage rounds the ratio to 2 places first; a decimal half goes to the even
        // neighbour whichever side of it the ratio's double lies: 0.065 -> 0.06, 0.125 ->
        // 0.12, 1.575 -> 1.58, 0.025 -> 0.02.
        {"ratio 0.065", 650, "|Compression (pounds)|~|650|~|10000|~|6%|~|Passed|", true},
        {"ratio 0.125", 1250, "|Compression (pounds)|~|1250|~|10000|~|12%|~|Passed|", true},
        {"ratio 1.575", 15750, "|Compression (pounds)|~|15750|~|10000|~|158%|~|Failed|", false},
        {"ratio 0.025", 250, "|Compression (pounds)|~|250|~|10000|~|2%|~|Passed|", true},
    };
    for (const Case& c : cases) {
        TestDesign s = RoundCompression(c.axialLoad);
        CheckTable table;
        RecordingMessages msg;
        CheckSlenderness(s, s.work, table, msg, false);
        EXPECT_EQ(s.work.lambda, s.work.lambdaD) << c.what;
        EXPECT_EQ(CheckCompression(s, s.work, table, msg, true), c.passed) << c.what;
        ASSERT_EQ(table.rowCount(), 1) << c.what;
        EXPECT_EQ(ItemText(table.rows()[0].cells), QString::fromLatin1(c.row)) << c.what;
        EXPECT_EQ(s.work.Fpc, 500) << c.what;
    }

    // The interaction value is compared after rounding to 2 places.
    struct Csi {
        double fb;
        const char* row;
        bool passed;
    } csis[] = {
        {1020, "|Combined Bending & Compression|~|1.02|~|1|~|102%|~|Passed|", true},
        {1025, "|Combined Bending & Compression|~|1.02|~|1|~|102%|~|Passed|", true},
        {1026, "|Combined Bending & Compression|~|1.03|~|1|~|103%|~|Failed|", false},
    };
    for (const Csi& c : csis) {
        TestDesign s = Base();
        s.work.fc = 0;  // no axial stress: CSI = fb / F'b
        s.work.Fpc = 500;
        s.work.FcE1 = 800;
        s.work.fb = c.fb;
        s.work.Fpb = 1000;
        CheckTable table;
        RecordingMessages msg;
        EXPECT_EQ(CheckCombined(s, s.work, table, msg, true), c.passed) << c.fb;
        ASSERT_EQ(table.rowCount(), 1) << c.fb;
        EXPECT_EQ(ItemText(table.rows()[0].cells), QString::fromLatin1(c.row)) << c.fb;
    }

    // Slenderness: lb = ULW x 12 / 6 against ld = 10 x 12 x 0.85 / 3 = 34.
    struct Slender {
        double unbraced;
        const char* row;
        bool passed;
    } slenders[] = {
        {25, "|Slenderness (WIDTH)|~|50|~|50|~|100%|~|Passed|", true},
        {25.5, "|Slenderness (WIDTH)|~|51|~|50|~|102%|~|Failed|", false},
        {17, "|Slenderness (DEPTH)|~|34|~|50|~|68%|~|Passed|", true},  // tie: lb = ld = 34
    };
    for (const Slender& c : slenders) {
        TestDesign s = Base();
        s.member.Height = 10;
        s.member.Depth = 3;
        s.member.TotalWidth = 6;
        s.member.Plies = 2;
        s.UnbracedLengthWidth = c.unbraced;
        CheckTable table;
        RecordingMessages msg;
        EXPECT_EQ(CheckSlenderness(s, s.work, table, msg, true), c.passed) << c.unbraced;
        EXPECT_EQ(ItemText(table.rows()[0].cells), QString::fromLatin1(c.row)) << c.unbraced;
    }
}

TEST(MemberCheck, TieBetweenSlendernessesGoesToDepthWithoutBuiltUpFactor) {
    TestDesign s = Base();
    s.member.MemberType = plx::MemberKind::Column;
    s.member.Height = 10;
    s.member.Width = 3;
    s.member.Plies = 2;
    s.member.Depth = 3;
    s.member.AxialLoad = 1000;
    s.member.TributaryWidth = 1;
    s.UnbracedLengthWidth = 17;
    s.WindLoad = 20;
    s.DeflectionPressure = 14;
    Checked run(s);
    EXPECT_EQ(s.work.lambdaB, 34.0);
    EXPECT_EQ(s.work.lambdaD, 34.0);
    EXPECT_EQ(run.table.cell(3, 1), "Slenderness (DEPTH)");
    // The depth governs the slenderness row, but across the two plies the same slenderness
    // with Kf 0.6 is the weaker axis: Cp 0.6 x 0.1390 = 0.0834 -> 0.08 (depth alone 0.14).
    EXPECT_EQ(s.KF, 0.6);
    EXPECT_NEAR(s.work.Fpc, 0.08 * 5120, 1e-9);
}

TEST(MemberCheck, SeveralPliesTakeTheWeakerOfBothBucklingAxes) {
    // Fc* = 3200 x 1.6 = 5120, KcE 0.418, c 0.9, E 2e6. Cp about the width takes Kf 0.6
    // with lb, about the depth Kf 1 with ld; a multi-ply member takes the smaller.
    struct Case {
        qint16 plies;
        double width, depth, height, unbraced;
        double kf, cp;
    } cases[] = {
        // lb 22.9 > ld 17.2: the width governs and is the weaker (0.1798 against 0.5025)
        {3, 1.75, 11.875, 20, 10, 0.6, 0.18},
        // one piece never takes Kf 0.6: about the width 0.2997
        {1, 5.25, 11.875, 20, 10, 1.0, 0.30},
        // lb 11.4 < ld 17.2, yet across the plies 0.6 x 0.8334 = 0.50002 < 0.50252 about the
        // depth: Kf 0.6, though both round to 0.50
        {3, 1.75, 11.875, 20, 5, 0.6, 0.50},
        // ld 18.7 > lb 18.3 (the depth governs the row): across the plies 0.2707 < 0.4318
        {3, 1.75, 9.25, 17, 8, 0.6, 0.27},
        // ld 58.3 >> lb 13.7: the depth itself is the weaker axis (0.0478 < 0.4214), Kf 1
        {2, 1.75, 3.5, 20, 4, 1.0, 0.05},
    };
    for (const Case& c : cases) {
        TestDesign s = Column();
        s.member.Plies = c.plies;
        s.member.Width = c.width;
        s.member.Depth = c.depth;
        s.member.Height = s.member.Span = c.height;
        s.UnbracedLengthWidth = c.unbraced;
        s.KF = 0.25;
        Checked run(s);
        EXPECT_EQ(s.KF, c.kf) << c.plies << " x " << c.depth << " at " << c.height;
        EXPECT_NEAR(s.work.Fpc, c.cp * 5120, 1e-9) << c.plies << " x " << c.depth;
    }
}

TEST(MemberCheck, ATallerMultiPlyColumnNeverGainsCapacity) {
    // Three 1.75" x 9.25" plies braced at 8 ft across them, 70000 lbs: the depth's
    // slenderness overtakes the width's at 17 ft, where the depth alone would allow
    // 106,915 lbs. Across the plies it stays Cp 0.27: 5.25 x 9.25 x 0.27 x 5120 = 67,133.
    double before = 1e300;
    for (int feet = 8; feet <= 40; ++feet) {
        TestDesign s = Column();
        s.member.Depth = 9.25;
        s.member.Height = s.member.Span = feet;
        s.member.AxialLoad = 70000;
        s.member.TributaryWidth = 1;
        s.WindLoad = 5;
        s.UnbracedLengthWidth = 8;
        Checked run(s);
        const double allowed = s.work.Fpc * 5.25 * 9.25;
        EXPECT_LE(allowed, before) << feet << " ft";
        if (feet >= 16 && feet <= 18) EXPECT_EQ(run.table.cell(4, 3), "67133") << feet << " ft";
        before = allowed;
    }
}

TEST(MemberCheck, NoCombinedPassAtOrPastTheBucklingStress) {
    // One 1.75" x 5.5" stud, 10 ft, 16" spacing, 5 psf: ld = 18.545, FcE1 = 2430.70 psi.
    // At 32500 lbs fc = 3376.62 > FcE1: the interaction's denominator is negative and its
    // ratio reads 0.05, yet the load is past the Euler stress in the bending plane.
    TestDesign s = Stud();
    s.member.Depth = 5.5;
    s.member.Height = s.member.Span = 10;
    s.UnbracedLengthWidth = 1;
    s.WindLoad = 5;
    s.member.AxialLoad = 32500;
    Checked run(s);
    EXPECT_GT(s.work.fc, s.work.FcE1);
    EXPECT_EQ(run.rows()[5], "|Combined Bending & Compression|~|0.05|~|1|~|5%|~|Failed|");
}

TEST(MemberCheck, ZeroWindGivesSpanRatio999) {
    TestDesign s = Column();
    s.WindLoad = 0;
    s.DeflectionPressure = 0;
    Checked run(s);
    EXPECT_EQ(run.rows().value(0), "|Bending (ft. pounds)|~|0|~|47778|~|0%|~|Passed|");
    EXPECT_EQ(run.rows().value(1), "|Deflection (inches)|~|0|~|1.33|~|L/999|~|Passed|");
    EXPECT_EQ(run.rows().value(2), "|Shear (pounds)|~|0|~|17768|~|0%|~|Passed|");
    EXPECT_TRUE(run.passed);

    // A stiff member whose deflection is small is capped at 999 as well.
    TestDesign stiff = Column();
    stiff.member.Height = 8;  // 96 / D > 999
    Checked capped(stiff);
    EXPECT_EQ(capped.table.cell(1, 4), "L/999");
}

TEST(MemberCheck, UbcDeflectionUsesFullWindLoad) {
    // Column: with UBC wD = w = 20 lb/in instead of 14: D = 0.6173816 in.
    TestDesign ubc = Column();
    ubc.BuildingCode = plx::CodeChoice::Of(plx::CodeKind::Ubc);
    Checked a(ubc);
    EXPECT_EQ(a.table.cell(1, 2), "0.62");
    EXPECT_EQ(a.table.cell(1, 4), "L/389");  // 240 / 0.6173816 = 388.75

    for (const char* code : {"IBC", "BOCA", "UBC97"}) {
        TestDesign s = Column();
        s.BuildingCode = plx::CodeChoice::FromText(QString::fromLatin1(code));
        Checked b(s);
        EXPECT_EQ(b.table.cell(1, 2), "0.43") << code;
    }
}

TEST(MemberCheck, StudTakesItsOwnFactorsAndLimits) {
    // Same section and loads checked as a column and as a stud.
    TestDesign column = Column();
    column.StudDeflectionLimit = 240.5;
    column.StudDeflectionStatic = 0.5;
    TestDesign stud = column;
    stud.member.MemberType = plx::MemberKind::Stud;
    Checked c(column), st(stud);

    // Cr: F'b x 1.04 = 4832.4770, allowable moment 49689 instead of 47778.
    EXPECT_EQ(c.table.cell(0, 3), "47778");
    EXPECT_EQ(st.table.cell(0, 3), "49689");
    EXPECT_NEAR(stud.work.Fpb, column.work.Fpb * 1.04, 1e-9);
    // Deflection: the column keeps its ratio 180 and static limit 2: 240 / 180 = 1.33; the
    // stud takes 240.5 -> 240 (halves to even) and the static 0.5 in, which is smaller.
    EXPECT_EQ(c.table.cell(1, 3), "1.33");
    EXPECT_EQ(column.ColumnDeflectionLimit, 180);
    EXPECT_EQ(st.table.cell(1, 3), "0.5");
    EXPECT_EQ(stud.ColumnDeflectionLimit, 240);

    // The stud ratio, rounded, gives the allowed deflection when the static limit is larger.
    TestDesign s = Stud();
    s.StudDeflectionLimit = 241.5;  // -> 242
    Checked r(s);
    EXPECT_EQ(s.ColumnDeflectionLimit, 242);
    EXPECT_EQ(r.table.cell(1, 3), "0.69");  // 168 / 242 = 0.694
}

TEST(MemberCheck, PlateLimitOfStudIsEnlarged) {
    // 1.75" x 7.25" (12.6875 sq in): column limit 435 psi, stud limit 435 x 2.125 / 1.75 =
    // 528.21 psi. P' = 13641.6 lbs for both, so 6000 and 7000 lbs pass compression.
    struct Case {
        const char* type;
        double load;  // fc = load / 12.6875
        bool exceeded;
    } cases[] = {
        {"C", 6000, true},   // fc 472.9 >= 435
        {"S", 6000, false},  // fc 472.9 < 528.2
        {"S", 7000, true},   // fc 551.7 >= 528.2
        {"C", 5000, false},  // fc 394.1
    };
    for (const Case& c : cases) {
        TestDesign s = Stud();
        s.member.MemberType = plx::MemberKindFromLetter(QString::fromLatin1(c.type));
        s.member.AxialLoad = c.load;
        s.PlateCompressionExceeded = !c.exceeded;
        Checked run(s);
        EXPECT_EQ(run.table.cell(4, 5), "Passed") << c.type << c.load;
        EXPECT_EQ(s.PlateCompressionExceeded, c.exceeded) << c.type << c.load;
        ASSERT_EQ(run.msg.shown.size(), c.exceeded ? 1 : 0) << c.type << c.load;
        if (c.exceeded) {
            EXPECT_EQ(run.msg.shown[0].icon, MsgIcon::Critical);
            EXPECT_EQ(run.msg.shown[0].title, "Compression Value Error");
            EXPECT_EQ(run.msg.shown[0].text, kPlateText);
        }
    }

    // fc exactly at the limit counts as exceeded: 2" x 10" column, 8700 lbs -> 435 psi.
    TestDesign atLimit = RoundCompression(8700);
    atLimit.PlateValue = 435;
    Checked edge(atLimit);
    EXPECT_EQ(atLimit.work.fc, 435);
    EXPECT_TRUE(atLimit.PlateCompressionExceeded);
    EXPECT_EQ(edge.texts(), QStringList{kPlateText});
}

TEST(MemberCheck, PlateMessageAgainOnSecondRunAndKeptFlagWhenCompressionFails) {
    TestDesign s = Stud();
    s.member.AxialLoad = 7000;
    Checked run(s);
    run.again(s);
    EXPECT_EQ(run.texts(), (QStringList{kPlateText, kPlateText}));
    EXPECT_TRUE(s.PlateCompressionExceeded);
    EXPECT_TRUE(run.passed);

    // A failing compression skips the plate test and leaves the flag as it was.
    s.member.AxialLoad = 20000;  // 147 % of P'
    run.msg.clear();
    run.table.clear();
    run.again(s);
    EXPECT_EQ(run.table.cell(4, 5), "Failed");
    EXPECT_TRUE(run.msg.shown.isEmpty());
    EXPECT_TRUE(s.PlateCompressionExceeded);
    EXPECT_FALSE(run.passed);
}

// --------------------------------------------------------------------------------- failures

TEST(MemberCheck, MissingSelectionStopsBendingAndTheOthersRun) {
    const QString bend = "|Bending|~||~||~||~|Failed|";
    const QString defl = "|Deflection|~||~||~||~|Failed|";
    const QString shear = "|Shear|~||~||~||~|Failed|";
    const QString slen = "|Slenderness|~||~||~||~|Failed|";
    const QString comp = "|Compression|~||~||~||~|Failed|";
    const QString comb = "|Combined Bending & Compression|~||~||~||~|Failed|";
    struct Case {
        const char* what;
        void (*change)(TestDesign&);
        QStringList messages;
        QStringList rows;
    } cases[] = {
        // Fresh working values: I = 0 stops the deflection, F'b = 0 the combined check; shear,
        // slenderness and compression compute with w = 0.
        {"blank description",
         [](TestDesign& s) { s.product.ProductType = "   "; },
         {kMissing, ErrorText("Deflection"), ErrorText("Combined Bending & Compression")},
         {bend, defl, "|Shear (pounds)|~|0|~|17768|~|0%|~|Passed|",
          "|Slenderness (WIDTH)|~|23|~|50|~|46%|~|Passed|",
          "|Compression (pounds)|~|12000|~|57456|~|21%|~|Passed|", comb}},
        // b = 0 divides everywhere.
        {"zero width",
         [](TestDesign& s) { s.member.Width = 0; },
         {kMissing, ErrorText("Deflection"), ErrorText("Shear"), ErrorText("Slenderness"),
          ErrorText("Compression"), ErrorText("Combined Bending & Compression")},
         {bend, defl, shear, slen, comp, comb}},
        {"zero plies",
         [](TestDesign& s) { s.member.Plies = 0; },
         {kMissing, ErrorText("Deflection"), ErrorText("Shear"), ErrorText("Slenderness"),
          ErrorText("Compression"), ErrorText("Combined Bending & Compression")},
         {bend, defl, shear, slen, comp, comb}},
    };
    for (const Case& c : cases) {
        TestDesign s = Column();
        c.change(s);
        Checked run(s);
        EXPECT_FALSE(run.passed) << c.what;
        EXPECT_EQ(run.texts(), c.messages) << c.what;
        for (const auto& e : run.msg.shown) {
            EXPECT_EQ(e.icon, MsgIcon::Warning) << c.what;
            EXPECT_EQ(e.title, "Error") << c.what;
        }
        ASSERT_EQ(run.table.rowCount(), 6) << c.what;
        EXPECT_EQ(run.rows(), c.rows) << c.what;

        // With the rows switched off only the failure rows remain.
        TestDesign hidden = Column();
        c.change(hidden);
        Checked quiet(hidden, false);
        QStringList failures;
        for (const QString& r : c.rows)
            if (r.endsWith("|~||~||~||~|Failed|")) failures << r;
        EXPECT_EQ(quiet.rows(), failures) << c.what;
        EXPECT_EQ(quiet.texts(), c.messages) << c.what;
    }
}

TEST(MemberCheck, StoppedCheckLeavesEarlierWorkingValuesForLaterChecks) {
    TestDesign s = Column();
    Checked good(s);
    const QStringList before = good.rows();

    s.product.ProductType.clear();  // bending stops before any working value
    s.WindLoad = 90;                // would change w, but bending never gets to it
    Checked again(s);
    EXPECT_EQ(again.texts(), QStringList{kMissing});
    EXPECT_DOUBLE_EQ(s.work.w, 20);
    QStringList want = before;
    want[0] = "|Bending|~||~||~||~|Failed|";
    EXPECT_EQ(again.rows(), want);
    EXPECT_FALSE(again.passed);
}

TEST(MemberCheck, RowsSwitchedOffAppendNothingForPassingOrFailingChecks) {
    TestDesign ok = Column();
    Checked quiet(ok, false);
    EXPECT_TRUE(quiet.passed);
    EXPECT_EQ(quiet.table.rowCount(), 0);

    TestDesign weak = Column();
    weak.member.AxialLoad = 90000;  // fails compression and combined, no error
    Checked failing(weak, false);
    EXPECT_FALSE(failing.passed);
    EXPECT_EQ(failing.table.rowCount(), 0);
    EXPECT_TRUE(failing.msg.shown.isEmpty());
}

TEST(MemberCheck, ShearStressBeyondSixteenBitsIsAShearError) {
    // 1.75" x 3.5", 20 ft, 150 ft of wall at 100 psf: w = 1250 lb/in, V = 1250 x 116.5 =
    // 145625 lb, fv = 3 x 145625 / (2 x 1.75 x 3.5) = 35663 > 32767.
    TestDesign s = Column();
    s.member.Plies = 1;
    s.member.Depth = 3.5;
    s.member.TributaryWidth = 150;
    s.WindLoad = 100;
    Checked run(s);
    EXPECT_EQ(run.texts(), QStringList{ErrorText("Shear")});
    EXPECT_EQ(run.msg.shown.value(0).icon, MsgIcon::Warning);
    EXPECT_EQ(run.msg.shown.value(0).title, "Error");
    EXPECT_EQ(run.rows().value(2), "|Shear|~||~||~||~|Failed|");
    EXPECT_EQ(run.table.rowCount(), 6);

    TestDesign q = s;
    Checked quiet(q, false);
    EXPECT_EQ(quiet.rows(), QStringList{"|Shear|~||~||~||~|Failed|"});

    // Just inside: 1100 lb/in gives fv = 31383, a normal row.
    TestDesign in = s;
    in.WindLoad = 88;
    Checked fine(in);
    EXPECT_TRUE(fine.msg.shown.isEmpty());
    EXPECT_EQ(fine.table.cell(2, 1), "Shear (pounds)");
}

TEST(MemberCheck, StudRatioBeyondSixteenBitsIsADeflectionError) {
    TestDesign s = Stud();
    s.StudDeflectionLimit = 40000;
    Checked run(s);
    EXPECT_EQ(run.texts(), QStringList{ErrorText("Deflection")});
    EXPECT_EQ(run.rows().value(1), "|Deflection|~||~||~||~|Failed|");
    EXPECT_EQ(s.ColumnDeflectionLimit, 360);  // not stored
}

TEST(MemberCheck, DegenerateInputsGiveMessagesNeverNanOrInf) {
    struct Case {
        const char* what;
        void (*change)(TestDesign&);
        QStringList errors;  // checks that stop with their message, in order
    } cases[] = {
        {"zero E",
         [](TestDesign& s) { s.product.ModElas = 0; },
         {"Deflection", "Compression", "Combined Bending & Compression"}},
        {"zero G", [](TestDesign& s) { s.product.ShearModElas = 0; }, {"Deflection"}},
        {"zero depth",
         [](TestDesign& s) { s.member.Depth = 0; },
         {"Bending", "Deflection", "Shear", "Slenderness", "Compression",
          "Combined Bending & Compression"}},
        {"zero height",
         [](TestDesign& s) { s.member.Height = 0; },
         {"Deflection", "Compression", "Combined Bending & Compression"}},
        {"zero C",
         [](TestDesign& s) { s.C = 0; },
         {"Compression", "Combined Bending & Compression"}},
        {"zero Fv", [](TestDesign& s) { s.product.HorizShr = 0; }, {"Shear"}},
        {"zero Fc",
         [](TestDesign& s) { s.product.CompPar = 0; },
         {"Compression", "Combined Bending & Compression"}},
        {"zero Fb",
         [](TestDesign& s) { s.product.FlexStress = 0; },
         {"Bending", "Combined Bending & Compression"}},
        {"zero KCE",
         [](TestDesign& s) { s.KCE = 0; },
         {"Compression", "Combined Bending & Compression"}},
        {"zero deflection ratio",
         [](TestDesign& s) { s.ColumnDeflectionLimit = 0; },
         {"Deflection"}},
        {"zero static limit", [](TestDesign& s) { s.ColumnDeflectionStatic = 0; }, {"Deflection"}},
        {"negative depth",
         [](TestDesign& s) { s.member.Depth = -11.875; },
         {"Bending", "Deflection", "Combined Bending & Compression"}},
        {"negative wind", [](TestDesign& s) { s.WindLoad = -30; }, {}},
        // Negative stiffness flips signs through every formula without meeting an error.
        {"negative E", [](TestDesign& s) { s.product.ModElas = -2000000; }, {}},
        {"huge height",
         [](TestDesign& s) { s.member.Height = 1e200; },
         {"Bending", "Deflection", "Shear", "Compression", "Combined Bending & Compression"}},
        {"huge wind",
         [](TestDesign& s) { s.WindLoad = 1e306; },
         {"Bending", "Deflection", "Shear", "Combined Bending & Compression"}},
        {"tiny width",
         [](TestDesign& s) { s.member.Width = 1e-310; },
         {"Bending", "Deflection", "Shear", "Slenderness", "Compression",
          "Combined Bending & Compression"}},
    };
    for (const Case& c : cases) {
        TestDesign s = Column();
        c.change(s);
        Checked run(s);
        QStringList want;
        for (const QString& e : c.errors) want << ErrorText(e.toLatin1().constData());
        EXPECT_EQ(run.texts(), want) << c.what;
        ASSERT_EQ(run.table.rowCount(), 6) << c.what;
        for (int i = 0; i < 6; ++i)
            for (int col = 1; col <= 5; ++col) {
                const QString cell = run.table.cell(i, col).toLower();
                EXPECT_FALSE(cell.contains("nan") || cell.contains("inf"))
                    << c.what << ": " << cell.toStdString();
            }
        for (const QString& e : c.errors)
            EXPECT_TRUE(run.rows().contains("|" + e + "|~||~||~||~|Failed|")) << c.what;
        EXPECT_FALSE(run.passed && !c.errors.isEmpty()) << c.what;
    }
}

// ---------------------------------------------------------------------------- product values

namespace {

// Two products of our own in a copy of the sample catalogue: one with every value different
// (to catch a swapped column), one with an unknown orientation and empty values.
std::unique_ptr<Database> CatalogueWithTestProducts(const plxtest::CatalogueCopy& copy) {
    auto db = copy.open();
    db->execScript(
        "INSERT INTO Valid_Orientations (Orientation_ID, Orientation_Desc) VALUES (91, 'PLANK');"
        "INSERT INTO Products (ID, Product_Desc, Product_Price, Product_Rank, Product_Available, "
        "Orientation_ID) VALUES (901, 'Test Plank', 1, 901, -1, 91), "
        "(902, 'Test Odd', 1, 902, -1, 92), (903, 'Test Bare', 1, 903, -1, 91);"
        "INSERT INTO Product_Specs (Product_ID, Orientation_ID, ShearModElas, ModElas, FlexStres, "
        "CompPerpPar, CompPerpPerp, CompPar, HorizShr, SizeFact, PlankFlexStress, PlankHorizShr, "
        "PlankCompPerp, PlankSizeFact) VALUES "
        "(901, 91, 11, 12, 13, 14, 15, 16, 17, 0.18, 19, 20, 21, 0.22), "
        "(902, 92, 31, 32, 33, NULL, 35, 36, 37, 0.38, 39, 40, 41, NULL);");
    return db;
}

QList<double> Values(const ProductSpec& p) {
    return {p.ShearModElas,    p.ModElas,       p.FlexStress,    p.CompPerpPar,
            p.CompPerpPerp,    p.CompPar,       p.HorizShr,      p.SizeFact,
            p.PlankFlexStress, p.PlankHorizShr, p.PlankCompPerp, p.PlankSizeFact};
}

}  // namespace

TEST(LoadProductSpec, FromDatabase) {
    plxtest::CatalogueCopy copy;
    auto db = CatalogueWithTestProducts(copy);
    TestDesign s;
    LoadProductSpec(*db, s, 901);
    EXPECT_EQ(s.product.ProductTypeID, 901);
    EXPECT_EQ(s.product.ProductType, "Test Plank");
    EXPECT_EQ(Values(s.product),
              QList<double>({11, 12, 13, 14, 15, 16, 17, 0.18, 19, 20, 21, 0.22}));
    EXPECT_EQ(s.product.Orientation, "PLANK");

    // Unknown orientation gives "", empty values give 0.
    LoadProductSpec(*db, s, 902);
    EXPECT_EQ(s.product.ProductTypeID, 902);
    EXPECT_EQ(s.product.ProductType, "Test Odd");
    EXPECT_EQ(Values(s.product), QList<double>({31, 32, 33, 0, 35, 36, 37, 0.38, 39, 40, 41, 0}));
    EXPECT_EQ(s.product.Orientation, "");
}

TEST(LoadProductSpec, NoRowOrNoIdLeavesValuesAndDatabaseErrorsPass) {
    plxtest::CatalogueCopy copy;
    auto db = CatalogueWithTestProducts(copy);
    TestDesign s;
    LoadProductSpec(*db, s, 901);

    LoadProductSpec(*db, s, 903);  // a product without design values
    EXPECT_EQ(s.product.ProductTypeID, 901);
    EXPECT_EQ(s.product.ProductType, "Test Plank");
    EXPECT_EQ(s.product.ModElas, 12);
    EXPECT_EQ(s.product.Orientation, "PLANK");

    db->execScript("DROP TABLE Product_Specs;");
    EXPECT_THROW(LoadProductSpec(*db, s, 901), DbError);
    // Ids of 0 or less never reach the database.
    EXPECT_NO_THROW(LoadProductSpec(*db, s, 0));
    EXPECT_NO_THROW(LoadProductSpec(*db, s, -1));
    EXPECT_EQ(s.product.ProductType, "Test Plank");
}

TEST(LoadProductSpec, FromProductListRow) {
    ASSERT_EQ(ProductListColumns().size(), 17);
    EXPECT_EQ(ProductListColumns().first(), "Selected");
    EXPECT_EQ(ProductListColumns().last(), "RowNumber");

    // A row as the product list builds it: every value different, to catch a swapped column.
    const QString item =
        "|0|~|3|~|1.9E Plank|~|101|~|102|~|103|~|104|~|105|~|106|~|107|~|0.108|~|109|~|110|~|"
        "111|~|PLANK|~|0.112|~|2|";
    TestDesign s;
    s.product = ProductSpecFromRow(ItemCells(item));
    const ProductSpec& p = s.product;
    EXPECT_EQ(p.ProductTypeID, 3);
    EXPECT_EQ(p.ProductType, "1.9E Plank");
    EXPECT_EQ(p.ShearModElas, 101);
    EXPECT_EQ(p.ModElas, 102);
    EXPECT_EQ(p.FlexStress, 103);
    EXPECT_EQ(p.CompPerpPar, 104);
    EXPECT_EQ(p.CompPerpPerp, 105);
    EXPECT_EQ(p.CompPar, 106);
    EXPECT_EQ(p.HorizShr, 107);
    EXPECT_EQ(p.SizeFact, 0.108);
    EXPECT_EQ(p.PlankFlexStress, 109);
    EXPECT_EQ(p.PlankHorizShr, 110);
    EXPECT_EQ(p.PlankCompPerp, 111);
    EXPECT_EQ(p.Orientation, "PLANK");
    EXPECT_EQ(p.PlankSizeFact, 0.112);

    // The "ALL" row has empty values: they read as 0.
    s.product =
        ProductSpecFromRow(ItemCells("|0|~|0|~|ALL|~||~||~||~||~||~||~||~||~||~||~||~||~||~|1|"));
    EXPECT_EQ(p.ProductTypeID, 0);
    EXPECT_EQ(p.ProductType, "ALL");
    EXPECT_EQ(p.ModElas, 0);
    EXPECT_EQ(p.Orientation, "");
}

// Values the input rules keep out (a settings table edited elsewhere, a caller that skips the
// rules) must never turn a check into a pass: a limit of zero or below, a negative demand.
TEST(MemberCheck, NoPassAgainstAnUnusableLimitOrANegativeDemand) {
    const struct {
        const char* name;
        std::function<void(TestDesign&)> spoil;
        const char* row;  // the row that must fail (its name begins so)
    } cases[] = {
        {"negative axial load", [](TestDesign& s) { s.member.AxialLoad = -6000; },
         "Compression (pounds)"},
        {"negative bending duration factor", [](TestDesign& s) { s.BendingDurationFactor = -1.6; },
         "Bending (ft. pounds)"},
        {"negative compression duration factor",
         [](TestDesign& s) { s.CompressionDurationFactor = -1.6; }, "Compression (pounds)"},
        {"zero static deflection limit", [](TestDesign& s) { s.ColumnDeflectionStatic = 0; },
         "Deflection"},
        {"negative deflection ratio", [](TestDesign& s) { s.ColumnDeflectionLimit = -180; },
         "Deflection (inches)"},
        {"negative height", [](TestDesign& s) { s.member.Height = s.member.Span = -20; },
         "Deflection (inches)"},
        {"negative shear value", [](TestDesign& s) { s.product.HorizShr = -285; },
         "Shear (pounds)"},
        {"negative tributary width", [](TestDesign& s) { s.member.TributaryWidth = -8; },
         "Bending (ft. pounds)"},
        // no load against a capacity below half a foot-pound: the row would read 0 against 0
        // (found by fuzzing)
        {"limit shown as zero",
         [](TestDesign& s) {
             s.member.Depth = 0.015;
             s.member.TributaryWidth = 0;
         },
         "Bending (ft. pounds)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesign s = Column();
        c.spoil(s);
        CheckTable table;
        RecordingMessages msg;
        EXPECT_FALSE(CheckMember(s, s.work, table, msg, true));
        bool found = false;
        for (const CheckRow& r : table.rows())
            if (r.cells[0].startsWith(QLatin1String(c.row))) {  // or its failure row
                found = true;
                EXPECT_EQ(r.cells[4], QStringLiteral("Failed")) << ItemText(r.cells).toStdString();
            }
        EXPECT_TRUE(found);
    }
}
