/*
 * Declares the Qt dialog behind the wind information forms and the function that registers it for
 * both names. The dialog holds references to its presenter and to the installation, and both must
 * outlive it. Its widget pointers are public, under the names that the presenter's form fields
 * use.
 */
#pragma once
/// frmASCE and frmUBC on screen: mirror a WindDialogPresenter and forward their events to it.

#include <QDialog>
#include <functional>

#include "shell/config.h"
#include "shell/winddialogpresenter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace plx {

class InputBox;
class QtDialogs;

/// frmASCE and frmUBC for their presenters.
void RegisterWindDialogs(QtDialogs& dialogs, const Installation& inst);

class WindDialog : public QDialog {
    Q_OBJECT
  public:
    WindDialog(WindDialogPresenter& p, const Installation& inst, QWidget* parent = nullptr);

    QLabel *lblTitle, *Image1;
    QRadioButton *optExposureA, *optExposureB, *optExposureC, *optExposureD;
    InputBox *txtHeight, *txtMemHW, *txtWidth;
    QGroupBox* Frame3;
    QTableWidget *lstTribWidth, *lstBWS;
    QComboBox* cboOccupancy;
    // Created only in the IBC kind; mirror checks it for null before use.
    QCheckBox* chkHurricaneProne = nullptr;
    // Both help buttons exist only in the IBC kind and stay nullptr otherwise.
    QPushButton *cmdWindSpdHelp = nullptr, *cmdOccupancyHelp = nullptr, *cmdFinished;

  protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void run(const std::function<void()>& rule);
    void mirror();
    InputBox* box(WindBox b) const;
    void fillList(QTableWidget* t, const QList<WindRow>& rows);

    WindDialogPresenter& p_;
    const Installation& inst_;
    // Set while run or mirror changes widgets, so the signals those changes fire do not call back
    // into the presenter.
    bool busy_ = false;
    // Path of the picture last put in Image1, so mirror reloads only when the path changes.
    QString pictureShown_;
};

}  // namespace plx
