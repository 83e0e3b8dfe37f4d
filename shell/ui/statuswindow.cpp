/*
 * Shows a small tool window with a message, a progress bar and a Cancel button while a search
 * runs. start() resets the cancel flag, re-enables Cancel, sets the bar busy, then centres and
 * shows the window. progress() fills the bar and finish() closes the window. Cancel only sets an
 * atomic flag, which the search reads through cancelRequested().
 */
#include "shell/ui/statuswindow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace plx {

StatusWindow::StatusWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), owner_(owner) {
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QStringLiteral("Calculations Status"));
    // Modal to the main window only: no design input and no second Calculate while the search
    // runs, while the program's other windows (the user guide, a report preview) stay in use.
    setWindowModality(Qt::WindowModal);
    auto* text = new QLabel(QStringLiteral(
        "Corvane Pillarix is performing the calculation you requested.  Depending on the number "
        "of scenarios you have chosen, it could take a few seconds.  Please wait..."));
    text->setObjectName(QStringLiteral("lblStatus"));
    text->setWordWrap(true);
    QFont f = text->font();
    f.setBold(true);
    text->setFont(f);
    bar_ = new QProgressBar;
    bar_->setObjectName(QStringLiteral("barProgress"));
    bar_->setTextVisible(true);
    bar_->setFormat(QStringLiteral("%v of %m combinations"));
    bar_->setFixedHeight(16);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // The button is disabled after the first press, so the request is made once. Nothing here
    // stops the search.
    connect(cancel, &QPushButton::clicked, this, [this, cancel] {
        cancel_ = true;
        cancel->setEnabled(false);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(bar_, 1);
    row->addWidget(cancel);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(10, 6, 10, 8);
    l->setSpacing(4);
    l->addWidget(text);
    l->addLayout(row);
    setFixedSize(514, 44 + 44);
}

void StatusWindow::start() {
    cancel_ = false;
    if (auto* b = findChild<QPushButton*>(QStringLiteral("cmdCancel"))) b->setEnabled(true);
    // A range of 0 to 0 shows a busy bar with no count until the first progress() call.
    bar_->setRange(0, 0);
    bar_->setValue(0);
    // The window is centred on the owner's frame when the owner is shown, else on the screen's
    // available area. If neither gives a valid rectangle, the window keeps its position.
    const QRect area = owner_ && owner_->isVisible()
                           ? owner_->frameGeometry()
                           : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid()) move(area.center() - rect().center());
    show();
    raise();
}

void StatusWindow::progress(int done, int total) {
    // The range is set only when the total changes. For example, progress(3, 10) shows "3 of 10
    // combinations".
    if (bar_->maximum() != total) bar_->setRange(0, total);
    bar_->setValue(done);
}

void StatusWindow::finish() {
    close();
}

}  // namespace plx
