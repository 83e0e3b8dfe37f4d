/*
 * Builds the connections tab: two nail-location radios, nail size and quantity boxes, a
 * supplemental-hardware check box whose hardware boxes sit in a frame, and a test button with its
 * result labels, laid out in three group boxes. mirror() pushes a ConnectionsForm into these
 * widgets, mostly through SetList. Combo boxes, the check box and the radio being checked are
 * signal-blocked while set, so a refresh does not look like a designer's change. The result
 * colour, hardware note and button caption follow the form, the member kind and the tab caption.
 */
#include "shell/ui/connectionstab.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace plx {

namespace {

// Every pick list is non-editable and at least 150 pixels wide; the object name is the only
// identity it is given.
QComboBox* List(const QString& name) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(false);
    c->setMinimumWidth(150);
    return c;
}

/// Offers `items` and shows `text`, adding it when the list does not hold it (a design file may
/// name a piece the catalogue lacks). Programmatic changes send no `activated` signal.
void SetList(QComboBox* c, const QStringList& items, const QString& text, bool enabled) {
    // The blocker silences every signal of the box until return, so clear, addItems and
    // setCurrentIndex below raise no index-change signals either.
    const QSignalBlocker block(c);
    QStringList now;
    for (int i = 0; i < c->count(); ++i) now << c->itemText(i);
    // Rebuilding only when the entries differ leaves an unchanged list alone across repeated
    // mirrors.
    if (now != items) {
        c->clear();
        c->addItems(items);
    }
    // An empty text is never searched for; -1 means no selection.
    int i = text.isEmpty() ? -1 : c->findText(text);
    // E.g. items {"10d","16d"} with text "20d": "20d" is appended as index 2 and selected. The
    // next call then sees three entries against two and rebuilds the list.
    if (i < 0 && !text.isEmpty()) {
        c->addItem(text);
        i = c->count() - 1;
    }
    // With no text, a list whose first entry is blank shows that blank entry rather than nothing.
    if (i < 0 && !items.isEmpty() && items.first().isEmpty()) i = 0;
    if (c->currentIndex() != i) c->setCurrentIndex(i);
    c->setEnabled(enabled);
}

}  // namespace

ConnectionsTab::ConnectionsTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tabConnections"));
    const char* places[2] = {"Toenail", "End Grain"};
    for (int i = 0; i < 2; ++i) {
        optNailLoc[i] = new QRadioButton(QString::fromLatin1(places[i]));
        // Both radios share one object name and are told apart by their "index" property, 0 or 1.
        optNailLoc[i]->setObjectName(QStringLiteral("optNailLoc"));
        optNailLoc[i]->setProperty("index", i);
    }
    // Toenail is checked until mirror() says otherwise.
    optNailLoc[0]->setChecked(true);
    cboNailSize = List(QStringLiteral("cboNailSize"));
    cboNailQty = List(QStringLiteral("cboNailQty"));
    cboSuppHW = List(QStringLiteral("cboSuppHW"));
    cboSHWQty = List(QStringLiteral("cboSHWQty"));
    // Long hardware names show in full in the open list instead of being cut with an ellipsis.
    cboSuppHW->view()->setTextElideMode(Qt::ElideNone);
    chkSHW = new QCheckBox(QStringLiteral("Use Supplemental Hardware"));
    chkSHW->setObjectName(QStringLiteral("chkSHW"));
    lblSuppInfo = new QLabel;
    lblSuppInfo->setObjectName(QStringLiteral("lblSuppInfo"));
    cmdTest = new QPushButton(QStringLiteral("Test Column Connections"));
    cmdTest->setObjectName(QStringLiteral("cmdTest"));
    lblTest = new QLabel(QStringLiteral("NOT TESTED"));
    lblTest->setObjectName(QStringLiteral("lblTest"));
    lblTest->setAlignment(Qt::AlignCenter);
    lblTest->setMinimumSize(180, 28);
    lblTestValues = new QLabel;
    lblTestValues->setObjectName(QStringLiteral("lblTestValues"));
    lblNailQtyNote = new QLabel;
    lblNailQtyNote->setObjectName(QStringLiteral("lblNailQtyNote"));
    lblNailQtyNote->setWordWrap(true);

    auto* nails = new QGroupBox(QStringLiteral("Nail Information"));
    {
        auto* l = new QFormLayout(nails);
        l->addRow(new QLabel(QStringLiteral("( Nail Size and Nail Quantity are per ply. )")));
        auto* where = new QHBoxLayout;
        where->addWidget(optNailLoc[0]);
        where->addWidget(optNailLoc[1]);
        where->addStretch();
        l->addRow(new QLabel(QStringLiteral("Nail Value  (Toenail is default)")));
        l->addRow(where);
        l->addRow(QStringLiteral("Nail Size:"), cboNailSize);
        l->addRow(QStringLiteral("Nails per Ply:"), cboNailQty);
        l->addRow(lblNailQtyNote);
    }
    auto* hardware = new QGroupBox(QStringLiteral("Supplemental Hardware"));
    {
        auto* l = new QVBoxLayout(hardware);
        l->addWidget(chkSHW);
        fraSHW = new QFrame;
        fraSHW->setObjectName(QStringLiteral("fraSHW"));
        // The hardware boxes stay disabled until mirror() applies the form's fraSHWEnabled.
        fraSHW->setEnabled(false);
        auto* f = new QFormLayout(fraSHW);
        f->setContentsMargins(0, 0, 0, 0);
        f->addRow(QStringLiteral("Hardware:"), cboSuppHW);
        f->addRow(QStringLiteral("Quantity:"), cboSHWQty);
        l->addWidget(fraSHW);
        l->addWidget(lblSuppInfo);
        l->addStretch();
    }
    auto* test = new QGroupBox(QStringLiteral("Connection Test"));
    {
        auto* l = new QHBoxLayout(test);
        l->addWidget(cmdTest);
        l->addStretch();
        l->addWidget(lblTestValues);
        l->addWidget(lblTest);
    }
    auto* top = new QHBoxLayout;
    // The hardware texts are long; their side gets the room.
    top->addWidget(nails, 2);
    top->addWidget(hardware, 3);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(10, 8, 10, 8);
    l->addLayout(top);
    l->addWidget(test);
    l->addStretch();
}

