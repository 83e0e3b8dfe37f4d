// The main window's rules, driven without a window.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <random>
#include <utility>

#include "presenterfixture.h"
#include "shell/mainpresenter.h"
#include "support/testsupport.h"

using namespace plx;

namespace {

class Presenter : public plxtest::PresenterTest {
  protected:
    /// Types into a box the way the window does: focus in, new text, focus out.
    void type(Box box, const QString& text) {
        p->member.EnterBox(box);
        QString* field = box == Box::ColHeight   ? &p->member.form.txtColHeight
                         : box == Box::TribWidth ? &p->member.form.txtTribWidth
                         : box == Box::AxialComp ? &p->member.form.txtAxialComp
                         : box == Box::ULengthb  ? &p->member.form.txtULengthb
                                                 : &p->member.form.txtULengthd;
        *field = text;
        p->member.TextEdited();
        switch (box) {
            case Box::ColHeight:
                p->member.LeaveColHeight();
                break;
            case Box::TribWidth:
                p->member.LeaveTribWidth();
                break;
            case Box::AxialComp:
                p->member.LeaveAxialComp();
                break;
            default:
                p->member.LeaveUnbracedLength(box);
                break;
        }
    }
    QString lastText() const { return msg.shown.isEmpty() ? QString() : msg.shown.last().text; }
};

const QString kMax60 =
    "Maximum input is 60'.  Please re-enter a number less than or equal to 60'.  The value will "
    "be reset to the maximum allowed.";
const QString kMin4 =
    "Minimum input is 4'.  Please re-enter a number greater than or equal to 4'.  The value will "
    "be reset to the minimum allowed.";
const QString kMax30 =
    "Maximum input is 30'.  Please re-enter a number less than or equal to 30'.  The value will "
    "be reset to the maximum allowed.";

}  // namespace

// Fresh start: only the first tab is enabled and Calculate is off. Row 0 of the products and plies
// lists is a catch-all ("ALL"/"All"), which is why later tests tick row 1 to choose a real item.
TEST_F(Presenter, StartsOnTheBuildingCodeTabWithColumnsListed) {
    EXPECT_EQ(p->form.currentTab, kTabBuildingCode);
    EXPECT_TRUE(p->form.tabEnabled[0]);
    EXPECT_FALSE(p->form.tabEnabled[1] || p->form.tabEnabled[2] || p->form.tabEnabled[3]);
    EXPECT_FALSE(p->form.calculateEnabled);
    EXPECT_EQ(p->session.lists.products.cell(0, "Product_Desc"), "ALL");
    EXPECT_GT(p->session.lists.products.rowCount(), 1);
    EXPECT_EQ(p->session.lists.plies.cell(0, "Ply_Val"), "All");
    EXPECT_EQ(p->member.form.txtKCE, "0.418");
    EXPECT_EQ(p->member.form.cboCDComp, "1.60");
    EXPECT_EQ(p->member.form.cboCDBend, "1.60");
}

// Table-driven. Each case picks a member type, types into the height box and then checks three
// things: the formatted box text, the last message, and that Height and Span took the same value
// in feet. Limits differ by type: a column is held to 4'..60' and an empty box gives 4'. A
// header's maximum is 30' and its empty box gives 1'.
TEST_F(Presenter, HeightLeaveRulesPerMemberType) {
    struct Case {
        MemberKind type;
        const char* typed;
        const char* box;
        QString message;
        // Expected value in feet. "10 6" reads as 10 ft 6 in, so 10 + 6/12 = 10.5. The stud case
        // is 8 ft 6.5 in, so 8 + 6.5/12 ≈ 8.542.
        double feet;
    } cases[] = {
        {MemberKind::Column, "10 6", "10' 6\"", "", 10.5},
        {MemberKind::Column, "70", "60'", kMax60, 60},
        {MemberKind::Column, "2", "4'", kMin4, 4},
        {MemberKind::Column, "", "4'", "", 4},
        {MemberKind::Column, "5 X", "4'", kMin4, 4},  // refused characters read as zero
        {MemberKind::Header, "35", "30'", kMax30, 30},
        {MemberKind::Header, "", "1'", "", 1},
        {MemberKind::Stud, "8' 6 1/2\"", "8' 6 1/2\"", "", 8 + 6.5 / 12},
    };
    for (const auto& c : cases) {
        p->ChooseMemberType(c.type);
        // Messages are cleared after the type switch so only the leave rule's message is compared.
        // The box is then preset to "12", a text no case expects, so a stale value cannot pass by
        // accident.
        msg.clear();
        p->member.form.txtColHeight = "12";  // something else was there before
        type(Box::ColHeight, c.typed);
        EXPECT_EQ(p->member.form.txtColHeight, c.box)
            << MemberLetter(c.type).toStdString() << " " << c.typed;
        EXPECT_EQ(lastText(), c.message) << MemberLetter(c.type).toStdString() << " " << c.typed;
        // Span is expected to mirror Height in every case here.
        EXPECT_DOUBLE_EQ(session.state.member.Height, c.feet) << c.typed;
        EXPECT_DOUBLE_EQ(session.state.member.Span, c.feet) << c.typed;
    }
}

