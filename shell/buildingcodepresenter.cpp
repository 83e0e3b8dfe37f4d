/*
 * Drives the building-code tab and the wind-load boxes. Boxes is the WindBoxes that wind
 * computations write through, forwarding each text to the main window's code and member forms.
 * Choosing a code sets s.BuildingCode, and then either fixes the load (Wisconsin) or runs a wind
 * dialog through RunWindDialog (IBC, ReturnToBuildingCodeInfo). The psf rules turn the box's text
 * into s.WindLoad, s.WindLoadPLF and s.DeflectionPressure and refresh the plf text. Each public
 * handler shown, apart from Entered, Reoffer, WLpsfKey, TributaryWidthChanged and the early
 * returns of SetWLpsfText and ReturnToBuildingCodeInfo, ends with main_.Changed().
 */
#include "shell/buildingcodepresenter.h"

#include "shell/mainpresenter.h"
#include "shell/winddialogpresenter.h"
#include "units/lengths.h"
#include "units/numbers.h"
#include "wind/gust.h"
#include "wind/windload.h"

namespace plx {

/// The write-back of the wind computations into the main window's boxes.
class BuildingCodePresenter::Boxes : public WindBoxes {
  public:
    // Holds a reference to the main presenter, which must outlive it.
    explicit Boxes(MainPresenter& main) : main_(main) {}
    // This goes through SetWLpsfText, so a differing text runs the psf change rule as typing
    // would.
    void SetWLpsfText(const QString& text) override { main_.code.SetWLpsfText(text); }
    // Column height and tributary width also run the member's TextEdited rule; the unbraced length
    // only stores its text.
    void SetColHeightText(const QString& text) override {
        main_.member.form.txtColHeight = text;
        main_.member.TextEdited();
    }
    void SetULengthdText(const QString& text) override { main_.member.form.txtULengthd = text; }
    void SetTribWidthText(const QString& text) override {
        main_.member.form.txtTribWidth = text;
        main_.member.TextEdited();
    }
    void SetWLplfText(const QString& text) override { main_.code.form.txtWLplf = text; }

