// The building-code choice and the two wind dialogs' rules, driven without windows.
#include <gtest/gtest.h>

#include <QFile>

#include "presenterfixture.h"
#include "shell/mainpresenter.h"
#include "shell/winddialogpresenter.h"
#include "support/testsupport.h"

using namespace plx;

namespace {

// A missing or unreadable file gives an empty array, since the result of open is ignored.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class WindDialog : public plxtest::PresenterTest {
  protected:
    // Starts with the design state of a newly started program, so no building code is chosen yet.
    void SetUp() override { Start(true); }
    /// Runs `script` inside the dialog the rule opens; records the dialog's form as shown.
    void onDialog(const QString& name, std::function<void(WindDialogPresenter&)> script) {
        // Registering replaces any earlier script of that name. The script's result is ignored and
        // the dialog always counts as accepted.
        dialogs.scripts[name] = [this, script](DialogPresenter& d) {
            // The cast relies on every dialog registered through this helper being a wind dialog.
            auto& w = static_cast<WindDialogPresenter&>(d);
            // The form is copied before the script runs, so `opened` shows what the dialog held
            // when it opened, not after the script's changes.
            opened = w.form;
            script(w);
            return DialogResult::Accepted;
        };
    }
    // Mimics the user: enter the box, change its text, leave it. The width box gets its text
    // through WidthEdited rather than a direct assignment to the form.
    static void type(WindDialogPresenter& d, WindBox box, const QString& text) {
        d.EnterBox(box);
        if (box == WindBox::Height) {
            d.form.txtHeight = text;
            d.LeaveHeight();
        } else if (box == WindBox::MemHW) {
            d.form.txtMemHW = text;
            d.LeaveMemHW();
        } else {
            d.WidthEdited(text);
            d.LeaveWidth();
        }
    }
    // A missing row adds a test failure but still returns the negative index, which the caller
    // passes on.
    static int row(const QList<WindRow>& rows, const QString& desc) {
        const int r = FindRow(rows, desc);
        EXPECT_GE(r, 0) << desc.toStdString();
        return r;
    }
    /// Exposure B, 20 ft roof, 10 ft member, 16" centres, 90 mph, Category II.
    static void fillIbcExample(WindDialogPresenter& d) {
        d.ChooseExposure("B");
        type(d, WindBox::Height, "20");
        type(d, WindBox::MemHW, "10");
        d.ClickTribWidth(row(d.form.tribWidths, "16\""));
        d.ClickWindSpeed(row(d.form.windSpeeds, "90 Mph"));
        d.ChooseOccupancy(row(d.form.occupancies, "Category II Structure"));
    }
    // Collects the texts of all messages shown so far, in order.
    QStringList texts() const {
        QStringList t;
        for (const auto& m : msg.shown) t << m.text;
        return t;
    }

    WindDialogForm opened;
};

// The question asked when Finished is pressed with incomplete inputs.
const QString kLeaveIbc =
    "Are you sure you want to leave IBC?\nNot all of the required information is entered.";

}  // namespace

