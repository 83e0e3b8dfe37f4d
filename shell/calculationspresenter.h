#pragma once
/// The calculations tab: the four tick lists, the solution grid and the check results table,
/// Calculate and the solution-grid click.

#include <QString>

namespace plx {

class MainPresenter;
class DesignSession;

/// Tabs of the nested calculations tab area.
enum CalcTab { kCalcSolutionList = 0, kCalcCurrentSolution = 1 };

struct CalculationsForm {
    int currentCalcTab = kCalcSolutionList;
    bool calcTabEnabled[2] = {true, true};
    bool fraCalcsEnabled = false;
    QString fraSizeCaption = QStringLiteral("Column Size");
    int highlightedProductRow = -1;
    // The solution grid's cell of the combination "Current Solution" shows; -1 for none.
    int currentSolutionRow = -1, currentSolutionColumn = -1;
};

class CalculationsPresenter {
  public:
    CalculationsPresenter(MainPresenter& main, DesignSession& session);

    CalculationsForm form;

    void Calculate();
    /// A click in the solution grid: a depth column checks that combination in full.
    void ClickSolutionCell(int row, int column);
    /// Entering the calculations tab.
    void Entered();

  private:
    MainPresenter& main_;
    DesignSession& session_;
};

}  // namespace plx
