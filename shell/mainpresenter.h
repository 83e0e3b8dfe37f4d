#pragma once
/// The main window's rules as plain data: the tabs, the toolbar's commands and the member-type
/// switch, with one presenter per panel (member inputs, building code and wind load,
/// calculations, connections). The Qt window mirrors these objects and forwards its events
/// here; the command line drives the very same objects.

#include <QString>
#include <functional>
#include <optional>

#include "shell/buildingcodepresenter.h"
#include "shell/calculationspresenter.h"
#include "shell/connectionspresenter.h"
#include "shell/designsession.h"
#include "shell/loadtablepresenter.h"
#include "shell/memberpresenter.h"

namespace plx {

/// Tabs of the main tab area.
enum MainTab {
    kTabBuildingCode = 0,
    kTabInformation = 1,
    kTabCalculations = 2,
    kTabConnections = 3
};

struct MainForm {
    int currentTab = kTabBuildingCode;
    bool tabEnabled[4] = {true, false, false, false};
    QString tabCaption[4] = {QStringLiteral("Building Code"), QStringLiteral("Column Information"),
                             QStringLiteral("Column Calculations"),
                             QStringLiteral("Column Connections")};
    bool calculateEnabled = false;
};

struct PresenterHooks {
    std::function<void()> changed;  // a form changed: mirror it
    /// The open dialog: the chosen path, "" when cancelled.
    std::function<QString()> chooseOpenPath;
    /// The save dialog proposing `suggested`: the chosen path, "" when cancelled.
    std::function<QString(const QString& suggested)> chooseSavePath;
};

class RecentDesigns;

class MainPresenter {
  public:
    explicit MainPresenter(DesignSession& session);

    DesignSession& session;
    DesignState& s;
    Messages& msg;
    MainForm form;
    MemberPresenter member;
    BuildingCodePresenter code;
    CalculationsPresenter calc;
    ConnectionsPresenter conn;
    LoadTablePresenter tables;
    PresenterHooks hooks;
    /// The file the design was last opened from or saved to; "" for a new design.
    QString designPath;
    /// The path last chosen in the open or save dialog; the save dialog proposes it.
    QString lastPath;
    /// The user's recent designs; none for the command line.
    RecentDesigns* recent = nullptr;

    /// Window load: tab 0 only, Calculate disabled, lists filled for the current member type.
    /// The design counts as unchanged afterwards.
    void Load();
    void SetMemTypeInfo(MemberKind kind);
    /// LoadConstants and what it writes into the window. Throws like LoadConstants.
    void LoadConstants();
    /// A toolbar member-type button: switch and refill the product and ply lists.
    void ChooseMemberType(MemberKind kind);

    /// Opens a design file. From the toolbar the height and width leave rules are held off
    /// while the file is restored. Returns false when nothing (or not all) could be read.
    /// Once read, the design is that file's and unchanged; a read that stopped part way leaves
    /// a changed design of no file.
    bool OpenDesign(const QString& path, bool fromToolbar = true);
    void RestoreFormValues();
    /// The design and the connection texts into a design file, which the design then is.
    bool SaveDesign(const QString& path);

    /// Whether the design changed since it was opened, saved or started: whether saving it
    /// would write anything else than its file (or a new design) holds. Without tracking it
    /// cannot tell and says yes.
    bool Modified() const;
    /// Off for the command line, which checks a design and never asks to save it: it then
    /// spares writing the design's text at every open.
    bool tracksChanges = true;
    /// The window's title: the design's file name ("Untitled" for a new one), "*" when it
    /// changed, then the program's title and version.
    QString Caption() const;
    /// Before the design is replaced or the program ends: when the design changed, asks "Save
    /// changes to NAME?" (Save, Don't Save, Cancel). Returns whether to go on; Cancel, or a
    /// save that was cancelled or failed, keeps everything.
    bool SaveChangesFirst();
    /// File > New: after SaveChangesFirst, a fresh design as the program starts with.
    bool NewDesign();
    /// Open (toolbar and File menu): SaveChangesFirst, the open dialog, OpenDesign.
    bool OpenCommand();
    /// A recent design: one that is gone is said so and taken off the list.
    bool OpenRecent(const QString& path);
    /// File > Save: to the design's file; Save As when it has none.
    bool SaveCommand();
    /// Save As (toolbar and File menu): the save dialog, then SaveDesign.
    bool SaveAsCommand();
    /// Exit: SaveChangesFirst when the design changed, else "Confirm Program Close". Whether
    /// the program may end.
    bool MayClose();

    void SelectTab(int tab);
    void UpdateCalculationsTab();
    /// The building code's wind computation, when a value it depends on changed.
    void BuildingCodeStep();
    /// Print: whether the report may be shown; otherwise says why.
    bool MayPrint();
    /// What the report dialog decided: the printer or the preview, and the report's texts.
    struct PrintOrder {
        bool preview = false;
        ReportRequest request;
    };
    /// Print: the report dialog, when there is something to print. Empty when cancelled.
    std::optional<PrintOrder> Print();
    /// The texts the window's controls show that the report prints.
    ReportTexts CollectReportTexts() const;
    /// "Defaults" and "&System Default Settings": the settings dialog, then SettingsClosed.
    void Defaults();
    /// Defaults closed: results are stale when the constants changed.
    void SettingsClosed();
    /// Empties the check table and the solution list.
    void ClearResults();
    /// "Load Tables...": the load-table dialog over the design in the window; a cell picked
    /// there, once the designer agrees to replace the design's size, height and load, is
    /// checked in full (ApplyTableCell) while the dialog stays open. Refused while the member's
    /// inputs are incomplete.
    void LoadTables();
    /// Puts a table cell's size, height and value into the boxes, ticks, and design, as the
    /// designer would type and tick them, and runs Calculate on that one size.
    void ApplyTableCell(const LoadTableCell& cell);

    void Changed();

  private:
    /// What a save would write now; the design changed when it differs from baseline_.
    QByteArray Snapshot() const;
    void MarkUnchanged();
    QByteArray baseline_;
};

}  // namespace plx
