// Speed of the solution search over a synthetic catalogue of 10 products x 6 widths x 4 plies x
// 15 depths (3,600 combinations), of the same search written statement by statement, and of
// one member and one header check.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "benchdesign.h"
#include "catalogue/constants.h"
#include "catalogue/lookups.h"
#include "catalogue/productspec.h"
#include "catalogue/selection.h"
#include "catalogue/snapshot.h"
#include "catalogue/solutionlist.h"
#include "engine/headercheck.h"
#include "engine/kernel.h"
#include "engine/membercheck.h"
#include "engine/search.h"
#include "units/numbers.h"

using namespace plx;

namespace {

// 10 x 6 x 4 x 15 = 3,600 combinations; the per-combination counters divide by this product.
constexpr int kProducts = 10, kWidths = 6, kPlies = 4, kDepths = 15;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    DesignState s;
    CheckWorking work;
    std::unique_ptr<SelectionLists> lists;
    CheckTable table;
    SolutionGrid grid;
    RecordingMessages msg;

    Fixture() {
        QFile sql(QStringLiteral(PLX_SOURCE_DIR "/data/catalogue.sql"));
        sql.open(QIODevice::ReadOnly);
        // The real catalogue is loaded first for its constants and other tables; the script below
        // then replaces only the product, spec, size, width and depth tables.
        db = Database::create(dir.filePath("bench.dat"), "QmRv");
        db->execScript(QString::fromUtf8(sql.readAll()));
        // Everything runs between BEGIN and COMMIT, so the several hundred inserts are committed
        // once.
        QString script = QStringLiteral(
            "BEGIN; DELETE FROM Products; DELETE FROM Product_Specs; DELETE FROM Product_Sizes;"
            "DELETE FROM Valid_Widths; DELETE FROM Valid_Depths;");
        const double widths[kWidths] = {1.5, 1.75, 3.5, 5.25, 7, 2.5};
        for (int w = 0; w < kWidths; ++w)
            script += QStringLiteral("INSERT INTO Valid_Widths VALUES (%1, %2);")
                          .arg(w + 1)
                          .arg(NumText(widths[w]));
        // Depth IDs run 1 to 15, with values from 3.5 in 1-inch steps: d = 0 gives 3.5, d = 6
        // gives 9.5 and d = 14 gives 17.5.
        for (int d = 0; d < kDepths; ++d)
            script += QStringLiteral("INSERT INTO Valid_Depths VALUES (%1, %2, 0, NULL);")
                          .arg(d + 1)
                          .arg(NumText(3.5 + d * 1.0));
        // Each product's rows carry numbers that change with p: 0.4 + 0.05p in Products (p = 1
        // gives 0.45, p = 10 gives 0.9) and 1,500,000 + 50,000p in Product_Specs. Sizes are
        // skipped when p + w + d is a multiple of 7; for example p = 1, w = 1, d = 5 is not
        // offered, and such combinations reach the search without a size row.
        for (int p = 1; p <= kProducts; ++p) {
            script +=
                QStringLiteral("INSERT INTO Products VALUES (%1, 'Product %1', %2, %1, -1, 1);")
                    .arg(p)
                    .arg(NumText(0.4 + 0.05 * p));
            script += QStringLiteral(
                          "INSERT INTO Product_Specs VALUES (%1, 1, 125000, %2, 2900, 750, 480, "
                          "3000, 285, 0.136, 2600, 190, 480, 0.136);")
                          .arg(p)
                          .arg(1500000 + 50000 * p);
            // Most sizes offered; every seventh is not, as in a real catalogue.
            for (int w = 1; w <= kWidths; ++w)
                for (int d = 1; d <= kDepths; ++d)
                    if ((p + w + d) % 7 != 0)
                        script += QStringLiteral(
                                      "INSERT INTO Product_Sizes (Product_ID, Width_ID, Depth_ID, "
                                      "[Column], [Header], Max_Ply_ID_Column, Max_Ply_ID_Header) "
                                      "VALUES (%1, %2, %3, -1, -1, 4, 4);")
                                      .arg(p)
                                      .arg(w)
                                      .arg(d);
        }
        // The new tables take effect only at this COMMIT, in one step.
        script += QStringLiteral("COMMIT;");
        db->execScript(script);
        // Constants are read once the product tables are rewritten, then the sample column sets
        // the design the searches check.
        LoadConstants(*db, s);
        plxbench::SampleColumn(s);
        // The lists are built from this database and design. Row 0 of each of the four lists is
        // ticked, and BM_SearchSolutions takes its choices from what the lists hold ticked.
        lists = std::make_unique<SelectionLists>(*db, s);
        lists->FillProductList();
        lists->FillPliesList();
        lists->tick(lists->products, 0, true);
        lists->tick(lists->widths, 0, true);
        lists->tick(lists->plies, 0, true);
        lists->tick(lists->depths, 0, true);
    }
};

