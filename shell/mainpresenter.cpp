#include "shell/mainpresenter.h"

#include "catalogue/lookups.h"
#include "engine/headercheck.h"
#include "engine/membercheck.h"
#include "engine/search.h"
#include "shell/constants.h"
#include "units/lengths.h"
#include "units/numbers.h"

namespace plx {

namespace {
const QString kInch = QStringLiteral("\"");
}

MainPresenter::MainPresenter(Session& ses, Messages& m)
    : session(ses), s(ses.state), db(*ses.db), msg(m), lists(*ses.db, ses.state) {
    lists.onResultsInvalidated = [this] {
        checkTable.clear();
        checkTable.setCaption(QString());
        solutionGrid.clear();
        solutionGrid.setCaption(QString());
    };
}

void MainPresenter::Changed() {
    if (hooks.changed) hooks.changed();
}

void MainPresenter::Load() {
    for (bool& e : form.tabEnabled) e = false;
    form.fraCalcsEnabled = false;
    form.tabEnabled[kTabBuildingCode] = true;
    form.currentTab = kTabBuildingCode;
    form.calculateEnabled = false;
    if (s.member.MemberType.isEmpty()) s.member.MemberType = QStringLiteral("C");
    FillDurationLists();
    form.txtKCE = NumText(s.KCE);
    form.txtKf = NumText(s.KF);
    form.txtCompression = NumText(s.C);
    lists.FillProductList();
    lists.FillPliesList();
    Changed();
}

void MainPresenter::FillDurationLists() {
    // The lists always hold 0.90 ... 1.60; a factor already chosen keeps its text.
    ApplyDurationDefaults(s);
    if (form.cboCDBend.trimmed().isEmpty()) form.cboCDBend = FormatFixed(s.BendingDurationFactor, 2);
    if (form.cboCDComp.trimmed().isEmpty())
        form.cboCDComp = FormatFixed(s.CompressionDurationFactor, 2);
    if (hooks.processEvents) hooks.processEvents();
}

void MainPresenter::LoadConstants() {
    plx::LoadConstants(db, s);
    form.txtKCE = NumText(s.KCE);
    form.txtKf = NumText(s.KF);
    form.txtCompression = NumText(s.C);
    FillDurationLists();
}

QString MainPresenter::SetAxialLoadCompressionUnitsByMemberType(const QString& text) const {
    const QString t = s.member.MemberType.toUpper();
    if (t == QLatin1String("C") || t == QLatin1String("S")) return text + QStringLiteral(" lbs");
    if (t == QLatin1String("H")) return text + QStringLiteral(" plf");
    return {};
}

void MainPresenter::SetDiagramLabels(const QString& memberType) {
    const QString t = memberType.toUpper();
    if (t == QLatin1String("C") || t == QLatin1String("S")) {
        form.lblRAL = QStringLiteral("Axial Load");
        form.lblRCH = t == QLatin1String("C") ? QStringLiteral("Column Height")
                                              : QStringLiteral("Stud Height");
        form.fraHeightCaption = t == QLatin1String("C") ? QStringLiteral("Column Height:")
                                                        : QStringLiteral("Stud Height:");
        form.fraAxialCompCaption = QStringLiteral("Axial Load:");
        form.lblLoadUnit = QStringLiteral("lbs");
        form.txtULengthbEnabled = form.txtULengthdEnabled = true;
    } else if (t == QLatin1String("H")) {
        form.lblRAL = QStringLiteral("Vertical PLF");
        form.lblRCH = QStringLiteral("Header Rough Opening");
        form.fraHeightCaption = QStringLiteral("Header Rough Opening:");
        form.fraAxialCompCaption = QStringLiteral("Vertical PLF:");
        form.lblLoadUnit = QStringLiteral("plf");
        form.txtULengthbEnabled = form.txtULengthdEnabled = false;
    }
    form.lblColDepth.clear();
    form.lblColHeight.clear();
    form.lblColWidth.clear();
    form.lblTribWidth.clear();
}

double MainPresenter::FormatLength(QString& box) { return LengthFeet(s, box); }

void MainPresenter::SetDefaultUnbracedLengths(const QString& memberType) {
    const QString t = memberType.toUpper();
    if (t == QLatin1String("C")) {
        s.UnbracedLengthWidth = std::min(s.member.Height, 8.0);
        QString b = NumText(s.UnbracedLengthWidth);
        FormatLength(b);
        form.txtULengthb = b;
        form.txtULengthd = form.txtColHeight;
    } else if (t == QLatin1String("S")) {
        form.txtULengthb = QStringLiteral("1'");
        form.txtULengthd = form.txtColHeight;
        s.UnbracedLengthWidth = 1;
    } else if (t == QLatin1String("H")) {
        form.txtULengthb = form.txtColHeight;
        form.txtULengthd = form.txtColHeight;
    }
}

void MainPresenter::ClearResults() {
    checkTable.clear();
    solutionGrid.clear();
}

void MainPresenter::SetMemTypeInfo(const QString& memberType) {
    try {
        LoadConstants();
        SetDiagramLabels(memberType);
        SetDefaultUnbracedLengths(memberType);
        s.member.MemberType = memberType.toUpper();
        form.sizeLabelsVisible = false;
        if (hooks.refreshDisplay) hooks.refreshDisplay(false);
        if (hooks.processEvents) hooks.processEvents();
        const QString word = MemberTypeWord(s.member.MemberType);
        form.tabCaption[1] = word + QStringLiteral(" Information");
        form.tabCaption[2] = word + QStringLiteral(" Calculations");
        form.tabCaption[3] = word + QStringLiteral(" Connections");
        form.fraSizeCaption = word + QStringLiteral(" Size");
        ClearResults();
        form.lblAxialLoad = SetAxialLoadCompressionUnitsByMemberType(form.txtAxialComp);
        form.lblColHeight = form.txtColHeight.trimmed();
        form.lblTribWidth = form.txtTribWidth.trimmed();
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - SetMemTypeInfo"),
                 QString::fromUtf8(e.what()));
    }
    Changed();
}