// Valid values are typed into all four length boxes and the state is snapshotted. Pasted text
// containing letters is then pushed into each box in turn. Each refusal must show exactly one
// "Invalid Entry" message, return focus to that box, restore the text the box held on entry and
// leave the design state untouched.
TEST_F(Presenter, RefusedLengthTextGoesBackToTheTextTheBoxHeld) {
    // After this call the information tab is current (the five-boxes test below checks that), so
    // the member boxes can be typed into.
    p->code.ChooseWisconsin();
    type(Box::ColHeight, "12");
    type(Box::TribWidth, "2");
    type(Box::ULengthb, "6");
    type(Box::ULengthd, "12");
    // Copy taken before any refusal. The end of the test compares the live state against it field
    // by field.
    const DesignState before = session.state;
    MemberForm& f = p->member.form;
    struct Case {
        Box box;
        QString* text;
        const char* held;
    } cases[] = {
        {Box::ColHeight, &f.txtColHeight, "12'"},
        {Box::TribWidth, &f.txtTribWidth, "2'"},
        {Box::ULengthb, &f.txtULengthb, "6'"},
        {Box::ULengthd, &f.txtULengthd, "12'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        msg.clear();
        // ASSERT rather than EXPECT, because every later check in this case assumes the box
        // started from its held text.
        ASSERT_EQ(*c.text, c.held);
        type(c.box, "10FT");  // a pasted text the key filter never saw
        ASSERT_EQ(msg.shown.size(), 1);
        EXPECT_EQ(msg.shown[0].title, "Invalid Entry");
        EXPECT_TRUE(msg.shown[0].text.startsWith("Invalid Input string format."));
        // Focus goes back to the refused box so the user can re-enter a value.
        EXPECT_EQ(f.focusBox, c.box);
        EXPECT_EQ(*c.text, c.held);
        // Leaving again finds the box as it was entered: nothing more to say or change.
        p->member.EnterBox(c.box);
        // Only the four length boxes appear in the cases, so the axial box needs no leave branch
        // here.
        if (c.box == Box::ColHeight) p->member.LeaveColHeight();
        if (c.box == Box::TribWidth) p->member.LeaveTribWidth();
        if (c.box == Box::ULengthb || c.box == Box::ULengthd) p->member.LeaveUnbracedLength(c.box);
        EXPECT_EQ(msg.shown.size(), 1);
        EXPECT_EQ(*c.text, c.held);
    }
    // The diagram labels follow the boxes and must still show the values from before the refusals.
    EXPECT_EQ(p->member.diagram.lblColHeight, "12'");
    EXPECT_EQ(p->member.diagram.lblTribWidth, "2'");
    EXPECT_EQ(session.state.member.Height, before.member.Height);
    EXPECT_EQ(session.state.member.TributaryWidth, before.member.TributaryWidth);
    EXPECT_EQ(session.state.UnbracedLengthWidth, before.UnbracedLengthWidth);
    EXPECT_EQ(session.state.UnbracedLengthDepth, before.UnbracedLengthDepth);
}

// Three traces of the height rule. Width 12 with height 10 becomes 10, lowered to the height.
// Width 12 with height 30 stays 12. Width 5 with height 6 becomes 6, and the depth box also shows
// 6'.
TEST_F(Presenter, ColumnHeightAdjustsTheUnbracedWidthLength) {
    DesignState& s = session.state;
    p->ChooseMemberType(MemberKind::Column);
    // Written straight into state so each step starts from a chosen width without typing into its
    // box.
    s.UnbracedLengthWidth = 12;
    p->member.form.txtColHeight = "20'";
    type(Box::ColHeight, "10");
    EXPECT_EQ(p->member.form.txtULengthb, "10'");
    EXPECT_EQ(s.UnbracedLengthWidth, 10);
    // Reset between steps so each height is judged against the width set here, not the one the
    // previous step left.
    s.UnbracedLengthWidth = 12;
    type(Box::ColHeight, "30");
    EXPECT_EQ(s.UnbracedLengthWidth, 12);
    s.UnbracedLengthWidth = 5;
    type(Box::ColHeight, "6");
    EXPECT_EQ(s.UnbracedLengthWidth, 6);  // the smaller of the height and 8'
    EXPECT_EQ(p->member.form.txtULengthd, "6'");
}

// A stud of height 9' bounds both unbraced lengths by the member length, and zero resets either
// one to 1'. The two zero messages differ only in the capital "V" of "Value", and each is pinned
// verbatim for its own box.
TEST_F(Presenter, UnbracedLengthLimits) {
    p->ChooseMemberType(MemberKind::Stud);
    type(Box::ColHeight, "9");
    struct Case {
        Box box;
        const char* typed;
        const char* box_after;
        const char* message;
    } cases[] = {
        {Box::ULengthb, "12", "9'",
         "Your blocking input exceeds the member length.  Please re-enter a number less than or "
         "equal to the member length.  The value will be reset to the member length."},
        {Box::ULengthb, "0", "1'", "Zero is not a valid input.  Setting value to minimum allowed."},
        {Box::ULengthd, "0", "1'", "Zero is not a valid input.  Setting Value to minimum allowed."},
        {Box::ULengthb, "6", "6'", ""},
    };
    for (const auto& c : cases) {
        msg.clear();
        type(c.box, c.typed);
        EXPECT_EQ(c.box == Box::ULengthb ? p->member.form.txtULengthb : p->member.form.txtULengthd,
                  c.box_after)
            << c.typed;
        EXPECT_EQ(lastText(), c.message) << c.typed;
    }
    // Above 10' the maximum comes first, then the member length.
    type(Box::ColHeight, "20");
    // With a height of 20' the 10' maximum is the first message. Only that first message is
    // pinned, since the ASSERT allows more to follow.
    msg.clear();
    type(Box::ULengthb, "12");
    ASSERT_GE(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].text,
              "Maximum input is 10'.  Please re-enter a number less than or equal to 10'.  The "
              "value will be reset to the maximum allowed.");
    EXPECT_EQ(p->member.form.txtULengthb, "10'");
    EXPECT_EQ(session.state.UnbracedLengthWidth, 10);
}

