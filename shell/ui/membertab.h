#pragma once
/// Tab 1 of the main window: the member's height, tributary width, load, unbraced lengths,
/// duration factors, wind load and NDS multipliers.

#include <QWidget>

#include "shell/mainpresenter.h"
#include "shell/ui/formrunner.h"
#include "shell/ui/lengthbox.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace plx {

class MemberTab : public QWidget {
    Q_OBJECT
  public:
    MemberTab(MainPresenter& p, FormRunner& runner, QWidget* parent = nullptr);

    /// The box of a rule's focus target; nullptr for Box::None.
    InputBox* box(Box b) const;
    /// Texts the designer typed or pasted, into the form.
    void syncToForm(FormState& f) const;
    void mirror(const FormState& f);

    InputBox *txtColHeight, *txtTribWidth, *txtAxialComp, *txtULengthb, *txtULengthd, *txtWLpsf;
    QLineEdit *txtWLplf, *txtKCE, *txtKf, *txtCompression;
    QComboBox *cboCDComp, *cboCDBend;
    QGroupBox *fraHeight, *fraTribWidth, *fraAxialComp, *fraULength, *Frame15, *Frame14;
    QLabel* lblLoadUnit;
    QPushButton* cmdBCInfo;

  private:
    InputBox* makeBox(const QString& name, Box id);
    void leave(Box id);

    MainPresenter& p_;
    FormRunner& runner_;
};

}  // namespace plx
