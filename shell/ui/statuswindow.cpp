#include "shell/ui/statuswindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace plx {

StatusWindow::StatusWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), owner_(owner) {
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QStringLiteral("Calculations Status"));
    setWindowModality(Qt::ApplicationModal);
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
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(10, 6, 10, 8);
    l->setSpacing(4);
    l->addWidget(text);
    l->addWidget(bar_);
    setFixedSize(514, 44 + 36);
}

void StatusWindow::start() {
    bar_->setRange(0, 0);
    bar_->setValue(0);
    const QRect area = owner_ && owner_->isVisible()
                           ? owner_->frameGeometry()
                           : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid()) move(area.center() - rect().center());
    show();
    raise();
    // Painted before the search takes the thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StatusWindow::progress(int done, int total) {
    if (bar_->maximum() != total) bar_->setRange(0, total);
    bar_->setValue(done);
}

void StatusWindow::finish() {
    close();
}

}  // namespace plx