void ConnectionsTab::mirror(const ConnectionsForm& f, MemberKind kind, const QString& tabCaption) {
    // Both nail boxes share nailBoxesEnabled; both hardware boxes below share fraSHWEnabled.
    SetList(cboNailSize, f.nailSizeList, f.cboNailSize, f.nailBoxesEnabled);
    SetList(cboNailQty, f.nailQtyList, f.cboNailQty, f.nailBoxesEnabled);
    SetList(cboSuppHW, f.suppHWList, f.cboSuppHW, f.fraSHWEnabled);
    // The tooltip repeats the whole selected name, which the closed box may cut short.
    cboSuppHW->setToolTip(f.cboSuppHW);
    // The open list is as wide as its longest piece.
    cboSuppHW->view()->setMinimumWidth(cboSuppHW->view()->sizeHintForColumn(0) + 24);
    SetList(cboSHWQty, f.shwQtyList, f.cboSHWQty, f.fraSHWEnabled);
    fraSHW->setEnabled(f.fraSHWEnabled);
    {
        // Blocked so setting the box from the form emits no toggled signal.
        const QSignalBlocker block(chkSHW);
        chkSHW->setChecked(f.chkSHW);
    }
    // Any nailLocation other than 1, such as 0 or 2, selects Toenail.
    QRadioButton* place = optNailLoc[f.nailLocation == 1 ? 1 : 0];
    if (!place->isChecked()) {
        const QSignalBlocker block(place);
        place->setChecked(true);
    }
    // End grain nailing is offered for studs only.
    optNailLoc[1]->setVisible(kind == MemberKind::Stud);
    lblTest->setText(f.lblTest);
    lblTestValues->setText(f.lblTestValues);
    lblNailQtyNote->setText(f.lblNailQtyNote);
    // An empty note hides its row entirely.
    lblNailQtyNote->setVisible(!f.lblNailQtyNote.isEmpty());
    // PASSED shows green and FAILED red; any other text, such as the initial "NOT TESTED", shows
    // white, all on black.
    const char* colour = f.lblTest == QLatin1String("PASSED")   ? "#00d000"
                         : f.lblTest == QLatin1String("FAILED") ? "#ff2020"
                                                                : "white";
    lblTest->setStyleSheet(
        QStringLiteral("QLabel { background: black; color: %1; font-weight: bold; "
                       "border-radius: 3px; }")
            .arg(QLatin1String(colour)));
    // The note names the member type, so the per-unit wording changes with the member kind.
    lblSuppInfo->setText(QStringLiteral("( Supplemental Hardware is per ") + MemberTypeWord(kind) +
                         QStringLiteral(". )"));
    // E.g. a tab caption of "Column Connections" gives "Test Column Connections", the button's
    // initial text.
    cmdTest->setText(QStringLiteral("Test ") + tabCaption);
}

}  // namespace plx
