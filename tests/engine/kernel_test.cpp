// The one way to check a combination: the section of a combination, and a check that leaves
// the design alone and hands back its rows, values and messages as data.
#include "engine/kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "design/designstate.h"
#include "designfixture.h"
#include "units/numbers.h"

using namespace plx;

namespace {

// The plank values differ from the edgewise ones, so the square-section rule shows.
ProductSpec Lvl() {
    ProductSpec p = plxtest::SampleLvl();
    p.PlankFlexStress = 2600;
    p.PlankCompPerp = 480;
    p.PlankHorizShr = 290;
    return p;
}

DesignState Stud() {
    DesignState s;
    plxtest::MakeSampleStud(s);
    return s;
}

}  // namespace

TEST(Kernel, TheSquareSectionRuleHoldsOnlyForAnExactlySquareSection) {
    const Section square = BuildSection(Lvl(), 1.75, 2, 3.5);
    EXPECT_EQ(square.product.FlexStress, 2600);
    EXPECT_EQ(square.product.PlankFlexStress, 2600);
    EXPECT_EQ(square.product.HorizShr, 285);
    EXPECT_EQ(square.product.PlankHorizShr, 285);
    EXPECT_EQ(square.product.CompPerpPar, 480);
    EXPECT_EQ(square.product.PlankCompPerp, 480);
    const Section near = BuildSection(Lvl(), 1.75, 2, 3.4999);
    EXPECT_EQ(near.product.FlexStress, 2900);
    EXPECT_EQ(near.product.PlankHorizShr, 290);
    EXPECT_EQ(near.product.CompPerpPar, 750);
}

TEST(Kernel, ACheckLeavesTheDesignAloneAndGivesItsFindingsAsData) {
    DesignState s = Stud();
    const DesignState before = s;
    const Section section = BuildSection(Lvl(), 1.75, 1, 7.25);
    const CheckResult r = Check(s, section);
    // Nothing of the design changed: the caller takes what it needs.
    EXPECT_EQ(s.member.Width, before.member.Width);
    EXPECT_EQ(s.ColumnDeflectionLimit, 360);
    ASSERT_EQ(r.rows.size(), 6);
    const CheckKind kinds[] = {CheckKind::Bending,     CheckKind::Deflection,  CheckKind::Shear,
                               CheckKind::Slenderness, CheckKind::Compression, CheckKind::Combined};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.rows[i].kind, kinds[i]) << i;
    // The stud's own deflection ratio, its total width and the interim values come back.
    EXPECT_EQ(r.ColumnDeflectionLimit, 180);
    EXPECT_EQ(r.TotalWidth, 1.75);
    EXPECT_DOUBLE_EQ(r.values.w, 40 * (16.0 / 12.0) / 12);
    // The compression row holds its numbers, not only its text.
    EXPECT_EQ(r.rows[4].design.value, 4000);
    EXPECT_EQ(r.rows[4].cells()[1], "4000");

    TakeCheckedSection(s, section, r);
    EXPECT_EQ(s.member.TotalWidth, 1.75);
    EXPECT_EQ(s.ColumnDeflectionLimit, 180);

    // Without rows nothing is built, however the checks go.
    EXPECT_TRUE(Check(s, section, false).rows.isEmpty());
}

TEST(Kernel, MessagesComeBackAsDiagnosticsInTheirOrder) {
    DesignState s = Stud();
    s.member.AxialLoad = 9000;  // fc = 709 psi: beyond the plate, still within capacity
    s.PlateValue = 100;
    Section section = BuildSection(Lvl(), 1.75, 1, 7.25);
    CheckResult r = Check(s, section);
    ASSERT_EQ(r.diagnostics.size(), 1);
    EXPECT_EQ(r.diagnostics[0].title, "Compression Value Error");
    EXPECT_TRUE(r.PlateCompressionExceeded);
    EXPECT_FALSE(s.PlateCompressionExceeded);

    section.product.ProductType.clear();  // the selection is incomplete
    r = Check(s, section);
    ASSERT_FALSE(r.diagnostics.isEmpty());
    EXPECT_EQ(r.diagnostics[0].text,
              "Some information is missing or invalid.  Please re-enter your selections.");
    EXPECT_FALSE(r.rows[0].computed);
    EXPECT_EQ(r.rows[0].cells(), QStringList({"Bending", "", "", "", "Failed"}));
}

