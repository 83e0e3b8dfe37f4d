#pragma once
/// The building-code tab and the wind-load boxes: the code choice, the psf box with its
/// change and leave rules, and the read-only plf box.

#include <QString>
#include <memory>

#include "design/designstate.h"
#include "wind/windload.h"

namespace plx {

class MainPresenter;
class WindDialogPresenter;

struct BuildingCodeForm {
    bool optIBC = false, optWBC = false;
    bool cmdBCInfoEnabled = false;
    QString txtWLpsf, txtWLplf;
    // A value the wind computation depends on changed since it last ran.
    bool blnPressureCalcNeeded = false;
    // The psf box shows once the member tab was entered with a wind load.
    bool txtWLpsfVisible = false;
    // False after the code's computation refused its inputs (a roof height above 60 ft, a
    // failed lookup): the load in the box is not the code's, so nothing may be calculated
    // until the wind dialog derives one again.
    bool windVerified = true;
};

class BuildingCodePresenter {
  public:
    explicit BuildingCodePresenter(MainPresenter& main);
    ~BuildingCodePresenter();

    BuildingCodeForm form;

    /// The Wisconsin code: a fixed 20 psf, and on to the member tab.
    void ChooseWisconsin();
    /// The International Building Code: the IBC wind dialog derives the load.
    void ChooseIBC();
    /// "Return to Building Code Info": the code's wind dialog again, with the design's
    /// selections restored. Nothing for Wisconsin or no code.
    void ReturnToBuildingCodeInfo();
    /// The main window's boxes, as the wind computations fill them.
    WindBoxes& boxes();
    /// Entering the building-code tab offers the codes afresh.
    void Entered();
    /// Coming back to the window on this tab clears a code chosen earlier; returns whether
    /// one was.
    bool Reoffer();
    /// The psf box: a key typed, a change of its text, leaving it.
    void WLpsfKey();
    void WLpsfChanged(const QString& text);
    /// The program puts a text into the psf box (runs the change rule when it differs).
    void SetWLpsfText(const QString& text);
    void LeaveWLpsf();
    /// The tributary width (inches) changed: the plf load follows.
    void TributaryWidthChanged(double inches);

  private:
    class Boxes;
    void RunWindDialog(WindDialogPresenter& dialog, bool restore);
    MainPresenter& main_;
    std::unique_ptr<WindBoxes> boxes_;
    DesignState& s;
};

}  // namespace plx