TEST_F(WindDialog, FreshIbcDesignReachesTheMemberTabWithTheDerivedLoad) {
    onDialog("frmASCE", [](WindDialogPresenter& d) {
        fillIbcExample(d);
        EXPECT_TRUE(d.Finished());
    });
    // Choosing IBC from the building-code tab opens frmASCE, where the registered script fills in
    // the example.
    p->SelectTab(kTabBuildingCode);
    p->code.ChooseIBC();
    EXPECT_EQ(dialogs.shown, QStringList{"frmASCE"});
    EXPECT_EQ(opened.caption, "IBC Information");
    EXPECT_EQ(opened.lblTitle, "IBC Building Code");
    EXPECT_EQ(opened.frame3Caption, "Column Height:");
    EXPECT_TRUE(opened.picture.endsWith("UBC Diagram.bmp"));
    // The column list has eight tributary-width rows; the stud list in a later test has four.
    EXPECT_EQ(opened.tribWidths.size(), 8);
    EXPECT_EQ(p->s.BuildingCode.text(), "IBC");
    // An accepted dialog moves the window on to the information tab and enables it.
    EXPECT_EQ(p->form.currentTab, kTabInformation);
    EXPECT_TRUE(p->form.tabEnabled[kTabInformation]);
    EXPECT_TRUE(p->code.form.cmdBCInfoEnabled);
    EXPECT_FALSE(p->code.form.blnPressureCalcNeeded);
    EXPECT_TRUE(p->code.form.txtWLpsfVisible);
    EXPECT_EQ(p->code.form.txtWLpsf, "14.7");
    // The plf value is psf times the tributary width: 14.7 x 16/12 ft = 19.6.
    EXPECT_EQ(p->code.form.txtWLplf, "19.6");
    EXPECT_EQ(p->member.form.txtColHeight, "10'");
    // The 16-inch row appears on the member tab as feet and inches.
    EXPECT_EQ(p->member.form.txtTribWidth, "1' 4\"");
    EXPECT_EQ(p->member.form.txtULengthd, "10'");
    EXPECT_DOUBLE_EQ(p->s.CalculatedWindLoad, 14.7);
    EXPECT_DOUBLE_EQ(p->s.DeflectionPressure, 14.7 * 0.7);
    // WindLoadOverridden is 0 without an override and -1 with one.
    EXPECT_EQ(p->s.WindLoadOverridden, 0);
    EXPECT_TRUE(msg.shown.isEmpty()) << texts().join('|').toStdString();

    // A key in the psf box overrides the load; the dialog's "Finished" makes it the code's
    // again.
    p->code.WLpsfKey();
    p->code.WLpsfChanged("16");
    EXPECT_EQ(p->s.WindLoadOverridden, -1);
    EXPECT_EQ(p->s.WindLoad, 16);
    // The override changes WindLoad only; the calculated load keeps the code's value.
    EXPECT_DOUBLE_EQ(p->s.CalculatedWindLoad, 14.7);
    onDialog("frmASCE", [](WindDialogPresenter& d) { EXPECT_TRUE(d.Finished()); });
    p->code.ReturnToBuildingCodeInfo();
    EXPECT_EQ(p->s.WindLoadOverridden, 0);
    EXPECT_EQ(p->s.WindLoad, 14.7);  // "Return to Building Code Info" derives it afresh
}

TEST_F(WindDialog, ReopeningRestoresEverySelection) {
    onDialog("frmASCE", [](WindDialogPresenter& d) {
        fillIbcExample(d);
        // The hurricane box is ticked as well, so reopening must bring it back.
        d.ClickHurricane(true);
        d.Finished();
    });
    p->code.ChooseIBC();
    // The building-code tab is entered on the way back only in the window; here straight on.
    onDialog("frmASCE", [](WindDialogPresenter& d) { EXPECT_TRUE(d.Finished()); });
    p->code.ReturnToBuildingCodeInfo();
    EXPECT_EQ(opened.exposure, "B");
    EXPECT_EQ(opened.txtHeight, "20");
    // The member height comes back formatted as feet, while the roof height keeps the text as
    // typed.
    EXPECT_EQ(opened.txtMemHW, "10'");
    ASSERT_GE(opened.lstTribWidth, 0);
    EXPECT_EQ(opened.tribWidths[opened.lstTribWidth].desc, "16\"");
    EXPECT_TRUE(opened.txtWidth.isEmpty());
    ASSERT_GE(opened.lstBWS, 0);
    EXPECT_EQ(opened.windSpeeds[opened.lstBWS].desc, "90 Mph");
    EXPECT_EQ(opened.cboOccupancy, "Category II Structure");
    EXPECT_TRUE(opened.chkHurricaneProne);
    EXPECT_DOUBLE_EQ(p->s.WindLoad, 14.7);

    // A design file's width matches no row: the width comes back typed, the list unselected.
    p->s.wind.TribWidthIndex = "3";
    p->member.form.txtTribWidth = "3'";
    onDialog("frmASCE", [](WindDialogPresenter& d) { d.Finished(); });
    p->code.ReturnToBuildingCodeInfo();
    EXPECT_EQ(opened.lstTribWidth, -1);
    EXPECT_EQ(opened.txtWidth, "3'");
    EXPECT_EQ(p->s.member.TributaryWidth, 3);
    EXPECT_EQ(p->code.form.txtWLplf, "44.1");  // 14.7 psf (the area is still L^2 / 3) x 3 ft
}

