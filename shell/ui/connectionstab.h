#pragma once
/// Tab 3 of the main window: the end connection (nails or supplemental hardware).

#include <QWidget>

#include "shell/mainpresenter.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace plx {

class ConnectionsTab : public QWidget {
    Q_OBJECT
  public:
    explicit ConnectionsTab(QWidget* parent = nullptr);

    /// `tabCaption` is the connections tab's caption, which the test button repeats.
    void mirror(const ConnectionsForm& f, MemberKind kind, const QString& tabCaption);

    QRadioButton* optNailLoc[2];  // "Toenail", "End Grain"; both named optNailLoc
    QComboBox *cboNailSize, *cboNailQty, *cboSuppHW, *cboSHWQty;
    QCheckBox* chkSHW;
    QFrame* fraSHW;  // the hardware boxes
    QLabel *lblSuppInfo, *lblTest, *lblTestValues, *lblNailQtyNote;
    QPushButton* cmdTest;
};

}  // namespace plx
