/*
 * Drives the connections tab: fills its drop-down lists from the catalogue's nail and hardware
 * items, turns a chosen row into the design state's nail size, nail quantity, hardware value and
 * nailing, and runs the connection test through the session. A choice flows from a Choose method
 * into main_.s and then into Test, which zeroes every value whose box is empty before asking
 * main_.session.TestConnection for the result shown in form.lblTest. For a reopened design,
 * FileRead arms the checks, RestoreFrom judges the file's nails, and Entered judges its hardware
 * once the list for the member is filled; each mismatch goes into refusedChoices. While any
 * refusal remains, Test only repeats it, and any choice made on the tab clears them.
 */
#include "shell/connectionspresenter.h"

#include "catalogue/connectionlists.h"
#include "engine/connection.h"
#include "shell/mainpresenter.h"
#include "units/itemtext.h"
#include "units/kept.h"
#include "units/numbers.h"

namespace plx {

namespace {

// A row with fewer cells than asked reads as empty, so a short catalogue row cannot index past its
// end.
QString Cell(const QStringList& cells, int i) {
    return i < cells.size() ? cells[i] : QString();
}

// "1 to 6", or "none".
QString Offered(const QStringList& quantities) {
    if (quantities.isEmpty()) return QStringLiteral("none");
    if (quantities.size() == 1) return quantities.first();
    // Only the first and last entries are named: {"1","2","3"} gives "1 to 3", {"4"} gives "4".
    return quantities.first() + QStringLiteral(" to ") + quantities.last();
}

// "Manuf SHW_Desc", as the hardware box shows a chosen piece; "" for the empty entry.
QString HardwareText(const QStringList& cells) {
    const QString maker = Cell(cells, 0), desc = Cell(cells, 1);
    // A row with neither maker nor description is the list's empty entry and must map to "" so
    // that HardwareRow("") and the empty box agree.
    if (maker.isEmpty() && desc.isEmpty()) return {};
    return maker + QLatin1Char(' ') + desc;
}

// A blank cell counts as 0; otherwise the cell's leading number is narrowed by ToInt16, and the
// callers wrap this in try blocks that catch std::exception.
qint16 CellInt16(const QStringList& cells, int i) {
    const QString t = Cell(cells, i).trimmed();
    return t.isEmpty() ? 0 : ToInt16(LeadingNumber(t));
}

/// Whether a design file's hardware value is the catalogue's for its piece: as listed, or as a
/// test at the 1.33 load duration left it in the design.
bool IsCataloguesHardwareValue(qint16 value, const QStringList& row) {
    // A conversion that fails counts as not the catalogue's value, so Entered records a refusal
    // instead of testing an unreadable row.
    try {
        const qint16 listed = CellInt16(row, 2);
        // TestConnection stores the duration-adjusted value back into the state, so a design saved
        // after a test can hold the scaled figure rather than the listed one; both are accepted.
        return value == listed || value == DurationAdjustedHardware(1.33, listed);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

ConnectionsPresenter::ConnectionsPresenter(MainPresenter& main) : main_(main) {}

// Dropping lastResult keeps a result from an earlier choice from being reported once the label
// reads "NOT TESTED" again.
void ConnectionsPresenter::NotTested() {
    form.lblTest = QStringLiteral("NOT TESTED");
    form.lblTestValues.clear();
    lastResult.reset();
}

void ConnectionsPresenter::ChoiceMade() {
    // Refusals are cleared before the test is reset, so a Test that follows a choice runs instead
    // of repeating the refusal.
    refusedChoices.clear();
    NotTested();
}

bool ConnectionsPresenter::fileStatesChoice() const {
    const DesignState& s = main_.s;
    // A hardware design states a choice by its maker text or a quantity; a nail design also counts
    // when any refusal was recorded for it.
    if (read_.UseSHW) return !read_.SHWManuf.trimmed().isEmpty() || s.SHWQty != 0;
    return !read_.NailType.trimmed().isEmpty() || s.NailQTY != 0 || !refusedChoices.isEmpty();
}

void ConnectionsPresenter::ShowRefusedChoices() {
    // refusalShown_ limits the message to once; FileRead and Test reset it so a new file or a
    // press of the test button shows it again.
    if (refusedChoices.isEmpty() || refusalShown_) return;
    refusalShown_ = true;
    main_.msg.show(MsgIcon::Information, QStringLiteral("Connection Not Tested"),
                   refusedChoices.join(QLatin1Char('\n')) +
                       QStringLiteral("\nChoose the connection again on this tab to test it."));
}

void ConnectionsPresenter::FillNailSizes() {
    // The items are kept so a chosen row can be mapped back to its cells; the list shows only cell
    // 0 of each.
    nailItems_ = NailSizeItems(main_.session.db);
    form.nailSizeList.clear();
    for (const QString& item : nailItems_) form.nailSizeList << Cell(ItemCells(item), 0);
}

void ConnectionsPresenter::FillNailQuantities() {
    const MemberData& m = main_.s.member;
    const int most = MaxNailsPerPly(m.MemberType, m.Width, m.Depth);
    // The quantity list stays empty while no nail size is shown, which is also what blocks a
    // quantity from being offered first.
    form.nailQtyList = form.cboNailSize.trimmed().isEmpty() ? QStringList() : QuantityItems(most);
    form.lblNailQtyNote.clear();
    if (!form.cboNailSize.trimmed().isEmpty() && most == 0)
        form.lblNailQtyNote = QStringLiteral(
                                  "A %1\" deep %2 takes no nails per ply: use "
                                  "supplemental hardware.")
                                  .arg(NumText(m.Depth), MemberTypeWord(m.MemberType).toLower());
    // A quantity this member cannot take must not count in the test.
    if (!form.cboNailQty.isEmpty() && !form.nailQtyList.contains(form.cboNailQty)) {
        // Clearing the text and NailQTY together keeps the box and the state in step; Test would
        // zero NailQTY anyway for an empty box.
        form.cboNailQty.clear();
        main_.s.NailQTY = 0;
    }
}

void ConnectionsPresenter::FillHardware() {
    // The items depend on the member's reach, so this runs again whenever the tab is entered.
    hardwareItems_ = HardwareItems(main_.session.db, HardwareReach(main_.s));
    // The same items come again for members of the same reach: their texts are kept.
    thread_local KeptForList<QString, QStringList, 8> kept;
    if (const QStringList* texts = kept.find(hardwareItems_)) {
        form.suppHWList = *texts;
    } else {
        form.suppHWList.clear();
        for (const QString& item : hardwareItems_) form.suppHWList << HardwareText(ItemCells(item));
        kept.keep(hardwareItems_, form.suppHWList);
    }
    form.shwQtyList.clear();
    // The box may still show a piece chosen for another member; quantities are offered only when
    // that text matches a row of the new list.
    const QStringList row = HardwareRow(form.cboSuppHW);
    if (!row.isEmpty()) FillHardwareQuantities(row);
}

void ConnectionsPresenter::FillHardwareQuantities(const QStringList& row) {
    // Cell 4 holds the piece's length; its leading number, with the reach and the member's width,
    // bounds how many pieces are offered.
    const double length = LeadingNumber(Cell(row, 4));
    form.shwQtyList =
        QuantityItems(MaxHardwarePieces(HardwareReach(main_.s), main_.s.member.Width, length));
}

QStringList ConnectionsPresenter::NailRow() const {
    const QString shown = form.cboNailSize;
    if (shown.trimmed().isEmpty()) return {};
    // Rows are matched by the text of cell 0; with duplicate texts the first row wins.
    for (const QString& item : nailItems_) {
        const QStringList cells = ItemCells(item);
        if (Cell(cells, 0) == shown) return cells;
    }
    return {};
}

QStringList ConnectionsPresenter::HardwareRow(const QString& shown) const {
    if (shown.trimmed().isEmpty()) return {};
    for (const QString& item : hardwareItems_) {
        const QStringList cells = ItemCells(item);
        // Matching the composed "maker description" text finds the row of whatever the box shows,
        // including a text restored from a design file.
        if (HardwareText(cells) == shown) return cells;
    }
    return {};
}

void ConnectionsPresenter::Entered() {
    const MemberKind kind = main_.s.member.MemberType;
    // Toenail, unless the design just opened was nailed into end grain: testing it as toenailed
    // would count the higher toenail value.
    form.nailLocation = kind == MemberKind::Stud ? openedNailLocation_ : 0;
    // Cleared at once, so the end-grain location of an opened design applies only to the first
    // entry after opening.
    openedNailLocation_ = 0;
    form.endGrainVisible = kind == MemberKind::Stud;
    form.lblSuppInfo = QStringLiteral("( Supplemental Hardware is per ") + MemberTypeWord(kind) +
                       QStringLiteral(". )");
    try {
        FillHardware();
    } catch (const std::exception& e) {
        main_.msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - SSTab1"),
                       QString::fromUtf8(e.what()));
        return;
    }
    // The hardware list depends on the member's size, so the file's piece is judged here.
    if (checkHardware_ && read_.UseSHW) {
        // Cleared before judging, so each opened file's hardware is judged at most once.
        checkHardware_ = false;
        const QString piece = read_.SHWManuf.trimmed();
        // The else-if chain records at most one hardware refusal, checked in order: piece not
        // offered, value not the catalogue's, quantity without a piece, quantity not offered.
        const QStringList row = HardwareRow(form.cboSuppHW);
        if (!piece.isEmpty() && row.isEmpty())
            refusedChoices << QStringLiteral(
                                  "The supplemental hardware \"%1\" of the design file "
                                  "is not offered for this %2.")
                                  .arg(piece, MemberTypeWord(kind).toLower());
        else if (!row.isEmpty() && !IsCataloguesHardwareValue(main_.s.SHWValue, row))
            refusedChoices << QStringLiteral(
                                  "The supplemental hardware \"%1\" of the design file holds "
                                  "%2 lb, not the catalogue's %3 lb.")
                                  .arg(piece)
                                  .arg(main_.s.SHWValue)
                                  .arg(Cell(row, 2).trimmed());
        else if (piece.isEmpty() && main_.s.SHWQty != 0)
            refusedChoices << QStringLiteral(
                                  "The design file states %1 pieces of supplemental "
                                  "hardware but no hardware.")
                                  .arg(main_.s.SHWQty);
        else if (!row.isEmpty() && main_.s.SHWQty != 0 &&
                 !form.shwQtyList.contains(QString::number(main_.s.SHWQty)))
            refusedChoices << QStringLiteral(
                                  "The hardware quantity %1 of the design file is not "
                                  "offered for this %2 (the list offers %3).")
                                  .arg(main_.s.SHWQty)
                                  .arg(MemberTypeWord(kind).toLower(), Offered(form.shwQtyList));
    }
    // This also shows nail refusals RestoreFrom recorded, since it runs for the list as a whole.
    ShowRefusedChoices();
}

void ConnectionsPresenter::ChooseNailSize(int row) {
    // Beyond the list is a text a design file brought along: choosing it changes nothing, and
    // a refusal of it stands.
    if (row >= nailItems_.size()) return;
    ChoiceMade();
    // Row -1 clears the refusals and the test but leaves the nail size and the box as they were.
    if (row < 0) return;
    DesignState& s = main_.s;
    const QStringList cells = ItemCells(nailItems_[row]);
    try {
        // Column 1 is the value Test uses for toenailing; Test reads column 2 for end grain.
        s.NailSize = CellInt16(cells, 1);
    } catch (const std::exception& e) {
        main_.msg.show(MsgIcon::Information, QStringLiteral("Unexpected Error - cboNailSize"),
                       QString::fromUtf8(e.what()));
        return;
    }
    form.cboNailSize = Cell(cells, 0);
    FillNailQuantities();
    // The test runs only once a quantity exists, since a size alone cannot be tested.
    if (s.NailQTY > 0) Test();
}

void ConnectionsPresenter::ChooseNailQty(int row) {
    // Beyond the list is a text a design file brought along; choosing it changes nothing.
    if (row >= form.nailQtyList.size()) return;
    ChoiceMade();
    DesignState& s = main_.s;
    const QString value = row >= 0 ? form.nailQtyList[row] : QString();
    // A quantity chosen before any nail size is refused and its box emptied; choosing none is
    // still allowed.
    if (s.NailSize == 0 && !value.isEmpty()) {
        main_.msg.show(MsgIcon::Information, QStringLiteral("Error"),
                       QStringLiteral("You must chose a NAIL SIZE before choosing NAIL QUANTITY."));
        form.cboNailQty.clear();
        return;
    }
    form.cboNailQty = value;
    // "6" gives 6 and an empty choice gives 0, which Test treats as no nails.
    s.NailQTY = value.isEmpty() ? 0 : ToInt16(LeadingNumber(value));
    Test();
}

void ConnectionsPresenter::ChooseSuppHW(int row) {
    if (row >= hardwareItems_.size()) return;  // the file's own text: nothing changes
    ChoiceMade();
    DesignState& s = main_.s;
    // Row -1 yields no cells, so value 0, empty nailing and an empty box: the hardware is
    // deselected.
    const QStringList cells = row >= 0 ? ItemCells(hardwareItems_[row]) : QStringList();
    try {
        s.SHWValue = CellInt16(cells, 2);
    } catch (const std::exception& e) {
        main_.msg.show(MsgIcon::Information, QStringLiteral("Unexpected Error - cboSuppHW"),
                       QString::fromUtf8(e.what()));
        return;
    }
    // Cell 2 was the piece's load value and cell 3 is its nailing text.
    s.SHWNailing = Cell(cells, 3);
    form.cboSuppHW = HardwareText(cells);
    form.shwQtyList.clear();
    if (!form.cboSuppHW.isEmpty()) FillHardwareQuantities(cells);
    // A new piece starts without a quantity; the box must not show one the test ignores.
    s.SHWQty = 0;
    form.cboSHWQty.clear();
    Test();
}

void ConnectionsPresenter::ChooseSHWQty(int row) {
    if (row >= form.shwQtyList.size()) return;  // the file's own text: nothing changes
    ChoiceMade();
    const QString value = row >= 0 ? form.shwQtyList[row] : QString();
    form.cboSHWQty = value;
    main_.s.SHWQty = value.isEmpty() ? 0 : ToInt16(LeadingNumber(value));
    Test();
}

void ConnectionsPresenter::SetNailLocation(int location) {
    // Any value other than 1 becomes toenailing.
    form.nailLocation = location == 1 ? 1 : 0;
    // Unlike a list choice, moving the location leaves any refusals standing.
    NotTested();
}

void ConnectionsPresenter::SetSupplementalHardware(bool on) {
    DesignState& s = main_.s;
    ChoiceMade();
    // Set before the branches so the Choose calls below already test with the tick off.
    form.chkSHW = on;
    if (on) {
        // Switching to hardware clears every nail value, so the test counts the hardware alone.
        form.fraSHWEnabled = true;
        s.NailSize = 0;
        form.cboNailSize.clear();
        form.cboNailQty.clear();
        form.nailQtyList.clear();
        form.nailBoxesEnabled = false;
        s.NailQTY = 0;
        Test();
    } else {
        // Entry 0 is the list's empty one, so this deselects the piece, and -1 clears the
        // quantity; both run Test, before the nail values below are zeroed.
        ChooseSuppHW(0);
        ChooseSHWQty(-1);
        form.fraSHWEnabled = false;
        form.nailBoxesEnabled = true;
        s.NailSize = 0;
        s.NailQTY = 0;
    }
}

void ConnectionsPresenter::Test() {
    DesignState& s = main_.s;
    // A choice the lists do not hold has no capacity the program knows.
    if (!refusedChoices.isEmpty()) {
        NotTested();
        refusalShown_ = false;
        ShowRefusedChoices();
        return;
    }
    // The snapshot undoes a nail size half set when a row's number cannot be read.
    const DesignState before = s;
    try {
        if (form.chkSHW) {
            s.NailSize = 0;
        } else if (const QStringList row = NailRow(); !row.isEmpty()) {
            // Column 2 holds the end-grain value and column 1 the toenail value of the nail row
            // the box shows.
            s.NailSize = CellInt16(row, form.nailLocation == 1 ? 2 : 1);
        }
    } catch (const std::exception& e) {
        s = before;
        main_.msg.show(MsgIcon::Information, QStringLiteral("Unexpected Error - cmdTestClick"),
                       QString::fromUtf8(e.what()));
        return;
    }
    // An empty box must not count a value left in the state by a file or an earlier choice.
    if (form.cboNailSize.isEmpty()) s.NailSize = 0;
    if (form.cboNailQty.isEmpty()) s.NailQTY = 0;
    if (form.cboSuppHW.isEmpty()) s.SHWValue = 0;
    if (form.cboSHWQty.isEmpty()) s.SHWQty = 0;
    const std::optional<ConnectionResult> r = main_.session.TestConnection();
    // A failed test was already reported by the session; the label and lastResult keep what they
    // held.
    if (!r) return;
    lastResult = r;
    form.lblTest = r->passed ? QStringLiteral("PASSED") : QStringLiteral("FAILED");
    form.lblTestValues = CapacityAgainstDemand(*r);
}

void ConnectionsPresenter::ResultsChanged() {
    NotTested();
}

void ConnectionsPresenter::Reset() {
    form = ConnectionsForm{};
    lastResult.reset();
    read_ = DesignFileExtras{};
    openedNailLocation_ = 0;
}

DesignFileExtras ConnectionsPresenter::Extras() const {
    return DesignFileExtras{form.cboNailSize, form.cboSuppHW, form.chkSHW};
}

void ConnectionsPresenter::FileRead(const DesignFileExtras& x) {
    // The file's texts are kept for RestoreFrom, and checkHardware_ makes the next Entered judge
    // the hardware.
    read_ = x;
    refusedChoices.clear();
    refusalShown_ = false;
    checkHardware_ = true;
    // The boxes show the file's texts even when the lists lack them, which is why the Choose
    // methods ignore rows beyond their lists.
    form.cboNailSize = x.NailType;
    form.cboSuppHW = x.UseSHW ? x.SHWManuf : QString();
}

void ConnectionsPresenter::RestoreFrom() {
    DesignState& s = main_.s;
    form.cboNailSize = read_.NailType;
    // The quantity is shown as its number, or left empty for 0.
    form.cboNailQty = s.NailQTY != 0 ? QString::number(s.NailQTY) : QString();
    // The tick follows the file: a design saved with hardware shows and reports it, and one
    // saved without never counts the hardware of the design shown before it.
    form.chkSHW = read_.UseSHW;
    form.fraSHWEnabled = read_.UseSHW;
    form.nailBoxesEnabled = !read_.UseSHW;
    if (read_.UseSHW) {
        form.cboSuppHW = read_.SHWManuf;
        form.cboSHWQty = !form.cboSuppHW.trimmed().isEmpty() && s.SHWQty != 0
                             ? QString::number(s.SHWQty)
                             : QString();
    } else {
        // Clearing the hardware values keeps a file without hardware from inheriting those of the
        // design shown before.
        form.cboSuppHW.clear();
        form.cboSHWQty.clear();
        s.SHWValue = 0;
        s.SHWQty = 0;
        s.SHWNailing.clear();
    }
    form.shwQtyList.clear();
    // hardwareItems_ is whatever the last FillHardware loaded; Entered refills it for the member
    // before judging the hardware.
    const QStringList row = HardwareRow(form.cboSuppHW);
    if (!row.isEmpty()) FillHardwareQuantities(row);
    openedNailLocation_ = 0;
    if (!read_.UseSHW) {
        // A nail or a quantity the lists lack would be tested with the file's own values.
        const MemberData& m = s.member;
        const QString nailType = read_.NailType.trimmed();
        const QStringList offered = QuantityItems(MaxNailsPerPly(m.MemberType, m.Width, m.Depth));
        // At most one nail refusal is recorded, in order: size not listed, quantity without a
        // size, quantity not offered for the member.
        if (!nailType.isEmpty() && NailRow().isEmpty())
            refusedChoices << QStringLiteral(
                                  "The nail size \"%1\" of the design file is not in "
                                  "the nail list.")
                                  .arg(nailType);
        else if (nailType.isEmpty() && s.NailQTY != 0)
            refusedChoices << QStringLiteral(
                                  "The design file states %1 nails per ply but no "
                                  "nail size.")
                                  .arg(s.NailQTY);
        else if (s.NailQTY != 0 && !offered.contains(QString::number(s.NailQTY)))
            refusedChoices << QStringLiteral(
                                  "The nail quantity %1 of the design file is not "
                                  "offered for this %2 (the list offers %3).")
                                  .arg(s.NailQTY)
                                  .arg(MemberTypeWord(m.MemberType).toLower(), Offered(offered));
    }
    if (const QStringList nail = NailRow(); !nail.isEmpty() && !read_.UseSHW) {
        try {
            // End grain is inferred only when the stored size equals column 2 and differs from
            // column 1: with columns 120 and 90, a stored 90 gives end grain, while equal columns
            // keep toenailing.
            if (s.NailSize != 0 && s.NailSize == CellInt16(nail, 2) &&
                s.NailSize != CellInt16(nail, 1))
                openedNailLocation_ = 1;
        } catch (const std::exception&) {
            // A nail row without numbers: the test reports it when it runs.
        }
    }
}

}  // namespace plx
