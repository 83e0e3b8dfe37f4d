#include "shell/ui/printinfodialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace plx {

namespace {

// Positions are given in twips; 15 twips make a pixel.
QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, double pt, int left,
              int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setPointSizeF(pt);
    f.setBold(true);
    l->setFont(f);
    l->adjustSize();
    l->move(left / 15, top / 15);
    return l;
}

}  // namespace

PrintInfoDialog::PrintInfoDialog(PrintInfoPresenter& presenter, QWidget* parent)
    : QDialog(parent), p_(presenter) {
    setObjectName(QStringLiteral("frmPrintInfo"));
    setWindowTitle(QStringLiteral("Report Info"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(6435 / 15, 2835 / 15);

    Label(this, "Label1",
          QStringLiteral("Please fill in the following information before printing:"), 9.75, 480,
          120);
    Label(this, "Label2", QStringLiteral("Member Information:"), 8.25, 90, 600);
    Label(this, "Label3", QStringLiteral("Project Information:"), 8.25, 150, 1005);

    memInfo_ = new QLineEdit(this);
    memInfo_->setObjectName(QStringLiteral("txtMemInfo"));
    memInfo_->setGeometry(Twips(1890, 555, 4455, 285));
    memInfo_->setMaxLength(PrintInfoPresenter::kMemberInfoLength);

    projInfo_ = new QPlainTextEdit(this);
    projInfo_->setObjectName(QStringLiteral("txtProjInfo"));
    projInfo_->setGeometry(Twips(1890, 960, 4455, 1845));
    projInfo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    projInfo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    projInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto button = [this](const char* name, const QString& text, int top) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Twips(240, top, 1455, 375));
        QFont f = b->font();
        f.setPointSizeF(8.25);
        f.setBold(true);
        b->setFont(f);
        b->setAutoDefault(false);
        return b;
    };
    connect(button("cmdPrint", QStringLiteral("Print"), 1320), &QPushButton::clicked, this,
            [this] { confirm(false); });
    connect(button("cmdPrintPreview", QStringLiteral("Print Preview"), 1800), &QPushButton::clicked,
            this, [this] { confirm(true); });
    connect(button("cmdCancel", QStringLiteral("Cancel"), 2280), &QPushButton::clicked, this,
            &QDialog::reject);

    memInfo_->setText(p_.form.txtMemInfo);
    projInfo_->setPlainText(p_.form.txtProjInfo);
}

void PrintInfoDialog::confirm(bool preview) {
    p_.SetMemberInfo(memInfo_->text());
    p_.form.txtProjInfo = projInfo_->toPlainText();
    if (preview)
        p_.PrintPreview();
    else
        p_.Print();
    accept();
}

}  // namespace plx
