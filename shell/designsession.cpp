/*
 * Ties one design's state to the catalogue for the shell: opening and saving design files,
 * deriving the wind load, testing a connection, compacting the catalogue, and calculating. A
 * calculation either checks the one size the selection lists name or searches every combination
 * they allow, writing rows into checkTable and solutionGrid. The state, catalogue connection,
 * catalogue snapshot, constants and product lists belong to the run Session; the snapshot and
 * constants load on first use and ReloadCatalogue drops them. work_ carries the check's working
 * values from one check to the next, and the selection lists clear both result views whenever they
 * report the results stale.
 */
#include "shell/designsession.h"

#include <QFileInfo>

#include "catalogue/compaction.h"
#include "catalogue/constants.h"
#include "catalogue/lookups.h"
#include "catalogue/productspec.h"
#include "catalogue/solutionlist.h"
#include "engine/headercheck.h"
#include "engine/membercheck.h"
#include "engine/search.h"
#include "units/numbers.h"
#include "units/solutioncell.h"

namespace plx {

DesignSession::DesignSession(Session& r, Messages& m, Dialogs& d)
    : run(r), s(r.state), db(*r.db), msg(m), dialogs(d), lists(*r.db, r.state) {
    // The product lists are cached in the run, so they outlive the session and are dropped only by
    // ReloadCatalogue.
    lists.productCache = &r.productLists;
    // Any change to the selection invalidates the shown results, so both views and the grid's
    // caption are emptied.
    lists.onResultsInvalidated = [this] {
        checkTable.clear();
        solutionGrid.clear();
        solutionGrid.setCaption(QString());
    };
}

void DesignSession::Reset() {
    s = DesignState{};
    // A fresh design starts as a column, and work_ is cleared so no earlier check's values carry
    // over.
    s.member.MemberType = MemberKind::Column;
    work_ = CheckWorking{};
}

const CatalogueSnapshot& DesignSession::catalogue() {
    // Loaded once per run and reused until ReloadCatalogue drops it.
    if (!run.catalogue) run.catalogue = CatalogueSnapshot::Load(db);
    return *run.catalogue;
}

void DesignSession::ReloadCatalogue() {
    // All three are dropped together, so the next use reads each from the catalogue again.
    run.catalogue.reset();
    run.productLists.clear();
    run.constants.reset();
}

void DesignSession::LoadConstants() {
    if (!run.constants) run.constants = ReadConstants(db);
    // The constants are read once, but applied at every call, so a state reset by Reset receives
    // them again.
    ApplyConstants(*run.constants, s);
}

void DesignSession::ClearResults() {
    checkTable.clear();
    solutionGrid.clear();
}

bool DesignSession::Open(const QString& path, DesignFileExtras& extras,
                         const std::function<void()>& afterMemberType) {
    bool ok = false;
    // Only a path that exists is added to the run's inputDesigns, and this happens before reading,
    // whether or not the file then opens.
    if (QFileInfo::exists(path)) run.inputDesigns.add(path);
    try {
        // The callback is forwarded so the caller can react as soon as the file has switched the
        // member type.
        ok = OpenDesignFile(path, s, extras, msg, [&](DesignState&) {
            if (afterMemberType) afterMemberType();
        });
    } catch (const DbError& e) {
        // The catalogue failed while the member type was switched: the file is not to blame.
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - Product Database"),
                 e.text());
        return false;
    }
    // The file's height is the header's span too; a stale span from an earlier design must
    // not be checked.
    if (ok) s.member.Span = s.member.Height;
    return ok;
}

bool DesignSession::Save(const QString& path, const DesignFileExtras& extras) {
    QString error;
    if (WriteDesignFile(path, s, extras, &error, run.keptFiles(false))) return true;
    msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - SaveFile"), error);
    return false;
}

WindOutcome DesignSession::DeriveWindLoad(WindBoxes& boxes, bool& pressureCalcNeeded) {
    // UBC is checked first; ASCE codes may also set pressureCalcNeeded, and any other code gives
    // Incomplete without a message.
    if (s.BuildingCode == CodeKind::Ubc) return VerifyRequiredDataUBC(db, s, msg, boxes);
    if (s.BuildingCode.isAsce()) return VerifyRequiredData(db, s, msg, boxes, pressureCalcNeeded);
    return WindOutcome::Incomplete;
}

