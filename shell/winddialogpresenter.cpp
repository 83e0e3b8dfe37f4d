/*
 * Holds the state and rules behind the UBC and IBC wind forms. The dialog calls Load and Activate,
 * then one rule per user event. Each rule updates form, which is what the dialog shows, and the
 * session data s; a rule may set form.focusBox to ask for the focus back in a box. Leave rules
 * compare a box's text with the gotFocusText recorded by EnterBox and skip reparsing unchanged
 * text. Close checks the inputs with the wind module and enables or disables the main tabs, while
 * Restore refills the form from saved wind data.
 */
#include "shell/winddialogpresenter.h"

#include "shell/mainpresenter.h"
#include "units/lengths.h"
#include "units/numbers.h"
#include "wind/windload.h"

namespace plx {

namespace {

const QString kError = QStringLiteral("Error");
const QString kInvalid = QStringLiteral("Invalid Entry");
const QString kOccupancyMessage =
    QStringLiteral("You must choose from the Occupancy Category list.");

// %1 appears twice and both take the limit; e.g. "4" gives "Minimum input is 4'. …equal to 4'."
QString MinMessage(const QString& limit) {
    return QStringLiteral(
               "Minimum input is %1'.  Please re-enter a number greater than or equal to %1'.  "
               "The value will be reset to the minimum allowed.")
        .arg(limit);
}

QString MaxMessage(const QString& limit) {
    return QStringLiteral(
               "Maximum input is %1'.  Please re-enter a number less than or equal to %1'.  The "
               "value will be reset to the maximum allowed.")
        .arg(limit);
}

}  // namespace

WindDialogPresenter::WindDialogPresenter(MainPresenter& main, WindDialogKind kind)
    : main_(main), s(main.s), kind_(kind) {
    const bool ubc = kind == WindDialogKind::Ubc;
    form.caption = ubc ? QStringLiteral("UBC Information") : QStringLiteral("IBC Information");
    form.lblTitle = ubc ? QStringLiteral("UBC Building Code") : QStringLiteral("IBC Building Code");
}

QString WindDialogPresenter::dialogName() const {
    return kind_ == WindDialogKind::Ubc ? QStringLiteral("frmUBC") : QStringLiteral("frmASCE");
}

// Zeroes the values derived from the inputs so they are taken again in this session. A member of
// kind None keeps the previous Frame3 caption.
void WindDialogPresenter::Load() {
    s.RoofHeight = 0;
    s.PressureCoefficient = 0;
    s.BasicWindSpeed = 0;
    s.ImportanceFactor = 0;
    switch (s.member.MemberType) {
        case MemberKind::Column:
            form.frame3Caption = QStringLiteral("Column Height:");
            break;
        case MemberKind::Stud:
            form.frame3Caption = QStringLiteral("Stud Height:");
            break;
        case MemberKind::Header:
            form.frame3Caption = QStringLiteral("Header Width:");
            break;
        case MemberKind::None:
            break;
    }
    form.picture =
        main_.session.run.inst.dirFile(QStringLiteral("PICDIR"), QStringLiteral("UBC Diagram.bmp"));
    // The exposure held is the one the computation uses, so the option shows it.
    form.exposure = s.wind.ExposureType.toUpper();
    const bool ubc = kind_ == WindDialogKind::Ubc;
    form.windSpeeds = ubc ? UbcWindSpeeds() : IbcWindSpeeds();
    form.occupancies = ubc ? UbcOccupancies() : IbcOccupancies();
    // A database failure leaves an empty width list and shows a message rather than stopping the
    // load.
    try {
        form.tribWidths = ReadTribWidths(main_.session.db, s.member.MemberType);
    } catch (const std::exception& e) {
        form.tribWidths.clear();
        main_.msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - Form_Load"),
                       QString::fromUtf8(e.what()));
    }
}

// With a nonzero span the typed inputs are kept and only the roof height is reparsed, and
// unparsable text leaves the old height. With no span every box and value is cleared.
void WindDialogPresenter::Activate() {
    if (s.WindSpan != 0) {
        if (!form.txtHeight.isEmpty()) {
            try {
                s.RoofHeight = LengthFeet(form.txtHeight);
            } catch (const LengthError&) {
            }
        }
        return;
    }
    form.txtMemHW.clear();
    form.txtHeight.clear();
    form.txtWidth.clear();
    s.RoofHeight = 0;
    s.member.TributaryWidth = 0;
    s.BasicWindSpeed = 0;
    s.ImportanceFactor = 0;
    s.PressureCoefficient = 0;
}

