/*
 * Runs the main window over one DesignSession through sub-presenters for the member, building
 * code, calculations, connections and load tables. The open, new, save and close commands go
 * through SaveChangesFirst. It compares a Snapshot, the design file text of s plus the connection
 * extras, with the baseline kept by MarkUnchanged. Entering the building-code or information tab
 * clears results, and the calculations tab is enabled only by UpdateCalculationsTab once the wind
 * load is verified and the boxes parse. Most changes end in Changed, which calls hooks.changed. A
 * load-table cell comes back through ApplyTableCell, which writes the boxes and ticks and then
 * calculates.
 */
#include "shell/mainpresenter.h"

#include <QFileInfo>

#include "catalogue/constants.h"
#include "settings/settingspresenter.h"
#include "shell/recentdesigns.h"
#include "units/lengths.h"
#include "units/numbers.h"

namespace plx {

// s and msg are references into the session, so every write through s changes the session's
// design. The sub-presenters get this presenter, and calc also gets the session.
MainPresenter::MainPresenter(DesignSession& ses)
    : session(ses),
      s(ses.s),
      msg(ses.msg),
      member(*this),
      code(*this),
      calc(*this, ses),
      conn(*this),
      tables(ses.db, ses.msg) {}

void MainPresenter::Changed() {
    if (hooks.changed) hooks.changed();
}

void MainPresenter::Load() {
    // Only the Building Code tab stays enabled, which puts the window in its first state.
    for (bool& e : form.tabEnabled) e = false;
    calc.form.fraCalcsEnabled = false;
    form.tabEnabled[kTabBuildingCode] = true;
    form.currentTab = kTabBuildingCode;
    form.calculateEnabled = false;
    // A design without a member type is treated as a column.
    if (s.member.MemberType == MemberKind::None) s.member.MemberType = MemberKind::Column;
    member.FillDurationLists();
    member.ShowConstants();
    session.lists.FillProductList();
    session.lists.FillPliesList();
    // A failure to fill the nail sizes is reported but does not stop the rest of Load.
    try {
        conn.FillNailSizes();
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - cboNailSize"),
                 QString::fromUtf8(e.what()));
    }
    // The baseline is taken after the lists are filled, so the freshly loaded state counts as
    // unmodified.
    MarkUnchanged();
    Changed();
}

void MainPresenter::LoadConstants() {
    session.LoadConstants();
    member.ShowConstants();
    member.FillDurationLists();
}

void MainPresenter::ClearResults() {
    session.ClearResults();
    // A connection result belongs to the member last calculated; until the next Calculate
    // there is none.
    conn.ResultsChanged();
    form.tabEnabled[kTabConnections] = false;
}

void MainPresenter::SetMemTypeInfo(MemberKind kind) {
    try {
        // Constants are reloaded first, then labels and default unbraced lengths are set for the
        // kind, and only then is it stored in s.
        LoadConstants();
        member.SetDiagramLabels(kind);
        member.SetDefaultUnbracedLengths(kind);
        s.member.MemberType = kind;
        member.diagram.sizeLabelsVisible = false;
        member.diagram.layout = kind;
        Changed();
        const QString word = MemberTypeWord(kind);
        form.tabCaption[kTabInformation] = word + QStringLiteral(" Information");
        form.tabCaption[kTabCalculations] = word + QStringLiteral(" Calculations");
        form.tabCaption[kTabConnections] = word + QStringLiteral(" Connections");
        calc.form.fraSizeCaption = word + QStringLiteral(" Size");
        // Results computed for the previous member type are discarded.
        ClearResults();
        MemberForm& f = member.form;
        member.diagram.lblAxialLoad =
            member.SetAxialLoadCompressionUnitsByMemberType(f.txtAxialComp);
        member.diagram.lblColHeight = f.txtColHeight.trimmed();
        member.diagram.lblTribWidth = f.txtTribWidth.trimmed();
    } catch (const std::exception& e) {
        // An error is reported, and the Changed below still runs so the window shows whatever was
        // set.
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - SetMemTypeInfo"),
                 QString::fromUtf8(e.what()));
    }
    Changed();
}

void MainPresenter::ChooseMemberType(MemberKind kind) {
    SetMemTypeInfo(kind);
    try {
        // The product and ply lists are refilled after SetMemTypeInfo has stored the new kind in
        // s.
        session.lists.FillProductList();
        session.lists.FillPliesList();
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - SetMemTypeInfo"),
                 QString::fromUtf8(e.what()));
    }
    Changed();
}

