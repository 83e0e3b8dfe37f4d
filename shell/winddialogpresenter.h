#pragma once
/// The two wind dialogs' rules: frmASCE (codes IBC, BOCA, SBCCI, the ASCE 7 method) and frmUBC
/// (the 1997 UBC method). Each input takes effect at once in the wind working values; closing
/// runs the code's computation, which writes the load into the main window.

#include <QList>
#include <QString>

#include "design/dialogs.h"
#include "wind/windlists.h"

namespace plx {

class MainPresenter;
struct DesignState;

enum class WindDialogKind { Ibc, Ubc };

/// The boxes of the dialog whose leave rules run.
enum class WindBox { None, Height, MemHW, Width, Occupancy };

struct WindDialogForm {
    QString caption, lblTitle;
    QString frame3Caption = QStringLiteral("Member Height/Width:");
    QString exposure;  // "B", "C", "D" of the option shown chosen; "" none
    QString txtHeight, txtMemHW, txtWidth;
    QList<WindRow> tribWidths, windSpeeds, occupancies;
    int lstTribWidth = -1, lstBWS = -1;  // selected rows, -1 none
    QString cboOccupancy;                // the occupancy box's text
    bool chkHurricaneProne = false;
    QString picture;  // full path of "UBC Diagram.bmp"
    // Where a rule sent the focus (the window moves it there and selects the text).
    WindBox focusBox = WindBox::None;
    // The text of the box that last got the focus, as it was then.
    QString gotFocusText;
    WindBox hasFocus = WindBox::None;
    bool closed = false;
};

class WindDialogPresenter : public DialogPresenter {
  public:
    WindDialogPresenter(MainPresenter& main, WindDialogKind kind);

    QString dialogName() const override;
    WindDialogKind kind() const { return kind_; }
    WindDialogForm form;

    /// Opening: clears the working values, captions, lists, picture.
    void Load();
    /// The dialog becomes active: a fresh start (no member height accepted) clears the inputs.
    void Activate();
    /// "Return to Building Code Info": the design's saved selections back into the dialog.
    void Restore();

    void ChooseExposure(const QString& letter);
    void EnterBox(WindBox box);
    void LeaveHeight();
    void LeaveMemHW();
    void ClickTribWidth(int row);
    void WidthEdited(const QString& text);
    void LeaveWidth();
    void ClickWindSpeed(int row);
    /// A row of the occupancy list chosen (-1: the box emptied).
    void ChooseOccupancy(int row);
    /// Leaving the occupancy box; false when the focus must stay in it.
    bool LeaveOccupancy();
    void ClickHurricane(bool ticked);
    /// "Finished": closes (unless the designer chose to stay) and keeps the load as
    /// calculated. Returns whether the dialog closed.
    bool Finished();
    /// The closing rule (also the window's close box). Returns false when cancelled.
    bool Close();

  private:
    void OccupancyRule();
    void SetWidthText(const QString& text);
    bool TakeLength(QString& text, WindBox box, double& feet);

    MainPresenter& main_;
    DesignState& s;
    WindDialogKind kind_;
};

}  // namespace plx
