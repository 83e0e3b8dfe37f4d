#include "shell/mainpresenter.h"

#include "catalogue/lookups.h"
#include "engine/headercheck.h"
#include "engine/membercheck.h"
#include "engine/search.h"
#include "catalogue/constants.h"
#include "units/lengths.h"
#include "wind/gust.h"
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
    const bool bendUnset = s.BendingDurationFactor == 0;
    const bool compUnset = s.CompressionDurationFactor == 0;
    ApplyDurationDefaults(s);
    if (bendUnset || form.cboCDBend.trimmed().isEmpty())
        form.cboCDBend = FormatFixed(s.BendingDurationFactor, 2);
    if (compUnset || form.cboCDComp.trimmed().isEmpty())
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
    struct Place {
        QPoint rtw, rch, tribWidth, colHeight;
        Qt::Alignment tribAlign, heightAlign;
    };
    static const Place column{{72, 312}, {8, 176}, {503, 312}, {432, 176}, Qt::AlignHCenter,
                              Qt::AlignRight};
    static const Place stud{{144, 312}, {8, 176}, {576, 312}, {432, 176}, Qt::AlignHCenter,
                            Qt::AlignRight};
    static const Place header{{168, 168}, {93, 240}, {610, 176}, {512, 240}, Qt::AlignRight,
                              Qt::AlignLeft};
    const Place* place = t == QLatin1String("C")   ? &column
                         : t == QLatin1String("S") ? &stud
                         : t == QLatin1String("H") ? &header
                                                   : nullptr;
    if (place) {
        form.lblRTWPos = place->rtw;
        form.lblRCHPos = place->rch;
        form.lblTribWidthPos = place->tribWidth;
        form.lblColHeightPos = place->colHeight;
        form.lblTribWidthAlign = place->tribAlign;
        form.lblColHeightAlign = place->heightAlign;
    }
    form.lblColDepth.clear();
    form.lblColHeight.clear();
    form.lblColWidth.clear();
    form.lblTribWidth.clear();
}

void MainPresenter::PositionSizeLabels() {
    form.sizeLabelsVisible = true;
    const bool plank = s.product.Orientation.toUpper() == QLatin1String("PLANK");
    if (s.member.MemberType == QLatin1String("H")) {
        form.lblColDepthPos = plank ? QPoint(260, 184) : QPoint(265, 160);
        form.lblColWidthPos = plank ? QPoint(328, 216) : QPoint(304, 216);
    } else {
        form.lblColDepthPos = plank ? QPoint(260, 175) : QPoint(285, 160);
        form.lblColWidthPos = plank ? QPoint(328, 200) : QPoint(335, 210);
    }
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
    // The combos keep their texts unless the file holds lines for them.
    fileExtras.NailType = form.cboNailSize;
    fileExtras.SHWManuf = form.cboSuppHW;
    bool ok = OpenDesignFile(path, s, fileExtras, msg, [this](DesignState&) {
        SetMemTypeInfo(s.member.MemberType);
        lists.FillProductList();
        lists.FillPliesList();
    });
    form.cboNailSize = fileExtras.NailType;
    form.cboSuppHW = fileExtras.SHWManuf;
    if (ok) {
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
    SetWLpsfText(NumText(s.WindLoad));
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
    PositionSizeLabels();
    form.cboNailQty = NumText(s.NailQTY);
    if (!form.cboSuppHW.trimmed().isEmpty()) form.cboSHWQty = NumText(s.SHWQty);
    form.tabEnabled[kTabInformation] = true;
    LeaveColHeight();
    LeaveTribWidth();
    LeaveAxialComp();
    focus(Box::ColHeight);
    EnterBox(Box::ColHeight);
    if (hooks.processEvents) hooks.processEvents();
    SelectTab(kTabInformation);
    if (hooks.processEvents) hooks.processEvents();
    form.strTxtColHeightGotFocusValue = form.txtColHeight;
    form.strTxtTribWidthGotFocusValue = form.txtTribWidth;
    // Setting the boxes' texts counts as a change of them: the diagram echoes them.
    TextEdited();
}

namespace {

QString MinMessage(const QString& limit) {
    return QStringLiteral("Minimum input is %1'.  Please re-enter a number greater than or equal "
                          "to %1'.  The value will be reset to the minimum allowed.")
        .arg(limit);
}

QString MaxMessage(const QString& limit) {
    return QStringLiteral("Maximum input is %1'.  Please re-enter a number less than or equal to "
                          "%1'.  The value will be reset to the maximum allowed.")
        .arg(limit);
}

}  // namespace

void MainPresenter::Refuse(Box box, const LengthError& e) {
    msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"),
             QString::fromUtf8(e.what()) +
                 QStringLiteral("  Type a length such as 10, 10' 6\" or 10 6 1/2."));
    focus(box);
}

