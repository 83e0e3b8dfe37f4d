/*
 * Runs a presenter's dialog modally: the factory registered under its name builds it, the
 * unique_ptr deletes it after exec, and a missing factory or a null dialog means Cancelled.
 */
#include "shell/ui/qtdialogs.h"

#include <QDialog>
#include <memory>

namespace plx {

DialogResult QtDialogs::exec(DialogPresenter& p) {
    const auto it = factories_.constFind(p.dialogName());
    if (it == factories_.constEnd()) return DialogResult::Cancelled;
    std::unique_ptr<QDialog> d((*it)(p, parent_));
    if (!d) return DialogResult::Cancelled;
    return d->exec() == QDialog::Accepted ? DialogResult::Accepted : DialogResult::Cancelled;
}

}  // namespace plx
