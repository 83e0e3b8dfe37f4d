#pragma once
/// The update program's window: a picture, two buttons, "Begin Update" and "Cancel" (which
/// reads "Close" after the update), and a line that names the installation and, once the
/// update ran, what it changed.

#include <QDialog>

#include "errmess.h"
#include "updatedriver.h"

class QLabel;
class QPushButton;

namespace plxupd {

class frmBase : public QDialog {
  public:
    explicit frmBase(Reporter& report, QWidget* parent = nullptr);

    /// Runs one update; true on success, false with the driver's last error text set.
    bool RunUpdate();
    /// Click of the button cmd(index): 0 runs the update and says how it went, 1 closes.
    void cmdClick(int index);

    QPushButton* cmd(int index) const { return cmd_[index]; }
    QLabel* status() const { return status_; }
    const UpdateDriver& driver() const { return driver_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Reporter& report_;
    UpdateDriver driver_;
    void showOutcome(bool ok);
    QLabel* picture_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* cmd_[2] = {nullptr, nullptr};
    bool centred_ = false;
};

/// The banner the window shows.
QPixmap BannerPicture(QSize size);

}  // namespace plxupd