// 30" is 2.5 ft, above the stud limit of 24". The message is shown, yet the value is stored and
// formatted as 2' 6".
TEST_F(Presenter, StudTributaryWidthAboveTwoFeetIsRefusedButKept) {
    p->ChooseMemberType(MemberKind::Stud);
    type(Box::TribWidth, "30\"");
    EXPECT_EQ(lastText(),
              "24\" is the MAX value for this property.  Please change the value to "
              "continue.");
    EXPECT_EQ(p->member.form.txtTribWidth, "2' 6\"");
    EXPECT_EQ(session.state.member.TributaryWidth, 2.5);
    // Zero is refused but the box is still formatted, and the width kept is still too wide.
    msg.clear();
    // Typing zero gives two messages. The zero refusal comes first, then the 24" message again,
    // because the stored width stays at 2.5 ft. The box is left showing "0", and WindLoadPLF stays
    // 0.
    type(Box::TribWidth, "0'");
    ASSERT_EQ(msg.shown.size(), 2);
    EXPECT_EQ(msg.shown[0].text, "Zero is not a valid input.");
    EXPECT_EQ(msg.shown[1].text.left(3), "24\"");
    EXPECT_EQ(p->member.form.txtTribWidth, "0");
    EXPECT_EQ(session.state.member.TributaryWidth, 2.5);
    EXPECT_EQ(session.state.WindLoadPLF, 0);
}

// For a header, a typed axial load of 0 is stored as 1 in both VerticalLoad and AxialLoad.
TEST_F(Presenter, HeaderAxialZeroIsOnePlf) {
    p->ChooseMemberType(MemberKind::Header);
    type(Box::AxialComp, "0");
    EXPECT_EQ(session.state.member.VerticalLoad, 1);
    EXPECT_EQ(session.state.member.AxialLoad, 1);
}

// The Calculations tab opens only after height, tributary width and axial load are all typed. The
// height alone fills both unbraced lengths: 16' gives a width length of 8 and a depth length of
// 16.
TEST_F(Presenter, CalculationsTabOpensWhenAllFiveBoxesAreFilled) {
    p->code.ChooseWisconsin();
    EXPECT_EQ(p->form.currentTab, kTabInformation);
    EXPECT_EQ(p->code.form.txtWLpsf, "20");
    type(Box::ColHeight, "16");
    type(Box::TribWidth, "16\"");
    EXPECT_FALSE(p->form.tabEnabled[kTabCalculations]);
    type(Box::AxialComp, "3000");
    // Height set the unbraced lengths too.
    EXPECT_TRUE(p->form.tabEnabled[kTabCalculations]);
    EXPECT_EQ(session.state.UnbracedLengthWidth, 8);
    EXPECT_EQ(session.state.UnbracedLengthDepth, 16);
    // Clearing one box and re-running the tab check disables the tab again, so the rule reads the
    // box text rather than state alone.
    p->member.form.txtULengthd = "";
    p->UpdateCalculationsTab();
    EXPECT_FALSE(p->form.tabEnabled[kTabCalculations]);
}

