#pragma once
/// The building-code tab and the wind-load boxes: the code choice, the psf box with its
/// change and leave rules, and the read-only plf box.

#include <QString>

#include "design/designstate.h"

namespace plx {

class MainPresenter;

struct BuildingCodeForm {
    bool optIBC = false, optWBC = false;
    bool cmdBCInfoEnabled = false;
    QString txtWLpsf, txtWLplf;
    // A value the wind computation depends on changed since it last ran.
    bool blnPressureCalcNeeded = false;
};

class BuildingCodePresenter {
  public:
    explicit BuildingCodePresenter(MainPresenter& main);

    BuildingCodeForm form;

    /// The Wisconsin code: a fixed 20 psf, and on to the member tab.
    void ChooseWisconsin();
    /// The International Building Code: its wind dialog is not available yet.
    void ChooseIBC();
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
    MainPresenter& main_;
    DesignState& s;
};

}  // namespace plx