void WindDialogPresenter::ChooseExposure(const QString& letter) {
    form.exposure = letter;
    s.wind.ExposureType = letter;
}

// gotFocusText is the reference for "unchanged" in the leave rules. Any box other than the three
// text boxes records the occupancy text.
void WindDialogPresenter::EnterBox(WindBox box) {
    form.hasFocus = box;
    switch (box) {
        case WindBox::Height:
            form.gotFocusText = form.txtHeight;
            break;
        case WindBox::MemHW:
            form.gotFocusText = form.txtMemHW;
            break;
        case WindBox::Width:
            form.gotFocusText = form.txtWidth;
            break;
        default:
            form.gotFocusText = form.cboOccupancy;
            break;
    }
}

// On failure the parser's message is shown, focus is asked back and feet is left untouched.
bool WindDialogPresenter::TakeLength(QString& text, WindBox box, double& feet) {
    try {
        feet = LengthFeet(text);
        return true;
    } catch (const LengthError& e) {
        main_.msg.show(MsgIcon::Critical, kInvalid,
                       QString::fromUtf8(e.what()) +
                           QStringLiteral("  Type a length such as 10, 10' 6\" or 10 6 1/2."));
        form.focusBox = box;
        return false;
    }
}

// The sign is checked on the leading number before the full parse, so "-5" and "0" are both
// refused with focus sent back. Unchanged text keeps the stored height.
void WindDialogPresenter::LeaveHeight() {
    form.hasFocus = WindBox::None;
    if (form.txtHeight.isEmpty()) return;
    if (LeadingNumber(form.txtHeight) <= 0) {
        // A negative height is no more a roof height than zero is.
        main_.msg.show(MsgIcon::Information, kError,
                       QStringLiteral("The Mean Roof Height MUST be greater than Zero."));
        form.focusBox = WindBox::Height;
        return;
    }
    if (form.txtHeight == form.gotFocusText) return;
    double feet = 0;
    if (TakeLength(form.txtHeight, WindBox::Height, feet)) s.RoofHeight = feet;
}

// store writes the span and also the header span or the member height, depending on the member
// kind. Zero text becomes "4" whatever the kind.
void WindDialogPresenter::LeaveMemHW() {
    form.hasFocus = WindBox::None;
    const bool header = s.member.MemberType == MemberKind::Header;
    auto store = [&](double feet) {
        s.WindSpan = feet;
        if (header)
            s.member.Span = feet;
        else
            s.member.Height = feet;
    };
    if (form.txtMemHW.isEmpty()) {
        store(0);
        return;
    }
    double feet = 0;
    if (LeadingNumber(form.txtMemHW) == 0) {
        main_.msg.show(MsgIcon::Information, kError,
                       QStringLiteral("Zero is not a valid input.  Setting value to minimum "
                                      "allowed."));
        form.txtMemHW = QStringLiteral("4");
        feet = LengthFeet(form.txtMemHW);
        form.focusBox = WindBox::MemHW;
        store(feet);
        return;
    }
    if (form.txtMemHW == form.gotFocusText) return;
    if (!TakeLength(form.txtMemHW, WindBox::MemHW, feet)) return;
    // The limits are 1 to 30 ft for headers and 4 to 60 ft for other members; e.g. 75 for a stud
    // shows the maximum message and becomes "60".
    const QString minText = header ? QStringLiteral("1") : QStringLiteral("4");
    const QString maxText = header ? QStringLiteral("30") : QStringLiteral("60");
    if (feet < (header ? 1 : 4)) {
        main_.msg.show(MsgIcon::Critical, kInvalid, MinMessage(minText));
        form.txtMemHW = minText;
        feet = LengthFeet(form.txtMemHW);
    } else if (feet > (header ? 30 : 60)) {
        main_.msg.show(MsgIcon::Critical, kInvalid, MaxMessage(maxText));
        form.txtMemHW = maxText;
        feet = LengthFeet(form.txtMemHW);
    }
    store(feet);
}

// Choosing a row clears the typed width and marks the width as not typed.
void WindDialogPresenter::ClickTribWidth(int row) {
    if (row < 0 || row >= form.tribWidths.size()) return;
    form.lstTribWidth = row;
    s.member.TributaryWidth = form.tribWidths[row].value;
    s.member.TribWidthTyped = false;
    form.txtWidth.clear();
}

// Any typing clears the list choice; emptying the box leaves TribWidthTyped as it was.
void WindDialogPresenter::WidthEdited(const QString& text) {
    form.txtWidth = text;
    form.lstTribWidth = -1;
    if (!text.isEmpty()) s.member.TribWidthTyped = true;
}

