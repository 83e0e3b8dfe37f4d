/*
 * Runs the design search and turns its results into the solution grid. SearchSolutions walks every
 * product, width, ply count and depth in nested loops. It writes each combination into the shared
 * DesignState, checks the ones the catalogue offers without rows, and collects one SolutionRow per
 * combination. FillSolutionList sorts those rows into grid rows with a cell per depth and picks
 * the cheapest passing one. It then writes that combination back into the state and checks it
 * again with rows shown. The CheckWorking is overwritten after every check, so each check starts
 * from the values the one before it left.
 */
#include "engine/search.h"

#include <algorithm>
#include <tuple>

#include "engine/kernel.h"
#include "units/numbers.h"
#include "units/solutioncell.h"

namespace plx {

SearchOutcome SearchSolutions(const CatalogueSnapshot& catalogue, DesignState& s,
                              CheckWorking& work, const SearchChoices& choices,
                              const std::function<bool(int done, int total)>& progress) {
    SearchOutcome out;
    // Counts every combination, checked or not, and is the progress total; for example 2 products,
    // 3 widths, 2 ply counts and 4 depths give 48.
    const int total = static_cast<int>(choices.products.size() * choices.widths.size() *
                                       choices.plies.size() * choices.depths.size());
    out.rows.reserve(total);
    int done = 0;
    // Only headers, columns and studs can mark a row passed; for any other member type every
    // checked combination is coded "X" whatever the checks return.
    const bool checkable =
        s.member.MemberType == MemberKind::Header || IsColumnOrStud(s.member.MemberType);
    for (const ProductChoice& product : choices.products) {
        s.product = product.spec;
        for (const SizeChoice& w : choices.widths) {
            s.member.Width = w.value;
            for (const SizeChoice& p : choices.plies) {
                s.member.Plies = ToInt16(p.value);
                // Total width is ply width times ply count, e.g. 1.75 × 3 = 5.25; the row's last
                // size value multiplies it by the depth, 5.25 × 12 = 63.
                s.member.TotalWidth = s.member.Width * s.member.Plies;
                for (const SizeChoice& d : choices.depths) {
                    s.member.Depth = d.value;
                    SolutionRow row{product.id, s.member.Width,      s.member.Plies,
                                    d.value,    s.member.TotalWidth, s.member.TotalWidth * d.value};
                    if (catalogue.isValidSize(s.member.MemberType, product.id, w.id, d.id,
                                              s.member.Plies)) {
                        // The square rule holds for this combination only.
                        const Section sec =
                            BuildSection(product.spec, s.member.Width, s.member.Plies, d.value);
                        const CheckResult r = CheckOn(s, sec, false, work);
                        // Carries the working values on, so the next combination's checks start
                        // from this one's.
                        work = r.values;
                        // A header's rows, and those of checks that stopped, stay in the
                        // table until the cheapest combination replaces them.
                        out.tableRows.append(r.rows);
                        out.diagnostics.append(r.diagnostics);
                        row.passed = checkable && r.passed;
                        row.code = row.passed ? QStringLiteral("Y") : QStringLiteral("X");
                        out.anyPassed = out.anyPassed || row.passed;
                    } else {
                        row.code = QStringLiteral("NA");
                    }
                    // Only passing rows are priced; "X" and "NA" rows keep a default cost.
                    if (row.passed) row.cost = catalogue.price(product.id, row.sectionSize);
                    out.rows.append(row);
                    ++done;
                    // A false return stops the search at once: the rows gathered so far come back
                    // with cancelled set, and the state keeps the combination last written.
                    if (progress && !progress(done, total)) {
                        out.cancelled = true;
                        s.product = product.spec;
                        return out;
                    }
                }
            }
        }
        // When the loops end, `s` holds the spec of the last product searched.
        s.product = product.spec;
    }
    return out;
}

void FillSolutionList(SearchContext& ctx, const SearchChoices& choices,
                      const QList<SolutionRow>& rows, bool anyPassed) {
    DesignState& s = ctx.s;
    QList<SolutionGridDepth> depths;
    depths.reserve(choices.depths.size());
    for (const SizeChoice& d : choices.depths) depths.append({d.value, d.text});

    struct Best {
        bool set = false;
        qint16 productId = 0;
        double width = 0, depth = 0;
        qint16 plies = 0;
        Money cost;
        QString text;
    } best;

    // In the order of product id, width, plies and depth; a combination listed twice shows
    // once, as first searched.
    QList<const SolutionRow*> sorted;
    sorted.reserve(rows.size());
    // Rows of products the catalogue does not have are dropped, so they neither appear in the grid
    // nor can win.
    for (const SolutionRow& r : rows)
        if (ctx.catalogue.hasProduct(r.productId)) sorted.append(&r);
    // The stable sort keeps equal keys in search order, so a duplicate lands right after the first
    // one searched, and the loop below skips it because its depth equals the previous row's.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SolutionRow* a, const SolutionRow* b) {
        return std::tie(a->productId, a->width, a->plies, a->depth) <
               std::tie(b->productId, b->width, b->plies, b->depth);
    });
    QList<SolutionGridRow> gridRows;
    const SolutionRow* prev = nullptr;
    for (int i = 0; i < sorted.size(); ++i) {
        const SolutionRow& r = *sorted[i];
        const QString desc = ctx.catalogue.productDesc(r.productId);
        // A new grid row starts whenever product, width or plies change; within it each distinct
        // depth adds one cell, in ascending depth order.
        const bool newRow = !prev || r.productId != prev->productId || r.width != prev->width ||
                            r.plies != prev->plies;
        if (newRow) gridRows.append({r.productId, r.width, r.plies, desc, {}});
        if (newRow || r.depth != prev->depth) {
            // The cheapest passing combination wins and ties keep the first in sorted order. A
            // best costing zero gives way to any later passing row: passing costs 0, 40, 35 leave
            // 35 as best.
            if (r.passed && (!best.set || best.cost.isZero() || r.cost < best.cost)) {
                best.set = true;
                best.productId = r.productId;
                best.width = r.width;
                best.depth = r.depth;
                best.plies = r.plies;
                best.cost = r.cost;
                best.text = CombinationText(r.width, r.depth, desc, r.plies);
            }
            gridRows.last().cells.append({r.passed, r.cost, r.code});
        }
        prev = &r;
    }
    ctx.grid.setResults(depths, gridRows);

    // anyPassed can be true while best is unset, when every passing row belonged to a product the
    // catalogue lacks; that case ends as Fail.
    if (anyPassed && best.set) {
        s.member.Width = best.width;
        s.member.Depth = best.depth;
        s.member.Plies = best.plies;
        // The same product values and section rule as the search loop and Calculate: the
        // table shown is the one the search judged.
        ProductSpec spec;
        // If the best product id is not among the choices, the default ProductSpec is used.
        for (const ProductChoice& p : choices.products)
            if (p.id == best.productId) {
                spec = p.spec;
                break;
            }
        s.product = spec;
        ctx.table.clear();
        ctx.table.setCaption(QStringLiteral("Structural Check (") + best.text +
                             QStringLiteral(")"));
        const Section sec = BuildSection(spec, best.width, best.plies, best.depth);
        // This second check shows rows, so the table and details describe the chosen combination;
        // the hooks are optional and run only when set.
        const CheckResult r = Check(s, sec, true, ctx.work);
        ctx.work = r.values;
        TakeCheckedSection(s, sec, r);
        ctx.table.appendRows(r.rows);
        ctx.table.setDetails(r.values.details);
        ShowDiagnostics(ctx.msg, r);
        MarkFailedRows(ctx.table);
        if (ctx.hooks.showCurrentSolution) ctx.hooks.showCurrentSolution();
        s.CheckOutcome = Outcome::Pass;
        if (ctx.hooks.enableSolutionList) ctx.hooks.enableSolutionList();
    } else {
        s.CheckOutcome = Outcome::Fail;
    }
}

}  // namespace plx