void MainPresenter::focus(Box box) {
    form.focusBox = box;
    form.selectAllInFocusBox = true;
}

double MainPresenter::ResetBox(Box box, QString& text, const QString& value) {
    text = value;
    const double feet = FormatLength(text);
    focus(box);
    return feet;
}

void MainPresenter::EnterBox(Box box) {
    switch (box) {
        case Box::ColHeight:
            s.LengthGotFocusValue = form.txtColHeight;
            form.strTxtColHeightGotFocusValue = form.txtColHeight;
            break;
        case Box::TribWidth:
            form.strTxtTribWidthGotFocusValue = form.txtTribWidth;
            break;
        case Box::ULengthb:
            s.LengthGotFocusValue = form.txtULengthb;
            break;
        case Box::ULengthd:
            s.LengthGotFocusValue = form.txtULengthd;
            break;
        default:
            break;
    }
}

void MainPresenter::TextEdited() {
    form.lblColHeight = form.txtColHeight;
    form.lblTribWidth = form.txtTribWidth;
    form.lblAxialLoad = SetAxialLoadCompressionUnitsByMemberType(form.txtAxialComp);
    Changed();
}

void MainPresenter::BuildingCodeStep() {
    const QString code = s.BuildingCode.toUpper();
    if (code == QLatin1String("UBC") || code == QLatin1String("IBC") ||
        code == QLatin1String("BOCA") || code == QLatin1String("SBCCI")) {
        if (hooks.windComputation) hooks.windComputation();
    }
}

void MainPresenter::LeaveColHeight() {
    if (hooks.processEvents) hooks.processEvents();
    if (form.blnReadingFromFile) return;
    if (form.txtColHeight == form.strTxtColHeightGotFocusValue) {
        form.blnPressureCalcNeeded = false;
        return;
    }
    form.blnPressureCalcNeeded = true;
    const QString t = s.member.MemberType;
    const bool header = t == QLatin1String("H");
    const double minimum = header ? 1 : 4, maximum = header ? 30 : 60;
    const QString minText = header ? QStringLiteral("1") : QStringLiteral("4");
    const QString maxText = header ? QStringLiteral("30") : QStringLiteral("60");
    if (form.txtColHeight.trimmed().isEmpty()) form.txtColHeight = minText;
    double v;
    try {
        v = FormatLength(form.txtColHeight);
    } catch (const LengthError& e) {
        Refuse(Box::ColHeight, e);
        return;
    }
    const double number = LeadingNumber(form.txtColHeight);
    if (number != 0 && form.txtColHeight != s.LengthGotFocusValue) {
        if (v < minimum) {
            msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"), MinMessage(minText));
            v = ResetBox(Box::ColHeight, form.txtColHeight, minText);
        }
        if (v > maximum) {
            msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"), MaxMessage(maxText));
            v = ResetBox(Box::ColHeight, form.txtColHeight, maxText);
        }
    } else if (number == 0) {
        if (v < minimum) {
            msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"), MinMessage(minText));
            v = ResetBox(Box::ColHeight, form.txtColHeight, minText);
        }
        focus(Box::ColHeight);
    }
    if (t == QLatin1String("C") || t == QLatin1String("S")) {
        const bool column = t == QLatin1String("C");
        s.member.Height = s.member.Span = v;
        if (s.member.Height < s.UnbracedLengthWidth) {
            form.txtULengthb = form.txtColHeight;
            s.UnbracedLengthWidth = s.member.Height;
        } else if (s.UnbracedLengthWidth < (column ? 8 : 1)) {
            if (column) {
                s.UnbracedLengthWidth = std::min(s.member.Height, 8.0);
                QString b = NumText(s.UnbracedLengthWidth);
                FormatLength(b);
                form.txtULengthb = b;
                form.txtULengthd = form.txtColHeight;
            } else {
                s.UnbracedLengthWidth = 1;
                QString b = QStringLiteral("1");
                FormatLength(b);
                form.txtULengthb = b;
            }
        }
        QString d = NumText(s.member.Height);
        FormatLength(d);
        form.txtULengthd = d;
    } else if (header) {
        s.member.Span = s.member.Height = v;
        form.txtULengthb = form.txtColHeight;
        form.txtULengthd = form.txtColHeight;
    }
    form.lblColHeight = form.txtColHeight.trimmed();
    BuildingCodeStep();
    UpdateCalculationsTab();
}