bool MainPresenter::OpenDesign(const QString& path, bool fromToolbar) {
    // Only a design that has a file can stop being that file's.
    const bool hadFile = !designPath.isEmpty();
    // A snapshot is taken only when there is a file path that a failed open might need to clear.
    const QByteArray before = hadFile ? Snapshot() : QByteArray();
    // A toolbar open can change the pressure flag while it reads; the saved value is put back
    // afterwards.
    const bool savedPressure = code.form.blnPressureCalcNeeded;
    if (fromToolbar) member.form.blnReadingFromFile = true;
    // The combos keep their texts unless the file holds lines for them.
    DesignFileExtras extras = conn.Extras();
    // session.Open receives a step that sets up the member type and refills the lists from s.
    bool ok = session.Open(path, extras, [this] {
        SetMemTypeInfo(s.member.MemberType);
        session.lists.FillProductList();
        session.lists.FillPliesList();
    });
    // The extras are handed back to the connections whatever ok is.
    conn.FileRead(extras);
    if (ok) {
        try {
            // A failure to restore the form values turns the open into a failure.
            RestoreFormValues();
        } catch (const std::exception& e) {
            msg.show(MsgIcon::Information, QStringLiteral("Unexpected Error - OpenFile"),
                     QString::fromUtf8(e.what()));
            ok = false;
        }
    }
    if (fromToolbar) {
        member.form.blnReadingFromFile = false;
        code.form.blnPressureCalcNeeded = savedPressure;
    }
    if (ok) {
        designPath = path;
        MarkUnchanged();
        if (recent) recent->add(path);
    } else if (hadFile && Snapshot() != before) {
        designPath.clear();  // part of the file replaced the design: it is that file's no more
    }
    Changed();
    return ok;
}

void MainPresenter::RestoreFormValues() {
    // The opened design's own load stands until its code's computation runs again, and its
    // code's wind dialog is at hand.
    code.form.windVerified = true;
    code.form.cmdBCInfoEnabled = s.BuildingCode == CodeKind::Ubc || s.BuildingCode.isAsce();
    member.RestoreBoxes();
    code.SetWLpsfText(NumText(s.WindLoad));
    // The per-foot text is tributary width times wind load; for example, 2 and 20 give 40.
    code.form.txtWLplf = NumText(s.member.TributaryWidth * s.WindLoad);

    const MemberData& m = s.member;
    SelectionLists& lists = session.lists;
    // List rows are ticked only for a design with a product type. Each ticks only when its value
    // is found.
    if (!s.product.ProductType.isEmpty()) {
        const int p = lists.products.find(QStringLiteral("Product_Desc"), s.product.ProductType);
        if (p >= 0) lists.tick(lists.products, p, true);
        const int w = lists.widths.find(QStringLiteral("Width_Val"), NumText(m.Width));
        if (w >= 0) lists.tick(lists.widths, w, true);
        const int n = lists.plies.find(QStringLiteral("Ply_Val"), NumText(m.Plies));
        if (n >= 0) lists.tick(lists.plies, n, true);
        const int d = lists.depths.find(QStringLiteral("Depth_Val"), NumText(m.Depth));
        if (d >= 0) lists.tick(lists.depths, d, true);
    }
    member.ShowSize();
    conn.RestoreFrom();
    conn.FillNailQuantities();
    form.tabEnabled[kTabInformation] = true;
    // The leave handlers run as if the user had left each box, before focus goes to the height
    // box.
    member.LeaveColHeight();
    member.LeaveTribWidth();
    member.LeaveAxialComp();
    member.focus(Box::ColHeight);
    member.EnterBox(Box::ColHeight);
    SelectTab(kTabInformation);
    // These are recorded after SelectTab, so the texts stored at focus are the restored ones.
    member.form.strTxtColHeightGotFocusValue = member.form.txtColHeight;
    member.form.strTxtTribWidthGotFocusValue = member.form.txtTribWidth;
    // Setting the boxes' texts counts as a change of them: the diagram echoes them.
    member.TextEdited();
}

bool MainPresenter::SaveDesign(const QString& path) {
    // When saving fails, the path and the baseline stay unchanged.
    if (!session.Save(path, conn.Extras())) return false;
    designPath = path;
    MarkUnchanged();
    if (recent) recent->add(path);
    Changed();
    return true;
}

QByteArray MainPresenter::Snapshot() const {
    return DesignFileText(s, conn.Extras());
}

void MainPresenter::MarkUnchanged() {
    // Without change tracking no baseline is kept, and Modified is then always true.
    if (tracksChanges) baseline_ = Snapshot();
}

bool MainPresenter::Modified() const {
    return !tracksChanges || Snapshot() != baseline_;
}

