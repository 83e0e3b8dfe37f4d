// The ASCE 7 and UBC wind-load computations against the sample catalogue's gust rows.
#include "wind/windload.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/testsupport.h"
#include "units/numbers.h"
#include "wind/windlists.h"

using namespace plx;

namespace {

/// The main window's boxes as the write-back leaves them, in the order it fills them.
struct Boxes : WindBoxes {
    // Records each setter's name as it is called, so a test can check the sequence of the
    // write-back as well as the texts.
    QStringList order;
    QString psf, height, ulengthd, tribWidth, plf;
    void SetWLpsfText(const QString& t) override { psf = t, order << "psf"; }
    void SetColHeightText(const QString& t) override { height = t, order << "height"; }
    void SetULengthdText(const QString& t) override { ulengthd = t, order << "ulengthd"; }
    void SetTribWidthText(const QString& t) override { tribWidth = t, order << "trib"; }
    void SetWLplfText(const QString& t) override { plf = t, order << "plf"; }
};

// gtest builds a new fixture for each test, so every test has its own catalogue copy, database,
// message recorder and boxes; within one test they carry over, which is why loops clear msg.
class WindLoad : public ::testing::Test {
  protected:
    void SetUp() override { db = copy.open(); }
    /// A 10 ft column in exposure B under 90 mph, Category II, 20 ft roof.
    DesignState Ibc(double tributaryWidth = 1.3333) {
        DesignState s;
        s.member.MemberType = MemberKind::Column;
        s.member.Height = 10;
        s.member.TributaryWidth = tributaryWidth;
        s.wind.ExposureType = "B";
        s.RoofHeight = 20;
        s.BasicWindSpeed = 90;
        s.ImportanceFactor = 1;
        // The "x" placeholders give both choices some text; clearing OccupancyChoice is one of the
        // gaps that makes the data Incomplete.
        s.OccupancyChoice = s.WindSpeedChoice = "x";
        return s;
    }
    plxtest::CatalogueCopy copy;
    std::unique_ptr<Database> db;
    RecordingMessages msg;
    Boxes boxes;
};

}  // namespace

TEST_F(WindLoad, IbcWorkedExampleDerivesAndWritesBackInOrder) {
    DesignState s = Ibc();
    s.WindSpeedChoice = "90 Mph";
    s.OccupancyChoice = "Category II Structure";
    // Comes back as the wind record's HurricaneArea of -1.
    s.HurricaneProne = -1;
    bool needed = true;
    // A derived load sets needed to false.
    ASSERT_EQ(VerifyRequiredData(*db, s, msg, boxes, needed), WindOutcome::Derived);
    EXPECT_FALSE(needed);
    // 10 x 1.3333 = 13.33 sq ft is below 10^2 / 3 = 33.33, so the area is 33.33 and GCp = 0.0763 x
    // ln 33.33 - 1.277 = -1.00945.
    EXPECT_NEAR(ExternalPressureCoefficient(EffectiveWindArea(10, 1.3333)), -1.00945, 5e-5);
    EXPECT_DOUBLE_EQ(s.WindLoad, 14.7);
    EXPECT_DOUBLE_EQ(s.DeflectionPressure, 14.7 * 0.7);
    // The stored PLF is the unrounded 14.7 x 1.3333 = 19.5995; the box shows it at one place,
    // "19.6".
    EXPECT_DOUBLE_EQ(s.WindLoadPLF, 14.7 * 1.3333);
    EXPECT_EQ(boxes.order, QStringList({"psf", "height", "ulengthd", "trib", "plf"}));
    EXPECT_EQ(boxes.psf, "14.7");
    EXPECT_EQ(boxes.plf, "19.6");
    EXPECT_EQ(boxes.height, "10'");
    EXPECT_EQ(boxes.ulengthd, "10'");
    // 1.3333 ft is 16 inches, shown as feet and inches.
    EXPECT_EQ(boxes.tribWidth, "1' 4\"");
    EXPECT_EQ(s.member.Span, 10);
    EXPECT_EQ(s.wind.MeanRoofHght, "20");
    EXPECT_EQ(s.wind.WindSpeedText, "90 Mph");
    EXPECT_EQ(s.wind.OccupancyType, "Category II Structure");
    EXPECT_EQ(s.wind.HurricaneArea, -1);
    // The tributary width is kept as its number's text.
    EXPECT_EQ(s.wind.TribWidthIndex, "1.3333");
    EXPECT_EQ(s.wind.Importance, 1);
    EXPECT_TRUE(msg.shown.isEmpty());
}