void MainPresenter::LeaveTribWidth() {
    if (hooks.processEvents) hooks.processEvents();
    if (form.blnReadingFromFile) return;
    if (form.txtTribWidth == form.strTxtTribWidthGotFocusValue) {
        form.blnPressureCalcNeeded = false;
        return;
    }
    form.blnPressureCalcNeeded = true;
    if (!form.txtTribWidth.trimmed().isEmpty()) {
        try {
            const auto head = ParseNumber(form.txtTribWidth.left(form.txtTribWidth.size() - 1));
            if (head && *head == 0) {
                msg.show(MsgIcon::Information, QStringLiteral("Error"),
                         QStringLiteral("Zero is not a valid input."));
                focus(Box::TribWidth);
            } else {
                s.member.TributaryWidth = FormatLength(form.txtTribWidth);
                s.member.TribWidthTyped = true;
            }
            s.InputUnitCode = 0;
            const double in = DecimalInches(form.txtTribWidth);
            form.txtTribWidth = DisplayLength(s, in);
            s.LastLengthInches = 0;
            s.WindLoadPLF = in / 12 * s.WindLoad;
            form.txtWLplf = NumText(RoundHalfEven(s.WindLoadPLF, 1));
        } catch (const LengthError& e) {
            Refuse(Box::TribWidth, e);
            return;
        }
        if (s.member.MemberType == QLatin1String("S") && s.member.TributaryWidth > 2) {
            msg.show(MsgIcon::Information, QStringLiteral("Error"),
                     QStringLiteral("24\" is the MAX value for this property.  Please change "
                                    "the value to continue."));
            focus(Box::TribWidth);
        }
    }
    form.lblTribWidth = form.txtTribWidth.trimmed();
    BuildingCodeStep();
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

void MainPresenter::LeaveUnbracedLength(Box box) {
    const bool widthBox = box == Box::ULengthb;
    QString& text = widthBox ? form.txtULengthb : form.txtULengthd;
    double m = 0;
    {
        QString h = form.txtColHeight;
        try {
            m = h.isEmpty() ? 0 : FormatLength(h);
        } catch (const LengthError&) {
            m = 0;
        }
    }
    bool unchanged = false;
    double u = 0;
    try {
        if (text.trimmed().isEmpty()) {
            text.clear();
            if (!s.LengthGotFocusValue.isEmpty() || !widthBox) {
                text = s.LengthGotFocusValue;
                u = text.isEmpty() ? 0 : FormatLength(text);
            }
        } else if (LeadingNumber(text) != 0) {
            if (text == s.LengthGotFocusValue) {
                unchanged = true;
            } else {
                u = FormatLength(text);
                if (u < 1) {
                    msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"),
                             MinMessage(QStringLiteral("1")));
                    u = ResetBox(box, text, QStringLiteral("1"));
                }
                if (widthBox && u > 10 && s.member.MemberType != QLatin1String("H")) {
                    msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"),
                             MaxMessage(QStringLiteral("10")));
                    u = ResetBox(box, text, QStringLiteral("10"));
                }
                if (u > m) {
                    msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"),
                             QStringLiteral("Your blocking input exceeds the member length.  "
                                            "Please re-enter a number less than or equal to the "
                                            "member length.  The value will be reset to the "
                                            "member length."));
                    u = ResetBox(box, text, NumText(m));
                }
            }
        } else {
            msg.show(MsgIcon::Information, QStringLiteral("Error"),
                     widthBox ? QStringLiteral("Zero is not a valid input.  Setting value to "
                                               "minimum allowed.")
                              : QStringLiteral("Zero is not a valid input.  Setting Value to "
                                               "minimum allowed."));
            u = ResetBox(box, text, QStringLiteral("1"));
        }
    } catch (const LengthError& e) {
        Refuse(box, e);
        return;
    }
    if (!unchanged) {
        if (widthBox) {
            if (s.member.MemberType == QLatin1String("C") ||
                s.member.MemberType == QLatin1String("S"))
                s.UnbracedLengthWidth = u;
        } else {
            s.UnbracedLengthDepth = u;
        }
    }
    UpdateCalculationsTab();
}

void MainPresenter::PickDurationFactor(bool compression, const QString& text) {
    const auto v = ParseNumber(text);
    if (!v) return;
    if (compression) {
        form.cboCDComp = text;
        s.CompressionDurationFactor = *v;
    } else {
        form.cboCDBend = text;
        s.BendingDurationFactor = *v;
    }
    Changed();
}