QString MainPresenter::Caption() const {
    const QString name =
        designPath.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(designPath).fileName();
    // The caption is, for example, "Untitled*" followed by " - ", the title and " Version " plus
    // the version.
    return name + (Modified() ? QStringLiteral("*") : QString()) + QStringLiteral(" - ") +
           kAppTitle + QStringLiteral(" Version ") + session.run.inst.VersionString;
}

bool MainPresenter::SaveChangesFirst() {
    if (!Modified()) return true;
    const QString name =
        designPath.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(designPath).fileName();
    switch (msg.show(MsgIcon::Warning, kAppTitle, QStringLiteral("Save changes to %1?").arg(name),
                     MsgButtons::SaveDiscardCancel)) {
        // The Save choice returns SaveCommand's result, so a cancelled Save As also cancels the
        // caller.
        case MsgAnswer::Save:
            return SaveCommand();
        case MsgAnswer::Discard:
            return true;
        default:
            return false;
    }
}

bool MainPresenter::NewDesign() {
    // Answering Cancel to the save prompt leaves the current design untouched.
    if (!SaveChangesFirst()) return false;
    // As the program starts: a fresh state with the catalogue's constants and every form as
    // the window first showed it.
    session.Reset();
    // A failure to load constants is reported, and the new design still goes ahead.
    try {
        session.LoadConstants();
        ApplyDurationDefaults(s);
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - New"),
                 QString::fromUtf8(e.what()));
    }
    session.ClearResults();
    session.lists.widths.clearRows();
    session.lists.depths.clearRows();
    session.solutionGrid.setCaption(QString());
    session.checkTable.setCaption(QString());
    // The forms are reset to their defaults, and Load then reapplies the first tab state over
    // them.
    form = MainForm{};
    member.form = MemberForm{};
    member.diagram = DiagramForm{};
    code.form = BuildingCodeForm{};
    calc.form = CalculationsForm{};
    conn.Reset();
    designPath.clear();
    Load();
    return true;
}

bool MainPresenter::OpenCommand() {
    if (!SaveChangesFirst()) return false;
    // With no hook set, or when the choice is cancelled, the path is empty and nothing opens.
    const QString path = hooks.chooseOpenPath ? hooks.chooseOpenPath() : QString();
    if (path.isEmpty()) return false;
    lastPath = path;
    return OpenDesign(path, true);
}

bool MainPresenter::OpenRecent(const QString& path) {
    // A missing file is taken off the list before the save prompt, so the user is not asked to
    // save for a file that cannot open.
    if (!QFileInfo::exists(path)) {
        msg.show(MsgIcon::Information, QStringLiteral("File Not Found"),
                 QStringLiteral("\"%1\" does not exist any more; it is taken off the list of "
                                "recent designs.")
                     .arg(path));
        if (recent) recent->remove(path);
        Changed();
        return false;
    }
    if (!SaveChangesFirst()) return false;
    lastPath = path;
    return OpenDesign(path, true);
}

bool MainPresenter::SaveCommand() {
    return designPath.isEmpty() ? SaveAsCommand() : SaveDesign(designPath);
}

bool MainPresenter::SaveAsCommand() {
    // Save As suggests the last path chosen, or else the design's own path.
    const QString suggested = lastPath.isEmpty() ? designPath : lastPath;
    const QString path = hooks.chooseSavePath ? hooks.chooseSavePath(suggested) : QString();
    if (path.isEmpty()) return false;
    lastPath = path;
    return SaveDesign(path);
}

bool MainPresenter::MayClose() {
    // When the design is modified, the save prompt alone decides. When it is unmodified, the user
    // is asked to confirm.
    if (Modified()) return SaveChangesFirst();
    return msg.show(
               MsgIcon::Question, QStringLiteral("Confirm Program Close"),
               QStringLiteral("Are you sure you want to close ") + kAppTitle + QStringLiteral("?"),
               MsgButtons::YesNo) == MsgAnswer::Yes;
}

void MainPresenter::BuildingCodeStep() {
    // Only UBC and ASCE designs derive a wind load from their code.
    if (s.BuildingCode != CodeKind::Ubc && !s.BuildingCode.isAsce()) return;
    const WindOutcome r = session.DeriveWindLoad(code.boxes(), code.form.blnPressureCalcNeeded);
    // Incomplete inputs write nothing and leave the load as it was; a refused computation
    // leaves a load that is not the code's.
    if (r == WindOutcome::Derived)
        code.form.windVerified = true;
    else if (r != WindOutcome::Incomplete)
        code.form.windVerified = false;
}

