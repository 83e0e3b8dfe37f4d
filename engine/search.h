#pragma once
/// The search over every ticked product, width, ply count and depth: each combination the
/// catalogue offers is checked, the grid lists them with their cost, and the cheapest passing
/// one is checked again in full. The rows for "Solution_List" come back as data; the caller
/// stores them.

#include <functional>

#include "catalogue/choices.h"
#include "catalogue/snapshot.h"
#include "design/designstate.h"
#include "design/messages.h"
#include "engine/checkrow.h"
#include "engine/checktable.h"
#include "engine/kernel.h"
#include "engine/solutiongrid.h"

namespace plx {

struct SearchHooks {
    std::function<void()> showCurrentSolution;  // make "Current Solution" current
    std::function<void()> enableSolutionList;   // enable the "Solution List" tab
};

struct SearchContext {
    const CatalogueSnapshot& catalogue;
    DesignState& s;
    CheckWorking& work;
    CheckTable& table;
    SolutionGrid& grid;
    Messages& msg;
    SearchHooks hooks;
};

struct SearchOutcome {
    QList<SolutionRow> rows;  // every combination, in search order
    CheckRows tableRows;      // a header's rows and those of checks that stopped
    QList<Diagnostic> diagnostics;
    bool anyPassed = false;
    bool cancelled = false;
};

/// Checks every combination of `choices` (without rows, but for those of a header and of
/// checks that stopped) on `s`, which ends holding the last combination. Reads nothing but its
/// arguments and shows nothing, so it may run on a worker thread. `progress` after each
/// combination; returning false stops the search.
SearchOutcome SearchSolutions(const CatalogueSnapshot& catalogue, DesignState& s,
                              CheckWorking& work, const SearchChoices& choices,
                              const std::function<bool(int done, int total)>& progress = {});

/// Fills the grid from the search's rows and checks the cheapest passing combination in full;
/// sets CheckOutcome to Pass (a combination passed and is shown) or Fail.
void FillSolutionList(SearchContext& ctx, const SearchChoices& choices,
                      const QList<SolutionRow>& rows, bool anyPassed);

}  // namespace plx
