#pragma once
/// The main window. It mirrors the presenter's form state and forwards events to it.

#include <QMainWindow>

#include "shell/mainpresenter.h"

namespace plx {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(MainPresenter& presenter, Messages& msg, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    MainPresenter& p_;
    Messages& msg_;
};

}  // namespace plx
