// The search over ticked combinations, on a small catalogue whose outcomes are known.
#include "engine/search.h"

#include <gtest/gtest.h>

#include "catalogue/constants.h"
#include "catalogue/selection.h"
#include "catalogue/snapshot.h"
#include "catalogue/solutionlist.h"
#include "support/qtprint.h"
#include "support/testsupport.h"

using namespace plx;

namespace {

class Search : public ::testing::Test {
  protected:
    void SetUp() override {
        db = copy.open();
        db->execScript(R"(
            DELETE FROM Products; DELETE FROM Product_Specs; DELETE FROM Product_Sizes;
            DELETE FROM Valid_Widths; DELETE FROM Valid_Depths;
            INSERT INTO Valid_Widths VALUES (1, 2.5), (2, 3);
            INSERT INTO Valid_Depths VALUES (1, 4, 0, NULL), (2, 8, 0, NULL), (3, 6, 0, NULL);
            -- id, desc, price, rank, available, orientation
            INSERT INTO Products VALUES (1, 'Strong', 123.45, 1, -1, 1), (2, 'Weak', 1, 2, -1, 1),
                                        (3, 'Free', 0, 3, -1, 1), (4, 'Twin', 123.45, 4, -1, 1),
                                        (5, ' ', 1, 5, -1, 1);
            INSERT INTO Product_Specs SELECT ID, 1, 125000, 2000000, 2900, 750, 480, 3000, 285,
                                             0.136, 2600, 190, 480, 0.136 FROM Products;
            UPDATE Product_Specs SET HorizShr = 1 WHERE Product_ID = 2;  -- fails in shear
            -- width 2.5 at depths 4 and 8 for columns up to 2 plies; depth 6 never offered
            INSERT INTO Product_Sizes (Product_ID, Width_ID, Depth_ID, [Column], Max_Ply_ID_Column)
                SELECT ID, 1, 1, -1, 2 FROM Products UNION ALL SELECT ID, 1, 2, -1, 2 FROM Products;
        )");
        LoadConstants(*db, s);
        s.member.MemberType = plx::MemberKind::Column;
        s.member.Height = s.member.Span = 10;
        s.member.TributaryWidth = 1;
        s.member.AxialLoad = s.member.VerticalLoad = 1000;
        s.WindLoad = 20;
        s.DeflectionPressure = 14;
        s.UnbracedLengthWidth = 5;
        s.UnbracedLengthDepth = 10;
        s.CompressionDurationFactor = s.BendingDurationFactor = 1.6;
        lists = std::make_unique<SelectionLists>(*db, s);
        lists->FillProductList();
        lists->FillPliesList();
    }

    void tickProducts(std::initializer_list<int> ids) {
        for (int id : ids) {
            int row = lists->products.find("Product_ID", QString::number(id));
            ASSERT_GE(row, 0) << id;
            lists->tick(lists->products, row, true);
        }
    }
    void tickAllSizes() {
        lists->tick(lists->widths, 0, true);
        lists->tick(lists->plies, 0, true);
        lists->tick(lists->depths, 0, true);
    }
    /// As Calculate runs a search: the rows stored in one transaction, then shown.
    void run() {
        const CatalogueSnapshot catalogue = CatalogueSnapshot::Load(*db);
        SearchContext ctx{catalogue, s, work, table, grid, msg, {}};
        const SearchChoices choices = lists->choices();
        const SearchOutcome found = SearchSolutions(catalogue, s, work, choices);
        table.appendRows(found.tableRows);
        for (const Diagnostic& d : found.diagnostics) msg.show(d.icon, d.title, d.text);
        WriteSolutionList(*db, found.rows);
        FillSolutionList(ctx, choices, found.rows, found.anyPassed);
    }
    QStringList gridRow(int r) const {
        QStringList cells;
        for (int c = 1; c < grid.columnCount(); ++c) cells << grid.cell(r, c);
        return cells;
    }

    plxtest::CatalogueCopy copy;
    std::unique_ptr<Database> db;
    DesignState s;
    CheckWorking work;
    std::unique_ptr<SelectionLists> lists;
    CheckTable table;
    SolutionGrid grid;
    RecordingMessages msg;
};

}  // namespace