void WindDialogPresenter::LeaveWidth() {
    form.hasFocus = WindBox::None;
    const QString& text = form.txtWidth;
    if (text.isEmpty()) return;
    // The text less its unit mark; a single character is judged whole.
    const auto head = ParseNumber(text.size() > 1 ? text.left(text.size() - 1) : text);
    if (head && *head == 0) {
        main_.msg.show(MsgIcon::Information, kError, QStringLiteral("Zero is not a valid input."));
        form.focusBox = WindBox::Width;
        return;
    }
    if (text != form.gotFocusText) {
        double feet = 0;
        if (!TakeLength(form.txtWidth, WindBox::Width, feet)) return;
        s.member.TributaryWidth = feet;
        s.member.TribWidthTyped = true;
    }
    // Studs allow at most 2 ft (24"). The check uses the stored width and also runs when the text
    // is unchanged.
    if (s.member.MemberType == MemberKind::Stud && s.member.TributaryWidth > 2) {
        main_.msg.show(MsgIcon::Information, kError,
                       QStringLiteral("24\" is the MAX value for this property.  Please change "
                                      "the value to continue."));
        form.focusBox = WindBox::Width;
    }
}

void WindDialogPresenter::ClickWindSpeed(int row) {
    if (row < 0 || row >= form.windSpeeds.size()) return;
    form.lstBWS = row;
    s.BasicWindSpeed = form.windSpeeds[row].value;
    s.WindSpeedChoice = form.windSpeeds[row].desc;
    // IBC recomputes importance after a speed change because the hurricane factor depends on a
    // speed above 100.
    if (kind_ == WindDialogKind::Ibc && !form.cboOccupancy.trimmed().isEmpty()) OccupancyRule();
}

// An unknown occupancy shows the message. Only a non-empty unknown text clears the importance,
// while an empty box keeps the previous one.
void WindDialogPresenter::OccupancyRule() {
    const int row = FindRow(form.occupancies, form.cboOccupancy.trimmed());
    if (row < 0) {
        // Empty, or a text no row has (from a design file): no importance to take.
        main_.msg.show(MsgIcon::Information, kError, kOccupancyMessage);
        if (!form.cboOccupancy.trimmed().isEmpty()) {
            s.ImportanceFactor = 0;
            s.OccupancyChoice.clear();
        }
        return;
    }
    const WindRow& r = form.occupancies[row];
    // E.g. with hurricane ticked, speed 110 takes the row's hurricane factor, but speed exactly
    // 100, or a row whose hurricane value is negative, takes r.value.
    if (kind_ == WindDialogKind::Ibc && r.hurricane >= 0 && form.chkHurricaneProne &&
        s.BasicWindSpeed > 100)
        s.ImportanceFactor = r.hurricane;
    else
        s.ImportanceFactor = r.value;
    s.OccupancyChoice = r.desc;
}

void WindDialogPresenter::ChooseOccupancy(int row) {
    form.cboOccupancy =
        row >= 0 && row < form.occupancies.size() ? form.occupancies[row].desc : QString();
    OccupancyRule();
}

// UBC only needs some text and otherwise asks for focus back and returns false. IBC always returns
// true, first computing the importance if it is still 0.
bool WindDialogPresenter::LeaveOccupancy() {
    form.hasFocus = WindBox::None;
    if (kind_ == WindDialogKind::Ubc) {
        if (!form.cboOccupancy.trimmed().isEmpty()) return true;
        main_.msg.show(MsgIcon::Information, kError, kOccupancyMessage);
        form.focusBox = form.hasFocus = WindBox::Occupancy;
        return false;
    }
    if (s.ImportanceFactor == 0) OccupancyRule();
    return true;
}

void WindDialogPresenter::ClickHurricane(bool ticked) {
    form.chkHurricaneProne = ticked;
    if (!form.cboOccupancy.trimmed().isEmpty()) OccupancyRule();
    // HurricaneProne is stored as -1 for ticked and 0 otherwise.
    s.HurricaneProne = ticked ? -1 : 0;
}

// The rounded wind load (half-even, one decimal) is stored whether or not Close closed the form.
bool WindDialogPresenter::Finished() {
    // The occupancy box validates before the button takes the click.
    if (form.hasFocus == WindBox::Occupancy && !LeaveOccupancy()) return false;
    s.WindLoadOverridden = 0;
    const bool closed = Close();
    s.CalculatedWindLoad = RoundHalfEven(s.WindLoad, 1);
    return closed;
}

