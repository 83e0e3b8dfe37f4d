#pragma once
/// The report dialog frmPrintInfo: the member and project texts, remembered for the run, and
/// the report's verdict.

#include <QString>

#include "design/designstate.h"
#include "design/dialogs.h"
#include "reports/report.h"

namespace plx {

class CheckTable;

/// The texts last confirmed in the report dialog; they fill it the next time it opens.
struct ReportInfo {
    QString MemberInfo;
    QString ProjectInfo;
    bool Details = false;
};

struct PrintInfoForm {
    QString txtMemInfo, txtProjInfo;
    bool chkDetails = false;  // "Include calculation details"
};

class PrintInfoPresenter : public DialogPresenter {
  public:
    static constexpr int kMemberInfoLength = 70;
    enum class Choice { None, Print, Preview };

    /// `lblTest` is the connection test's caption as the main window shows it.
    PrintInfoPresenter(ReportInfo& remembered, DesignState& s, const CheckTable& checks,
                       const QString& lblTest);
    QString dialogName() const override { return QStringLiteral("frmPrintInfo"); }

    PrintInfoForm form;
    Choice choice = Choice::None;

    /// Fills the boxes with the remembered texts and the details tick.
    void Load();
    /// The member line holds at most 70 characters.
    void SetMemberInfo(const QString& text);
    /// "Print" and "Print Preview": the verdict into CheckOutcome, the texts remembered.
    void Print();
    void PrintPreview();
    /// What the report is composed from, after Print or PrintPreview.
    ReportRequest request() const;

    /// No row of the check table reads "FAILED" (any case) in its fifth cell.
    static bool AllChecksPassed(const CheckTable& checks);
    /// PASS only when every check passed and the connection test says exactly "PASSED".
    static Outcome Verdict(const CheckTable& checks, const QString& lblTest);

  private:
    void Confirm(Choice c);

    ReportInfo& remembered_;
    DesignState& s_;
    const CheckTable& checks_;
    QString lblTest_;
};

}  // namespace plx