// A wind load outside 5..114 psf is caught when the Calculations tab is selected. An "Error"
// message is shown, the window stays on the information tab, the psf box is reset to the limit,
// and DeflectionPressure becomes 0.7 times the reset load (for example 114 gives 79.8).
TEST_F(Presenter, WindLoadIsHeldBetweenFiveAndOneHundredFourteen) {
    struct Case {
        double load;
        const char* text;
        const char* box;
    } cases[] = {
        {3, "The minimum wind load (psf) is 5 psf.  Resetting value to minimum allowed.", "5"},
        {120, "The maximum wind load (psf) is 114 psf.  Resetting value to maximum allowed.",
         "114"},
    };
    for (const auto& c : cases) {
        msg.clear();
        // Set directly in state, bypassing the psf box, so only the check made on tab selection
        // can catch it.
        session.state.WindLoad = c.load;
        p->SelectTab(kTabCalculations);
        ASSERT_EQ(msg.shown.size(), 1);
        EXPECT_EQ(msg.shown[0].title, "Error");
        EXPECT_EQ(msg.shown[0].text, c.text);
        EXPECT_EQ(p->form.currentTab, kTabInformation);
        EXPECT_EQ(p->code.form.txtWLpsf, c.box);
        EXPECT_DOUBLE_EQ(session.state.DeflectionPressure, session.state.WindLoad * 0.7);
    }
}

// With a height of 12', switching to Stud puts 1' and 12' into the unbraced boxes and changes
// captions and the diagram layout. Switching to Header disables both unbraced boxes, shows 12' for
// the width length and changes the load captions to plf. The last call appends the current type's
// load unit to a bare number.
TEST_F(Presenter, MemberTypeSwitchSetsCaptionsAndUnbracedBoxes) {
    p->member.form.txtColHeight = "12'";
    p->ChooseMemberType(MemberKind::Stud);
    EXPECT_EQ(p->member.form.txtULengthb, "1'");
    EXPECT_EQ(p->member.form.txtULengthd, "12'");
    EXPECT_EQ(p->member.diagram.lblRCH, "Stud Height");
    EXPECT_EQ(p->form.tabCaption[1], "Stud Information");
    EXPECT_EQ(p->member.diagram.layout, MemberKind::Stud);
    p->ChooseMemberType(MemberKind::Header);
    EXPECT_FALSE(p->member.form.txtULengthbEnabled);
    EXPECT_FALSE(p->member.form.txtULengthdEnabled);
    EXPECT_EQ(p->member.form.txtULengthb, "12'");
    EXPECT_EQ(p->member.form.fraAxialCompCaption, "Vertical PLF:");
    EXPECT_EQ(p->member.form.lblLoadUnit, "plf");
    EXPECT_EQ(p->form.tabCaption[2], "Header Calculations");
    EXPECT_EQ(p->member.diagram.layout, MemberKind::Header);
    EXPECT_EQ(p->member.SetAxialLoadCompressionUnitsByMemberType("600"), "600 plf");
}

