#pragma once
/// The main window's rules as plain data: the controls' texts and states, the member-type
/// switch, the tab rules, opening a design and Calculate. The Qt window mirrors this object and
/// forwards its events here; the command line drives the very same object.

#include <QPoint>
#include <QString>
#include <functional>

#include "catalogue/selection.h"
#include "engine/checktable.h"
#include "engine/solutiongrid.h"
#include "files/designfile.h"
#include "design/messages.h"
#include "shell/session.h"
#include "units/lengths.h"

namespace plx {

/// Tabs of the main tab area and of the nested calculations tabs.
enum MainTab { kTabBuildingCode = 0, kTabInformation = 1, kTabCalculations = 2, kTabConnections = 3 };
enum CalcTab { kCalcSolutionList = 0, kCalcCurrentSolution = 1 };

/// The input boxes whose focus the rules move.
enum class Box { None, ColHeight, TribWidth, AxialComp, ULengthb, ULengthd, WLpsf };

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
    int nailLocation = 0;  // 0 "Toenail", 1 "End Grain"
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
    // Diagram label positions (pixels) and alignments
    QPoint lblRTWPos{72, 312}, lblRCHPos{8, 176}, lblTribWidthPos{503, 312},
        lblColHeightPos{432, 176}, lblColDepthPos{285, 160}, lblColWidthPos{335, 210};
    Qt::Alignment lblTribWidthAlign = Qt::AlignHCenter, lblColHeightAlign = Qt::AlignRight;
    // Building code tab
    bool optIBC = false, optWBC = false;
    bool cmdBCInfoEnabled = false;
    // Where a rule put the focus (the window moves it there and selects the text).
    Box focusBox = Box::None;
    bool selectAllInFocusBox = false;
};

struct PresenterHooks {
    std::function<void()> processEvents;
    std::function<void()> changed;                  // form state changed: mirror it
    std::function<void(bool show)> refreshDisplay;  // cross-section picture and labels
    std::function<void()> searchStarted;            // status window, busy pointer
    std::function<void(int done, int total)> searchProgress;
    std::function<void()> searchFinished;
    std::function<void()> windComputation;  // the building code's wind-load computation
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
    /// A box receives the focus: remembers the texts the leave rules compare with.
    void EnterBox(Box box);
    /// Any typing: the diagram echoes the boxes.
    void TextEdited();
    void LeaveColHeight();
    void LeaveTribWidth();
    void LeaveAxialComp();
    void LeaveUnbracedLength(Box box);  // ULengthb or ULengthd
    void PickDurationFactor(bool compression, const QString& text);
    static const QStringList& DurationFactors();

    void PositionSizeLabels();
    /// A click in the solution grid: a depth column checks that combination in full.
    void ClickSolutionCell(int row, int column);
    /// The Wisconsin code: a fixed 20 psf, and on to the member tab.
    void ChooseWisconsin();
    /// The psf box: a key typed, a change of its text, leaving it.
    void WLpsfKey();
    void WLpsfChanged(const QString& text);
    /// The program puts a text into the psf box (runs the change rule when it differs).
    void SetWLpsfText(const QString& text);
    void LeaveWLpsf();
    /// Print: whether the report may be shown; otherwise says why.
    bool MayPrint();
    /// Defaults closed: results are stale when the constants changed.
    void SettingsClosed();

    bool VerifyCalcInfo();
    void Calculate();

    void ClearResults();  // empties the check table and the solution list

private:
    void BuildingCodeStep();
    void Refuse(Box box, const LengthError& e);
    void focus(Box box);
    double ResetBox(Box box, QString& text, const QString& value);
    double FormatLength(QString& box);  // parse, write the display text back, feet
    void FillDurationLists();
    void Changed();
};

}  // namespace plx
