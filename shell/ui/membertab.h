#pragma once
/// Tab 1 of the main window: the member's height, tributary width, load, unbraced lengths,
/// duration factors and NDS multipliers, with the wind-load frame of the building code.

#include <QWidget>

#include "shell/mainpresenter.h"
#include "shell/ui/formrunner.h"
#include "shell/ui/lengthbox.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace plx {

class WindLoadFrame;

class MemberTab : public QWidget {
    Q_OBJECT
  public:
    MemberTab(MemberPresenter& p, BuildingCodePresenter& code, FormRunner& runner,
              QWidget* parent = nullptr);

    /// The box of a rule's focus target; nullptr for Box::None.
    InputBox* box(Box b) const;
    /// Texts the designer typed or pasted, into the form.
    void syncToForm(MemberForm& f) const;
    void mirror(const MemberForm& f);

    InputBox *txtColHeight, *txtTribWidth, *txtAxialComp, *txtULengthb, *txtULengthd;
    QLineEdit *txtKCE, *txtKf, *txtCompression;
    QComboBox *cboCDComp, *cboCDBend;
    QGroupBox *fraHeight, *fraTribWidth, *fraAxialComp, *fraULength, *Frame15, *Frame14;
    QLabel* lblLoadUnit;
    WindLoadFrame* wind;

  private:
    InputBox* makeBox(const QString& name, Box id);
    void leave(Box id);

    MemberPresenter& p_;
    FormRunner& runner_;
};

/// The wind-load boxes (psf typed, plf derived) and the way back to the building code.
class WindLoadFrame : public QWidget {
    Q_OBJECT
  public:
    WindLoadFrame(BuildingCodePresenter& p, FormRunner& runner, QWidget* parent = nullptr);

    void syncToForm(BuildingCodeForm& f) const;
    void mirror(const BuildingCodeForm& f);

    InputBox* txtWLpsf;
    QLineEdit* txtWLplf;
    QPushButton* cmdBCInfo;
    QGroupBox* fraWindLoad;

  private:
    BuildingCodePresenter& p_;
};

}  // namespace plx