// Calculate reports the first unticked list in the order product, width, plies, depth. Each step
// ticks one more list, so each message names the next one. The check table must stay empty after
// every refusal.
TEST_F(Presenter, CalculateNamesTheFirstListWithoutATick) {
    SelectionLists& l = p->session.lists;
    struct Step {
        TickList* ticked;  // the list ticked before this Calculate
        const char* missing;
    } steps[] = {{nullptr, "Product Type is MISSING."},
                 {&l.products, "Width is MISSING."},
                 {&l.widths, "Plies is MISSING."},
                 {&l.plies, "Depth is MISSING."}};
    for (const Step& s : steps) {
        if (s.ticked) {
            // A row beyond the catch-all row 0 is needed to tick a real item.
            ASSERT_GT(s.ticked->rowCount(), 1) << s.missing;
            l.tick(*s.ticked, 1, true);
        }
        msg.clear();
        p->calc.Calculate();
        ASSERT_EQ(msg.shown.size(), 1) << s.missing;
        EXPECT_EQ(msg.shown[0].title, "Missing Data VerifyCalcInfo");
        EXPECT_EQ(msg.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(msg.shown[0].text, s.missing);
        EXPECT_EQ(p->session.checkTable.rowCount(), 0);
    }
}

// Printing before any Calculate is refused with the "must run" message. If the combination proves
// invalid, the table stays empty, the Connections tab stays off and printing gets its own refusal.
// A later member-type switch clears the table and restores the first refusal.
TEST_F(Presenter, InvalidSingleCombinationCannotBePrinted) {
    p->code.ChooseWisconsin();
    type(Box::ColHeight, "12");
    type(Box::TribWidth, "2");
    type(Box::AxialComp, "2000");
    p->SelectTab(kTabCalculations);
    SelectionLists& l = p->session.lists;
    l.tick(l.products, 1, true);
    l.tick(l.widths, 1, true);
    l.tick(l.depths, 1, true);
    l.tick(l.plies, l.plies.rowCount() - 1, true);  // more plies than the size offers
    msg.clear();
    EXPECT_FALSE(p->MayPrint());
    EXPECT_EQ(lastText(), "You MUST run the calculations before you can print.");
    p->calc.Calculate();
    // Whether the combination is invalid depends on the catalogue data, hence a branch and a skip
    // rather than an assert.
    if (p->session.checkTable.caption() == "Not a valid product combination") {
        EXPECT_EQ(p->session.checkTable.rowCount(), 0);
        EXPECT_FALSE(p->form.tabEnabled[kTabConnections]);
        EXPECT_FALSE(p->MayPrint());
        EXPECT_EQ(lastText(),
                  "You cannot print this calculation.  You have chosen a product, "
                  "width, depth, and ply combination that is not valid.");
        // Another member type empties the table: the refusal goes with it.
        p->ChooseMemberType(MemberKind::Stud);
        EXPECT_EQ(p->session.checkTable.caption(), "Structural Check");
        EXPECT_FALSE(p->MayPrint());
        EXPECT_EQ(lastText(), "You MUST run the calculations before you can print.");
    } else {
        GTEST_SKIP() << "the first size of the sample catalogue offers the largest ply count";
    }
}

// A single Calculate gives six rows and a caption naming the size, enables Connections and leaves
// the solution list tab off. Ticking a second depth turns Calculate into a search. Clicking the
// 9.25" cell of the first row must then reproduce the same rows and caption and switch to the
// current-solution tab.
TEST_F(Presenter, SingleCheckAndSolutionClickShowTheSameTable) {
    p->code.ChooseWisconsin();
    type(Box::ColHeight, "14");
    type(Box::TribWidth, "4");
    type(Box::AxialComp, "5000");
    p->SelectTab(kTabCalculations);
    ASSERT_TRUE(p->form.calculateEnabled);
    SelectionLists& l = p->session.lists;
    l.tick(l.products, l.products.find("Product_Desc", "2.0E LVL"), true);
    l.tick(l.widths, l.widths.find("Width_Val", "1.75"), true);
    l.tick(l.plies, l.plies.find("Ply_Val", "3"), true);
    l.tick(l.depths, l.depths.find("Depth_Val", "9.25"), true);
    p->calc.Calculate();
    ASSERT_EQ(p->session.checkTable.rowCount(), 6);
    EXPECT_EQ(p->session.checkTable.caption(),
              "Structural Check (1.75\" x 9.25\" 2.0E LVL (Plies: 3))");
    EXPECT_TRUE(p->form.tabEnabled[kTabConnections]);
    EXPECT_FALSE(p->calc.form.calcTabEnabled[kCalcSolutionList]);
    QStringList single;
    // Rows are flattened to "|"-joined strings so two whole tables compare as one QStringList.
    for (int r = 0; r < 6; ++r) single << p->session.checkTable.rows()[r].cells.join("|");

    // A search over two depths, then a click on the 9.25" cell gives the same rows.
    l.tick(l.depths, l.depths.find("Depth_Val", "11.875"), true);
    p->calc.Calculate();
    ASSERT_GT(p->session.solutionGrid.rowCount(), 0);
    EXPECT_TRUE(p->session.checkTable.caption().startsWith("Structural Check (1.75\" x "));
    EXPECT_TRUE(p->calc.form.calcTabEnabled[kCalcSolutionList]);
    int col = -1;
    // Depth columns start at index 2. The loop keeps the last column whose caption matches, and
    // leaves -1 if none does.
    for (int c = 2; c < p->session.solutionGrid.columnCount(); ++c)
        if (p->session.solutionGrid.column(c).caption == "9.25\"") col = c;
    ASSERT_GE(col, 0);
    p->calc.ClickSolutionCell(0, 1);  // the description column does nothing
    p->calc.ClickSolutionCell(0, col);
    QStringList clicked;
    for (int r = 0; r < p->session.checkTable.rowCount(); ++r)
        clicked << p->session.checkTable.rows()[r].cells.join("|");
    EXPECT_EQ(clicked, single);
    EXPECT_EQ(p->session.checkTable.caption(),
              "Structural Check (1.75\" x 9.25\" 2.0E LVL (Plies: 3))");
    EXPECT_EQ(p->calc.form.currentCalcTab, kCalcCurrentSolution);
}

// Four different actions must each empty the check table and restore its bare "Structural Check"
// caption. Every pass first resets to Column and recomputes the same single check, so no action
// inherits what the previous one left.
TEST_F(Presenter, EmptyingTheCheckTableTakesItsCaptionBack) {
    p->code.ChooseWisconsin();
    type(Box::ColHeight, "14");
    type(Box::TribWidth, "4");
    type(Box::AxialComp, "5000");
    SelectionLists& l = p->session.lists;
    // Each action is paired with a label that SCOPED_TRACE prints, so a failure names the action.
    // Ticking a second depth empties the table without any Calculate.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"a tick", [&] { l.tick(l.depths, l.depths.find("Depth_Val", "11.875"), true); }},
        {"the member type", [&] { p->ChooseMemberType(MemberKind::Stud); }},
        {"the information tab", [&] { p->SelectTab(kTabInformation); }},
        {"the building code tab", [&] { p->SelectTab(kTabBuildingCode); }},
    };
    for (const auto& [what, empty] : ways) {
        SCOPED_TRACE(what);
        p->ChooseMemberType(MemberKind::Column);
        p->SelectTab(kTabCalculations);
        l.tick(l.products, l.products.find("Product_Desc", "2.0E LVL"), true);
        l.tick(l.widths, l.widths.find("Width_Val", "1.75"), true);
        l.tick(l.plies, l.plies.find("Ply_Val", "3"), true);
        l.tick(l.depths, l.depths.find("Depth_Val", "9.25"), true);
        p->calc.Calculate();
        ASSERT_EQ(p->session.checkTable.caption(),
                  "Structural Check (1.75\" x 9.25\" 2.0E LVL (Plies: 3))");
        empty();
        EXPECT_EQ(p->session.checkTable.rowCount(), 0);
        EXPECT_EQ(p->session.checkTable.caption(), "Structural Check");
    }
}

