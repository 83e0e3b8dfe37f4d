#pragma once
/// The search over every ticked product, width, ply count and depth: each combination the
/// catalogue offers is checked and stored in "Solution_List", the grid lists them with their
/// cost, and the cheapest passing one is checked again in full.

#include <functional>

#include "catalogue/database.h"
#include "catalogue/selection.h"
#include "design/designstate.h"
#include "design/messages.h"
#include "engine/checkrow.h"
#include "engine/checktable.h"
#include "engine/solutiongrid.h"

namespace plx {

struct SearchHooks {
    std::function<void()> processEvents;  // let pending window events run
    std::function<void(int done, int total)> progress;
    std::function<void()> showCurrentSolution;  // make "Current Solution" current
    std::function<void()> enableSolutionList;   // enable the "Solution List" tab
    std::function<void()> refreshDisplay;       // cross-section picture and labels
};

struct SearchContext {
    Database& db;
    DesignState& s;
    CheckWorking& work;
    SelectionLists& lists;
    CheckTable& table;
    SolutionGrid& grid;
    Messages& msg;
    SearchHooks hooks;
};

/// Runs the whole search; sets CheckOutcome to Pass (a combination passed and is shown) or
/// Fail. Throws DbError when the catalogue fails.
void SearchSolutions(SearchContext& ctx);

void ClearSolutionList(SearchContext& ctx);
/// Rows of the product list that take part: ticked and not the "ALL" row, in list order.
QList<int> SelectProducts(SelectionLists& lists);
void InsertSolution(SearchContext& ctx, double sectionSize, bool passed, const QString& code);
void FillSolutionList(SearchContext& ctx, bool anyPassed);

}  // namespace plx
