#pragma once
/// The open and save dialogs of the design files, behind an interface so tests can answer
/// them.

#include <QString>

class QWidget;

namespace plx {

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    /// The chosen path, or "" when the user cancelled. A name that does not exist is accepted
    /// (the caller reports it).
    virtual QString openFile(QWidget* parent, QString startDir, QString filter) = 0;
    /// The chosen path, or "" when cancelled. `suggested` is the path proposed in the dialog;
    /// an existing file is replaced without asking.
    virtual QString saveFile(QWidget* parent, QString startDir, QString filter,
                             QString suggested) = 0;
};

/// QFileDialog, with ".kpw" added to a name typed without extension.
class QtFileDialogs : public FileDialogs {
  public:
    QString openFile(QWidget* parent, QString startDir, QString filter) override;
    QString saveFile(QWidget* parent, QString startDir, QString filter, QString suggested) override;
};

}  // namespace plx