TEST_F(Presenter, OpeningADesignRestoresTheWindowAndItsValues) {
    // The example file is copied with two keys edited. After opening, KCE still holds 0.418 while
    // KF takes the file's 0.6, so one comes from the database and the other from the file.
    QFile f(PLX_SOURCE_DIR "/examples/header-ibc.kpw");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    // Plain byte replacement: each expectation below relies on the exact "KEY=value" text being
    // present in the example file.
    text.replace("KCE=0.418", "KCE=0.9");
    text.replace("KF=1", "KF=0.6");
    const QString path = plxtest::WriteFile(install.dir.filePath("h.kpw"), text);
    // A stale span is planted so the check below shows the file's 12 replacing it.
    session.state.member.Span = 99;  // left from an earlier design
    ASSERT_TRUE(p->OpenDesign(path, true));
    const DesignState& s = session.state;
    EXPECT_EQ(s.member.MemberType, plx::MemberKind::Header);
    EXPECT_EQ(s.member.Span, 12);  // the file's rough opening, not the stale span
    EXPECT_EQ(s.KCE, 0.418);       // the database's value stands
    EXPECT_EQ(s.KF, 0.6);          // the file's value
    EXPECT_EQ(p->member.form.txtKf, "0.6");
    EXPECT_DOUBLE_EQ(s.DeflectionPressure, s.WindLoad * 0.7);
    EXPECT_EQ(p->form.currentTab, kTabInformation);
    EXPECT_TRUE(p->form.tabEnabled[kTabCalculations]);
    EXPECT_EQ(p->member.form.txtColHeight, "12'");
    EXPECT_EQ(p->member.form.lblLoadUnit, "plf");
    EXPECT_EQ(p->form.tabCaption[1], "Header Information");
    EXPECT_EQ(p->member.form.cboCDComp, "1.15");
    // The reading flag must be cleared once loading ends.
    EXPECT_FALSE(p->member.form.blnReadingFromFile);
    // The design's product and size are ticked again.
    EXPECT_EQ(p->session.lists.products.count(), 1);
    EXPECT_EQ(p->session.lists.widths.count(), 1);
    EXPECT_EQ(p->session.lists.plies.count(), 1);
    EXPECT_EQ(p->session.lists.depths.count(), 1);
    EXPECT_EQ(p->member.diagram.lblColDepth, "11.875\"");
    EXPECT_EQ(p->member.diagram.lblColWidth, "5.25\"");
}

TEST_F(Presenter, NoPlyCountForTheMemberTypeSaysPliesMissing) {
    // Setting the header ply limit to 0 for every size leaves headers no ply rows to tick.
    session.db->execScript("UPDATE Product_Sizes SET Max_Ply_ID_Header = 0");
    p->ChooseMemberType(MemberKind::Header);
    EXPECT_LE(p->session.lists.plies.rowCount(), 1);  // at most the "All" row
    SelectionLists& l = p->session.lists;
    ASSERT_GT(l.products.rowCount(), 1);
    // With product, width and depth ticked, plies is the only list left unticked, so Calculate
    // names it.
    l.tick(l.products, 1, true);
    ASSERT_GT(l.widths.rowCount(), 1);
    l.tick(l.widths, 1, true);
    ASSERT_GT(l.depths.rowCount(), 1);
    l.tick(l.depths, 1, true);
    msg.clear();
    p->calc.Calculate();
    EXPECT_EQ(lastText(), "Plies is MISSING.");
    EXPECT_EQ(p->session.checkTable.rowCount(), 0);
}

TEST_F(Presenter, WindLoadPutIntoItsBoxIsRoundedToOneDecimal) {
    // Opening a design puts the wind load into the psf box, whose change rule rounds it and
    // derives the plf load and the deflection pressure from it.
    QFile f(PLX_SOURCE_DIR "/examples/column-ibc.kpw");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    // The replacement includes the CRLF ending, so only a whole-line value of 18 is replaced.
    // 18.14 then rounds to 18.1, and the deflection pressure follows as 18.1 × 0.7 = 12.67.
    text.replace("WindLoad=18\r\n", "WindLoad=18.14\r\n");
    const QString path = plxtest::WriteFile(install.dir.filePath("w.kpw"), text);
    ASSERT_TRUE(p->OpenDesign(path, true));
    EXPECT_EQ(session.state.WindLoad, 18.1);
    EXPECT_DOUBLE_EQ(session.state.DeflectionPressure, 18.1 * 0.7);
    EXPECT_EQ(p->code.form.txtWLpsf, "18.1");

    // A UBC design takes its deflection pressure from the UBC gust coefficient.
    text.replace("BuildingCode=IBC", "BuildingCode=UBC");
    text.replace("ExposureType=C", "ExposureType=Q");  // no gust row for this exposure
    const QString ubc = plxtest::WriteFile(install.dir.filePath("u.kpw"), text);
    msg.clear();
    // Opening still succeeds when the gust lookup fails. The error is the first message shown.
    ASSERT_TRUE(p->OpenDesign(ubc, true));
    ASSERT_FALSE(msg.shown.isEmpty());
    EXPECT_EQ(msg.shown[0].text, "Gust COULD NOT be determined.");
    EXPECT_EQ(msg.shown[0].title, "Error");
}

