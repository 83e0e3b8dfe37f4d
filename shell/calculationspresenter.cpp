/*
 * Drives the calculations tab. Before each action, conn.ResultsChanged is called so earlier
 * connection results no longer apply. Calculate gives session_.Calculate callbacks that switch
 * tabs and refresh the size and nail boxes as the search proceeds. It then uses the result's flags
 * to enable tabs, mark a product row and place the current solution cell. ClickSolutionCell checks
 * one grid cell in full, and both actions finish with main_.Changed().
 */
#include "shell/calculationspresenter.h"

#include <tuple>

#include "shell/mainpresenter.h"

namespace plx {

CalculationsPresenter::CalculationsPresenter(MainPresenter& main, DesignSession& session)
    : main_(main), session_(session) {}

void CalculationsPresenter::Entered() {
    form.fraCalcsEnabled = true;
    // Example: a member type word "Header" gives "Header Size".
    form.fraSizeCaption = MemberTypeWord(main_.s.member.MemberType) + QStringLiteral(" Size");
}

void CalculationsPresenter::Calculate() {
    main_.conn.ResultsChanged();
    CalculationSteps steps;
    steps.searchBegins = [this] {
        form.calcTabEnabled[kCalcSolutionList] = true;
        form.currentCalcTab = kCalcSolutionList;
        main_.Changed();
    };
    steps.sizeShown = [this] {
        main_.member.ShowSize();
        main_.conn.FillNailQuantities();
        main_.Changed();
    };
    steps.showCurrentSolution = [this] { form.currentCalcTab = kCalcCurrentSolution; };
    steps.enableSolutionList = [this] { form.calcTabEnabled[kCalcSolutionList] = true; };
    // The cell is cleared first, so a stale cell is not kept when no search runs or the check
    // fails.
    form.currentSolutionRow = form.currentSolutionColumn = -1;
    const CalculationResult r = session_.Calculate(steps);
    // An unverified run clears the highlight and leaves the tabs as the callbacks set them.
    if (!r.verified) {
        form.highlightedProductRow = -1;
        main_.Changed();
        return;
    }
    if (r.searched) {
        form.highlightedProductRow = -1;
    } else {
        form.currentCalcTab = kCalcCurrentSolution;
        // The product row of a refused size stays marked, so the designer sees which one.
        if (r.checkedProductRow >= 0)
            form.highlightedProductRow = r.sizeShown ? -1 : r.checkedProductRow;
        if (r.sizeShown) form.calcTabEnabled[kCalcSolutionList] = false;
    }
    // Only a passing design opens the connections tab, and after a search the grid marks its cell;
    // a failure closes that tab and leaves the solution list open only if a search ran.
    if (main_.s.CheckOutcome == Outcome::Pass) {
        if (r.searched)
            std::tie(form.currentSolutionRow, form.currentSolutionColumn) =
                session_.SolutionCellOfDesign();
        main_.form.tabEnabled[kTabConnections] = true;
    } else {
        main_.form.tabEnabled[kTabConnections] = false;
        form.calcTabEnabled[kCalcSolutionList] = r.searched;
    }
    main_.Changed();
}

void CalculationsPresenter::ClickSolutionCell(int row, int column) {
    // A refused cell changes nothing but still triggers Changed.
    if (session_.CheckSolutionCell(row, column)) {
        form.currentSolutionRow = row;
        form.currentSolutionColumn = column;
        main_.member.ShowSize();
        main_.conn.FillNailQuantities();
        // Another combination: the last connection test was of a different member.
        main_.conn.ResultsChanged();
        form.currentCalcTab = kCalcCurrentSolution;
    }
    main_.Changed();
}

}  // namespace plx
