/*
 * Declares the report-info dialog. It keeps a reference to its presenter, which must outlive it,
 * and the three input widgets whose values confirm() copies back.
 */
#pragma once
/// frmPrintInfo, "Report Info": mirrors a PrintInfoPresenter.

#include <QDialog>

#include "shell/printinfopresenter.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace plx {

class PrintInfoDialog : public QDialog {
    Q_OBJECT
  public:
    PrintInfoDialog(PrintInfoPresenter& presenter, QWidget* parent = nullptr);

  private:
    void confirm(bool preview);

    PrintInfoPresenter& p_;
    QLineEdit* memInfo_ = nullptr;
    QPlainTextEdit* projInfo_ = nullptr;
    QCheckBox* details_ = nullptr;
};

}  // namespace plx