void MainPresenter::ChooseMemberType(const QString& memberType) {
    SetMemTypeInfo(memberType);
    try {
        lists.FillProductList();
        lists.FillPliesList();
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - SetMemTypeInfo"),
                 QString::fromUtf8(e.what()));
    }
    Changed();
}

bool MainPresenter::OpenDesign(const QString& path, bool fromToolbar) {
    const bool savedPressure = form.blnPressureCalcNeeded;
    if (fromToolbar) form.blnReadingFromFile = true;
    bool ok = OpenDesignFile(path, s, fileExtras, msg, [this](DesignState&) {
        SetMemTypeInfo(s.member.MemberType);
        lists.FillProductList();
        lists.FillPliesList();
    });
    if (ok) {
        form.cboNailSize = fileExtras.NailType;
        form.cboSuppHW = fileExtras.SHWManuf;
        // The file's height is the header's span too; a stale span from an earlier design
        // must not be checked.
        s.member.Span = s.member.Height;
        try {
            RestoreFormValues();
        } catch (const std::exception& e) {
            msg.show(MsgIcon::Information, QStringLiteral("Unexpected Error - OpenFile"),
                     QString::fromUtf8(e.what()));
            ok = false;
        }
    }
    if (hooks.processEvents) hooks.processEvents();
    if (fromToolbar) {
        form.blnReadingFromFile = false;
        form.blnPressureCalcNeeded = savedPressure;
    }
    Changed();
    return ok;
}

