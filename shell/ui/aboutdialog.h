#pragma once
/// "About Corvane Pillarix".

#include <QDialog>

#include "shell/config.h"

namespace plx {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    AboutDialog(const Installation& inst, QWidget* parent = nullptr);
};

}  // namespace plx