TEST_F(WindDialog, ClosingWithIncompleteInputsAsksBothWays) {
    // Counts how far the script gets: it reaches the increment only after Finished has returned
    // false.
    int finishedCalls = 0;
    onDialog("frmASCE", [&](WindDialogPresenter& d) {
        // Messages take their answers from this queue in order; No keeps the dialog open, and the
        // later Yes lets it close.
        msg.answers = {MsgAnswer::No};
        EXPECT_FALSE(d.Finished());  // No: the dialog stays
        EXPECT_FALSE(d.form.closed);
        ++finishedCalls;
        msg.answers = {MsgAnswer::Yes};
        EXPECT_TRUE(d.Finished());
    });
    p->code.ChooseIBC();
    EXPECT_EQ(finishedCalls, 1);
    // The question is asked twice, once for each Finished.
    EXPECT_EQ(texts(), QStringList({kLeaveIbc, kLeaveIbc}));
    EXPECT_EQ(msg.shown[0].title, "Question");
    EXPECT_EQ(msg.shown[0].buttons, MsgButtons::YesNo);
    // Leaving with incomplete inputs keeps the window on the building-code tab, and every tab from
    // information through connections stays disabled.
    EXPECT_EQ(p->form.currentTab, kTabBuildingCode);
    for (int t = kTabInformation; t <= kTabConnections; ++t) EXPECT_FALSE(p->form.tabEnabled[t]);
    // The box still tells whether a code was chosen; "Return to Building Code Info" works.
    EXPECT_TRUE(p->code.form.cmdBCInfoEnabled);

    // A dialog nobody answers counts as left the same way.
    dialogs.scripts.clear();
    p->code.ChooseIBC();
    EXPECT_FALSE(p->form.tabEnabled[kTabInformation]);
}

