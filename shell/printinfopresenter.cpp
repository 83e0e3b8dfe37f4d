/*
 * Fills the report dialog from the texts kept across openings. On Print or Print Preview it
 * records the choice, writes the verdict into the design state's CheckOutcome and saves the
 * dialog's texts back for the next opening. request reads CheckOutcome, so it is only meaningful
 * after one of those two calls.
 */
#include "shell/printinfopresenter.h"

#include "engine/checktable.h"

namespace plx {

PrintInfoPresenter::PrintInfoPresenter(ReportInfo& remembered, DesignState& s,
                                       const CheckTable& checks, const QString& lblTest)
    : remembered_(remembered), s_(s), checks_(checks), lblTest_(lblTest) {}

void PrintInfoPresenter::Load() {
    // An empty remembered text leaves the box's current text as it is instead of blanking it.
    if (!remembered_.MemberInfo.isEmpty()) form.txtMemInfo = remembered_.MemberInfo;
    if (!remembered_.ProjectInfo.isEmpty()) form.txtProjInfo = remembered_.ProjectInfo;
    form.chkDetails = remembered_.Details;
}

void PrintInfoPresenter::SetMemberInfo(const QString& text) {
    form.txtMemInfo = text.left(kMemberInfoLength);
}

bool PrintInfoPresenter::AllChecksPassed(const CheckTable& checks) {
    // An empty check table counts as all passed.
    for (const CheckRowResult& r : checks.results())
        if (!r.passed) return false;
    return true;
}

Outcome PrintInfoPresenter::Verdict(const CheckTable& checks, const QString& lblTest) {
    // Both conditions must hold, so a caption of "Passed" gives Fail.
    return lblTest == QLatin1String("PASSED") && AllChecksPassed(checks) ? Outcome::Pass
                                                                         : Outcome::Fail;
}

void PrintInfoPresenter::Confirm(Choice c) {
    choice = c;
    s_.CheckOutcome = Verdict(checks_, lblTest_);
    remembered_.MemberInfo = form.txtMemInfo;
    remembered_.ProjectInfo = form.txtProjInfo;
    remembered_.Details = form.chkDetails;
}

void PrintInfoPresenter::Print() {
    Confirm(Choice::Print);
}

void PrintInfoPresenter::PrintPreview() {
    Confirm(Choice::Preview);
}

ReportRequest PrintInfoPresenter::request() const {
    return ReportRequest{OutcomeText(s_.CheckOutcome), form.txtMemInfo, form.txtProjInfo,
                         form.chkDetails};
}

}  // namespace plx
