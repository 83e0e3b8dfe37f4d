#pragma once
/// The member tab's rules: the height, tributary width, load and unbraced-length boxes, the
/// duration factors and the NDS multipliers, and the diagram's texts that echo them.

#include <QString>
#include <QStringList>

#include "design/designstate.h"
#include "units/lengths.h"

namespace plx {

class MainPresenter;

/// The input boxes whose focus the rules move.
enum class Box { None, ColHeight, TribWidth, AxialComp, ULengthb, ULengthd, WLpsf };

/// The diagram's captions and value texts. Where they stand is the window's business: it
/// places them by member kind and orientation.
struct DiagramForm {
    QString lblRAL = QStringLiteral("Axial Load"), lblRCH = QStringLiteral("Column Height"),
            lblRTW = QStringLiteral("Tributary Width");
    QString lblColHeight, lblTribWidth, lblAxialLoad, lblColDepth, lblColWidth;
    bool sizeLabelsVisible = false;
    MemberKind layout = MemberKind::Column;  // whose picture and label places
    bool plank = false;                      // the size labels of a plank-wise section
    bool headerSection = false;              // the size labels of a header's section
};

struct MemberForm {
    QString txtColHeight, txtTribWidth, txtAxialComp, txtULengthb, txtULengthd;
    bool txtULengthbEnabled = true, txtULengthdEnabled = true;
    QString txtKCE, txtKf, txtCompression;
    QString lblLoadUnit = QStringLiteral("lbs");
    QString cboCDComp, cboCDBend;  // texts shown
    bool cboCDBendEnabled = true;
    QString frame15Caption = QStringLiteral("Cd Compression");
    QString frame14Caption = QStringLiteral("Cd Bending");
    QString fraHeightCaption = QStringLiteral("Column Height:");
    QString fraAxialCompCaption = QStringLiteral("Axial Load:");
    // Set while a design file is restored: the height and width leave rules are held off.
    bool blnReadingFromFile = false;
    // Texts the boxes held when they got the focus; the leave rules compare with them.
    QString strTxtColHeightGotFocusValue, strTxtTribWidthGotFocusValue, lengthGotFocusValue;
    // Where a rule put the focus (the window moves it there and selects the text).
    Box focusBox = Box::None;
    bool selectAllInFocusBox = false;
};

class MemberPresenter {
  public:
    explicit MemberPresenter(MainPresenter& main);

    MemberForm form;
    DiagramForm diagram;

    void SetDiagramLabels(MemberKind kind);
    void SetDefaultUnbracedLengths(MemberKind kind);
    /// The load box's text with its unit: "lbs" for columns and studs, "plf" for headers.
    QString SetAxialLoadCompressionUnitsByMemberType(const QString& text) const;
    /// The duration-factor lists hold 0.90 ... 1.60; a factor already chosen keeps its text.
    void FillDurationLists();
    /// The constants as the NDS multiplier boxes show them.
    void ShowConstants();
    /// The size the design holds, on the diagram.
    void ShowSize();
    void PositionSizeLabels();
    /// The boxes from the design state after a design file was read.
    void RestoreBoxes();

    /// A box receives the focus: remembers the texts the leave rules compare with.
    void EnterBox(Box box);
    /// Any typing: the diagram echoes the boxes.
    void TextEdited();
    void LeaveColHeight();
    void LeaveTribWidth();
    void LeaveAxialComp();
    void LeaveUnbracedLength(Box box);  // ULengthb or ULengthd
    void PickDurationFactor(bool compression, const QString& text);
    /// Every box into the design state. Throws LengthError for a refused length text.
    void SetVariables();
    /// Entering the member tab: captions and boxes of the member type.
    void Entered();
    /// Sends the focus to a box and selects its text.
    void focus(Box box);
    /// Says why a length text was refused, puts back the text the box held when entered and
    /// sends the focus back to it.
    void Refuse(Box box, const LengthError& e);

  private:
    double ResetBox(Box box, QString& text, const QString& value);

    MainPresenter& main_;
    DesignState& s;
};

}  // namespace plx
