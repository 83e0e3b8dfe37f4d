#pragma once
/// The connections tab: nail and hardware choices and the test result.

#include <QString>

#include "design/designstate.h"

namespace plx {

class MainPresenter;
struct DesignFileExtras;

struct ConnectionsForm {
    QString cboNailSize, cboSuppHW, cboNailQty, cboSHWQty;
    bool chkSHW = false;
    int nailLocation = 0;  // 0 "Toenail", 1 "End Grain"
    QString lblTest = QStringLiteral("NOT TESTED");
};

class ConnectionsPresenter {
  public:
    explicit ConnectionsPresenter(MainPresenter& main);

    ConnectionsForm form;

    void Entered();
    void SetNailLocation(int location);
    void SetSupplementalHardware(bool on);
    /// The test button. The connection check is not available yet.
    void Test();
    /// A new calculation makes the last test stale.
    void ResultsChanged();
    /// The texts a design file carries, before and after it is read.
    DesignFileExtras Extras() const;
    void RestoreFrom(const DesignFileExtras& x, const DesignState& s);

  private:
    MainPresenter& main_;
};

}  // namespace plx