const QStringList& MainPresenter::DurationFactors() {
    static const QStringList f{QStringLiteral("0.90"), QStringLiteral("1.00"),
                               QStringLiteral("1.15"), QStringLiteral("1.25"),
                               QStringLiteral("1.33"), QStringLiteral("1.60")};
    return f;
}

void MainPresenter::UpdateCalculationsTab() {
    for (const QString* box : {&form.txtColHeight, &form.txtTribWidth, &form.txtAxialComp,
                               &form.txtULengthb, &form.txtULengthd})
        if (box->trimmed().isEmpty()) {
            form.tabEnabled[kTabCalculations] = false;
            Changed();
            return;
        }
    try {
        SetVariables();
    } catch (const LengthError&) {
        // A box holds a text the length parser refuses; its own leave rule reports it.
        form.tabEnabled[kTabCalculations] = false;
        Changed();
        return;
    }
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
            SetWLpsfText(NumText(s.WindLoad));
            SelectTab(kTabInformation);
            focus(Box::WLpsf);
            return;
        }
    }
    form.currentTab = tab;
    if (tab == kTabBuildingCode || tab == kTabInformation) ClearResults();
    if (tab == kTabBuildingCode) {
        form.optIBC = form.optWBC = false;
        form.calculateEnabled = false;
        s.WindSpan = 0;
    } else if (tab == kTabInformation) {
        form.fraCalcsEnabled = false;
        form.calculateEnabled = false;
        if (form.cboCDComp.trimmed().isEmpty()) FillDurationLists();
        form.tabEnabled[kTabConnections] = false;
        s.DeflectionPressure = s.WindLoad * 0.7;
        if (s.WindLoad > 0) SetWLpsfText(NumText(RoundHalfEven(s.WindLoad, 1)));
        // A box text the length parser refuses stays as it is; its own leave rule says why.
        if (!form.txtTribWidth.trimmed().isEmpty()) {
            try {
                s.InputUnitCode = 0;
                const double in = DecimalInches(form.txtTribWidth);
                form.txtTribWidth = DisplayLength(s, in);
                s.LastLengthInches = 0;
                s.WindLoadPLF = in / 12 * s.WindLoad;
                form.txtWLplf = NumText(RoundHalfEven(s.WindLoadPLF, 1));
            } catch (const LengthError&) {
            }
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
                try {
                    s.UnbracedLengthWidth = FormatLength(form.txtULengthb);
                } catch (const LengthError&) {
                }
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
        form.nailLocation = 0;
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
                    PositionSizeLabels();
                    if (hooks.refreshDisplay) hooks.refreshDisplay(true);
                    form.highlightedProductRow = -1;
                    ApplySquareSectionRule(s);
                    if (m.MemberType == QLatin1String("H"))
                        CheckHeader(s, checkTable, msg);
                    else if (m.MemberType == QLatin1String("C") ||
                             m.MemberType == QLatin1String("S"))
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
            ctx.hooks.refreshDisplay = [this, &m] {
                // The diagram shows the size the search left (the cheapest passing one).
                form.lblColDepth = NumText(m.Depth) + kInch;
                form.lblColWidth = NumText(m.Width * m.Plies) + kInch;
                PositionSizeLabels();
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
            form.highlightedProductRow = -1;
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

namespace plx {

void MainPresenter::ClickSolutionCell(int row, int column) {
    // Only the depth columns name a combination; the description column holds no depth.
    if (row < 0 || row >= solutionGrid.rowCount() || column < 2 ||
        column >= solutionGrid.columnCount())
        return;
    MemberData& m = s.member;
    try {
        QString caption = solutionGrid.column(column).caption;
        caption.chop(1);
        const QString desc = solutionGrid.cell(row, QStringLiteral("Product_Desc"));
        QString widthPart = desc.section(QLatin1Char(' '), 0, 0);
        widthPart.chop(1);
        // The ply count stands between "(Plies: " and the closing ")".
        const int at = desc.lastIndexOf(QStringLiteral("(Plies: "));
        const QString pliesText =
            at < 0 ? QString() : desc.mid(at + 8, desc.size() - at - 9);
        m.Depth = ParseNumber(caption).value_or(0);
        m.Width = ParseNumber(widthPart).value_or(0);
        m.Plies = ToInt16(ParseNumber(pliesText).value_or(0));
        const qint16 productId =
            ToInt16(LeadingNumber(solutionGrid.cell(row, QStringLiteral("Product_ID"))));
        if (IsValidSize(db, m.MemberType, productId, GetWidthID(db, m.Width),
                        GetDepthID(db, m.Depth), m.Plies)) {
            LoadProductSpec(db, s, productId);
            form.lblColDepth = NumText(m.Depth) + kInch;
            form.lblColWidth = NumText(m.Width * m.Plies) + kInch;
            PositionSizeLabels();
            if (hooks.refreshDisplay) hooks.refreshDisplay(true);
            checkTable.setCaption(QStringLiteral("Structural Check (") + NumText(m.Width) + kInch +
                                  QStringLiteral(" x ") + NumText(m.Depth) + kInch +
                                  QStringLiteral(" ") + s.product.ProductType +
                                  QStringLiteral(" (Plies: ") + NumText(m.Plies) +
                                  QStringLiteral("))"));
            checkTable.clear();
            if (m.MemberType == QLatin1String("H"))
                CheckHeader(s, checkTable, msg);
            else if (m.MemberType == QLatin1String("C") || m.MemberType == QLatin1String("S"))
                CheckMember(s, checkTable, msg, true);
            form.currentCalcTab = kCalcCurrentSolution;
            MarkFailedRows(checkTable);
        } else {
            msg.show(MsgIcon::Information, QStringLiteral("No Solution Available"),
                     QStringLiteral("There is no solution available for this configuration."));
        }
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - grdSolutionList"),
                 QString::fromUtf8(e.what()));
    }
    Changed();
}

void MainPresenter::ChooseWisconsin() {
    s.WindLoadOverridden = 0;
    s.BuildingCode = QStringLiteral("Wisconsin");
    form.optWBC = true;
    form.optIBC = false;
    form.cmdBCInfoEnabled = false;
    s.WindLoad = 20;
    s.CalculatedWindLoad = 20;
    form.tabEnabled[kTabInformation] = true;
    SelectTab(kTabInformation);
    focus(Box::ColHeight);
    Changed();
}

void MainPresenter::WLpsfKey() { s.WindLoadOverridden = -1; }

void MainPresenter::SetWLpsfText(const QString& text) {
    // A text set by the program runs the box's change rule, as typing would, when it differs.
    if (text == form.txtWLpsf) return;
    WLpsfChanged(text);
}

void MainPresenter::WLpsfChanged(const QString& text) {
    form.txtWLpsf = text;
    if (text.isEmpty()) {
        s.WindLoad = 0;
        s.WindLoadPLF = 0;
        Changed();
        return;
    }
    // A text that is no number (a lone point, a foot mark) never becomes a wind load.
    const auto value = ParseNumber(text);
    if (!value) {
        Changed();
        return;
    }
    s.WindLoad = RoundHalfEven(*value, 1);
    s.WindLoadPLF = s.member.TributaryWidth * s.WindLoad;
    if (s.BuildingCode.toUpper() == QLatin1String("UBC"))
        s.DeflectionPressure = UbcDeflectionPressure(db, s, msg);
    else
        s.DeflectionPressure = s.WindLoad * 0.7;
    form.txtWLplf = NumText(RoundHalfEven(s.WindLoadPLF, 1));
    Changed();
}

void MainPresenter::LeaveWLpsf() {
    s.WindLoad = RoundHalfEven(LeadingNumber(form.txtWLpsf), 1);
    if (form.txtTribWidth.isEmpty()) {
        Changed();
        return;
    }
    try {
        const double feet = FormatLength(form.txtTribWidth);
        s.WindLoadPLF = feet * s.WindLoad;
        form.txtWLplf = NumText(RoundHalfEven(s.WindLoadPLF, 1));
        s.DeflectionPressure = s.WindLoad * 0.7;
    } catch (const LengthError& e) {
        Refuse(Box::TribWidth, e);
    }
    Changed();
}

bool MainPresenter::MayPrint() {
    if (checkTable.rowCount() > 0) return true;
    msg.show(MsgIcon::None, kAppTitle,
             checkTable.caption() == QLatin1String("Not a valid product combination")
                 ? QStringLiteral("You cannot print this calculation.  You have chosen a product, "
                                  "width, depth, and ply combination that is not valid.")
                 : QStringLiteral("You MUST run the calculations before you can print."));
    return false;
}

void MainPresenter::SettingsClosed() {
    if (s.SettingsChanged && checkTable.rowCount() > 0) checkTable.clear();
    try {
        lists.FillProductList();
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - Defaults"),
                 QString::fromUtf8(e.what()));
    }
    Changed();
}

}  // namespace plx
