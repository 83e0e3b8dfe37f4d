#include "shell/ui/connectionstab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plx {

namespace {

QComboBox* List(const QString& name) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(false);
    c->setMinimumWidth(150);
    return c;
}

/// Shows `text` as the list's text, adding it when the list does not hold it yet.
void SetListText(QComboBox* c, const QString& text) {
    if (text.isEmpty()) {
        c->setCurrentIndex(-1);
        return;
    }
    int i = c->findText(text);
    if (i < 0) {
        c->addItem(text);
        i = c->count() - 1;
    }
    if (c->currentIndex() != i) c->setCurrentIndex(i);
}

}  // namespace

ConnectionsTab::ConnectionsTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tabConnections"));
    const char* places[2] = {"Toenail", "End Grain"};
    for (int i = 0; i < 2; ++i) {
        optNailLoc[i] = new QRadioButton(QString::fromLatin1(places[i]));
        optNailLoc[i]->setObjectName(QStringLiteral("optNailLoc"));
        optNailLoc[i]->setProperty("index", i);
    }
    optNailLoc[0]->setChecked(true);
    cboNailSize = List(QStringLiteral("cboNailSize"));
    cboNailQty = List(QStringLiteral("cboNailQty"));
    cboSuppHW = List(QStringLiteral("cboSuppHW"));
    cboSHWQty = List(QStringLiteral("cboSHWQty"));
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
    lblTest->setStyleSheet(QStringLiteral(
        "QLabel { background: #5a5a5a; color: white; font-weight: bold; border-radius: 3px; }"));

    auto* nails = new QGroupBox(QStringLiteral("Nail Information"));
    {
        auto* l = new QFormLayout(nails);
        auto* where = new QHBoxLayout;
        where->addWidget(optNailLoc[0]);
        where->addWidget(optNailLoc[1]);
        where->addStretch();
        l->addRow(QStringLiteral("Location:"), where);
        l->addRow(QStringLiteral("Nail Size:"), cboNailSize);
        l->addRow(QStringLiteral("Nails per Ply:"), cboNailQty);
    }
    auto* hardware = new QGroupBox(QStringLiteral("Supplemental Hardware"));
    {
        auto* l = new QFormLayout(hardware);
        l->addRow(chkSHW);
        l->addRow(QStringLiteral("Hardware:"), cboSuppHW);
        l->addRow(QStringLiteral("Quantity:"), cboSHWQty);
        l->addRow(lblSuppInfo);
    }
    auto* test = new QGroupBox(QStringLiteral("Connection Test"));
    {
        auto* l = new QHBoxLayout(test);
        l->addWidget(cmdTest);
        l->addStretch();
        l->addWidget(lblTest);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(nails, 1);
    top->addWidget(hardware, 1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(10, 8, 10, 8);
    l->addLayout(top);
    l->addWidget(test);
    l->addStretch();
}

void ConnectionsTab::mirror(const ConnectionsForm& f, MemberKind kind, const QString& tabCaption) {
    SetListText(cboNailSize, f.cboNailSize);
    SetListText(cboNailQty, f.cboNailQty);
    SetListText(cboSuppHW, f.cboSuppHW);
    SetListText(cboSHWQty, f.cboSHWQty);
    chkSHW->setChecked(f.chkSHW);
    if (!optNailLoc[f.nailLocation == 1 ? 1 : 0]->isChecked())
        optNailLoc[f.nailLocation == 1 ? 1 : 0]->setChecked(true);
    lblTest->setText(f.lblTest);
    const QString word = MemberTypeWord(kind);
    // End grain nailing is offered for studs only.
    optNailLoc[1]->setVisible(kind == MemberKind::Stud);
    lblSuppInfo->setText(QStringLiteral("( Supplemental Hardware is per ") + word +
                         QStringLiteral(". )"));
    cmdTest->setText(QStringLiteral("Test ") + tabCaption);
}

}  // namespace plx