void MainPresenter::RestoreFormValues() {
    MemberData& m = s.member;
    form.txtColHeight = NumText(m.Height);
    form.txtTribWidth = NumText(m.TributaryWidth);
    form.txtULengthb = NumText(s.UnbracedLengthWidth);
    form.txtULengthd = NumText(s.UnbracedLengthDepth);
    form.txtKf = NumText(s.KF);
    if (m.MemberType != QLatin1String("C") && m.MemberType != QLatin1String("S")) {
        form.lblLoadUnit = QStringLiteral("plf");
        form.txtAxialComp = NumText(m.VerticalLoad);
    } else {
        form.lblLoadUnit = QStringLiteral("lbs");
        form.txtAxialComp = NumText(m.AxialLoad);
    }
    form.cboCDComp = FormatFixed(s.CompressionDurationFactor, 2);
    form.cboCDBend = FormatFixed(s.BendingDurationFactor, 2);
    form.txtWLpsf = NumText(s.WindLoad);
    form.txtWLplf = NumText(m.TributaryWidth * s.WindLoad);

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
    form.lblColWidth = NumText(m.Width * m.Plies) + kInch;
    form.lblColDepth = NumText(m.Depth) + kInch;
    form.cboNailQty = NumText(s.NailQTY);
    if (!form.cboSuppHW.trimmed().isEmpty()) form.cboSHWQty = NumText(s.SHWQty);
    form.tabEnabled[kTabInformation] = true;
    LeaveColHeight();
    LeaveTribWidth();
    LeaveAxialComp();
    if (hooks.processEvents) hooks.processEvents();
    SelectTab(kTabInformation);
    form.strTxtColHeightGotFocusValue = form.txtColHeight;
    form.strTxtTribWidthGotFocusValue = form.txtTribWidth;
}

void MainPresenter::LeaveColHeight() {
    if (hooks.processEvents) hooks.processEvents();
    if (form.blnReadingFromFile) return;
    UpdateCalculationsTab();
}

void MainPresenter::LeaveTribWidth() {
    if (hooks.processEvents) hooks.processEvents();
    if (form.blnReadingFromFile) return;
    UpdateCalculationsTab();
}

void MainPresenter::LeaveAxialComp() {
    const QString t = s.member.MemberType;
    if (!form.txtAxialComp.trimmed().isEmpty() &&
        (t == QLatin1String("C") || t == QLatin1String("S") || t == QLatin1String("H"))) {
        s.member.AxialLoad = s.member.VerticalLoad = LeadingNumber(form.txtAxialComp);
        if (t == QLatin1String("H") && form.txtAxialComp == QLatin1String("0"))
            s.member.AxialLoad = s.member.VerticalLoad = 1;
    }
    UpdateCalculationsTab();
}

void MainPresenter::UpdateCalculationsTab() {
    for (const QString* box : {&form.txtColHeight, &form.txtTribWidth, &form.txtAxialComp,
                               &form.txtULengthb, &form.txtULengthd})
        if (box->trimmed().isEmpty()) {
            form.tabEnabled[kTabCalculations] = false;
            Changed();
            return;
        }
    SetVariables();
    form.tabEnabled[kTabCalculations] = true;
    Changed();
}

void MainPresenter::SetVariables() {
    s.C = LeadingNumber(form.txtCompression);
    s.KCE = LeadingNumber(form.txtKCE);
    s.KF = LeadingNumber(form.txtKf);
    s.InputUnitCode = 0;
    double in = DecimalInches(form.txtTribWidth);
    form.txtTribWidth = DisplayLength(s, in);
    s.LastLengthInches = 0;
    s.WindLoadPLF = in / 12 * s.WindLoad;
    in = DecimalInches(form.txtColHeight);
    form.txtColHeight = DisplayLength(s, in);
    s.LastLengthInches = 0;
    s.member.Height = in / 12;
    if (!form.txtAxialComp.trimmed().isEmpty())
        s.member.AxialLoad = s.member.VerticalLoad = LeadingNumber(form.txtAxialComp);
    in = DecimalInches(form.txtULengthb);
    form.txtULengthb = DisplayLength(s, in);
    s.LastLengthInches = 0;
    s.UnbracedLengthWidth = in / 12;
    in = DecimalInches(form.txtULengthd);
    form.txtULengthd = DisplayLength(s, in);
    s.LastLengthInches = 0;
    s.UnbracedLengthDepth = in / 12;
}