// Each case types a member height or span into a fresh IBC dialog and checks the box text, the
// stored feet and the message shown. Columns run from 4' to 60' and headers from 1' to 30'; a zero
// sets 4' for a stud and for a header.
TEST_F(WindDialog, MemberHeightAndWidthLimits) {
    struct Case {
        MemberKind kind;
        const char* typed;
        const char* shown;  // the box afterwards
        double feet;
        const char* message;  // "" none
    } cases[] = {
        {MemberKind::Column, "3", "4'", 4, "Minimum input is 4'."},
        {MemberKind::Column, "61", "60'", 60, "Maximum input is 60'."},
        {MemberKind::Column, "60", "60'", 60, ""},
        {MemberKind::Stud, "0", "4'", 4,
         "Zero is not a valid input.  Setting value to minimum allowed."},
        {MemberKind::Header, "0", "4'", 4,
         "Zero is not a valid input.  Setting value to minimum allowed."},
        {MemberKind::Header, "6\"", "1'", 1, "Minimum input is 1'."},
        {MemberKind::Header, "31", "30'", 30, "Maximum input is 30'."},
        {MemberKind::Header, "1", "1'", 1, ""},
        {MemberKind::Column, "-5", "4'", 4, "Minimum input is 4'."},  // pasted: no key filter
    };
    for (const Case& c : cases) {
        p->s.member.MemberType = c.kind;
        WindDialogPresenter d(*p, WindDialogKind::Ibc);
        d.Load();
        d.Activate();
        // Clears messages shown during Load and Activate, so only messages caused by the typed
        // value count.
        msg.clear();
        type(d, WindBox::MemHW, c.typed);
        EXPECT_EQ(d.form.txtMemHW, c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(p->s.WindSpan, c.feet) << c.typed;
        // Headers store the value as a span, other members as a height; the wind span receives it
        // in both cases.
        EXPECT_DOUBLE_EQ(c.kind == MemberKind::Header ? p->s.member.Span : p->s.member.Height,
                         c.feet);
        if (*c.message)
            EXPECT_TRUE(msg.shown.size() == 1 && msg.shown[0].text.startsWith(c.message))
                << c.typed;
        else
            EXPECT_TRUE(msg.shown.isEmpty()) << c.typed;
    }
    // Leaving without a change keeps what the member held.
    p->s.member.MemberType = MemberKind::Column;
    // This dialog is loaded but not activated, unlike those in the loop.
    WindDialogPresenter d(*p, WindDialogKind::Ibc);
    d.Load();
    type(d, WindBox::MemHW, "12");
    // The member height is changed behind the dialog's back. Entering and leaving the box with its
    // text unchanged must not write the typed value back.
    p->s.member.Height = 99;
    d.EnterBox(WindBox::MemHW);
    d.LeaveMemHW();
    EXPECT_EQ(p->s.member.Height, 99);
}

TEST_F(WindDialog, RoofHeightAndTributaryWidthEntries) {
    p->s.member.MemberType = MemberKind::Stud;
    WindDialogPresenter d(*p, WindDialogKind::Ibc);
    d.Load();
    d.Activate();
    // A stud gets its own caption and only the stud rows of the width list.
    EXPECT_EQ(d.form.frame3Caption, "Stud Height:");
    EXPECT_EQ(d.form.tribWidths.size(), 4);  // the stud rows only
    // Zero and negative roof heights are refused with a message. Focus goes back to the box and
    // the stored height stays 0.
    for (const char* zero : {"0", "-3"}) {
        msg.clear();
        type(d, WindBox::Height, zero);
        ASSERT_EQ(msg.shown.size(), 1);
        EXPECT_EQ(msg.shown[0].text, "The Mean Roof Height MUST be greater than Zero.");
        EXPECT_EQ(d.form.focusBox, WindBox::Height);
        EXPECT_EQ(p->s.RoofHeight, 0);
    }
    // A space separates feet from inches: 22 ft 6 in is 22.5 ft.
    type(d, WindBox::Height, "22 6");
    EXPECT_EQ(p->s.RoofHeight, 22.5);

    const QString max24 =
        "24\" is the MAX value for this property.  Please change the value to continue.";
    struct {
        const char* typed;
        const char* message;
        double feet;
    } widths[] = {{"2", "", 2}, {"2'1", "24\"", 2 + 1.0 / 12}, {"0'", "Zero", 0}, {"0", "Zero", 0}};
    for (const auto& w : widths) {
        msg.clear();
        // Width and focus are reset before each entry, so the focus check reflects this entry
        // alone.
        p->s.member.TributaryWidth = 0;
        d.form.focusBox = WindBox::None;
        type(d, WindBox::Width, w.typed);
        EXPECT_EQ(d.form.lstTribWidth, -1);
        EXPECT_NEAR(p->s.member.TributaryWidth, w.feet, 1e-9) << w.typed;
        if (*w.message) {
            ASSERT_EQ(msg.shown.size(), 1) << w.typed;
            EXPECT_TRUE(msg.shown[0].text.startsWith(w.message)) << w.typed;
            EXPECT_EQ(d.form.focusBox, WindBox::Width);
        } else {
            EXPECT_TRUE(msg.shown.isEmpty()) << w.typed;
        }
    }
    // A row empties the typed width.
    d.ClickTribWidth(0);
    EXPECT_TRUE(d.form.txtWidth.isEmpty());
    EXPECT_FALSE(p->s.member.TribWidthTyped);
}

TEST_F(WindDialog, OccupancyImportanceWithTheHurricaneBox) {
    WindDialogPresenter d(*p, WindDialogKind::Ibc);
    d.Load();
    d.Activate();
    // A wind speed before any occupancy says nothing; leaving the empty box does.
    d.ClickWindSpeed(row(d.form.windSpeeds, "100 Mph"));
    EXPECT_TRUE(msg.shown.isEmpty());
    d.EnterBox(WindBox::Occupancy);
    // Leaving the empty occupancy box is what produces the message.
    EXPECT_TRUE(d.LeaveOccupancy());
    EXPECT_EQ(texts(), QStringList{"You must choose from the Occupancy Category list."});
    d.ChooseOccupancy(row(d.form.occupancies, "Category I Structure"));
    d.ClickHurricane(true);
    struct {
        const char* speed;
        bool hurricane;
        double importance;
    } steps[] = {{"100 Mph", true, 0.87},
                 {"105 Mph", true, 0.77},
                 {"105 Mph", false, 0.87},
                 {"150 Mph", true, 0.77}};
    for (const auto& st : steps) {
        d.ClickWindSpeed(row(d.form.windSpeeds, st.speed));
        d.ClickHurricane(st.hurricane);
        EXPECT_DOUBLE_EQ(p->s.ImportanceFactor, st.importance) << st.speed << st.hurricane;
        EXPECT_EQ(p->s.HurricaneProne, st.hurricane ? -1 : 0);
    }
    d.ChooseOccupancy(row(d.form.occupancies, "Category II Structure"));
    // Category II gives 1 whether or not the hurricane box is ticked.
    EXPECT_EQ(p->s.ImportanceFactor, 1);  // no hurricane value
    EXPECT_EQ(p->s.OccupancyChoice, "Category II Structure");
}

TEST_F(WindDialog, UbcDesignFileReopenedAndRecomputed) {
    const QString file = QStringLiteral(PLX_SOURCE_DIR "/examples/column-ubc.kpw");
    ASSERT_TRUE(p->OpenDesign(file));
    EXPECT_EQ(p->s.BasicWindSpeed, 20.8);
    // An override is set before reopening; the checks after the dialog show that finishing it
    // discards the override.
    p->code.WLpsfKey();
    p->code.WLpsfChanged("30");
    onDialog("frmUBC", [this](WindDialogPresenter& d) {
        EXPECT_EQ(d.form.caption, "UBC Information");
        // The UBC dialog lists seven wind speeds.
        EXPECT_EQ(d.form.windSpeeds.size(), 7);
        // The file holds qs (20.8) where the speed would stand: the row is found by it.
        ASSERT_GE(d.form.lstBWS, 0);
        EXPECT_EQ(d.form.windSpeeds[d.form.lstBWS].desc, "90 Mph");
        EXPECT_EQ(d.form.exposure, "B");
        EXPECT_EQ(d.form.cboOccupancy, "4. Standard Occupancy Structures");
        // The UBC occupancy box keeps the focus while empty; "Finished" waits for it.
        d.EnterBox(WindBox::Occupancy);
        d.form.cboOccupancy.clear();
        EXPECT_FALSE(d.Finished());
        EXPECT_EQ(d.form.focusBox, WindBox::Occupancy);
        EXPECT_FALSE(d.form.closed);
        d.ChooseOccupancy(row(d.form.occupancies, "2. Hazardous Facilities"));
        // "2. Hazardous Facilities" has an importance factor of 1.15.
        EXPECT_EQ(p->s.ImportanceFactor, 1.15);
        EXPECT_TRUE(d.Finished());
    });
    msg.clear();
    p->code.ReturnToBuildingCodeInfo();
    EXPECT_EQ(dialogs.shown, QStringList{"frmUBC"});
    EXPECT_EQ(texts(), QStringList{"You must choose from the Occupancy Category list."});
    // 0.62 x Cq(24 sq ft) x 20.8 x 1.15
    EXPECT_DOUBLE_EQ(p->s.WindLoad, 17.1);
    EXPECT_EQ(p->s.WindLoadOverridden, 0);
    // After the dialog the speed is stored as the row's text, no longer as the file's qs value.
    EXPECT_EQ(p->s.wind.WindSpeedText, "90 Mph");
    EXPECT_EQ(p->s.wind.OccupancyType, "2. Hazardous Facilities");
    EXPECT_EQ(p->form.currentTab, kTabInformation);
}

TEST_F(WindDialog, DesignFileNamingRowsNoListHas) {
    // An IBC design whose wind speed, occupancy and exposure match no row.
    QByteArray text = ReadAll(QStringLiteral(PLX_SOURCE_DIR "/examples/column-ibc.kpw"));
    // Wind speed, occupancy and exposure are renamed to values that match no row in the IBC lists.
    text.replace("90 Mph", "95 Mph").replace("Category II Structure", "Category V");
    text.replace("ExposureType=C", "ExposureType=Q");
    const QString file = plxtest::WriteFile(install.dir.filePath("odd.kpw"), text);
    ASSERT_TRUE(p->OpenDesign(file));
    onDialog("frmASCE", [](WindDialogPresenter& d) {
        // No matching row leaves the speed list unselected and the exposure empty.
        EXPECT_EQ(d.form.lstBWS, -1);
        EXPECT_EQ(d.form.exposure, "");
        d.Finished();
    });
    msg.clear();
    p->code.ReturnToBuildingCodeInfo();
    // Finished first reports the missing occupancy, then asks whether to leave IBC.
    EXPECT_EQ(texts(),
              QStringList({"You must choose from the Occupancy Category list.", kLeaveIbc}));
    // Left with incomplete inputs: the file's load cannot be calculated with.
    EXPECT_FALSE(p->form.tabEnabled[kTabInformation]);
    EXPECT_FALSE(p->form.tabEnabled[kTabCalculations]);
}

TEST_F(WindDialog, RoofHeightAboveTheLimitStopsCalculationFromTheMemberTab) {
    QByteArray text = ReadAll(QStringLiteral(PLX_SOURCE_DIR "/examples/column-ibc.kpw"));
    // The roof height in the file is raised past the limit; the file's own wind load still allows
    // calculation at first.
    text.replace("MeanRoofHght=25", "MeanRoofHght=65");
    const QString file = plxtest::WriteFile(install.dir.filePath("tall.kpw"), text);
    ASSERT_TRUE(p->OpenDesign(file));
    EXPECT_TRUE(p->form.tabEnabled[kTabCalculations]);  // the file's own load stands
    msg.clear();
    // Editing the column height makes the load be derived again. The roof limit stops that with a
    // "Program Constraint" message, leaves the load at the file's 18 and disables calculations.
    p->member.EnterBox(Box::ColHeight);
    p->member.form.txtColHeight = "22";
    p->member.LeaveColHeight();
    ASSERT_FALSE(msg.shown.isEmpty());
    EXPECT_EQ(msg.shown.last().title, "Program Constraint");
    EXPECT_EQ(p->s.WindLoad, 18);
    EXPECT_FALSE(p->form.tabEnabled[kTabCalculations]);
    // Wisconsin's fixed load makes the design calculable again.
    p->SelectTab(kTabBuildingCode);
    // Choosing Wisconsin and then leaving the axial box enables the calculations tab again.
    p->code.ChooseWisconsin();
    p->member.LeaveAxialComp();
    EXPECT_TRUE(p->form.tabEnabled[kTabCalculations]);
}

TEST_F(WindDialog, AGustThatCannotBeDeterminedStopsCalculationLikeTheRoofLimit) {
    // Exposure E has no gust row: the derivation writes nothing and the calculations tab stays
    // closed, where a load of 0 once went on raised to the 5 psf minimum.
    QByteArray text = ReadAll(QStringLiteral(PLX_SOURCE_DIR "/examples/column-ibc.kpw"));
    // Exposure E is one without a gust row.
    text.replace("ExposureType=C", "ExposureType=E");
    const QString file = plxtest::WriteFile(install.dir.filePath("e.kpw"), text);
    ASSERT_TRUE(p->OpenDesign(file));
    msg.clear();
    // Editing the column height again triggers the derivation, which here fails on the gust.
    p->member.EnterBox(Box::ColHeight);
    p->member.form.txtColHeight = "22";
    p->member.LeaveColHeight();
    // A local list that hides the fixture's texts() in this test.
    QStringList texts;
    for (const auto& m : msg.shown) texts << m.text;
    EXPECT_TRUE(texts.contains("Gust COULD NOT be determined.")) << texts.join('|').toStdString();
    EXPECT_EQ(p->s.WindLoad, 18);  // the file's load, not 0 or 5
    EXPECT_FALSE(p->form.tabEnabled[kTabCalculations]);
}

TEST_F(WindDialog, PsfBoxRefusesTextsThatAreNoNumber) {
    // Wisconsin puts 20 in the psf box; each text below that is no number must leave it at 20.
    p->code.ChooseWisconsin();
    for (const char* bad : {".", "'", "12'"}) {
        msg.clear();
        p->code.WLpsfKey();
        p->code.WLpsfChanged(bad);
        p->code.LeaveWLpsf();
        EXPECT_EQ(p->s.WindLoad, 20) << bad;
        EXPECT_EQ(p->code.form.txtWLpsf, "20") << bad;
        ASSERT_EQ(msg.shown.size(), 1) << bad;
        EXPECT_EQ(msg.shown[0].title, "Invalid Entry");
        // The refusal shows one "Invalid Entry" message and puts the focus back on the psf box, as
        // recorded in the member form's focus field.
        EXPECT_EQ(p->member.form.focusBox, Box::WLpsf);
    }
    // The key notices leave the override flag set, even though every entry was refused.
    EXPECT_EQ(p->s.WindLoadOverridden, -1);
    // Clearing the box: no load, the plf box keeps its text.
    const QString plf = p->code.form.txtWLplf;
    // An empty box zeroes both loads, but the plf box keeps its previous text.
    p->code.WLpsfChanged("");
    EXPECT_EQ(p->s.WindLoad, 0);
    EXPECT_EQ(p->s.WindLoadPLF, 0);
    EXPECT_EQ(p->code.form.txtWLplf, plf);
}

TEST_F(WindDialog, ReturnToBuildingCodeInfoDoesNothingWithoutAWindCode) {
    // None of these codes has a wind dialog, so returning to the code information opens nothing.
    for (const char* code : {"", "Wisconsin", "NBC"}) {
        p->s.BuildingCode = plx::CodeChoice::FromText(code);
        p->code.ReturnToBuildingCodeInfo();
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(p->code.form.blnPressureCalcNeeded);
}

TEST_F(WindDialog, SavedDesignReopensWithEverySelection) {
    struct {
        WindDialogKind kind;
        const char* dialog;
        const char* speed;
        const char* occupancy;
    } cases[] = {{WindDialogKind::Ibc, "frmASCE", "120 Mph", "Category I Structure"},
                 {WindDialogKind::Ubc, "frmUBC", "110 Mph", "1. Essential Facilities"}};
    for (const auto& c : cases) {
        // A stud on 16" centres in exposure D under a 33' 6" roof.
        p->ChooseMemberType(MemberKind::Stud);
        p->s.BuildingCode =
            plx::CodeChoice::FromText(c.kind == WindDialogKind::Ubc ? "UBC" : "IBC");
        onDialog(c.dialog, [&c](WindDialogPresenter& d) {
            d.ChooseExposure("D");
            type(d, WindBox::Height, "33 6");
            type(d, WindBox::MemHW, "14");
            d.ClickTribWidth(row(d.form.tribWidths, "16\""));
            d.ClickWindSpeed(row(d.form.windSpeeds, c.speed));
            d.ChooseOccupancy(row(d.form.occupancies, c.occupancy));
            if (d.kind() == WindDialogKind::Ibc) d.ClickHurricane(true);
            EXPECT_TRUE(d.Finished());
        });
        p->code.ReturnToBuildingCodeInfo();
        const double load = p->s.WindLoad;
        // A load above 5 psf shows that the dialog's inputs produced a derived load.
        ASSERT_GT(load, 5) << c.dialog;
        const QString file = install.dir.filePath(QStringLiteral("saved.kpw"));
        ASSERT_TRUE(p->SaveDesign(file));

        // A newly started program opens it.
        DesignSession other(session, msg, dialogs);
        other.Reset();
        MainPresenter q(other);
        q.Load();
        ASSERT_TRUE(q.OpenDesign(file));
        onDialog(c.dialog, [](WindDialogPresenter& d) { EXPECT_TRUE(d.Finished()); });
        q.code.ReturnToBuildingCodeInfo();
        EXPECT_EQ(opened.exposure, "D") << c.dialog;
        // "33 6" is saved and shown again as 33.5 ft.
        EXPECT_EQ(opened.txtHeight, "33.5");
        EXPECT_EQ(opened.txtMemHW, "14'");
        ASSERT_GE(opened.lstTribWidth, 0) << c.dialog;
        EXPECT_EQ(opened.tribWidths[opened.lstTribWidth].desc, "16\"");
        ASSERT_GE(opened.lstBWS, 0) << c.dialog;
        EXPECT_EQ(opened.windSpeeds[opened.lstBWS].desc, c.speed);
        EXPECT_EQ(opened.cboOccupancy, c.occupancy);
        // The hurricane box is ticked only in the IBC run and must come back only there.
        EXPECT_EQ(opened.chkHurricaneProne, c.kind == WindDialogKind::Ibc);
        EXPECT_DOUBLE_EQ(q.s.WindLoad, load) << c.dialog;
        EXPECT_TRUE(q.form.tabEnabled[kTabInformation]);
    }
    // Neither the saving run nor the reopening run showed any message.
    EXPECT_TRUE(msg.shown.isEmpty()) << texts().join('|').toStdString();
}

TEST_F(WindDialog, BocaAndSbcciUseTheIbcDialogUnderTheirOwnName) {
    // The code text keeps its case: "sbcci" stays lower case in the design.
    for (const char* code : {"BOCA", "sbcci"}) {
        p->s.BuildingCode = plx::CodeChoice::FromText(code);
        onDialog("frmASCE", [](WindDialogPresenter& d) {
            d.Finished();  // nothing filled in: answered Yes
        });
        msg.clear();
        p->code.ReturnToBuildingCodeInfo();
        // The dialog's caption and title use the code in upper case, while the question below uses
        // it as the design holds it.
        const QString upper = QString::fromLatin1(code).toUpper();
        EXPECT_EQ(opened.caption, upper + " Information");
        EXPECT_EQ(opened.lblTitle, upper + " Building Code");
        ASSERT_FALSE(msg.shown.isEmpty());
        // The question names the code as the design holds it.
        EXPECT_TRUE(msg.shown.last().text.startsWith(
            QStringLiteral("Are you sure you want to leave ") + code + "?"));
    }
}
