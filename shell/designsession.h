#pragma once
/// The use cases the window and the command line share, over the one design state: open and
/// save a design, calculate (one combination in full, or the search), check a combination of
/// the solution grid, derive the wind load. Presenters translate the forms' events into these
/// calls; nothing else writes a design file or runs a check.

#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "catalogue/selection.h"
#include "catalogue/snapshot.h"
#include "design/dialogs.h"
#include "design/messages.h"
#include "engine/checkrow.h"
#include "engine/checktable.h"
#include "engine/connection.h"
#include "engine/kernel.h"
#include "engine/solutiongrid.h"
#include "files/designfile.h"
#include "reports/report.h"
#include "shell/printinfopresenter.h"
#include "shell/session.h"
#include "wind/windload.h"

namespace plx {

/// What a long calculation tells whoever shows it.
struct CalculationObserver {
    std::function<void()> searchStarted;
    /// Called on the thread that searches.
    std::function<void(int done, int total)> searchProgress;
    std::function<void()> searchFinished;
    /// Whether the designer asked to stop the search; called on the thread that searches.
    std::function<bool()> cancelled;
    /// Runs `job` on another thread and returns when it is done, keeping the window alive
    /// meanwhile; without it the search runs on the caller's thread.
    std::function<void(const std::function<void()>& job)> runInBackground;
};

/// What the form showing a calculation does at its steps.
struct CalculationSteps {
    std::function<void()> searchBegins;         // the solution list becomes current
    std::function<void()> sizeShown;            // the diagram shows the member's size
    std::function<void()> showCurrentSolution;  // "Current Solution" becomes current
    std::function<void()> enableSolutionList;
};

/// How Calculate went.
struct CalculationResult {
    bool verified = false;       // every list had a tick
    bool searched = false;       // several combinations were searched
    int checkedProductRow = -1;  // the product row of a single check, -1 when none
    bool sizeShown = false;      // a size was checked and may be drawn
    bool cancelled = false;      // the search was stopped; nothing is shown
};

class DesignSession {
  public:
    DesignSession(Session& run, Messages& msg, Dialogs& dialogs);

    Session& run;
    DesignState& s;
    Database& db;
    Messages& msg;
    Dialogs& dialogs;
    SelectionLists lists;
    CheckTable checkTable;
    SolutionGrid solutionGrid;
    CalculationObserver observer;

    /// A fresh design, as a newly started program has.
    void Reset();
    /// What the checks read of the catalogue, loaded on first use and kept for the run.
    /// Throws DbError.
    const CatalogueSnapshot& catalogue();
    /// The next search reads the catalogue afresh (after the defaults were saved).
    void ReloadCatalogue();
    /// Reloads the design constants ("Constants"). Throws DbError or MathError.
    void LoadConstants();
    /// Empties the check table and the solution grid.
    void ClearResults();

    /// Reads a design file into the design state. `afterMemberType` runs once when the member
    /// type is known, before any other value is stored. A header's span is its rough
    /// opening. Missing and unreadable files are reported; returns false then.
    bool Open(const QString& path, DesignFileExtras& extras,
              const std::function<void()>& afterMemberType);
    /// Writes the design atomically; a failure is reported and nothing is lost.
    bool Save(const QString& path, const DesignFileExtras& extras);

    /// Ticks the lists say which combinations: one is checked in full, several are searched.
    /// Sets CheckOutcome, the check table and its caption. Reports every failure.
    CalculationResult Calculate(const CalculationSteps& steps = {});
    /// A depth cell of the solution grid: checks that combination in full. Returns whether a
    /// size was checked.
    bool CheckSolutionCell(int row, int column);
    /// The solution grid's cell (row, column) of the combination the design holds (product,
    /// width, plies, depth); {-1, -1} when the grid lists no such cell.
    std::pair<int, int> SolutionCellOfDesign() const;

    /// The building code's wind-load computation, run when a value it depends on changes:
    /// UBC's, or the ASCE 7 one for IBC, BOCA and SBCCI, writing into `boxes`. Wisconsin's
    /// load is fixed and any other code has none: Incomplete, nothing written.
    WindOutcome DeriveWindLoad(WindBoxes& boxes, bool& pressureCalcNeeded);

    /// The texts the report dialog last confirmed; they last for the run.
    ReportInfo reportInfo;
    /// The report of the checked combination on pages of `pageSize` inches. Pieces that could
    /// not be read are left out and named in one message; the report still comes out.
    Report ComposeReport(const ReportTexts& texts, const ReportRequest& request,
                         QSizeF pageSize = QSizeF(8.5, 11));
    /// Composes the report and writes it as a PDF file, atomically. A failure is reported.
    bool WriteReport(const QString& path, const ReportTexts& texts, const ReportRequest& request);
    /// The end-connection test over the fasteners the connections tab put into the design
    /// state (NailSize, NailQTY, SHWValue, SHWQty): hardware converted for a 1.33 load
    /// duration, capacity against the end reaction, CheckOutcome set. A failure is reported
    /// as "Unexpected Error - cmdTestClick" and gives nullopt; nothing is changed then.
    std::optional<ConnectionResult> TestConnection();

    /// On close: empties the search's scratch table, closes the catalogue and rebuilds it
    /// into "Temp.mdb" in the database folder, which then replaces it. A failure is reported
    /// as "Unexpected Error - CompactDB" and leaves the old database usable. The catalogue is
    /// closed afterwards either way; nothing may use it after this call.
    bool CompactDB();

    /// "Structural Check (1.75" x 9.25" 1.9E LVL (Plies: 1))" for the design's size.
    QString CheckCaption() const;

  private:
    bool VerifyCalcInfo();
    /// Checks a section in full into the check table and takes its results into the design.
    void CheckSection(const Section& section);

    CheckWorking work_;
};

}  // namespace plx
