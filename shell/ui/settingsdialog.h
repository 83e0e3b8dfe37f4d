#pragma once
/// "Default Settings" (frmSettings) on screen: mirrors a SettingsPresenter and forwards the
/// designer's changes to it.

#include <QDialog>

#include "settings/settingspresenter.h"

class QLineEdit;
class QListWidget;

namespace plx {

class SettingsDialog : public QDialog {
    Q_OBJECT
  public:
    SettingsDialog(SettingsPresenter& p, QWidget* parent = nullptr);

    /// Puts the form into the widgets.
    void mirror();

  public Q_SLOTS:
    void reject() override;  // "Exit", Escape and the close box

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    QLineEdit* box(const QString& name, QString SettingsForm::*field, bool visible = true);
    void syncToForm();
    void save();

    SettingsPresenter& p_;
    struct Box {
        QLineEdit* edit;
        QString SettingsForm::*field;
    };
    QList<Box> boxes_;
    QListWidget* lists_[3] = {};
    QLineEdit* others_[3] = {};
    QListWidget* lstWallDepth_ = nullptr;
    QLineEdit* txtBLCFact_ = nullptr;
    bool mirroring_ = false;
};

}  // namespace plx
