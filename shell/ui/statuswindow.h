#pragma once
/// "Calculations Status": the one sign of progress while a search runs.

#include <QWidget>

class QProgressBar;

namespace plx {

class StatusWindow : public QWidget {
    Q_OBJECT
  public:
    explicit StatusWindow(QWidget* owner);
    /// Shows the window centred on its owner without waiting for anything.
    void start();
    void progress(int done, int total);
    void finish();

    QProgressBar* bar() const { return bar_; }

  private:
    QWidget* owner_;
    QProgressBar* bar_;
};

}  // namespace plx
