#pragma once
/// frmLoadTables, "Load Tables": mirrors a LoadTablePresenter. The table runs on the
/// presenter's worker thread; the dialog stays usable meanwhile (Cancel, Close, the inputs of
/// the next table), and closing it stops the table first.

#include <QDialog>
#include <memory>

#include "shell/loadtablepresenter.h"
#include "shell/ui/filedialogs.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace plx {

class LoadTableDialog : public QDialog {
    Q_OBJECT
  public:
    /// Without `files` the dialog asks with the desktop's file dialogs.
    LoadTableDialog(LoadTablePresenter& presenter, QWidget* parent = nullptr,
                    FileDialogs* files = nullptr);
    ~LoadTableDialog() override;

    void reject() override;

  private:
    void mirror();
    void fillTable();
    void syncToForm();
    void run();
    void save(bool pdf);
    void cellClicked(int row, int column);

    LoadTablePresenter& p_;
    std::unique_ptr<FileDialogs> ownFiles_;
    FileDialogs& files_;
    QRadioButton* optWind_ = nullptr;
    QRadioButton* optLoad_ = nullptr;
    QLineEdit* values_ = nullptr;
    QListWidget* products_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* saveCsv_ = nullptr;
    QPushButton* savePdf_ = nullptr;
    QPushButton* close_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* grid_ = nullptr;
    bool mirroring_ = false;
};

}  // namespace plx
