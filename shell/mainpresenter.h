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
    std::function<void()> processEvents;  // let pending window events run
    std::function<void()> changed;        // a form changed: mirror it
};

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
    PresenterHooks hooks;

    /// Window load: tab 0 only, Calculate disabled, lists filled for the current member type.
    void Load();
    void SetMemTypeInfo(MemberKind kind);
    /// LoadConstants and what it writes into the window. Throws like LoadConstants.
    void LoadConstants();
    /// A toolbar member-type button: switch and refill the product and ply lists.
    void ChooseMemberType(MemberKind kind);

    /// Opens a design file. From the toolbar the height and width leave rules are held off
    /// while the file is restored. Returns false when nothing (or not all) could be read.
    bool OpenDesign(const QString& path, bool fromToolbar = true);
    void RestoreFormValues();
    /// Save As: the design and the connection texts into a design file.
    bool SaveDesign(const QString& path);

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

    void Changed();
    void ProcessEvents();
};

}  // namespace plx