TEST_F(Search, GridShowsCostFailureAndNotOfferedAndRechecksTheCheapest) {
    tickProducts({1, 2});
    tickAllSizes();
    // The depth list only offers what the products have: 4 and 8 (6 has no size row).
    ASSERT_EQ(lists->depths.rowCount(), 3);
    run();

    ASSERT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.column(0).name, "Product_ID");
    EXPECT_TRUE(grid.column(0).hidden);
    EXPECT_EQ(grid.column(1).caption, "Product Description");
    EXPECT_EQ(grid.column(2).name, "Depth1");
    EXPECT_EQ(grid.column(2).caption, "4\"");
    EXPECT_EQ(grid.column(3).caption, "8\"");
    // Plies 1 and 2 are offered; the ply list runs to the largest count (2).
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cell(0, 0), "1");
    EXPECT_EQ(gridRow(0), (QStringList{"2.5\" Strong (Plies: 1)", "1,234.50", "2,469.00"}));
    EXPECT_EQ(gridRow(1), (QStringList{"2.5\" Strong (Plies: 2)", "2,469.00", "4,938.00"}));
    EXPECT_EQ(gridRow(2), (QStringList{"2.5\" Weak (Plies: 1)", "X", "X"}));
    // A cell names its combination as data; the description and id columns name none.
    const auto cell = grid.combination(1, 3);
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->productId, 1);
    EXPECT_EQ(cell->width, 2.5);
    EXPECT_EQ(cell->plies, 2);
    EXPECT_EQ(cell->depth, 8);
    EXPECT_EQ(grid.cellOf(*cell), std::make_pair(1, 3));
    EXPECT_FALSE(grid.combination(1, 1).has_value());
    EXPECT_FALSE(grid.combination(4, 2).has_value());
    EXPECT_EQ(grid.index(2, 2).data(SolutionGrid::kCodeRole).toString(), "X");
    EXPECT_EQ(grid.index(0, 2).data(SolutionGrid::kCodeRole).toString(), "Y");

    EXPECT_EQ(s.CheckOutcome, plx::Outcome::Pass);
    EXPECT_EQ(table.caption(), "Structural Check (2.5\" x 4\" Strong (Plies: 1))");
    ASSERT_EQ(table.rowCount(), 6);
    EXPECT_EQ(table.cell(0, 1), "Bending (ft. pounds)");
    EXPECT_EQ(s.member.Width, 2.5);
    EXPECT_EQ(s.member.Depth, 4);
    EXPECT_EQ(s.member.Plies, 1);
    // The re-check's values come with its table (the report's details read them), and go
    // with its rows.
    EXPECT_EQ(table.details().get(plx::Detail::d), 4);
    table.clear();
    EXPECT_TRUE(table.details().empty());

    // Every combination is stored, with "NA" only where the catalogue lacks the size.
    auto rows = db->query(
        "SELECT Product_ID, Plies, Depth, Cost, Pass, SolutionPossible FROM "
        "Solution_List ORDER BY Product_ID, Plies, Depth");
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0].num("Cost"), 1234.5);
    EXPECT_EQ(rows[0].num("Pass"), -1);
    EXPECT_EQ(rows[0].text("SolutionPossible"), "Y");
    EXPECT_EQ(rows[4].text("SolutionPossible"), "X");
    EXPECT_EQ(rows[4].num("Cost"), 0);
}

TEST_F(Search, NotOfferedCombinationIsNA) {
    db->execScript(
        "INSERT INTO Product_Sizes (Product_ID, Width_ID, Depth_ID, [Column], "
        "Max_Ply_ID_Column) VALUES (4, 1, 3, -1, 1)");
    tickProducts({1, 4});
    tickAllSizes();
    run();
    // Depth 6 is offered by Twin only; Strong shows "NA" there, and plies 2 of Twin at 6 too.
    ASSERT_EQ(grid.column(3).caption, "6\"");
    EXPECT_EQ(grid.cell(0, 3), "NA");
    EXPECT_EQ(grid.cell(3, 1), "2.5\" Twin (Plies: 2)");
    EXPECT_EQ(grid.cell(3, 3), "NA");
}

TEST_F(Search, EqualCostsKeepTheFirstZeroCostsKeepTheLast) {
    tickProducts({4, 1});  // tick order does not matter: product id order does
    tickAllSizes();
    run();
    EXPECT_EQ(table.caption(), "Structural Check (2.5\" x 4\" Strong (Plies: 1))");

    lists->products.setAll(false);
    lists->productTickChanged(1);
    tickProducts({1, 3});
    tickAllSizes();
    run();
    // Free's passing combinations cost 0: each later one replaces the best.
    EXPECT_EQ(table.caption(), "Structural Check (2.5\" x 8\" Free (Plies: 2))");
}

