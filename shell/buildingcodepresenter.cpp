#include "shell/buildingcodepresenter.h"

#include "shell/mainpresenter.h"
#include "units/lengths.h"
#include "units/numbers.h"
#include "wind/gust.h"

namespace plx {

BuildingCodePresenter::BuildingCodePresenter(MainPresenter& main) : main_(main), s(main.s) {}

void BuildingCodePresenter::Entered() {
    form.optIBC = form.optWBC = false;
    s.WindSpan = 0;
}

bool BuildingCodePresenter::Reoffer() {
    if (!form.optIBC && !form.optWBC) return false;
    form.optIBC = form.optWBC = false;
    return true;
}

void BuildingCodePresenter::ChooseWisconsin() {
    s.WindLoadOverridden = 0;
    s.BuildingCode = QStringLiteral("Wisconsin");
    form.optWBC = true;
    form.optIBC = false;
    form.cmdBCInfoEnabled = false;
    s.WindLoad = 20;
    s.CalculatedWindLoad = 20;
    main_.form.tabEnabled[kTabInformation] = true;
    main_.SelectTab(kTabInformation);
    main_.member.focus(Box::ColHeight);
    main_.Changed();
}

void BuildingCodePresenter::ChooseIBC() {
    form.optIBC = true;
    main_.Changed();
    main_.msg.show(MsgIcon::Information, kAppTitle,
                   QStringLiteral("The IBC wind dialog comes with a later release.  Choose the "
                                  "Wisconsin code to continue."));
    form.optIBC = false;
    main_.Changed();
}

void BuildingCodePresenter::WLpsfKey() {
    s.WindLoadOverridden = -1;
}

void BuildingCodePresenter::SetWLpsfText(const QString& text) {
    // A text set by the program runs the box's change rule, as typing would, when it differs.
    if (text == form.txtWLpsf) return;
    WLpsfChanged(text);
}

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
    if (s.BuildingCode.toUpper() == QLatin1String("UBC"))
        s.DeflectionPressure = UbcDeflectionPressure(main_.session.db, s, main_.msg);
    else
        s.DeflectionPressure = s.WindLoad * 0.7;
    form.txtWLplf = NumText(RoundHalfEven(s.WindLoadPLF, 1));
    main_.Changed();
}

void BuildingCodePresenter::LeaveWLpsf() {
    s.WindLoad = RoundHalfEven(LeadingNumber(form.txtWLpsf), 1);
    QString& width = main_.member.form.txtTribWidth;
    if (width.isEmpty()) {
        main_.Changed();
        return;
    }
    try {
        const double feet = LengthFeet(width);
        s.WindLoadPLF = feet * s.WindLoad;
        form.txtWLplf = NumText(RoundHalfEven(s.WindLoadPLF, 1));
        s.DeflectionPressure = s.WindLoad * 0.7;
    } catch (const LengthError& e) {
        main_.member.Refuse(Box::TribWidth, e);
    }
    main_.Changed();
}

void BuildingCodePresenter::TributaryWidthChanged(double inches) {
    s.WindLoadPLF = inches / 12 * s.WindLoad;
    form.txtWLplf = NumText(RoundHalfEven(s.WindLoadPLF, 1));
}

}  // namespace plx