void MainPresenter::UpdateCalculationsTab() {
    const MemberForm& f = member.form;
    // Each unmet condition disables the calculations tab and returns. They are a verified wind
    // load, all five boxes filled, and the boxes parsing in SetVariables.
    if (!code.form.windVerified) {
        form.tabEnabled[kTabCalculations] = false;
        Changed();
        return;
    }
    for (const QString* box :
         {&f.txtColHeight, &f.txtTribWidth, &f.txtAxialComp, &f.txtULengthb, &f.txtULengthd})
        if (box->trimmed().isEmpty()) {
            form.tabEnabled[kTabCalculations] = false;
            Changed();
            return;
        }
    try {
        member.SetVariables();
    } catch (const LengthError&) {
        // A box holds a text the length parser refuses; its own leave rule reports it.
        form.tabEnabled[kTabCalculations] = false;
        Changed();
        return;
    }
    form.tabEnabled[kTabCalculations] = true;
    Changed();
}

void MainPresenter::SelectTab(int tab) {
    if (tab == kTabCalculations) {
        // The wind load is held between 5 and 114 psf before anything is calculated.
        const char* text = nullptr;
        // For example, a load of 3 becomes 5, and one of 120 becomes 114. Each case shows a
        // message and redirects to the information tab with focus on the wind box.
        if (s.WindLoad < 5) {
            text = "The minimum wind load (psf) is 5 psf.  Resetting value to minimum allowed.";
            s.WindLoad = 5;
        } else if (s.WindLoad > 114) {
            text = "The maximum wind load (psf) is 114 psf.  Resetting value to maximum allowed.";
            s.WindLoad = 114;
        }
        if (text) {
            msg.show(MsgIcon::Critical, QStringLiteral("Error"), QString::fromLatin1(text));
            code.SetWLpsfText(NumText(s.WindLoad));
            SelectTab(kTabInformation);
            member.focus(Box::WLpsf);
            return;
        }
    }
    form.currentTab = tab;
    // Entering either input tab discards results, so nothing calculated earlier outlives an edit.
    if (tab == kTabBuildingCode || tab == kTabInformation) ClearResults();
    if (tab == kTabBuildingCode) {
        code.Entered();
        form.calculateEnabled = false;
    } else if (tab == kTabInformation) {
        calc.form.fraCalcsEnabled = false;
        form.calculateEnabled = false;
        form.tabEnabled[kTabConnections] = false;
        member.Entered();
    } else if (tab == kTabCalculations) {
        calc.Entered();
        form.calculateEnabled = true;
    } else if (tab == kTabConnections) {
        conn.Entered();
        form.calculateEnabled = false;
    }
    Changed();
}

bool MainPresenter::MayPrint() {
    const CheckTable& t = session.checkTable;
    // Printing needs at least one row in the check table. The caption picks which refusal to show.
    if (t.rowCount() > 0) return true;
    msg.show(MsgIcon::None, kAppTitle,
             t.caption() == QLatin1String("Not a valid product combination")
                 ? QStringLiteral("You cannot print this calculation.  You have chosen a product, "
                                  "width, depth, and ply combination that is not valid.")
                 : QStringLiteral("You MUST run the calculations before you can print."));
    return false;
}

std::optional<MainPresenter::PrintOrder> MainPresenter::Print() {
    if (!MayPrint()) return std::nullopt;
    PrintInfoPresenter dialog(session.reportInfo, s, session.checkTable, conn.form.lblTest);
    dialog.Load();
    // There is nothing to print when the dialog is not accepted or no choice was made.
    if (session.dialogs.exec(dialog) != DialogResult::Accepted ||
        dialog.choice == PrintInfoPresenter::Choice::None)
        return std::nullopt;
    return PrintOrder{dialog.choice == PrintInfoPresenter::Choice::Preview, dialog.request()};
}

ReportTexts MainPresenter::CollectReportTexts() const {
    const MemberForm& m = member.form;
    const DiagramForm& d = member.diagram;
    const ConnectionsForm& c = conn.form;
    ReportTexts t;
    t.txtTribWidth = m.txtTribWidth;
    t.txtWLpsf = code.form.txtWLpsf;
    t.fraAxialCompCaption = m.fraAxialCompCaption;
    t.txtAxialComp = m.txtAxialComp;
    t.lblLoadUnit = m.lblLoadUnit;
    t.txtULengthb = m.txtULengthb;
    t.txtULengthd = m.txtULengthd;
    t.lblAxialLoad = d.lblAxialLoad;
    t.lblColHeight = d.lblColHeight;
    t.lblColWidth = d.lblColWidth;
    t.lblColDepth = d.lblColDepth;
    t.lblTribWidth = d.lblTribWidth;
    t.cboNailQty = c.cboNailQty;
    t.cboNailSize = c.cboNailSize;
    // The toenail flag is set when the nail location is 0.
    t.toenail = c.nailLocation == 0;
    t.chkSHW = c.chkSHW;
    t.cboSHWQty = c.cboSHWQty;
    t.cboSuppHW = c.cboSuppHW;
    t.lblTest = c.lblTest;
    return t;
}