TEST_F(Search, NothingPassesLeavesTheTableAndFails) {
    table.setCaption("Before");
    table.appendRow("|Marker|~|1|~|2|~|3|~|Passed|");
    tickProducts({2, 5});
    tickAllSizes();
    run();
    EXPECT_EQ(s.CheckOutcome, plx::Outcome::Fail);
    EXPECT_EQ(table.caption(), "Before");
    // Rows are not shown during a search, but the blank product's error rows stay.
    ASSERT_GT(table.rowCount(), 1);
    EXPECT_EQ(table.cell(0, 1), "Marker");
    EXPECT_EQ(table.cell(1, 1), "Bending");
    EXPECT_EQ(table.cell(1, 5), "Failed");
    ASSERT_FALSE(msg.shown.isEmpty());
    EXPECT_EQ(msg.shown[0].title, "Error");
    EXPECT_EQ(msg.shown[0].text,
              "Some information is missing or invalid.  Please re-enter your selections.");
}

TEST_F(Search, AllRowAloneAndProductWithoutSizesAddNothing) {
    EXPECT_TRUE(lists->choices().products.isEmpty());
    lists->tick(lists->products, 0, true);  // ALL ticks every product
    EXPECT_EQ(lists->choices().products.size(), lists->products.rowCount() - 1);
    lists->tick(lists->products, 0, false);
    tickProducts({1});
    run();  // nothing ticked in the size lists
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(s.CheckOutcome, plx::Outcome::Fail);
    EXPECT_TRUE(db->query("SELECT * FROM Solution_List").isEmpty());
}

TEST_F(Search, SquareRuleHoldsForOneCombinationOnly) {
    // A square section (2.5 x 1 ply at depth 2.5) takes the lesser plank bending value and
    // fails; the combinations after it start again from the product's own values and pass.
    db->execScript(
        "INSERT INTO Valid_Depths VALUES (4, 2.5, 0, NULL);"
        "INSERT INTO Product_Sizes (Product_ID, Width_ID, Depth_ID, [Column], "
        "Max_Ply_ID_Column) VALUES (1, 1, 4, -1, 2);"
        "UPDATE Product_Specs SET PlankFlexStress = 10 WHERE Product_ID = 1");
    lists->FillProductList();
    s.member.Height = s.member.Span = 8;
    tickProducts({1});
    tickAllSizes();
    run();
    ASSERT_EQ(grid.column(2).caption, "2.5\"");
    EXPECT_EQ(gridRow(0), (QStringList{"2.5\" Strong (Plies: 1)", "X", "1,234.50", "2,469.00"}));
    EXPECT_EQ(s.product.FlexStress, 2900);
}

// The list is replaced in one transaction: a write that fails half-way leaves the list of the
// search before, never a mixture.
TEST_F(Search, TheSolutionListIsReplacedWholeOrNotAtAll) {
    db->exec(
        "INSERT INTO Solution_List (Product_ID, Width, Plies, Depth, Total_Width, "
        "Section_Size, Cost, Pass, SolutionPossible) VALUES (99, 1, 1, 1, 1, 1, 0, 0, 'X')");
    tickProducts({1, 2});
    tickAllSizes();
    run();
    // Our rows only: the old row went with the emptying.
    auto rows = db->query("SELECT Product_ID FROM Solution_List");
    EXPECT_EQ(rows.size(), 2 * 1 * 2 * 2);  // products x widths x plies x offered depths
    for (const DbRow& r : rows) EXPECT_NE(r.num("Product_ID"), 99);

    db->execScript(
        "CREATE TRIGGER refuse BEFORE INSERT ON Solution_List WHEN NEW.Product_ID = 2 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const CatalogueSnapshot catalogue = CatalogueSnapshot::Load(*db);
    const SearchOutcome found = SearchSolutions(catalogue, s, work, lists->choices());
    EXPECT_THROW(WriteSolutionList(*db, found.rows), DbError);
    EXPECT_EQ(db->query("SELECT Product_ID FROM Solution_List").size(), rows.size());
}