void MainPresenter::SelectTab(int tab) {
    const QString word = MemberTypeWord(s.member.MemberType);
    if (tab == kTabCalculations) {
        // The wind load is held between 5 and 114 psf before anything is calculated.
        const char* text = nullptr;
        if (s.WindLoad < 5) {
            text = "The minimum wind load (psf) is 5 psf.  Resetting value to minimum allowed.";
            s.WindLoad = 5;
        } else if (s.WindLoad > 114) {
            text = "The maximum wind load (psf) is 114 psf.  Resetting value to maximum allowed.";
            s.WindLoad = 114;
        }
        if (text) {
            msg.show(MsgIcon::Critical, QStringLiteral("Error"), QString::fromLatin1(text));
            form.txtWLpsf = NumText(s.WindLoad);
            SelectTab(kTabInformation);
            return;
        }
    }
    form.currentTab = tab;
    if (tab == kTabBuildingCode || tab == kTabInformation) ClearResults();
    if (tab == kTabBuildingCode) {
        form.calculateEnabled = false;
        s.WindSpan = 0;
    } else if (tab == kTabInformation) {
        form.fraCalcsEnabled = false;
        form.calculateEnabled = false;
        if (form.cboCDComp.trimmed().isEmpty()) FillDurationLists();
        form.tabEnabled[kTabConnections] = false;
        s.DeflectionPressure = s.WindLoad * 0.7;
        if (s.WindLoad > 0) form.txtWLpsf = NumText(RoundHalfEven(s.WindLoad, 1));
        if (!form.txtTribWidth.isEmpty()) {
            s.InputUnitCode = 0;
            const double in = DecimalInches(form.txtTribWidth);
            form.txtTribWidth = DisplayLength(s, in);
            s.LastLengthInches = 0;
            s.WindLoadPLF = in / 12 * s.WindLoad;
            form.txtWLplf = NumText(RoundHalfEven(s.WindLoadPLF, 1));
        }
        const QString t = s.member.MemberType;
        if (t == QLatin1String("C") || t == QLatin1String("S")) {
            form.txtULengthbEnabled = form.txtULengthdEnabled = form.cboCDBendEnabled = true;
            form.frame15Caption = QStringLiteral("Cd Compression");
            form.frame14Caption = QStringLiteral("Cd Bending");
            if (t == QLatin1String("C")) {
                if (s.UnbracedLengthWidth == 0) s.UnbracedLengthWidth = 8;
                QString b = NumText(s.UnbracedLengthWidth);
                FormatLength(b);
                form.txtULengthb = b;
            } else {
                if (s.UnbracedLengthWidth < 1) form.txtULengthb = QStringLiteral("1");
                s.UnbracedLengthWidth = FormatLength(form.txtULengthb);
            }
            form.fraHeightCaption = word + QStringLiteral(" Height:");
        } else if (t == QLatin1String("H")) {
            form.txtULengthbEnabled = form.txtULengthdEnabled = form.cboCDBendEnabled = false;
            form.frame15Caption = QStringLiteral("Cd Vertical Bending");
            form.frame14Caption = QStringLiteral("Cd Lateral Bending");
            if (s.member.Span != 0) {
                QString b = NumText(s.member.Span);
                FormatLength(b);
                form.txtULengthb = b;
            }
            form.fraHeightCaption = word + QStringLiteral(" Rough Opening:");
        }
        form.txtKf = NumText(s.KF);
    } else if (tab == kTabCalculations) {
        form.fraCalcsEnabled = true;
        form.fraSizeCaption = word + QStringLiteral(" Size");
        form.calculateEnabled = true;
    } else if (tab == kTabConnections) {
        form.calculateEnabled = false;
    }
    Changed();
}

bool MainPresenter::VerifyCalcInfo() {
    struct {
        TickList* list;
        const char* text;
    } order[] = {{&lists.products, "Product Type is MISSING."},
                 {&lists.widths, "Width is MISSING."},
                 {&lists.plies, "Plies is MISSING."},
                 {&lists.depths, "Depth is MISSING."}};
    for (const auto& o : order)
        if (o.list->count() == 0) {
            msg.show(MsgIcon::Critical, QStringLiteral("Missing Data VerifyCalcInfo"),
                     QString::fromLatin1(o.text));
            return false;
        }
    return true;
}