  private:
    MainPresenter& main_;
};

// `s` aliases the main presenter's design state, so every change here is seen by the whole window.
BuildingCodePresenter::BuildingCodePresenter(MainPresenter& main)
    : main_(main), boxes_(std::make_unique<Boxes>(main)), s(main.s) {}

BuildingCodePresenter::~BuildingCodePresenter() = default;

WindBoxes& BuildingCodePresenter::boxes() {
    return *boxes_;
}

// Entering clears both code options and WindSpan, so a code must be chosen again.
void BuildingCodePresenter::Entered() {
    form.optIBC = form.optWBC = false;
    s.WindSpan = 0;
}

bool BuildingCodePresenter::Reoffer() {
    if (!form.optIBC && !form.optWBC) return false;
    form.optIBC = form.optWBC = false;
    return true;
}

// Wisconsin needs no dialog: the load is a fixed 20 psf, the override mark is cleared, the load
// counts as verified, and the designer moves to the information tab at the column-height box.
void BuildingCodePresenter::ChooseWisconsin() {
    s.WindLoadOverridden = 0;
    s.BuildingCode = CodeChoice::Of(CodeKind::Wisconsin);
    form.optWBC = true;
    form.optIBC = false;
    form.cmdBCInfoEnabled = false;
    s.WindLoad = 20;
    s.CalculatedWindLoad = 20;
    form.windVerified = true;
    main_.form.tabEnabled[kTabInformation] = true;
    main_.SelectTab(kTabInformation);
    main_.member.focus(Box::ColHeight);
    main_.Changed();
}

// blnPressureCalcNeeded stays true while the dialog runs. cmdBCInfoEnabled turns on only after it
// closes, so the return button is offered once the dialog has run.
void BuildingCodePresenter::ChooseIBC() {
    form.optIBC = true;
    form.optWBC = false;
    form.blnPressureCalcNeeded = true;
    s.BuildingCode = CodeChoice::Of(CodeKind::Ibc);
    main_.Changed();
    WindDialogPresenter dialog(main_, WindDialogKind::Ibc);
    dialog.form.caption = QStringLiteral("IBC Information");
    dialog.form.lblTitle = QStringLiteral("IBC Building Code");
    RunWindDialog(dialog, false);
    form.cmdBCInfoEnabled = true;
    form.blnPressureCalcNeeded = false;
    main_.Changed();
}

void BuildingCodePresenter::ReturnToBuildingCodeInfo() {
    const bool ubc = s.BuildingCode == CodeKind::Ubc;
    // Only UBC and codes for which isAsce() holds reopen a dialog; for any other code nothing
    // happens.
    if (!ubc && !s.BuildingCode.isAsce()) return;
    const QString c = s.BuildingCode.text().toUpper();
    form.blnPressureCalcNeeded = true;
    WindDialogPresenter dialog(main_, ubc ? WindDialogKind::Ubc : WindDialogKind::Ibc);
    // A UBC dialog keeps its own caption; the others take the code's text in upper case.
    if (!ubc) {
        dialog.form.caption = c + QStringLiteral(" Information");
        dialog.form.lblTitle = c + QStringLiteral(" Building Code");
    }
    RunWindDialog(dialog, true);
    main_.Changed();
}

// The dialog is loaded and activated before `restore` reapplies the design's selections, and only
// then is it shown modally.
void BuildingCodePresenter::RunWindDialog(WindDialogPresenter& dialog, bool restore) {
    dialog.Load();
    dialog.Activate();
    if (restore) dialog.Restore();
    main_.session.dialogs.exec(dialog);
    // A dialog closed without its closing rule (nobody answered it) counts as left with
    // incomplete inputs.
    if (!dialog.form.closed) {
        // The range covers kTabInformation up to kTabConnections and depends on those tab
        // constants being consecutive; windVerified false then blocks calculation until a dialog
        // runs again.
        for (int t = kTabInformation; t <= kTabConnections; ++t) main_.form.tabEnabled[t] = false;
        main_.form.currentTab = kTabBuildingCode;
        form.windVerified = false;
    }
}

void BuildingCodePresenter::WLpsfKey() {
    // Typing in the box marks the load as overridden with -1, while Wisconsin resets the mark to
    // 0.
    s.WindLoadOverridden = -1;
}

void BuildingCodePresenter::SetWLpsfText(const QString& text) {
    // A text set by the program runs the box's change rule, as typing would, when it differs.
    if (text == form.txtWLpsf) return;
    WLpsfChanged(text);
}

// Empty text zeroes both loads. Text that does not parse is stored but leaves the loads as they
// were. A number is rounded half-even to one decimal and multiplied by TributaryWidth. Example:
// "14.75" becomes 14.8, and with TributaryWidth 2 that gives 29.6.
void BuildingCodePresenter::WLpsfChanged(const QString& text) {
    form.txtWLpsf = text;
    if (text.isEmpty()) {
        s.WindLoad = 0;
        s.WindLoadPLF = 0;
        main_.Changed();
        return;
    }
    // A text that is no number (a lone point, a foot mark) never becomes a wind load.
    const auto value = ParseNumber(text);
    if (!value) {
        main_.Changed();
        return;
    }
    s.WindLoad = RoundHalfEven(*value, 1);
    s.WindLoadPLF = s.member.TributaryWidth * s.WindLoad;
    if (s.BuildingCode == CodeKind::Ubc) {
        // Without the code's deflection pressure no header's lateral deflection can be checked:
        // the load is not the code's until its computation succeeds.
        const auto p = UbcDeflectionPressure(main_.session.db, s, main_.msg);
        // A failed UBC computation leaves 0 as the deflection pressure and marks the load
        // unverified.
        s.DeflectionPressure = p.value_or(0);
        if (!p) form.windVerified = false;
    } else
        s.DeflectionPressure = s.WindLoad * 0.7;
    form.txtWLplf = NumText(RoundHalfEven(s.WindLoadPLF, 1));
    main_.Changed();
}

// Leaving the box with text that does not parse restores the last valid load, e.g. "20", or an
// empty box when the load is 0. Otherwise the tributary width text is converted to feet to compute
// plf and deflection pressure.
void BuildingCodePresenter::LeaveWLpsf() {
    if (!form.txtWLpsf.trimmed().isEmpty() && !ParseNumber(form.txtWLpsf)) {
        // A lone point or a foot mark passes the key filter but is no wind load.
        main_.msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"),
                       QStringLiteral("The wind load must be a number of psf, such as 20 or "
                                      "14.7.  The previous value is restored."));
        form.txtWLpsf = s.WindLoad > 0 ? NumText(RoundHalfEven(s.WindLoad, 1)) : QString();
        main_.member.focus(Box::WLpsf);
        main_.Changed();
        return;
    }
    s.WindLoad = RoundHalfEven(LeadingNumber(form.txtWLpsf), 1);
    QString& width = main_.member.form.txtTribWidth;
    if (width.isEmpty()) {
        main_.Changed();
        return;
    }
    try {
        const double feet = LengthFeet(width);
        // Example: a width of 2 ft at 20 psf gives 40 plf and a deflection pressure of 14.
        s.WindLoadPLF = feet * s.WindLoad;
        form.txtWLplf = NumText(RoundHalfEven(s.WindLoadPLF, 1));
        s.DeflectionPressure = s.WindLoad * 0.7;
    } catch (const LengthError& e) {
        // A width that cannot be read is reported through the member box's refusal rule, and the
        // plf text keeps its old value.
        main_.member.Refuse(Box::TribWidth, e);
    }
    main_.Changed();
}

void BuildingCodePresenter::TributaryWidthChanged(double inches) {
    // The width arrives in inches: 24 in is 2 ft, so at 20 psf the box shows 40. The deflection
    // pressure is not recomputed here.
    s.WindLoadPLF = inches / 12 * s.WindLoad;
    form.txtWLplf = NumText(RoundHalfEven(s.WindLoadPLF, 1));
}

}  // namespace plx