TEST_F(WindLoad, PressureCoefficientsAtTheirEdges) {
    struct {
        double area, gcp;
    } asce[] = {
        {5, -1.1}, {10, -1.1}, {500, -0.8}, {900, -0.8}, {100, 0.0763 * std::log(100) - 1.277}};
    for (const auto& c : asce)
        EXPECT_DOUBLE_EQ(ExternalPressureCoefficient(c.area), c.gcp) << c.area;
    // L x W equal to L^2 / 3 takes L x W; below it the area is L^2 / 3.
    EXPECT_DOUBLE_EQ(EffectiveWindArea(3, 1), 3);
    // 12 x 2 = 24 is below 144 / 3 = 48, so 48; 12 x 5 = 60 is above it and stays.
    EXPECT_DOUBLE_EQ(EffectiveWindArea(12, 2), 48);
    EXPECT_DOUBLE_EQ(EffectiveWindArea(12, 5), 60);
    struct {
        double area, cq;
    } ubc[] = {{10, 1.2}, {20, 1.167}, {99.9, 0.90333}, {100, 1.2}, {400, 1.2}};
    for (const auto& c : ubc) EXPECT_NEAR(UbcPressureCoefficient(c.area), c.cq, 1e-9) << c.area;
}

TEST_F(WindLoad, UbcWorkedExampleAndItsAreaEdges) {
    struct {
        double tributaryWidth, cq, load;
    } cases[] = {
        {2, 1.167, 15.0},       // 0.62 x 1.167 x 20.8 = 15.05
        {9.99, 0.90333, 11.6},  // 99.9 sq ft
        {10, 1.2, 15.5},        // 100 sq ft: 1.2 again, not 0.9
    };
    for (const auto& c : cases) {
        // With the 10 ft column the area is 10 x the tributary width: 20, 99.9 and 100 sq ft.
        DesignState s = Ibc(c.tributaryWidth);
        s.RoofHeight = 10;  // Ce 0.62
        s.BasicWindSpeed = 20.8;
        // A value the derivation must overwrite.
        s.WindLoad = 99;
        ASSERT_EQ(VerifyRequiredDataUBC(*db, s, msg, boxes), WindOutcome::Derived);
        EXPECT_NEAR(s.PressureCoefficient, c.cq, 1e-9) << c.tributaryWidth;
        EXPECT_DOUBLE_EQ(s.WindLoad, c.load) << c.tributaryWidth;
        // Not rounded, and not 0.7 x the load.
        EXPECT_NEAR(s.DeflectionPressure, 10.3168, 1e-12);
        EXPECT_EQ(s.wind.HurricaneArea, 0);
    }
}

TEST_F(WindLoad, RoofHeightLimitAndInterpolation) {
    struct {
        double roof;
        WindOutcome outcome;
        double kz;  // exposure C
    } cases[] = {
        {60, WindOutcome::Derived, 1.13},              // at ARH_Max: the row's Gust
        {55, WindOutcome::Derived, 1.13 - 5 * 0.004},  // five feet below it
        {60.5, WindOutcome::Constraint, 0},
    };
    for (const auto& c : cases) {
        DesignState s = Ibc();
        s.wind.ExposureType = "C";
        s.RoofHeight = c.roof;
        s.WindLoad = 33;
        // msg is shared across the loop, so each case starts with no messages.
        msg.clear();
        bool needed = true;
        ASSERT_EQ(VerifyRequiredData(*db, s, msg, boxes, needed), c.outcome) << c.roof;
        if (c.outcome == WindOutcome::Constraint) {
            // Nothing written: the old load stays, and the caller knows it is not the code's.
            EXPECT_EQ(s.WindLoad, 33);
            EXPECT_TRUE(needed);
            ASSERT_FALSE(msg.shown.isEmpty());
            EXPECT_EQ(msg.shown.last().title, "Program Constraint");
            EXPECT_EQ(msg.shown.last().text,
                      "This program will only analyze walls with heights up to 60'.");
            continue;
        }
        const double gcp = ExternalPressureCoefficient(EffectiveWindArea(10, 1.3333));
        EXPECT_DOUBLE_EQ(s.WindLoad,
                         RoundHalfEven(std::fabs(0.002176 * c.kz * 8100 * (gcp - 0.18)), 1));
        EXPECT_TRUE(msg.shown.isEmpty());
    }
}

TEST_F(WindLoad, IncompleteInputsWriteNothingAndSayNothing) {
    // Each gap is applied to a fresh worked-example state, and both verifiers must return
    // Incomplete for it.
    const std::function<void(DesignState&)> gaps[] = {
        [](DesignState& s) { s.OccupancyChoice.clear(); },
        [](DesignState& s) { s.RoofHeight = 0; },
        [](DesignState& s) { s.RoofHeight = -5; },
        [](DesignState& s) { s.member.TributaryWidth = 0; },
        [](DesignState& s) { s.member.Height = 0; },
        [](DesignState& s) { s.BasicWindSpeed = 0; },
        // A header's span is its member length.
        [](DesignState& s) { s.member.MemberType = MemberKind::Header; },
    };
    for (const auto& gap : gaps) {
        DesignState s = Ibc();
        gap(s);
        s.WindLoad = 33;
        bool needed = true;
        EXPECT_EQ(VerifyRequiredData(*db, s, msg, boxes, needed), WindOutcome::Incomplete);
        EXPECT_EQ(VerifyRequiredDataUBC(*db, s, msg, boxes), WindOutcome::Incomplete);
        EXPECT_EQ(s.WindLoad, 33);
    }
    // Over all fourteen calls no box was written and no message shown.
    EXPECT_TRUE(boxes.order.isEmpty());
    EXPECT_TRUE(msg.shown.isEmpty());
}