TEST_F(Presenter, OpeningWithoutHardwareLeavesNoHardware) {
    // Hardware fields are preset to look as if a previous design had hardware.
    p->conn.form.chkSHW = true;
    p->conn.form.cboSuppHW = "Generic Hardware A tie";
    p->conn.form.cboNailSize = "8d Common";
    session.state.SHWValue = 538;
    ASSERT_TRUE(p->OpenDesign(PLX_SOURCE_DIR "/examples/column-ibc.kpw", true));
    // Opening a file without hardware clears the checkbox, the supplier box and SHWValue, and sets
    // the nail size and quantity to 16d Common and 4.
    EXPECT_FALSE(p->conn.form.chkSHW);
    EXPECT_EQ(p->conn.form.cboSuppHW, "");
    EXPECT_EQ(session.state.SHWValue, 0);
    EXPECT_EQ(p->conn.form.cboNailSize, "16d Common");
    EXPECT_EQ(p->conn.form.cboNailQty, "4");
}

// Row 1 is ticked in every list and the ticked keys are recorded. After a settings close with
// SettingsChanged set, the same items must be ticked again. Products are compared by Product_ID
// and the others by their value column, so a reload that moves rows still passes.
TEST_F(Presenter, SavedDefaultsKeepTheTicksTheListsStillOffer) {
    SelectionLists& l = p->session.lists;
    l.tick(l.products, 1, true);
    l.tick(l.widths, 1, true);
    l.tick(l.plies, 1, true);
    l.tick(l.depths, 1, true);
    // Collects the given column of every selected row, in row order.
    auto ticked = [](TickList& list, const char* column) {
        QStringList v;
        for (int r = 0; r < list.rowCount(); ++r)
            if (list.selected(r)) v << list.cell(r, QString::fromLatin1(column));
        return v;
    };
    const QStringList products = ticked(l.products, "Product_ID"),
                      widths = ticked(l.widths, "Width_Val"), plies = ticked(l.plies, "Ply_Val"),
                      depths = ticked(l.depths, "Depth_Val");
    // Without at least one tick the before and after lists would both be empty and the comparison
    // would pass trivially.
    ASSERT_FALSE(depths.isEmpty());
    p->s.SettingsChanged = true;  // as a saved settings dialog leaves it
    p->SettingsClosed();
    EXPECT_EQ(ticked(l.products, "Product_ID"), products);
    EXPECT_EQ(ticked(l.widths, "Width_Val"), widths);
    EXPECT_EQ(ticked(l.plies, "Ply_Val"), plies);
    EXPECT_EQ(ticked(l.depths, "Depth_Val"), depths);
}

TEST_F(Presenter, ASquareSectionChecksAlikeOnEveryPath) {
    // Two 1.75" plies 3.5" deep: the square-section rule takes the smaller of the edge and
    // plank values. Calculate, the search's cheapest combination and a click on its cell must
    // all show the table of that rule (the search's re-check once showed the plank-wise shear
    // of 3,491 lb against Calculate's 1,838 lb).
    p->code.ChooseWisconsin();
    type(Box::ColHeight, "8");
    type(Box::TribWidth, "1");
    type(Box::AxialComp, "1000");
    p->SelectTab(kTabCalculations);
    SelectionLists& l = p->session.lists;
    l.tick(l.products, l.products.find("Product_Desc", "2.0E LVL"), true);
    l.tick(l.widths, l.widths.find("Width_Val", "1.75"), true);
    l.tick(l.plies, l.plies.find("Ply_Val", "2"), true);
    l.tick(l.depths, l.depths.find("Depth_Val", "3.5"), true);
    // The row kind is prefixed as an integer, so two tables with the same cell text but different
    // row kinds compare unequal.
    auto typed = [this] {
        QStringList out;
        for (const CheckRowResult& r : p->session.checkTable.results())
            out << QString::number(static_cast<int>(r.kind)) + ":" + r.cells().join("|");
        return out;
    };
    p->calc.Calculate();
    const QStringList single = typed();
    ASSERT_EQ(single.size(), 6);
    // The shear row is pinned as a fragment, so a change there fails here as well as in the path
    // comparisons.
    EXPECT_TRUE(single[2].contains("Shear (pounds)|74|1838|")) << single[2].toStdString();

    // A second depth turns Calculate into a search. The caption check requires the search to have
    // chosen the 3.5" section before the tables are compared.
    l.tick(l.depths, l.depths.find("Depth_Val", "5.5"), true);
    p->calc.Calculate();
    ASSERT_EQ(p->session.checkTable.caption(),
              "Structural Check (1.75\" x 3.5\" 2.0E LVL (Plies: 2))");
    EXPECT_EQ(typed(), single);

    int col = -1;
    for (int c = 2; c < p->session.solutionGrid.columnCount(); ++c)
        if (p->session.solutionGrid.column(c).caption == "3.5\"") col = c;
    ASSERT_GE(col, 0);
    p->calc.ClickSolutionCell(0, col + 1);  // the 5.5" cell first, then back
    p->calc.ClickSolutionCell(0, col);
    EXPECT_EQ(typed(), single);
}

