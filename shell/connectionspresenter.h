#pragma once
/// The connections tab: nail and hardware choices and the test result.

#include <QString>
#include <QStringList>
#include <optional>

#include "design/designstate.h"
#include "engine/connection.h"
#include "files/designfile.h"

namespace plx {

class MainPresenter;

struct ConnectionsForm {
    // What each drop-down list offers; the first entry of the nail-size and hardware lists is
    // the empty one.
    QStringList nailSizeList, nailQtyList, suppHWList, shwQtyList;
    // The texts the boxes show.
    QString cboNailSize, cboNailQty, cboSuppHW, cboSHWQty;
    bool chkSHW = false;
    bool fraSHWEnabled = false;    // the hardware boxes
    bool nailBoxesEnabled = true;  // cboNailSize and cboNailQty
    int nailLocation = 0;          // 0 "Toenail", 1 "End Grain"
    bool endGrainVisible = false;  // studs only
    QString lblSuppInfo;
    QString lblTest = QStringLiteral("NOT TESTED");
    /// Capacity against demand beside the result ("Capacity 1,434 lb ≥ demand 1,097 lb");
    /// empty while not tested.
    QString lblTestValues;
    /// Why the nail-quantity list is empty although a nail size is chosen; empty otherwise.
    QString lblNailQtyNote;
};

class ConnectionsPresenter {
  public:
    explicit ConnectionsPresenter(MainPresenter& main);

    ConnectionsForm form;

    /// The nail-size list, from "Nail_Sizes".
    void FillNailSizes();
    /// The nail quantities for the member's size; empty while no nail size is chosen. A
    /// quantity the new list does not offer is cleared.
    void FillNailQuantities();
    /// The hardware that fits the member.
    void FillHardware();

    /// Entering the tab.
    void Entered();
    /// A row of a list chosen; 0 is the first entry, -1 none. A row beyond the list (a text
    /// a design file brought that the list lacks) changes nothing.
    void ChooseNailSize(int row);
    void ChooseNailQty(int row);
    void ChooseSuppHW(int row);
    void ChooseSHWQty(int row);
    void SetNailLocation(int location);
    void SetSupplementalHardware(bool on);
    /// The test button.
    void Test();
    /// A new calculation makes the last test stale.
    void ResultsChanged();

    /// The outcome of the last test since the label last showed "NOT TESTED".
    std::optional<ConnectionResult> lastResult;

    /// Connection choices the opened design file states that the lists cannot take, each
    /// saying which and why. While any remains the connection cannot be tested; a choice made
    /// on the tab replaces them.
    QStringList refusedChoices;
    /// Whether the design file stated any connection choice.
    bool fileStatesChoice() const;

    /// The texts a design file carries.
    DesignFileExtras Extras() const;
    /// What a design file held besides the design state, kept for RestoreFrom.
    void FileRead(const DesignFileExtras& x);
    /// Puts a reopened design's choices back: the hardware tick follows the file, and a file
    /// without hardware leaves none behind.
    void RestoreFrom();

  private:
    void NotTested();
    /// Tells the designer why the file's connection choices cannot be tested (once per file).
    void ShowRefusedChoices();
    void ChoiceMade();
    /// Cells of the nail row whose description the nail-size box shows; empty when none.
    QStringList NailRow() const;
    QStringList HardwareRow(const QString& shown) const;
    void FillHardwareQuantities(const QStringList& row);

    MainPresenter& main_;
    QStringList nailItems_, hardwareItems_;
    DesignFileExtras read_;
    // The nail location a reopened design was tested with; the file holds only its value.
    int openedNailLocation_ = 0;
    bool refusalShown_ = false;
    bool checkHardware_ = false;  // the opened file's hardware is still to be judged
};

}  // namespace plx
