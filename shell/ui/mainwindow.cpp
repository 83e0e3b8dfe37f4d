#include "shell/ui/mainwindow.h"

#include <QCloseEvent>
#include <QLabel>

namespace plx {

MainWindow::MainWindow(MainPresenter& presenter, Messages& msg, QWidget* parent)
    : QMainWindow(parent), p_(presenter), msg_(msg) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kAppTitle + QStringLiteral(" Version ") + p_.session.inst.VersionString);
    auto* placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    resize(639, 688);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    const MsgAnswer a = msg_.show(MsgIcon::Question, QStringLiteral("Confirm Program Close"),
                                  QStringLiteral("Are you sure you want to close ") + kAppTitle +
                                      QStringLiteral("?"),
                                  MsgButtons::YesNo);
    if (a != MsgAnswer::Yes) {
        e->ignore();
        return;
    }
    e->accept();
}

}  // namespace plx
