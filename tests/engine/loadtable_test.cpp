// Load tables: the bisection against the full scan over the sample catalogue, the pieces of a
// built-up column, and the column texts.
#include "engine/loadtable.h"

#include <gtest/gtest.h>

#include "catalogue/constants.h"
#include "catalogue/loadtablesizes.h"
#include "support/qtprint.h"
#include "support/testsupport.h"

using namespace plx;
using plxtest::CatalogueCopy;

namespace {

// Fixture that opens its own copy of the sample catalogue for each test and keeps one design
// state, which the helpers below change before each table is computed.
class LoadTables : public ::testing::Test {
  protected:
    // Order matters: the values set after LoadConstants are the ones every test starts from, until
    // member() or the test itself changes them.
    void SetUp() override {
        db = copy.open();
        LoadConstants(*db, s);
        s.BuildingCode = plx::CodeChoice::Of(plx::CodeKind::Ibc);
        s.member.TributaryWidth = 2;
        s.UnbracedLengthWidth = 8;
        s.CompressionDurationFactor = s.BendingDurationFactor = 1.6;
        s.WindLoad = 20;
        s.DeflectionPressure = 14;
    }
    // The same load goes into both the axial and the vertical load; a header also drops the
    // compression duration factor to 1, and nothing sets it back to 1.6 for the rest of the test.
    void member(MemberKind kind, double load) {
        s.member.MemberType = kind;
        s.member.AxialLoad = s.member.VerticalLoad = load;
        if (kind == MemberKind::Header) s.CompressionDurationFactor = 1;
    }
    // The request is copied so one request can run twice, by bisection and by trying every height,
    // differing only in fullScan; the sizes are those of the request's products for the current
    // member type.
    LoadTable table(const LoadTableRequest& r, bool fullScan) {
        LoadTableRequest q = r;
        q.fullScan = fullScan;
        return ComputeLoadTable(LoadTableSizes(*db, s.member.MemberType, q.products), s, q);
    }

