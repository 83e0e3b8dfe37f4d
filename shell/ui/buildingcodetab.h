#pragma once
/// Tab 0 of the main window: the choice of the building code.

#include <QWidget>

#include "shell/config.h"
#include "shell/mainpresenter.h"

class QLabel;
class QRadioButton;

namespace plx {

class BuildingCodeTab : public QWidget {
    Q_OBJECT
  public:
    BuildingCodeTab(const Installation& inst, QWidget* parent = nullptr);

    void mirror(const BuildingCodeForm& f);

    QRadioButton *optIBC, *optWBC, *optUBC, *optBOCA, *optSBCCI;
    QLabel* imgLogo;

  private:
    const Installation& inst_;
    QString logoShown_;
};

}  // namespace plx
