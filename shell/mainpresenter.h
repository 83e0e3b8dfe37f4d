#pragma once
/// The main window's rules as plain data: the controls' texts and states, the member-type
/// switch, the tab rules, opening a design and Calculate. The Qt window mirrors this object and
/// forwards its events here; the command line drives the very same object.

#include <QString>
#include <functional>

#include "catalogue/selection.h"
#include "engine/checktable.h"
#include "engine/solutiongrid.h"
#include "files/designfile.h"
#include "shell/messages.h"
#include "shell/session.h"

namespace plx {

/// Tabs of the main tab area and of the nested calculations tabs.
enum MainTab { kTabBuildingCode = 0, kTabInformation = 1, kTabCalculations = 2, kTabConnections = 3 };
enum CalcTab { kCalcSolutionList = 0, kCalcCurrentSolution = 1 };

struct FormState {
    // Member inputs
    QString txtColHeight, txtTribWidth, txtAxialComp, txtULengthb, txtULengthd;
    bool txtULengthbEnabled = true, txtULengthdEnabled = true;
    QString txtKCE, txtKf, txtCompression;
    QString txtWLpsf, txtWLplf;
    QString lblLoadUnit = QStringLiteral("lbs");
    QString cboCDComp, cboCDBend;  // texts shown
    bool cboCDBendEnabled = true;
    QString frame15Caption = QStringLiteral("Cd Compression");
    QString frame14Caption = QStringLiteral("Cd Bending");
    QString fraHeightCaption = QStringLiteral("Column Height:");
    QString fraAxialCompCaption = QStringLiteral("Axial Load:");
    QString fraSizeCaption = QStringLiteral("Column Size");
    // Diagram
    QString lblRAL = QStringLiteral("Axial Load"), lblRCH = QStringLiteral("Column Height"),
            lblRTW = QStringLiteral("Tributary Width");
    QString lblColHeight, lblTribWidth, lblAxialLoad, lblColDepth, lblColWidth;
    bool sizeLabelsVisible = false;
    // Connection choices carried by design files
    QString cboNailSize, cboSuppHW, cboNailQty, cboSHWQty;
    bool chkSHW = false;
    QString lblTest = QStringLiteral("NOT TESTED");
    // Tabs and commands
    int currentTab = kTabBuildingCode;
    bool tabEnabled[4] = {true, false, false, false};
    QString tabCaption[4] = {QStringLiteral("Building Code"), QStringLiteral("Column Information"),
                             QStringLiteral("Column Calculations"),
                             QStringLiteral("Column Connections")};
    int currentCalcTab = kCalcSolutionList;
    bool calcTabEnabled[2] = {true, true};
    bool calculateEnabled = false;
    bool fraCalcsEnabled = false;
    // Flags and focus-time texts
    bool blnReadingFromFile = false;
    bool blnPressureCalcNeeded = false;
    QString strTxtColHeightGotFocusValue, strTxtTribWidthGotFocusValue;
    int highlightedProductRow = -1;
};

struct PresenterHooks {
    std::function<void()> processEvents;
    std::function<void()> changed;                  // form state changed: mirror it
    std::function<void(bool show)> refreshDisplay;  // cross-section picture and labels
    std::function<void()> searchStarted;            // status window, busy pointer
    std::function<void(int done, int total)> searchProgress;
    std::function<void()> searchFinished;
};

class MainPresenter {
public:
    MainPresenter(Session& session, Messages& msg);

    Session& session;
    DesignState& s;
    Database& db;
    Messages& msg;
    FormState form;
    SelectionLists lists;
    CheckTable checkTable;
    SolutionGrid solutionGrid;
    DesignFileExtras fileExtras;
    PresenterHooks hooks;

    /// Window load: tab 0 only, Calculate disabled, lists filled for the current member type.
    void Load();

    void SetMemTypeInfo(const QString& memberType);
    void SetDiagramLabels(const QString& memberType);
    void SetDefaultUnbracedLengths(const QString& memberType);
    QString SetAxialLoadCompressionUnitsByMemberType(const QString& text) const;
    /// LoadConstants and what it writes into the window. Throws like LoadConstants.
    void LoadConstants();
    /// A toolbar member-type button: switch and refill the product and ply lists.
    void ChooseMemberType(const QString& memberType);

    /// Opens a design file. From the toolbar the height and width leave rules are held off
    /// while the file is restored. Returns false when nothing (or not all) could be read.
    bool OpenDesign(const QString& path, bool fromToolbar = true);
    void RestoreFormValues();

    void SelectTab(int tab);
    void UpdateCalculationsTab();
    void SetVariables();
    void LeaveColHeight();
    void LeaveTribWidth();
    void LeaveAxialComp();

    bool VerifyCalcInfo();
    void Calculate();

    void ClearResults();  // empties the check table and the solution list

private:
    double FormatLength(QString& box);  // parse, write the display text back, feet
    void FillDurationLists();
    void Changed();
};

}  // namespace plx
