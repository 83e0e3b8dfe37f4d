#pragma once
/// "Calculations Status": the one sign of progress while a search runs.

#include <QWidget>
#include <atomic>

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
    /// Whether Cancel was pressed since start(); safe from any thread.
    bool cancelRequested() const { return cancel_.load(); }

    QProgressBar* bar() const { return bar_; }

  private:
    QWidget* owner_;
    QProgressBar* bar_;
    std::atomic<bool> cancel_{false};
};

}  // namespace plx