TEST_F(Presenter, RandomSquareSectionsCheckAlikeOnEveryPath) {
    // As above, on the example column with random heights, tributary widths, loads and
    // products, every check computed: whatever passes or fails, Calculate of the square
    // section, the search's table when it is the cheapest and a click on its cell give the same
    // typed rows.
    std::mt19937 rng(225);
    int compared = 0, searchedToIt = 0;
    for (int i = 0; i < 40; ++i) {
        // Each draw rebuilds the session and the presenter and reopens the example, so ticks and
        // state never carry over. Reset must come before construction, and Load before OpenDesign.
        design = std::make_unique<DesignSession>(session, msg, dialogs);
        design->Reset();
        p = std::make_unique<MainPresenter>(*design);
        p->Load();
        ASSERT_TRUE(p->OpenDesign(plxtest::Example("column-ibc.kpw"), true));
        // rng() % 17 is 0..16; halved and added to 6 it gives heights of 6..14 ft in half-foot
        // steps. Tributary widths are 1..3 ft, and loads run from 250 to 250 × 24 = 6000 in steps
        // of 250.
        type(Box::ColHeight, QString::number(6 + rng() % 17 / 2.0));
        type(Box::TribWidth, QString::number(1 + rng() % 3));
        type(Box::AxialComp, QString::number(250 * (1 + rng() % 24)));
        p->SelectTab(kTabCalculations);
        SelectionLists& l = p->session.lists;
        auto untickAll = [&l](TickList& list) {
            for (int r = 0; r < list.rowCount(); ++r)
                if (list.selected(r)) l.tick(list, r, false);
        };
        untickAll(l.products);
        untickAll(l.plies);
        // The catch-all row 0 is skipped by drawing from 1..rowCount-1. This needs at least one
        // row besides it, since rowCount - 1 is the divisor.
        l.tick(l.products, 1 + static_cast<int>(rng() % (l.products.rowCount() - 1)), true);
        const int width = l.widths.find("Width_Val", "1.75");
        if (width < 0) continue;  // not made that thin
        l.tick(l.widths, width, true);
        l.tick(l.plies, l.plies.find("Ply_Val", "2"), true);
        const int square = l.depths.find("Depth_Val", "3.5");
        const int deeper = l.depths.find("Depth_Val", "5.5");
        // Draws lacking either depth are skipped and not counted, which is why the end asserts
        // only lower bounds.
        if (square < 0 || deeper < 0) continue;
        l.tick(l.depths, square, true);
        auto typed = [this] {
            QStringList out;
            for (const CheckRowResult& r : p->session.checkTable.results())
                out << QString::number(static_cast<int>(r.kind)) + ":" + r.cells().join("|");
            return out;
        };
        msg.shown.clear();
        p->calc.Calculate();
        const QStringList single = typed();
        ASSERT_EQ(single.size(), 6) << i;
        // A check that fails is acceptable, but a first message titled "Error" means the draw
        // could not be computed.
        ASSERT_TRUE(msg.shown.isEmpty() || msg.shown.first().title != "Error")
            << i << ": " << msg.shown.first().text.toStdString();
        ++compared;

        l.tick(l.depths, deeper, true);  // two depths: a search
        p->calc.Calculate();
        // The search lands on 3.5" only when that section is the cheapest. Otherwise its table
        // describes another section, and only the click path is compared.
        if (p->session.checkTable.caption().contains("x 3.5\"")) {
            EXPECT_EQ(typed(), single) << i;
            ++searchedToIt;
        }
        int col = -1;
        for (int c = 2; c < p->session.solutionGrid.columnCount(); ++c)
            if (p->session.solutionGrid.column(c).caption == "3.5\"") col = c;
        ASSERT_GE(col, 0) << i;
        p->calc.ClickSolutionCell(0, col);
        EXPECT_EQ(typed(), single) << i;
    }
    // The lower bounds keep skipped draws from hiding a broken comparison: at least 15 draws must
    // be compared, and at least 3 searches must land on the square section.
    EXPECT_GE(compared, 15);
    EXPECT_GE(searchedToIt, 3);  // the search's own table was compared too
}