// The named values are this run's: what a check did not reach is unknown, even where the
// checks after it went on with the values an earlier run left.
TEST(Kernel, DetailsHoldOnlyWhatThisRunComputed) {
    DesignState column = Stud();
    column.member.MemberType = MemberKind::Column;
    DesignState header = Stud();
    header.member.MemberType = MemberKind::Header;
    header.member.Span = 12;
    header.WindLoadPLF = 181;
    header.HeaderDeflectionLimit = 240;
    header.HeaderDeflectionStatic = 1;
    const struct {
        const char* name;
        const DesignState& s;
        const QList<Detail>& listed;
        QList<Detail> unknownWithoutPlies, knownWithoutPlies;
    } cases[] = {
        {"column",
         column,
         MemberDetails(),
         {Detail::b, Detail::M, Detail::delta, Detail::fv, Detail::lambda_b},
         {Detail::w_deflection, Detail::V, Detail::Fc_star}},
        {"header",
         header,
         HeaderDetails(),
         {Detail::RB, Detail::FbE, Detail::CL, Detail::biaxial, Detail::dv},
         {Detail::b, Detail::lu, Detail::le}},  // b = 0 is what this run computed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckResult full = Check(c.s, BuildSection(Lvl(), 1.75, 2, 9.25));
        for (const Detail d : c.listed) EXPECT_TRUE(full.values.details.has(d)) << DetailName(d);
        EXPECT_EQ(full.values.details.get(Detail::d), 9.25);

        const CheckResult stopped =
            Check(c.s, BuildSection(Lvl(), 1.75, 0, 9.25), true, full.values);
        EXPECT_FALSE(stopped.passed);
        for (const Detail d : c.unknownWithoutPlies) {
            EXPECT_FALSE(stopped.values.details.has(d)) << DetailName(d);
            EXPECT_EQ(stopped.values.details[d], 0) << DetailName(d);  // not the last run's
        }
        for (const Detail d : c.knownWithoutPlies)
            EXPECT_TRUE(stopped.values.details.has(d)) << DetailName(d);
    }
}

// A built-up column's details name both axes' buckling stress and stability factor, so that
// the printed values reproduce the Cp the check used, whichever axis governs.
TEST(Kernel, ABuiltUpColumnsDetailsReproduceItsCp) {
    DesignState s = Stud();
    s.member.MemberType = MemberKind::Column;
    const auto cp = [&s](double FcE, double Kf, double FcStar) {
        const double a = FcE / FcStar, A = (1 + a) / (2 * s.C);
        return Kf * (A - std::sqrt(A * A - a / s.C));
    };
    int widthGoverned = 0, depthGoverned = 0;
    for (const double feet : {6.0, 10.0, 14.0, 18.0, 22.0}) {
        s.member.Height = s.UnbracedLengthDepth = feet;
        const CheckResult r = Check(s, BuildSection(Lvl(), 1.75, 3, 7.25));
        const CheckDetails& d = r.values.details;
        SCOPED_TRACE(feet);
        ASSERT_TRUE(d.has(Detail::Cp_width) && d.has(Detail::Cp_depth));
        EXPECT_NEAR(d[Detail::Cp_width], cp(d[Detail::FcE_width], 0.6, d[Detail::Fc_star]), 1e-12);
        EXPECT_NEAR(d[Detail::Cp_depth], cp(d[Detail::FcE_depth], 1.0, d[Detail::Fc_star]), 1e-12);
        const bool width = d[Detail::Cp_width] < d[Detail::Cp_depth] ||
                           (d[Detail::Cp_width] == d[Detail::Cp_depth] &&
                            d[Detail::lambda_b] > d[Detail::lambda_d]);
        EXPECT_EQ(d[Detail::Kf], width ? 0.6 : 1.0);
        EXPECT_EQ(d[Detail::Cp],
                  RoundHalfEven(std::min(d[Detail::Cp_width], d[Detail::Cp_depth]), 2));
        (width ? widthGoverned : depthGoverned)++;
    }
    EXPECT_GT(widthGoverned, 0);
    EXPECT_GT(depthGoverned, 0);
}