void MainPresenter::Calculate() {
    MemberData& m = s.member;
    checkTable.clear();
    checkTable.setCaption(QString());
    solutionGrid.clear();
    form.lblTest = QStringLiteral("NOT TESTED");
    bool searched = false;
    try {
        if (!VerifyCalcInfo()) {
            form.highlightedProductRow = -1;
            Changed();
            return;
        }
        const bool single = SelectionLists::CountSelected(lists.products) < 2 &&
                            SelectionLists::CountSelected(lists.widths) < 2 &&
                            SelectionLists::CountSelected(lists.plies) < 2 &&
                            SelectionLists::CountSelected(lists.depths) < 2;
        if (single) {
            form.currentCalcTab = kCalcCurrentSolution;
            int row = -1;
            for (int i = 0; i < lists.products.rowCount(); ++i)
                if (lists.products.selected(i) &&
                    lists.products.cell(i, QStringLiteral("Product_Desc")).toUpper() !=
                        QLatin1String("ALL")) {
                    row = i;
                    break;
                }
            s.CheckOutcome = QStringLiteral("FAIL");
            if (row >= 0) {
                form.highlightedProductRow = row;
                const qint16 productId = ToInt16(
                    LeadingNumber(lists.products.cell(row, QStringLiteral("Product_ID"))));
                const QStringList cells = lists.products.cells(row);
                LoadProductSpecFromRow(s, cells, lists.products.columns());
                m.Width = lists.SelectedWidth();
                m.Depth = lists.SelectedDepth();
                m.Plies = ToInt16(lists.SelectedPlies());
                if (IsValidSize(db, m.MemberType, productId, GetWidthID(db, m.Width),
                                GetDepthID(db, m.Depth), m.Plies)) {
                    LoadProductSpecFromRow(s, cells, lists.products.columns());
                    form.lblColDepth = NumText(m.Depth) + kInch;
                    form.lblColWidth = NumText(m.Width * m.Plies) + kInch;
                    form.sizeLabelsVisible = true;
                    if (hooks.refreshDisplay) hooks.refreshDisplay(true);
                    form.highlightedProductRow = -1;
                    ApplySquareSectionRule(s);
                    if (m.MemberType == QLatin1String("H"))
                        CheckHeader(s, checkTable, msg);
                    else
                        CheckMember(s, checkTable, msg, true);
                    form.calcTabEnabled[kCalcSolutionList] = false;
                    s.CheckOutcome = QStringLiteral("PASS");
                }
            }
        } else {
            searched = true;
            form.calcTabEnabled[kCalcSolutionList] = true;
            form.currentCalcTab = kCalcSolutionList;
            Changed();
            SearchContext ctx{db, s, lists, checkTable, solutionGrid, msg, {}};
            ctx.hooks.processEvents = hooks.processEvents;
            ctx.hooks.progress = hooks.searchProgress;
            ctx.hooks.showCurrentSolution = [this] { form.currentCalcTab = kCalcCurrentSolution; };
            ctx.hooks.enableSolutionList = [this] { form.calcTabEnabled[kCalcSolutionList] = true; };
            ctx.hooks.refreshDisplay = [this] {
                if (hooks.refreshDisplay) hooks.refreshDisplay(true);
            };
            if (hooks.searchStarted) hooks.searchStarted();
            struct Done {
                PresenterHooks& h;
                ~Done() {
                    if (h.searchFinished) h.searchFinished();
                }
            } done{hooks};
            SearchSolutions(ctx);
        }
        MarkFailedRows(checkTable);
        if (s.CheckOutcome != QLatin1String("PASS")) {
            checkTable.setCaption(QStringLiteral("Not a valid product combination"));
            form.tabEnabled[kTabConnections] = false;
            form.calcTabEnabled[kCalcSolutionList] = searched;
        } else {
            checkTable.setCaption(QStringLiteral("Structural Check (") + NumText(m.Width) + kInch +
                                  QStringLiteral(" x ") + NumText(m.Depth) + kInch +
                                  QStringLiteral(" ") + s.product.ProductType +
                                  QStringLiteral(" (Plies: ") + NumText(m.Plies) +
                                  QStringLiteral("))"));
            form.tabEnabled[kTabConnections] = true;
        }
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - Calculate"),
                 QString::fromUtf8(e.what()));
        s.CheckOutcome = QStringLiteral("FAIL");
    }
    Changed();
}

}  // namespace plx
