#pragma once
/// Modal dialogs are reached through this interface, as message boxes are, so tests and the
/// command line can answer them. A dialog is its presenter: the window shows a Qt dialog over
/// it and runs it modally; a script drives the presenter directly.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace plx {

/// The rules of one modal dialog, without widgets.
class DialogPresenter {
  public:
    virtual ~DialogPresenter() = default;
    /// The dialog's form name ("frmASCE", "frmSettings" ...).
    virtual QString dialogName() const = 0;
};

enum class DialogResult { Accepted, Cancelled };

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    /// Shows the dialog of `p` and returns when it closes.
    virtual DialogResult exec(DialogPresenter& p) = 0;
};

/// Answers each dialog with the script registered under its name (the script drives the
/// presenter, as a designer would); a dialog without a script is cancelled. Records the names
/// of the dialogs shown.
class ScriptedDialogs : public Dialogs {
  public:
    using Script = std::function<DialogResult(DialogPresenter&)>;
    QHash<QString, Script> scripts;
    QStringList shown;

    DialogResult exec(DialogPresenter& p) override {
        shown << p.dialogName();
        const auto it = scripts.constFind(p.dialogName());
        return it == scripts.constEnd() ? DialogResult::Cancelled : (*it)(p);
    }
};

}  // namespace plx
