#include "shell/connectionspresenter.h"

#include "files/designfile.h"
#include "shell/mainpresenter.h"
#include "units/numbers.h"

namespace plx {

ConnectionsPresenter::ConnectionsPresenter(MainPresenter& main) : main_(main) {}

void ConnectionsPresenter::Entered() {
    form.nailLocation = 0;
}

void ConnectionsPresenter::SetNailLocation(int location) {
    form.nailLocation = location == 1 ? 1 : 0;
}

void ConnectionsPresenter::SetSupplementalHardware(bool on) {
    form.chkSHW = on;
}

void ConnectionsPresenter::Test() {
    main_.msg.show(MsgIcon::Information, kAppTitle,
                   QStringLiteral("The connection test comes with a later release."));
}

void ConnectionsPresenter::ResultsChanged() {
    form.lblTest = QStringLiteral("NOT TESTED");
}

DesignFileExtras ConnectionsPresenter::Extras() const {
    return DesignFileExtras{form.cboNailSize, form.cboSuppHW, form.chkSHW};
}

void ConnectionsPresenter::RestoreFrom(const DesignFileExtras& x, const DesignState& s) {
    form.cboNailSize = x.NailType;
    form.cboSuppHW = x.SHWManuf;
    form.cboNailQty = NumText(s.NailQTY);
    if (!form.cboSuppHW.trimmed().isEmpty()) form.cboSHWQty = NumText(s.SHWQty);
}

}  // namespace plx
