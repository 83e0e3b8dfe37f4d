#pragma once
/// Modal dialogs on screen: each dialog presenter's name maps to the Qt dialog that shows it.

#include <QHash>
#include <QPointer>
#include <functional>

#include "design/dialogs.h"

class QDialog;
class QWidget;

namespace plx {

class QtDialogs : public Dialogs {
  public:
    /// Builds the dialog over `p`, a child of `parent`.
    using Factory = std::function<QDialog*(DialogPresenter& p, QWidget* parent)>;

    void add(const QString& dialogName, Factory f) { factories_.insert(dialogName, std::move(f)); }
    void setParent(QWidget* parent) { parent_ = parent; }

    /// A dialog nobody registered is cancelled.
    DialogResult exec(DialogPresenter& p) override;

  private:
    QHash<QString, Factory> factories_;
    QPointer<QWidget> parent_;
};

}  // namespace plx