TEST_F(WindLoad, TypedLoadSurvivesWhenNoRecalculationIsNeeded) {
    DesignState s = Ibc();
    s.WindLoad = 22.5;
    // needed false asks for the typed load to be kept rather than derived.
    bool needed = false;
    ASSERT_EQ(VerifyRequiredData(*db, s, msg, boxes, needed), WindOutcome::Derived);
    EXPECT_EQ(s.WindLoad, 22.5);
    EXPECT_EQ(boxes.psf, "22.5");
    // The deflection pressure still follows the typed load at 0.7 x 22.5.
    EXPECT_DOUBLE_EQ(s.DeflectionPressure, 22.5 * 0.7);
    // All five boxes are written even though nothing was derived.
    EXPECT_EQ(boxes.order.size(), 5);
}

TEST_F(WindLoad, AMissingGustRowDerivesNothing) {
    // An exposure no row has, and one that would change the statement if it were pasted in.
    // Without the coefficient no load is the code's: a 0 raised to the 5 psf minimum would
    // pass what the code's wind fails. Nothing is written.
    for (const char* exposure : {"X", "B' OR '1'='1"}) {
        DesignState s = Ibc();
        s.wind.ExposureType = exposure;
        s.WindLoad = 33;
        s.DeflectionPressure = 23.1;
        msg.clear();
        bool needed = true;
        // One message, and the typed load is left as it was.
        EXPECT_EQ(VerifyRequiredData(*db, s, msg, boxes, needed), WindOutcome::NoGust);
        EXPECT_EQ(s.WindLoad, 33);
        ASSERT_EQ(msg.shown.size(), 1);
        EXPECT_EQ(msg.shown[0].text, "Gust COULD NOT be determined.");
        // Cleared so the UBC call's message is counted on its own.
        msg.clear();
        EXPECT_EQ(VerifyRequiredDataUBC(*db, s, msg, boxes), WindOutcome::NoGust);
        EXPECT_EQ(s.WindLoad, 33);
        // The UBC path keeps the old deflection pressure as well as the old load.
        EXPECT_EQ(s.DeflectionPressure, 23.1);
        EXPECT_EQ(msg.shown.size(), 1);
    }
}

TEST_F(WindLoad, ADamagedCatalogueIsReportedNotThrown) {
    // Without the table both verifiers must return Failed, each showing one message titled with
    // its own name.
    db->execScript("DROP TABLE Gust_Values;");
    DesignState s = Ibc();
    bool needed = true;
    EXPECT_EQ(VerifyRequiredData(*db, s, msg, boxes, needed), WindOutcome::Failed);
    EXPECT_EQ(VerifyRequiredDataUBC(*db, s, msg, boxes), WindOutcome::Failed);
    ASSERT_EQ(msg.shown.size(), 2);
    EXPECT_EQ(msg.shown[0].title, "Unexpected Error - VerifyRequiredData");
    EXPECT_EQ(msg.shown[1].title, "Unexpected Error - VerifyRequiredDataUBC");
}

TEST(WindLists, TributaryWidthsInStoredOrderStudsOnlyTheirRows) {
    plxtest::CatalogueCopy copy;
    auto db = copy.open();
    db->execScript(
        "DELETE FROM Trib_Widths;"
        "INSERT INTO Trib_Widths VALUES ('8''', 8, 0), ('16\"', 1.3333, -1), ('2''', 2, 1);");
    const auto all = ReadTribWidths(*db, MemberKind::Header);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].desc, "8'");
    const auto studs = ReadTribWidths(*db, MemberKind::Stud);
    ASSERT_EQ(studs.size(), 2);
    EXPECT_EQ(studs[0].desc, "16\"");
    EXPECT_EQ(studs[1].value, 2);
    EXPECT_EQ(IbcWindSpeeds().size(), 11);
    // Not among the IBC speeds, so FindRow gives -1.
    EXPECT_EQ(FindRow(IbcWindSpeeds(), "95 Mph"), -1);
    // The UBC list's "90 Mph" carries 20.8, the qs the UBC tests use as BasicWindSpeed.
    EXPECT_EQ(UbcWindSpeeds()[FindRow(UbcWindSpeeds(), "90 Mph")].value, 20.8);
}