// Built on first use and shared by every benchmark in this process. BM_SearchLiteral writes the
// product and sizes into the shared design; the check benchmarks copy it and set their own product
// and size.
Fixture& F() {
    static Fixture f;
    return f;
}

void BM_SearchSolutions(benchmark::State& state) {
    // As Calculate runs it: the choices from the lists, every combination through the kernel,
    // the rows stored in one transaction, the grid and the cheapest combination's full check.
    Fixture& f = F();
    // The snapshot is loaded once outside the loop, so the timed work does not include reading the
    // catalogue tables.
    const CatalogueSnapshot catalogue = CatalogueSnapshot::Load(*f.db);
    for (auto _ : state) {
        // Without clearing, the check table would keep the rows of every earlier iteration.
        f.table.clear();
        // The context refers to the fixture's working copy, table, grid and messages, so
        // FillSolutionList writes into those.
        SearchContext ctx{catalogue, f.s, f.work, f.table, f.grid, f.msg, {}};
        const SearchChoices choices = f.lists->choices();
        // The same choices go to the search and to FillSolutionList, so the grid matches the rows
        // just written.
        const SearchOutcome found = SearchSolutions(catalogue, f.s, f.work, choices);
        WriteSolutionList(*f.db, found.rows);
        FillSolutionList(ctx, choices, found.rows, found.anyPassed);
        benchmark::DoNotOptimize(f.grid.rowCount());
    }
    // SetItemsProcessed reports combinations per second. The counter is a rate inverted into
    // seconds per combination, printed with 1000-based prefixes; for example, 36 ms per iteration
    // / 3,600 = 10 µs.
    const int n = kProducts * kWidths * kPlies * kDepths;
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["us_per_combination"] = benchmark::Counter(
        static_cast<double>(state.iterations() * n),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_SearchSolutions)->Unit(benchmark::kMillisecond);

// The search as a plain statement-by-statement reading writes it: each size test a freshly
// built query with its numbers pasted in, each insert its own autocommitted statement.
void BM_SearchLiteral(benchmark::State& state) {
    // The loops change the shared fixture's design in place, so later benchmarks see the product
    // and sizes of the last combination.
    Fixture& f = F();
    DesignState& s = f.s;
    SelectionLists& l = *f.lists;
    for (auto _ : state) {
        // Solution_List is emptied each iteration, so it never holds more than one search's rows.
        f.db->execScript("DELETE FROM Solution_List");
        for (int pr = 1; pr < l.products.rowCount(); ++pr) {
            // The list row's spec is kept in `loaded`, and s.product is set back to it before each
            // check, so every size is checked against the same values.
            s.product = ProductSpecFromRow(l.products.cells(pr), l.products.columns());
            const ProductSpec loaded = s.product;
            for (int wr = 1; wr < l.widths.rowCount(); ++wr) {
                s.member.Width = ParseNumber(l.widths.cell(wr, "Width_Val")).value_or(0);
                for (int nr = 1; nr < l.plies.rowCount(); ++nr) {
                    // The total width is the ply width times the ply count; for example, 1.75 x 3
                    // plies = 5.25.
                    s.member.Plies = ToInt16(ParseNumber(l.plies.cell(nr, "Ply_Val")).value_or(0));
                    s.member.TotalWidth = s.member.Width * s.member.Plies;
                    for (int dr = 1; dr < l.depths.rowCount(); ++dr) {
                        s.member.Depth = ParseNumber(l.depths.cell(dr, "Depth_Val")).value_or(0);
                        // A combination counts as offered only when a size row exists for it as a
                        // column with enough plies. The fixture gives every size a maximum of 4,
                        // so all four ply counts pass that test.
                        const QString sizeSql = "SELECT * FROM Product_Sizes WHERE Product_ID = " +
                                                l.products.cell(pr, "Product_ID") +
                                                " AND Width_ID = " + l.widths.cell(wr, "Width_ID") +
                                                " AND Depth_ID = " + l.depths.cell(dr, "Depth_ID") +
                                                " AND [Column] = -1 AND Max_Ply_ID_Column >= " +
                                                QString::number(s.member.Plies);
                        // An unoffered combination stays failed with code "NA"; an offered one
                        // becomes "Y" or "X" by its check.
                        bool passed = false;
                        QString code = "NA";
                        if (!f.db->query(sizeSql).isEmpty()) {
                            s.product = loaded;
                            passed = Check(s,
                                           BuildSection(loaded, s.member.Width, s.member.Plies,
                                                        s.member.Depth),
                                           false)
                                         .passed;
                            code = passed ? "Y" : "X";
                        }
                        // Section size is the total width times the depth; for example, 5.25 x 9.5
                        // = 49.875.
                        const double section = s.member.TotalWidth * s.member.Depth;
                        Money cost;
                        // The price is queried only for passed combinations; the others keep the
                        // default Money in their rows.
                        if (passed) {
                            const auto price =
                                f.db->first("SELECT Product_Price FROM Products WHERE ID = " +
                                            NumText(s.product.ProductTypeID));
                            if (price)
                                cost = Money::FromDouble(section * price->num("Product_Price"));
                        }
                        // One autocommitted statement per combination, so 3,600 separate inserts
                        // per iteration; Pass is stored as -1 or 0.
                        f.db->execScript(
                            "INSERT INTO Solution_List (Product_ID, Width, Plies, Depth, "
                            "Total_Width, Section_Size, Cost, Pass, SolutionPossible) VALUES (" +
                            NumText(s.product.ProductTypeID) + ", " + NumText(s.member.Width) +
                            ", " + NumText(s.member.Plies) + ", " + NumText(s.member.Depth) + ", " +
                            NumText(s.member.TotalWidth) + ", " + NumText(section) + ", " +
                            cost.text() + ", " + (passed ? "-1" : "0") + ", '" + code + "')");
                    }
                }
            }
        }
    }
    // These are the same counters as BM_SearchSolutions, so the two searches compare per
    // combination.
    const int n = kProducts * kWidths * kPlies * kDepths;
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["us_per_combination"] = benchmark::Counter(
        static_cast<double>(state.iterations() * n),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
// A fixed three iterations, since each one runs thousands of queries and inserts.
BENCHMARK(BM_SearchLiteral)->Unit(benchmark::kMillisecond)->Iterations(3);

// Times one full check with its rows: product 3 as 3 plies of 1.75" x 9.5" (depth ID 7 of the
// synthetic catalogue). The section is built once, outside the loop.
void BM_CheckMember(benchmark::State& state) {
    Fixture& f = F();
    DesignState s = f.s;
    LoadProductSpec(*f.db, s, 3);
    s.member.Width = 1.75;
    s.member.Plies = 3;
    s.member.Depth = 9.5;
    const Section section = BuildSection(s.product, s.member.Width, s.member.Plies, s.member.Depth);
    for (auto _ : state) benchmark::DoNotOptimize(Check(s, section, true).rows.size());
}
BENCHMARK(BM_CheckMember);

// The same check as a header spanning 8 ft under 600, at 11.5" deep (depth ID 9); the section is
// again built before the loop.
void BM_CheckHeader(benchmark::State& state) {
    Fixture& f = F();
    DesignState s = f.s;
    s.member.MemberType = MemberKind::Header;
    s.member.Span = 8;
    s.member.VerticalLoad = 600;
    LoadProductSpec(*f.db, s, 3);
    s.member.Width = 1.75;
    s.member.Plies = 3;
    s.member.Depth = 11.5;
    const Section section = BuildSection(s.product, s.member.Width, s.member.Plies, s.member.Depth);
    for (auto _ : state) benchmark::DoNotOptimize(Check(s, section, true).rows.size());
}
BENCHMARK(BM_CheckHeader);

}  // namespace

// BENCHMARK_MAIN supplies main; no Qt application object is created in this program.
BENCHMARK_MAIN();