std::optional<ConnectionResult> DesignSession::TestConnection() {
    try {
        // The test runs on a copy, so the state is untouched when EvaluateConnection throws.
        DesignState trial = s;
        trial.SHWValue = DurationAdjustedHardware(s.BendingDurationFactor, s.SHWValue);
        const ConnectionResult r = EvaluateConnection(trial);
        // The adjusted value is written back, so after a test SHWValue holds the duration-scaled
        // figure, not the listed one.
        s.SHWValue = trial.SHWValue;
        s.CheckOutcome = r.passed ? Outcome::Pass : Outcome::Fail;
        return r;
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Information, QStringLiteral("Unexpected Error - cmdTestClick"),
                 QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

bool DesignSession::CompactDB() {
    // The temporary file lies in the folder of the catalogue being compacted.
    const QString temp = run.inst.tempPath();
    try {
        CompactDatabase(run.db, run.inst.DatabasePath, temp, run.inst.DbPassword);
        return true;
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Information, QStringLiteral("Unexpected Error - CompactDB"),
                 QString::fromUtf8(e.what()));
        return false;
    }
}

bool DesignSession::VerifyCalcInfo() {
    struct {
        TickList* list;
        const char* text;
    } order[] = {{&lists.products, "Product Type is MISSING."},
                 {&lists.widths, "Width is MISSING."},
                 {&lists.plies, "Plies is MISSING."},
                 {&lists.depths, "Depth is MISSING."}};
    // The lists are checked in this order and only the first empty one is reported.
    for (const auto& o : order)
        if (o.list->count() == 0) {
            msg.show(MsgIcon::Critical, QStringLiteral("Missing Data VerifyCalcInfo"),
                     QString::fromLatin1(o.text));
            return false;
        }
    return true;
}

QString DesignSession::CheckCaption() const {
    const MemberData& m = s.member;
    return QStringLiteral("Structural Check (") +
           CombinationText(m.Width, m.Depth, s.product.ProductType, m.Plies) + QLatin1Char(')');
}

void DesignSession::CheckSection(const Section& section) {
    const CheckResult r = Check(s, section, true, work_);
    work_ = r.values;
    TakeCheckedSection(s, section, r);
    checkTable.appendRows(r.rows);
    checkTable.setDetails(r.values.details);
    ShowDiagnostics(msg, r);
}

CalculationResult DesignSession::Calculate(const CalculationSteps& steps) {
    MemberData& m = s.member;
    CalculationResult result;
    checkTable.clear();
    solutionGrid.clear();
    try {
        if (!VerifyCalcInfo()) return result;
        result.verified = true;
        // A single check needs at most one selection in each list; any list with two or more
        // starts a search.
        const bool single = SelectionLists::CountSelected(lists.products) < 2 &&
                            SelectionLists::CountSelected(lists.widths) < 2 &&
                            SelectionLists::CountSelected(lists.plies) < 2 &&
                            SelectionLists::CountSelected(lists.depths) < 2;
        if (single) {
            // The first selected product that is not the "ALL" entry is checked; with none, the
            // outcome stays Fail and nothing is checked.
            int row = -1;
            for (int i = 0; i < lists.products.rowCount(); ++i)
                if (lists.products.selected(i) &&
                    lists.products.cell(i, QStringLiteral("Product_Desc")).toUpper() !=
                        QLatin1String("ALL")) {
                    row = i;
                    break;
                }
            s.CheckOutcome = Outcome::Fail;
            if (row >= 0) {
                result.checkedProductRow = row;
                const qint16 productId =
                    ToInt16(LeadingNumber(lists.products.cell(row, QStringLiteral("Product_ID"))));
                const ProductSpec spec = ProductForCheck(db, lists, productId);
                s.product = spec;
                m.Width = lists.SelectedWidth();
                m.Depth = lists.SelectedDepth();
                m.Plies = ToInt16(lists.SelectedPlies());
                // Only a size the catalogue lists for this member type is shown and checked;
                // otherwise the caption reports an invalid combination.
                if (catalogue().isValidSize(m.MemberType, productId, GetWidthID(db, m.Width),
                                            GetDepthID(db, m.Depth), m.Plies)) {
                    result.sizeShown = true;
                    if (steps.sizeShown) steps.sizeShown();
                    CheckSection(BuildSection(spec, m.Width, m.Plies, m.Depth));
                    s.CheckOutcome = Outcome::Pass;
                }
            }
        } else {
            result.searched = true;
            if (steps.searchBegins) steps.searchBegins();
            const CatalogueSnapshot& cat = catalogue();
            const SearchChoices choices = lists.choices();
            SearchContext ctx{cat, s, work_, checkTable, solutionGrid, msg, {}};
            ctx.hooks.showCurrentSolution = steps.showCurrentSolution;
            ctx.hooks.enableSolutionList = steps.enableSolutionList;
            if (observer.searchStarted) observer.searchStarted();
            // The guard calls searchFinished on every way out of this block, including the
            // cancelled return and a thrown exception.
            struct Done {
                CalculationObserver& o;
                ~Done() {
                    if (o.searchFinished) o.searchFinished();
                }
            } done{observer};
            // The combinations are checked on copies, off the window's thread when the window
            // offers one; nothing of the window is touched until they are all done.
            DesignState trial = s;
            CheckWorking work = work_;
            SearchOutcome found;
            // Progress is reported at every 64th combination and the last, so 200 combinations
            // report at 64, 128, 192 and 200; returning false stops the search.
            const auto progress = [this](int done, int total) {
                // Showing every combination would cost more than checking it.
                if (observer.searchProgress && (done % 64 == 0 || done == total))
                    observer.searchProgress(done, total);
                return !(observer.cancelled && observer.cancelled());
            };
            const std::function<void()> job = [&] {
                found = SearchSolutions(cat, trial, work, choices, progress);
            };
            // The job writes only trial, work and found, so it may run off the window's thread;
            // the caller must return only after it finishes.
            if (observer.runInBackground)
                observer.runInBackground(job);
            else
                job();
            // The copies replace the state only after the whole search has returned.
            s = trial;
            work_ = work;
            checkTable.appendRows(found.tableRows);
            for (const Diagnostic& d : found.diagnostics) msg.show(d.icon, d.title, d.text);
            if (found.cancelled) {
                // Nothing half-searched is shown or stored.
                result.cancelled = true;
                s.CheckOutcome = Outcome::Fail;
                checkTable.clear();
                solutionGrid.clear();
                return result;
            }
            // Stored before anything is shown: a catalogue that refuses the rows shows no
            // result of them.
            WriteSolutionList(db, found.rows);
            FillSolutionList(ctx, choices, found.rows, found.anyPassed);
            result.sizeShown = true;
            if (steps.sizeShown) steps.sizeShown();
        }
        // Failed rows are marked after either path has filled the table.
        MarkFailedRows(checkTable);
        checkTable.setCaption(s.CheckOutcome == Outcome::Pass
                                  ? CheckCaption()
                                  : QStringLiteral("Not a valid product combination"));
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - Calculate"),
                 QString::fromUtf8(e.what()));
        // Whatever failed, a thrown calculation leaves the design marked as failed.
        s.CheckOutcome = Outcome::Fail;
    }
    return result;
}