// A repeated Close returns at once. A derived outcome enables and selects the Information tab; any
// other outcome asks first, and on Yes disables the tabs from Information to Connections and
// returns to Building Code.
bool WindDialogPresenter::Close() {
    if (form.closed) return true;
    BuildingCodePresenter& code = main_.code;
    const WindOutcome r = kind_ == WindDialogKind::Ubc
                              ? VerifyRequiredDataUBC(main_.session.db, s, main_.msg, code.boxes())
                              : VerifyRequiredData(main_.session.db, s, main_.msg, code.boxes(),
                                                   code.form.blnPressureCalcNeeded);
    code.form.windVerified = r == WindOutcome::Derived;
    if (r == WindOutcome::Derived) {
        main_.form.tabEnabled[kTabInformation] = true;
        main_.SelectTab(kTabInformation);
    } else {
        const QString c =
            kind_ == WindDialogKind::Ubc ? QStringLiteral("UBC") : s.BuildingCode.text();
        const MsgAnswer a =
            main_.msg.show(MsgIcon::Question, QStringLiteral("Question"),
                           QStringLiteral("Are you sure you want to leave ") + c +
                               QStringLiteral("?\nNot all of the required information is entered."),
                           MsgButtons::YesNo);
        if (a != MsgAnswer::Yes) return false;
        for (int t = kTabInformation; t <= kTabConnections; ++t) main_.form.tabEnabled[t] = false;
        if (main_.form.currentTab != kTabBuildingCode) main_.form.currentTab = kTabBuildingCode;
    }
    form.closed = true;
    // The main presenter is told of the change only when the form actually closes.
    main_.Changed();
    return true;
}

// Goes through WidthEdited so that the typed flag and the cleared list choice match real typing.
// The width takes only a positive value that parses.
void WindDialogPresenter::SetWidthText(const QString& text) {
    WidthEdited(text);
    // The typed width's value comes back with its text (else it would stay 0 after a fresh
    // activation and the closing would find the inputs incomplete).
    QString t = text;
    try {
        const double feet = LengthFeet(t);
        if (feet > 0) s.member.TributaryWidth = feet;
    } catch (const LengthError&) {
    }
}

// Refills the form from the member form and the saved wind data, choosing the typed width text, or
// else the matching list row, or else the member's width text.
void WindDialogPresenter::Restore() {
    const MemberForm& mf = main_.member.form;
    form.txtMemHW = mf.txtColHeight;
    const WindData& w = s.wind;
    if (s.member.TribWidthTyped) {
        SetWidthText(mf.txtTribWidth);
    } else {
        // The computation stores the width as a number; a row matches by its description or
        // by that number.
        int row = FindRow(form.tribWidths, w.TribWidthIndex);
        for (int i = 0; row < 0 && i < form.tribWidths.size(); ++i)
            if (NumText(form.tribWidths[i].value) == w.TribWidthIndex) row = i;
        if (row >= 0)
            ClickTribWidth(row);
        else if (!mf.txtTribWidth.trimmed().isEmpty())
            SetWidthText(mf.txtTribWidth);
    }
    const QString letter = w.ExposureType.toUpper();
    const bool offered = letter == QLatin1String("B") || letter == QLatin1String("C") ||
                         letter == QLatin1String("D");
    // Only B, C and D are offered, so any other saved letter leaves no option checked.
    if (offered)
        ChooseExposure(letter);
    else
        form.exposure.clear();
    form.txtHeight = w.MeanRoofHght;
    // The roof height takes the leading number only, without the full length parse.
    if (!form.txtHeight.isEmpty()) s.RoofHeight = LeadingNumber(form.txtHeight);
    int speed = FindRow(form.windSpeeds, w.WindSpeedText);
    if (speed < 0 && kind_ == WindDialogKind::Ubc &&
        w.WindSpeedText.endsWith(QLatin1String(" Mph"))) {
        // A UBC design file holds qs, not the speed, before " Mph": find the row by its qs.
        const auto qs = ParseNumber(w.WindSpeedText.chopped(4));
        for (int i = 0; qs && speed < 0 && i < form.windSpeeds.size(); ++i)
            if (form.windSpeeds[i].value == *qs) speed = i;
    }
    if (speed >= 0) ClickWindSpeed(speed);
    form.cboOccupancy = w.OccupancyType;
    // The saved importance is restored first; IBC then recomputes it through OccupancyRule when an
    // occupancy text is present.
    s.ImportanceFactor = w.Importance;
    if (kind_ == WindDialogKind::Ibc) {
        form.chkHurricaneProne = w.HurricaneArea != 0;
        s.HurricaneProne = w.HurricaneArea != 0 ? -1 : 0;
        if (!form.cboOccupancy.isEmpty()) OccupancyRule();
    }
}

}  // namespace plx
