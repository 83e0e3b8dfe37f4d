// The one way to check a combination: the section of a combination, and a check that leaves
// the design alone and hands back its rows, values and messages as data.
#include "engine/kernel.h"

#include <gtest/gtest.h>

#include "design/designstate.h"
#include "designfixture.h"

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
