/*
 * Builds the modal report-info form over a PrintInfoPresenter. The constructor lays out two bold
 * captions, a one-line member box, a multi-line project box, three buttons and a details check
 * box, then fills the boxes from the presenter's form. Print and Print Preview both go through
 * confirm(), which writes the widgets back into that form, asks the presenter to print or preview,
 * and accepts the dialog. Cancel rejects without writing anything back, so edits made in the
 * dialog are dropped.
 */
#include "shell/ui/printinfodialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plx {

namespace {

// The form's sizes in twips; 15 twips make a pixel. They are the least the boxes get: the
// layout gives the captions the room their text needs in the desktop's fonts.
constexpr int kTwipsPerPixel = 15;

// Makes a bold caption at the given point size, starting from the label's own font so the family
// stays the desktop's.
QLabel* Label(QWidget* parent, const char* name, const QString& text, double pt) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setPointSizeF(pt);
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

PrintInfoDialog::PrintInfoDialog(PrintInfoPresenter& presenter, QWidget* parent)
    : QDialog(parent), p_(presenter) {
    setObjectName(QStringLiteral("frmPrintInfo"));
    setWindowTitle(QStringLiteral("Report Info"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // By integer division this is 6435 / 15 = 429 by 2835 / 15 = 189 pixels.
    setMinimumSize(6435 / kTwipsPerPixel, 2835 / kTwipsPerPixel);

    auto* root = new QVBoxLayout(this);
    // The window takes the layout's size hint and cannot be resized by the user.
    root->setSizeConstraint(QLayout::SetFixedSize);
    root->addWidget(
        Label(this, "Label1",
              QStringLiteral("Please fill in the following information before printing:"), 9.75),
        0, Qt::AlignHCenter);

    auto* grid = new QGridLayout;
    root->addLayout(grid);
    auto* memLabel = Label(this, "Label2", QStringLiteral("Member Information:"), 8.25);
    auto* projLabel = Label(this, "Label3", QStringLiteral("Project Information:"), 8.25);

    memInfo_ = new QLineEdit(this);
    memInfo_->setObjectName(QStringLiteral("txtMemInfo"));
    memInfo_->setMinimumWidth(4455 / kTwipsPerPixel);
    // Text longer than the presenter's limit is cut, both when typed and when set from the form
    // below.
    memInfo_->setMaxLength(PrintInfoPresenter::kMemberInfoLength);
    memLabel->setBuddy(memInfo_);

    projInfo_ = new QPlainTextEdit(this);
    projInfo_->setObjectName(QStringLiteral("txtProjInfo"));
    // This is 4455 / 15 = 297 by 1845 / 15 = 123 pixels. Without wrapping, long lines scroll
    // sideways under the always-shown scroll bars.
    projInfo_->setMinimumSize(4455 / kTwipsPerPixel, 1845 / kTwipsPerPixel);
    projInfo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    projInfo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    projInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    projLabel->setBuddy(projInfo_);

    auto* buttons = new QVBoxLayout;
    auto button = [this, buttons](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // This is 1455 / 15 = 97 by 375 / 15 = 25 pixels.
        b->setMinimumSize(1455 / kTwipsPerPixel, 375 / kTwipsPerPixel);
        QFont f = b->font();
        f.setPointSizeF(8.25);
        f.setBold(true);
        b->setFont(f);
        // Without auto-default a focused button does not become the default, so Enter in a box
        // does not start printing.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    connect(button("cmdPrint", QStringLiteral("Print")), &QPushButton::clicked, this,
            [this] { confirm(false); });
    connect(button("cmdPrintPreview", QStringLiteral("Print Preview")), &QPushButton::clicked, this,
            [this] { confirm(true); });
    connect(button("cmdCancel", QStringLiteral("Cancel")), &QPushButton::clicked, this,
            &QDialog::reject);
    // The stretch keeps the buttons packed at the top of their grid cell.
    buttons->addStretch();

    // As on the form: the captions left of their boxes, the buttons under the captions.
    grid->addWidget(memLabel, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(memInfo_, 0, 1);
    grid->addWidget(projLabel, 1, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addLayout(buttons, 2, 0);
    // The project box spans rows 1 and 2, so the button column in row 2 sits under its caption and
    // beside the box.
    grid->addWidget(projInfo_, 1, 1, 2, 1);

    details_ = new QCheckBox(QStringLiteral("Include calculation details"), this);
    details_->setObjectName(QStringLiteral("chkDetails"));
    details_->setToolTip(QStringLiteral(
        "Adds the formulas, inputs and interim values of every check, the wind derivation and "
        "the connection to the end of the report."));
    grid->addWidget(details_, 3, 1);

    // This is done last, once every widget exists. Nothing is connected to the boxes' change
    // signals, so filling them has no side effects.
    memInfo_->setText(p_.form.txtMemInfo);
    projInfo_->setPlainText(p_.form.txtProjInfo);
    details_->setChecked(p_.form.chkDetails);
}

// The member text goes through SetMemberInfo, while the project text and the check box are stored
// into the form directly. All three are written before Print or PrintPreview runs, so printing
// sees the values on screen. The dialog is accepted whatever the print call does.
void PrintInfoDialog::confirm(bool preview) {
    p_.SetMemberInfo(memInfo_->text());
    p_.form.txtProjInfo = projInfo_->toPlainText();
    p_.form.chkDetails = details_->isChecked();
    if (preview)
        p_.PrintPreview();
    else
        p_.Print();
    accept();
}

}  // namespace plx