void MainPresenter::Defaults() {
    SettingsPresenter dialog(session.db, s, msg, kAppTitle);
    try {
        // A failure to load the settings is reported, and the dialog is not shown.
        dialog.Load();
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - frmSettings"),
                 QString::fromUtf8(e.what()));
        return;
    }
    session.dialogs.exec(dialog);
    SettingsClosed();
}

void MainPresenter::SettingsClosed() {
    // Results are cleared and the catalogue reloaded only when the settings changed. The lists are
    // refilled every time, keeping their ticks.
    if (s.SettingsChanged) {
        ClearResults();
        session.ReloadCatalogue();
    }
    if (s.SettingsChanged) member.ShowConstants();
    try {
        session.lists.RefillKeepingTicks();
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - Defaults"),
                 QString::fromUtf8(e.what()));
    }
    Changed();
}

void MainPresenter::LoadTables() {
    // The calculations tab state is re-evaluated only once the information tab is open. Before
    // that, it stays disabled and the table is refused.
    if (form.tabEnabled[kTabInformation]) UpdateCalculationsTab();
    if (!form.tabEnabled[kTabCalculations]) {
        msg.show(MsgIcon::Information, QStringLiteral("Load Tables"),
                 QStringLiteral("The load table starts from the design in the window.  Please "
                                "enter the member's information first."));
        return;
    }
    try {
        tables.Load(s, QString());
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - LoadTables"),
                 QString::fromUtf8(e.what()));
        return;
    }
    // kept and apply are set on every opening. apply is cleared after Stop, so nothing from the
    // dialog calls into the window afterwards.
    tables.kept = session.run.keptFiles();
    tables.apply = [this](const LoadTableCell& cell) { ApplyTableCell(cell); };
    session.dialogs.exec(tables);
    tables.Stop();  // a table still running ends with its dialog
    tables.apply = nullptr;
}

void MainPresenter::ApplyTableCell(const LoadTableCell& cell) {
    MemberForm& f = member.form;
    const MemberKind kind = s.member.MemberType;
    const QString height = DisplayLength(cell.inches);
    // The height and what follows from it, as the table took it: the depth's unbraced length is
    // the height, the width's bracing stays unless it is taller than the height.
    f.txtColHeight = height;
    f.txtULengthd = height;
    // For example, an UnbracedLengthWidth of 10 gives 120, which exceeds a 96-inch cell, so the
    // width's bracing takes the height. A header always takes it.
    if (kind == MemberKind::Header || s.UnbracedLengthWidth * 12 > cell.inches)
        f.txtULengthb = height;
    if (cell.quantity == TableQuantity::Wind)
        code.WLpsfChanged(NumText(RoundHalfEven(cell.value, 1)));  // also when it reads so
    else
        f.txtAxialComp = NumText(cell.value);
    member.TextEdited();
    UpdateCalculationsTab();
    // This comes after the boxes are written and UpdateCalculationsTab has run.
    s.member.Span = s.member.Height;  // a header's span is its rough opening
    member.LeaveAxialComp();

    SelectionLists& l = session.lists;
    // tickOnly clears the list and ticks the first row from row 1 on whose parsed number equals
    // the value exactly. Row 0 is left untouched.
    auto tickOnly = [&l](TickList& list, const QString& column, double value) {
        list.setAll(false);
        for (int i = 1; i < list.rowCount(); ++i) {
            const auto v = ParseNumber(list.cell(i, column));
            if (v && *v == value) {
                l.tick(list, i, true);
                return;
            }
        }
    };
    l.products.setAll(false);
    // After the products are cleared, a tick change is reported for row 0 when there is a row.
    if (l.products.rowCount() > 0) l.productTickChanged(0);
    tickOnly(l.products, QStringLiteral("Product_ID"), cell.size.productId);
    tickOnly(l.widths, QStringLiteral("Width_Val"), cell.size.width);
    tickOnly(l.plies, QStringLiteral("Ply_Val"), cell.size.plies);
    tickOnly(l.depths, QStringLiteral("Depth_Val"), cell.size.depth);
    SelectTab(kTabCalculations);
    // SelectTab can redirect to the information tab when the wind load is out of range. In that
    // case nothing is calculated.
    if (form.currentTab == kTabCalculations) calc.Calculate();
    Changed();
}

}  // namespace plx
