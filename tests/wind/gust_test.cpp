/*
 * Checks gust lookup against two inserted Gust_Values rows: ASCE interpolates down from its
 * range's top by the row's slope, UBC takes the row's value anywhere in its range, a height above
 * every row yields nothing and one error, and the UBC deflection pressure is built from the UBC
 * gust.
 */
#include "wind/gust.h"

#include <gtest/gtest.h>

#include "support/testsupport.h"

using namespace plx;

TEST(LookupGust, AsceInterpolatesInsideItsRangeUbcTakesTheRangeValue) {
    plxtest::CatalogueCopy copy;
    auto db = copy.open();
    // The ASCE method carries a trailing space and the UBC exposure is lower-case; the cases below
    // expect both rows still to match.
    db->execScript(
        "DELETE FROM Gust_Values;"
        "INSERT INTO Gust_Values VALUES ('ASCE ', 'C', 25, 30, 0.98, 0.008),"
        "('UBC', 'c', 20, 25, 1.19, 0);");
    DesignState s;
    s.wind.ExposureType = "C";
    RecordingMessages msg;
    struct Case {
        GustMethod method;
        double height;
        double gust;
    } cases[] = {
        {GustMethod::Asce, 30, 0.98},              // at the range's top: the value itself
        {GustMethod::Asce, 25, 0.98 - 0.008 * 5},  // five feet below it
        {GustMethod::Ubc, 22, 1.19},               // exposure compared without regard to case
    };
    for (const auto& c : cases) {
        s.RoofHeight = c.height;
        EXPECT_DOUBLE_EQ(LookupGust(*db, s, msg, c.method).value_or(-1), c.gust)
            << static_cast<int>(c.method) << " " << c.height;
    }
    EXPECT_TRUE(msg.shown.isEmpty());
    s.RoofHeight = 31;
    // 31 ft lies above the ASCE row's 25 to 30 ft range.
    EXPECT_FALSE(LookupGust(*db, s, msg, GustMethod::Asce).has_value());
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Error");
    EXPECT_EQ(msg.shown[0].text, "Gust COULD NOT be determined.");
    // The UBC deflection pressure: Ce x 0.8 x qs x importance.
    s.RoofHeight = 22;
    s.BasicWindSpeed = 20.8;
    s.ImportanceFactor = 1;
    EXPECT_DOUBLE_EQ(UbcDeflectionPressure(*db, s, msg).value_or(-1), 1.19 * 0.8 * 20.8 * 1);
}