bool DesignSession::CheckSolutionCell(int row, int column) {
    // Only the depth columns name a combination; the description column holds no depth.
    const std::optional<SolutionCombination> cell = solutionGrid.combination(row, column);
    // A cell without a combination changes nothing.
    if (!cell) return false;
    MemberData& m = s.member;
    try {
        const double depth = cell->depth;
        const double width = cell->width;
        const qint16 plies = cell->plies;
        const qint16 productId = cell->productId;
        // A refused cell leaves the design as it was: the check table still shows that size.
        if (!catalogue().isValidSize(m.MemberType, productId, GetWidthID(db, width),
                                     GetDepthID(db, depth), plies)) {
            msg.show(MsgIcon::Information, QStringLiteral("No Solution Available"),
                     QStringLiteral("There is no solution available for this configuration."));
            return false;
        }
        m.Depth = depth;
        m.Width = width;
        m.Plies = plies;
        // The product values and section rule of the search that listed the cell.
        const ProductSpec spec = ProductForCheck(db, lists, productId);
        s.product = spec;
        checkTable.clear();
        // The table is cleared and captioned before checking, so it shows only the chosen cell's
        // size.
        checkTable.setCaption(CheckCaption());
        CheckSection(BuildSection(spec, width, plies, depth));
        MarkFailedRows(checkTable);
        return true;
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - grdSolutionList"),
                 QString::fromUtf8(e.what()));
        return false;
    }
}

std::pair<int, int> DesignSession::SolutionCellOfDesign() const {
    const MemberData& m = s.member;
    // The cell is found from the product type ID and the member's width, plies and depth.
    return solutionGrid.cellOf({s.product.ProductTypeID, m.Width, m.Plies, m.Depth});
}

}  // namespace plx
