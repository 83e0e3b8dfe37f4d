// The end-connection computation: nail quantities, hardware that fits, capacity and demand.
#include "engine/connection.h"

#include <gtest/gtest.h>

#include "catalogue/connectionlists.h"
#include "support/testsupport.h"
#include "units/itemtext.h"

using namespace plx;

TEST(Connection, NailsPerPlyByMemberWidthAndDepthEdges) {
    // Each pair of cases brackets a depth edge. A stud 1.75" wide gets 2 nails at 3.5" but 3 at
    // 3.6", and gets 0 from 9.6" on. Columns under 3.5" wide follow the stud steps, while wider
    // columns and headers have their own steps. MemberKind::None yields 0.
    const MemberKind C = MemberKind::Column, S = MemberKind::Stud, H = MemberKind::Header;
    struct Case {
        MemberKind kind;
        double width, depth;
        int nails;
    } cases[] = {
        // studs, and columns narrower than 3.5"
        {S, 1.75, 3.5, 2},
        {S, 1.75, 3.6, 3},
        {S, 1.75, 5.59, 3},
        {S, 1.75, 5.6, 4},
        {S, 3.5, 7.25, 4},
        {S, 3.5, 7.26, 5},
        {S, 1.75, 9.59, 5},
        {S, 1.75, 9.6, 0},
        {C, 1.75, 3.5, 2},
        {C, 3.49, 9.25, 5},
        {C, 1.75, 11.25, 0},
        // columns 3.5" and wider
        {C, 3.5, 3.5, 4},
        {C, 3.5, 3.6, 6},
        {C, 5.25, 5.6, 8},
        {C, 3.5, 7.26, 10},
        {C, 7, 9.6, 0},
        // headers
        {H, 1.75, 3.59, 4},
        {H, 1.75, 3.6, 6},
        {H, 1.75, 5.6, 8},
        {H, 1.75, 8.69, 8},
        {H, 1.75, 8.7, 10},
        {H, 1.75, 9.6, 12},
        {H, 1.75, 14.09, 12},
        {H, 1.75, 14.1, 0},
        {MemberKind::None, 1.75, 3.5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaxNailsPerPly(c.kind, c.width, c.depth), c.nails)
            << MemberLetter(c.kind).toStdString() << " " << c.width << " x " << c.depth;
    // QuantityItems(n) lists "1" through "n" and gives an empty list for 0.
    EXPECT_EQ(QuantityItems(3), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(QuantityItems(0).isEmpty());
}

TEST(Connection, HardwareReachAndPieces) {
    DesignState s;
    s.member.MemberType = MemberKind::Column;
    s.member.Depth = 5.25;
    // A column reaches by its depth, 5.25" giving 5.5 and 9.25" staying 9.25. A header reaches by
    // TotalWidth instead.
    EXPECT_EQ(HardwareReach(s), 5.5);
    s.member.Depth = 9.25;
    EXPECT_EQ(HardwareReach(s), 9.25);
    s.member.MemberType = MemberKind::Header;
    s.member.TotalWidth = 5.25;
    EXPECT_EQ(HardwareReach(s), 5.5);  // a header reaches across its total width

    // A zero in either the second or the third argument yields no pieces.
    EXPECT_EQ(MaxHardwarePieces(9.25, 1.75, 4.5), 4);  // two faces
    EXPECT_EQ(MaxHardwarePieces(5.5, 1.75, 5.5), 2);
    EXPECT_EQ(MaxHardwarePieces(5.5, 0, 5.5), 0);
    EXPECT_EQ(MaxHardwarePieces(5.5, 1.75, 0), 0);
}

TEST(Connection, HardwareListFitsTheReachByManufacturer) {
    plxtest::CatalogueCopy copy;
    auto db = copy.open();
    const QStringList fits = HardwareItems(*db, 5.5);
    ASSERT_FALSE(fits.isEmpty());
    // The first item is a blank choice with five empty cells. Every later item has five cells, a
    // reach in cell 4 no greater than 5.5, and manufacturers in cell 0 in non-decreasing order.
    EXPECT_EQ(ItemCells(fits[0]), QStringList({"", "", "", "", ""}));
    QString lastMaker;
    for (int i = 1; i < fits.size(); ++i) {
        const QStringList cells = ItemCells(fits[i]);
        ASSERT_EQ(cells.size(), 5);
        EXPECT_LE(cells[4].toDouble(), 5.5) << cells[1].toStdString();
        EXPECT_LE(lastMaker, cells[0]);
        lastMaker = cells[0];
    }
    // The 5 1/2" pieces are offered at 5.5, not the 7" ones.
    EXPECT_TRUE(fits.join("").contains("5 1/2\" stud-to-plate tie"));
    EXPECT_FALSE(fits.join("").contains("7\" twist strap"));

    const QStringList nails = NailSizeItems(*db);
    ASSERT_GT(nails.size(), 1);
    EXPECT_EQ(ItemCells(nails[0]), QStringList({"", "", ""}));
    EXPECT_EQ(ItemCells(nails[1]), QStringList({"8d Common", "75", "60"}));
    db->execScript("DELETE FROM Nail_Sizes");
    // The blank leading entry appears only when there are real rows to follow it.
    EXPECT_TRUE(NailSizeItems(*db).isEmpty());  // not even the empty entry
}

TEST(Connection, DurationConversionOnlyAtExactlyOnePointThreeThree) {
    const std::pair<qint16, qint16> pairs[] = {{565, 485}, {538, 451}, {717, 596}, {902, 746},
                                               {596, 596}, {340, 340}, {0, 0}};
    for (auto [from, to] : pairs) {
        // The conversion applies only at a factor of exactly 1.33, so 1.6 and 1.3300001 return the
        // input unchanged. Values such as 596, 340 and 0 map to themselves even at 1.33.
        EXPECT_EQ(DurationAdjustedHardware(1.33, from), to) << from;
        EXPECT_EQ(DurationAdjustedHardware(1.6, from), from) << from;
        EXPECT_EQ(DurationAdjustedHardware(1.3300001, from), from) << from;
    }
}

TEST(Connection, CapacityAgainstTheEndReaction) {
    DesignState s;
    s.member.Plies = 3;
    s.member.Height = 20;
    s.WindLoadPLF = 69;  // demand 690
    s.NailSize = 115;
    s.NailQTY = 2;  // 690
    ConnectionResult r = EvaluateConnection(s);
    EXPECT_EQ(r.capacity, 690);
    EXPECT_EQ(r.demand, 690);
    // Passing needs demand no greater than capacity, so at 690 against 690 it passes and 69.01 plf
    // fails.
    EXPECT_TRUE(r.passed);  // equal passes
    s.WindLoadPLF = 69.01;
    EXPECT_FALSE(EvaluateConnection(s).passed);

    // Beyond 16 bits the capacity is still exact.
    s.NailSize = 30000;
    s.NailQTY = 10;
    s.SHWValue = 32767;
    s.SHWQty = 32767;
    s.WindLoadPLF = 100000;
    r = EvaluateConnection(s);
    // Nails give 30000 x 10 x 3 = 900000 and the other hardware 32767 x 32767 = 1073676289, both
    // well past 16 bits. The expectation is worked out in long long.
    EXPECT_EQ(r.capacity, 30000LL * 10 * 3 + 32767LL * 32767);
    EXPECT_TRUE(r.passed);
}