    // copy is declared before db because db is opened from it; members are destroyed in reverse
    // order, so db goes before copy.
    CatalogueCopy copy;
    std::unique_ptr<Database> db;
    DesignState s;
};

// Every size of the sample catalogue, for each member type under loads and bracings that put
// the tallest height at either end of the range and in between: the bisection finds what
// trying every height finds.
TEST_F(LoadTables, BisectionEqualsFullScan) {
    // values are the table's columns, read as wind pressures or as loads according to quantity.
    struct Case {
        MemberKind kind;
        double load;
        double bracing;  // feet across the width
        TableQuantity quantity;
        QList<double> values;
    } cases[] = {
        {MemberKind::Column, 4000, 8, TableQuantity::Wind, {5, 15, 30, 114}},
        {MemberKind::Column, 0, 60, TableQuantity::Wind, {10, 50}},
        {MemberKind::Column, 0, 2, TableQuantity::Load, {0, 2000, 8000, 30000}},
        {MemberKind::Stud, 1500, 1, TableQuantity::Wind, {5, 20, 40}},
        {MemberKind::Stud, 0, 4, TableQuantity::Load, {0, 1000, 6000}},
        {MemberKind::Header, 300, 8, TableQuantity::Wind, {5, 30, 114}},
        {MemberKind::Header, 0, 8, TableQuantity::Load, {0, 400, 2500}},
    };
    // Each height from the scan is counted as no passing height, the top of the range, or in
    // between.
    int compared = 0, atMaximum = 0, none = 0, between = 0;
    for (const Case& c : cases) {
        member(c.kind, c.load);
        s.UnbracedLengthWidth = c.bracing;
        // An empty product list takes every product; fullScan is overwritten by table() either
        // way.
        const LoadTableRequest r{c.quantity, c.values, {}, false};
        const LoadTable fast = table(r, false);
        const LoadTable scan = table(r, true);
        // Equal row counts are asserted first, so the loop can index scan.rows with fast's
        // indices.
        ASSERT_EQ(fast.rows.size(), scan.rows.size());
        ASSERT_FALSE(fast.rows.isEmpty()) << MemberTypeWord(c.kind).toStdString();
        for (int i = 0; i < fast.rows.size(); ++i) {
            EXPECT_EQ(fast.rows[i].inches, scan.rows[i].inches)
                << MemberTypeWord(c.kind).toStdString() << " "
                << fast.rows[i].size.description().toStdString() << " "
                << fast.columnNames().join(',').toStdString();
            for (int h : scan.rows[i].inches) {
                ++compared;
                if (h == LoadTable::kNoHeight)
                    ++none;
                else if (h == fast.maxInches)
                    ++atMaximum;
                else
                    ++between;
            }
        }
    }
    // The cases reach every kind of answer.
    EXPECT_GT(none, 0);
    EXPECT_GT(atMaximum, 0);
    // More than a quarter of the compared cells must lie strictly between the ends, so the
    // bisection is tested where it has to narrow, not only at the bounds.
    EXPECT_GT(between, compared / 4);
}

// A multi-ply column's slenderness governs across its plies up to one height and along its
// depth above it; the compression capacity must not lift there (it once jumped when the
// built-up factor was dropped with the axis). So no height passes above a failure, and the
// bisection finds the scan's answer.
TEST_F(LoadTables, NoMultiPlyColumnPassesAgainAboveAFailure) {
    member(MemberKind::Column, 0);
    s.UnbracedLengthWidth = 10;
    const QList<LoadTableSize> sizes = LoadTableSizes(*db, MemberKind::Column, {});
    int axisChanges = 0;
    for (const LoadTableSize& size : sizes) {
        // Only built-up sizes are tested here.
        if (size.plies < 2) continue;
        for (double load : {4000.0, 9000.0, 16000.0, 25000.0}) {
            CellDesign cell(s, size, TableQuantity::Load, load);
            const auto [lo, hi] = HeightRange(MemberKind::Column);
            std::vector<bool> pass;
            bool across = false, along = false;
            // Every whole height of the range is tried in order; acrossPlies, read after each
            // passes call, records the axis that height was checked about, so both flags set means
            // the axis changed within the range.
            for (int h = lo; h <= hi; ++h) {
                pass.push_back(cell.passes(h));
                (cell.acrossPlies() ? across : along) = true;
            }
            if (across && along) ++axisChanges;
            // No height may pass above the first failure: for pass = {T, T, F, F}, firstFail is
            // index 2 and no true follows it.
            auto firstFail = std::find(pass.begin(), pass.end(), false);
            EXPECT_EQ(std::find(firstFail, pass.end(), true), pass.end())
                << size.description().toStdString() << " load " << load;
            // The tallest passing height is the one just below the first failure: a first failure
            // at index 2 gives lo + 1. A failure at index 0 makes expected less than lo, which
            // must come back as -1; with no failure, firstFail is the end and expected is hi.
            const int expected = lo + static_cast<int>(firstFail - pass.begin()) - 1;
            EXPECT_EQ(TallestPassing(cell, lo, hi), expected < lo ? -1 : expected)
                << size.description().toStdString() << " load " << load;
        }
    }
    // Without a size whose governing axis changes, the loop above would not reach the axis switch
    // at all.
    EXPECT_GT(axisChanges, 0) << "no size of the catalogue changes its governing axis";
}

// An empty returned string means success; the cases accept either case and spaces around '=' and
// commas, and reject 4, 115, a negative, a non-number, a repeated value, an empty list, an unknown
// keyword and a missing keyword.
TEST_F(LoadTables, ColumnsAndProductsAreRead) {
    struct Case {
        const char* text;
        bool ok;
        TableQuantity quantity;
        QList<double> values;
    } cases[] = {
        {"wind=15,20,25,30", true, TableQuantity::Wind, {15, 20, 25, 30}},
        {" LOAD = 0, 2000 ,4000", true, TableQuantity::Load, {0, 2000, 4000}},
        {"wind=4", false, {}, {}},
        {"wind=115", false, {}, {}},
        {"load=-1", false, {}, {}},
        {"load=1,x", false, {}, {}},
        {"load=1,1", false, {}, {}},
        {"load=", false, {}, {}},
        {"height=10", false, {}, {}},
        {"15,20", false, {}, {}},
    };
    for (const Case& c : cases) {
        LoadTableRequest r;
        const QString error = ParseTableColumns(QString::fromLatin1(c.text), r);
        EXPECT_EQ(error.isEmpty(), c.ok) << c.text << " " << error.toStdString();
        if (c.ok) {
            EXPECT_EQ(r.quantity, c.quantity) << c.text;
            EXPECT_EQ(r.values, c.values) << c.text;
        }
    }
    LoadTableRequest r;
    // "all" means no filter, an empty product list.
    EXPECT_EQ(ParseTableProducts(QStringLiteral("all"), r), QString());
    EXPECT_TRUE(r.products.isEmpty());
    // Repeats collapse in first-seen order: "2, 5,2" gives {2, 5}.
    EXPECT_EQ(ParseTableProducts(QStringLiteral("2, 5,2"), r), QString());
    EXPECT_EQ(r.products, (QList<qint16>{2, 5}));
    // A non-number, zero, a fraction and a value past qint16's 32767 are each refused with a
    // message.
    for (const char* bad : {"2,x", "0", "1.5", "70000"})
        EXPECT_NE(ParseTableProducts(QString::fromLatin1(bad), r), QString()) << bad;
}

// Only the chosen products, each size once, in list order; the product list's values.
TEST_F(LoadTables, SizesOfTheChosenProducts) {
    const QList<LoadTableSize> all = LoadTableSizes(*db, MemberKind::Column, {});
    const QList<LoadTableSize> two = LoadTableSizes(*db, MemberKind::Column, {2});
    ASSERT_FALSE(two.isEmpty());
    EXPECT_LT(two.size(), all.size());
    for (const LoadTableSize& z : two) {
        EXPECT_EQ(z.productId, 2);
        EXPECT_EQ(z.spec.ProductType, QStringLiteral("2.0E LVL"));
        EXPECT_EQ(z.spec.ModElas, 2000000);
    }
    // Across all column sizes each description appears once.
    QSet<QString> seen;
    for (const LoadTableSize& z : all) {
        EXPECT_FALSE(seen.contains(z.description())) << z.description().toStdString();
        seen.insert(z.description());
    }
    // 1.7E LVL is withdrawn, 2.2E LVL sold only as headers.
    EXPECT_TRUE(LoadTableSizes(*db, MemberKind::Column, {9}).isEmpty());
    EXPECT_TRUE(LoadTableSizes(*db, MemberKind::Column, {3}).isEmpty());
    EXPECT_FALSE(LoadTableSizes(*db, MemberKind::Header, {3}).isEmpty());
}

// The progress callback returns whether to go on; returning false on its fifth call stops the
// table there. With three wind columns, five cells are the first row's three and two of the
// second, hence two rows, the last holding two heights.
TEST_F(LoadTables, CancelStopsAfterTheCell) {
    member(MemberKind::Column, 4000);
    int calls = 0;
    const LoadTable t = ComputeLoadTable(LoadTableSizes(*db, s.member.MemberType, {}), s,
                                         {TableQuantity::Wind, {15, 20, 25}, {}, false},
                                         [&calls](int done, int total) {
                                             EXPECT_GT(total, done);
                                             return ++calls < 5;
                                         });
    EXPECT_TRUE(t.cancelled);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[1].inches.size(), 2);
}

}  // namespace
