/*
 * Keeps the member panel's text boxes, duration combos and diagram labels in step with the
 * DesignState it shares with MainPresenter. EnterBox records a box's text when the box is entered.
 * The matching Leave rule compares against that text, parses the length, clamps it to its limits
 * with a message, writes the design, then runs the building code's wind step and refreshes the
 * calculations tab. When the length parser throws, Refuse puts back the recorded text.
 * RestoreBoxes and Entered fill the boxes from the design, while SetVariables reads every box back
 * into it in one pass.
 */
#include "shell/memberpresenter.h"

#include <algorithm>

#include "catalogue/constants.h"
#include "shell/mainpresenter.h"
#include "units/numbers.h"

namespace plx {

namespace {

// Appended to the inch values the diagram's size labels show.
const QString kInch = QStringLiteral("\"");

// Both %1 take the same limit, and the text marks it in feet: MinMessage("1") reads "Minimum input
// is 1'. ... greater than or equal to 1'."
QString MinMessage(const QString& limit) {
    return QStringLiteral(
               "Minimum input is %1'.  Please re-enter a number greater than or equal "
               "to %1'.  The value will be reset to the minimum allowed.")
        .arg(limit);
}

// The upper-bound twin of MinMessage, used with the member type's maximum height and the 10'
// blocking limit.
QString MaxMessage(const QString& limit) {
    return QStringLiteral(
               "Maximum input is %1'.  Please re-enter a number less than or equal to "
               "%1'.  The value will be reset to the maximum allowed.")
        .arg(limit);
}

}  // namespace

// s is bound to main.s, which MainPresenter declares before its member presenter, so the reference
// is already set when this constructor runs.
MemberPresenter::MemberPresenter(MainPresenter& main) : main_(main), s(main.s) {}

// Fills the two duration combos, overwriting a combo only when its factor was zero before the
// defaults were applied or the combo is blank.
void MemberPresenter::FillDurationLists() {
    const bool bendUnset = s.BendingDurationFactor == 0;
    const bool compUnset = s.CompressionDurationFactor == 0;
    // The zero checks are taken first because ApplyDurationDefaults can replace those zeros, and
    // afterwards they could no longer be told apart.
    ApplyDurationDefaults(s);
    if (bendUnset || form.cboCDBend.trimmed().isEmpty())
        form.cboCDBend = FormatFixed(s.BendingDurationFactor, 2);
    if (compUnset || form.cboCDComp.trimmed().isEmpty())
        form.cboCDComp = FormatFixed(s.CompressionDurationFactor, 2);
}

void MemberPresenter::ShowConstants() {
    form.txtKCE = NumText(s.KCE);
    form.txtKf = NumText(s.KF);
    form.txtCompression = NumText(s.C);
}

// Builds the load text the diagram shows: lbs for columns and studs, plf for headers, and an empty
// string for any other type.
QString MemberPresenter::SetAxialLoadCompressionUnitsByMemberType(const QString& text) const {
    switch (s.member.MemberType) {
        case MemberKind::Column:
        case MemberKind::Stud:
            return text + QStringLiteral(" lbs");
        case MemberKind::Header:
            return text + QStringLiteral(" plf");
        default:
            return {};
    }
}

// Sets captions and unit labels for the member type. A header also disables both unbraced-length
// boxes.
void MemberPresenter::SetDiagramLabels(MemberKind kind) {
    if (IsColumnOrStud(kind)) {
        const bool column = kind == MemberKind::Column;
        diagram.lblRAL = QStringLiteral("Axial Load");
        diagram.lblRCH = column ? QStringLiteral("Column Height") : QStringLiteral("Stud Height");
        form.fraHeightCaption =
            column ? QStringLiteral("Column Height:") : QStringLiteral("Stud Height:");
        form.fraAxialCompCaption = QStringLiteral("Axial Load:");
        form.lblLoadUnit = QStringLiteral("lbs");
        form.txtULengthbEnabled = form.txtULengthdEnabled = true;
    } else if (kind == MemberKind::Header) {
        diagram.lblRAL = QStringLiteral("Vertical PLF");
        diagram.lblRCH = QStringLiteral("Header Rough Opening");
        form.fraHeightCaption = QStringLiteral("Header Rough Opening:");
        form.fraAxialCompCaption = QStringLiteral("Vertical PLF:");
        form.lblLoadUnit = QStringLiteral("plf");
        form.txtULengthbEnabled = form.txtULengthdEnabled = false;
    }
    // None keeps the diagram's previous layout while still clearing the size labels below.
    if (kind != MemberKind::None) diagram.layout = kind;
    // The size labels are left empty until ShowSize or the leave rules fill them again.
    diagram.lblColDepth.clear();
    diagram.lblColHeight.clear();
    diagram.lblColWidth.clear();
    diagram.lblTribWidth.clear();
}

void MemberPresenter::PositionSizeLabels() {
    diagram.sizeLabelsVisible = true;
    // The orientation is upper-cased first, so "Plank" and "plank" both count.
    diagram.plank = s.product.Orientation.toUpper() == QLatin1String("PLANK");
    diagram.headerSection = s.member.MemberType == MemberKind::Header;
}

void MemberPresenter::ShowSize() {
    const MemberData& m = s.member;
    diagram.lblColDepth = NumText(m.Depth) + kInch;
    // The width shown is the whole built-up member: a 1.75 width with 3 plies shows 5.25".
    diagram.lblColWidth = NumText(m.Width * m.Plies) + kInch;
    PositionSizeLabels();
}

// Seeds the unbraced-length boxes for a newly chosen type. A column braces across its width at
// most every 8 feet, so a 10 ft height gives 8 and a 6 ft height gives 6.
void MemberPresenter::SetDefaultUnbracedLengths(MemberKind kind) {
    if (kind == MemberKind::Column) {
        s.UnbracedLengthWidth = std::min(s.member.Height, 8.0);
        QString b = NumText(s.UnbracedLengthWidth);
        // The value LengthFeet returns is dropped; b goes into the box as the call leaves it.
        LengthFeet(b);
        form.txtULengthb = b;
        form.txtULengthd = form.txtColHeight;
    } else if (kind == MemberKind::Stud) {
        form.txtULengthb = QStringLiteral("1'");
        form.txtULengthd = form.txtColHeight;
        s.UnbracedLengthWidth = 1;
    } else if (kind == MemberKind::Header) {
        // Both header boxes copy the height text, and the design's unbraced lengths are left as
        // they were.
        form.txtULengthb = form.txtColHeight;
        form.txtULengthd = form.txtColHeight;
    }
}

// Writes the design's values into the boxes, for example after a file is read, with no limit
// checks.
void MemberPresenter::RestoreBoxes() {
    const MemberData& m = s.member;
    form.txtColHeight = NumText(m.Height);
    form.txtTribWidth = NumText(m.TributaryWidth);
    form.txtULengthb = NumText(s.UnbracedLengthWidth);
    form.txtULengthd = NumText(s.UnbracedLengthDepth);
    form.txtKf = NumText(s.KF);
    // Only columns and studs show the axial load; every other type shows the vertical load in plf.
    if (!IsColumnOrStud(m.MemberType)) {
        form.lblLoadUnit = QStringLiteral("plf");
        form.txtAxialComp = NumText(m.VerticalLoad);
    } else {
        form.lblLoadUnit = QStringLiteral("lbs");
        form.txtAxialComp = NumText(m.AxialLoad);
    }
    form.cboCDComp = FormatFixed(s.CompressionDurationFactor, 2);
    form.cboCDBend = FormatFixed(s.BendingDurationFactor, 2);
}

void MemberPresenter::Refuse(Box box, const LengthError& e) {
    main_.msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"),
                   QString::fromUtf8(e.what()) +
                       QStringLiteral("  Type a length such as 10, 10' 6\" or 10 6 1/2."));
    // A refused text never stays: left in the box it would be taken as the text the box was
    // entered with, and leaving again would keep it beside a design value it does not show.
    // The box gets back the text it held when entered, which is what the design still holds.
    switch (box) {
        case Box::ColHeight:
            form.txtColHeight = form.strTxtColHeightGotFocusValue;
            diagram.lblColHeight = form.txtColHeight.trimmed();
            break;
        case Box::TribWidth:
            form.txtTribWidth = form.strTxtTribWidthGotFocusValue;
            diagram.lblTribWidth = form.txtTribWidth.trimmed();
            break;
        // The two unbraced-length boxes share one recorded text, so each gets back whatever was
        // stored the last time either of them was entered.
        case Box::ULengthb:
            form.txtULengthb = form.lengthGotFocusValue;
            break;
        case Box::ULengthd:
            form.txtULengthd = form.lengthGotFocusValue;
            break;
        default:
            break;
    }
    // Focus goes back to the refused box with its text selected, ready for retyping.
    focus(box);
}

void MemberPresenter::focus(Box box) {
    form.focusBox = box;
    form.selectAllInFocusBox = true;
}

// Returns the feet parsed from the replacement text, so later checks in the caller compare against
// the reset value and not the refused one.
double MemberPresenter::ResetBox(Box box, QString& text, const QString& value) {
    text = value;
    const double feet = LengthFeet(text);
    focus(box);
    return feet;
}

// Must run when a box gains focus, because each Leave rule decides from these texts whether
// anything changed. The height box records its text twice, once in the field it shares with the
// unbraced-length boxes.
void MemberPresenter::EnterBox(Box box) {
    switch (box) {
        case Box::ColHeight:
            form.lengthGotFocusValue = form.txtColHeight;
            form.strTxtColHeightGotFocusValue = form.txtColHeight;
            break;
        case Box::TribWidth:
            form.strTxtTribWidthGotFocusValue = form.txtTribWidth;
            break;
        case Box::ULengthb:
            form.lengthGotFocusValue = form.txtULengthb;
            break;
        case Box::ULengthd:
            form.lengthGotFocusValue = form.txtULengthd;
            break;
        default:
            break;
    }
}

// Only mirrors the raw texts into the diagram and marks the design changed. The design values
// themselves are written when the box is left.
void MemberPresenter::TextEdited() {
    diagram.lblColHeight = form.txtColHeight;
    diagram.lblTribWidth = form.txtTribWidth;
    diagram.lblAxialLoad = SetAxialLoadCompressionUnitsByMemberType(form.txtAxialComp);
    main_.Changed();
}

void MemberPresenter::LeaveColHeight() {
    // While a file is being restored the boxes are set directly, so no limit rules or messages
    // run.
    if (form.blnReadingFromFile) return;
    BuildingCodeForm& code = main_.code.form;
    // An untouched height needs no new wind pressure, and the function returns before any parsing.
    if (form.txtColHeight == form.strTxtColHeightGotFocusValue) {
        code.blnPressureCalcNeeded = false;
        return;
    }
    code.blnPressureCalcNeeded = true;
    const MemberKind t = s.member.MemberType;
    const bool header = t == MemberKind::Header;
    // The same limits a design file's height is held to.
    const HeightLimits limits = HeightLimitsOf(t);
    const double minimum = limits.minimum, maximum = limits.maximum;
    const QString minText = NumText(minimum);
    const QString maxText = NumText(maximum);
    // A blank height is taken as the member type's minimum.
    if (form.txtColHeight.trimmed().isEmpty()) form.txtColHeight = minText;
    double v;
    try {
        v = LengthFeet(form.txtColHeight);
    } catch (const LengthError& e) {
        Refuse(Box::ColHeight, e);
        return;
    }
    Messages& msg = main_.msg;
    const double number = LeadingNumber(form.txtColHeight);
    // A typed height is clamped first to the minimum and then to the maximum, each with its own
    // message. If the range were 2 to 20 ft, typing 25 would reset the box to "20".
    if (number != 0 && form.txtColHeight != form.lengthGotFocusValue) {
        if (v < minimum) {
            msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"), MinMessage(minText));
            v = ResetBox(Box::ColHeight, form.txtColHeight, minText);
        }
        if (v > maximum) {
            msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"), MaxMessage(maxText));
            v = ResetBox(Box::ColHeight, form.txtColHeight, maxText);
        }
    } else if (number == 0) {
        if (v < minimum) {
            msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"), MinMessage(minText));
            v = ResetBox(Box::ColHeight, form.txtColHeight, minText);
        }
        focus(Box::ColHeight);
    }
    if (IsColumnOrStud(t)) {
        const bool column = t == MemberKind::Column;
        // For columns and studs the span follows the height.
        s.member.Height = s.member.Span = v;
        // The width bracing can never exceed the height. A column cut to 6 ft with 8 ft bracing
        // gets a width box of 6 ft.
        if (s.member.Height < s.UnbracedLengthWidth) {
            form.txtULengthb = form.txtColHeight;
            s.UnbracedLengthWidth = s.member.Height;
        } else if (s.UnbracedLengthWidth < (column ? 8 : 1)) {
            if (column) {
                s.UnbracedLengthWidth = std::min(s.member.Height, 8.0);
                QString b = NumText(s.UnbracedLengthWidth);
                LengthFeet(b);
                form.txtULengthb = b;
                form.txtULengthd = form.txtColHeight;
            } else {
                s.UnbracedLengthWidth = 1;
                QString b = QStringLiteral("1");
                LengthFeet(b);
                form.txtULengthb = b;
            }
        }
        // The depth box always follows the new height for columns and studs.
        QString d = NumText(s.member.Height);
        LengthFeet(d);
        form.txtULengthd = d;
    } else if (header) {
        s.member.Span = s.member.Height = v;
        form.txtULengthb = form.txtColHeight;
        form.txtULengthd = form.txtColHeight;
    }
    diagram.lblColHeight = form.txtColHeight.trimmed();
    // The wind step runs before the tab refresh, so the tab sees the newly computed pressure.
    main_.BuildingCodeStep();
    main_.UpdateCalculationsTab();
}

void MemberPresenter::LeaveTribWidth() {
    if (form.blnReadingFromFile) return;
    BuildingCodeForm& code = main_.code.form;
    if (form.txtTribWidth == form.strTxtTribWidthGotFocusValue) {
        code.blnPressureCalcNeeded = false;
        return;
    }
    code.blnPressureCalcNeeded = true;
    if (!form.txtTribWidth.trimmed().isEmpty()) {
        try {
            // The zero test parses the text without its last character.
            const auto head = ParseNumber(form.txtTribWidth.left(form.txtTribWidth.size() - 1));
            // An exact zero is refused with a message and leaves the design's width unchanged, yet
            // the box text is still normalized and handed to the building code below.
            if (head && *head == 0) {
                main_.msg.show(MsgIcon::Information, QStringLiteral("Error"),
                               QStringLiteral("Zero is not a valid input."));
                focus(Box::TribWidth);
            } else {
                s.member.TributaryWidth = LengthFeet(form.txtTribWidth);
                s.member.TribWidthTyped = true;
            }
            const double in = DecimalInches(form.txtTribWidth);
            form.txtTribWidth = DisplayLength(in);
            main_.code.TributaryWidthChanged(in);
        } catch (const LengthError& e) {
            Refuse(Box::TribWidth, e);
            return;
        }
        // 2 ft is 24 inches. The message asks for a change, but the width just written stays in
        // the design.
        if (s.member.MemberType == MemberKind::Stud && s.member.TributaryWidth > 2) {
            main_.msg.show(MsgIcon::Information, QStringLiteral("Error"),
                           QStringLiteral("24\" is the MAX value for this property.  Please "
                                          "change the value to continue."));
            focus(Box::TribWidth);
        }
    }
    diagram.lblTribWidth = form.txtTribWidth.trimmed();
    main_.BuildingCodeStep();
    main_.UpdateCalculationsTab();
}

void MemberPresenter::LeaveAxialComp() {
    const MemberKind t = s.member.MemberType;
    // Leaving the load box fills both the axial and the vertical load from the leading number. A
    // blank box or a type of None changes nothing.
    if (!form.txtAxialComp.trimmed().isEmpty() && t != MemberKind::None) {
        s.member.AxialLoad = s.member.VerticalLoad = LeadingNumber(form.txtAxialComp);
        // A header typed as exactly "0" is stored as 1.
        if (t == MemberKind::Header && form.txtAxialComp == QLatin1String("0"))
            s.member.AxialLoad = s.member.VerticalLoad = 1;
    }
    main_.UpdateCalculationsTab();
}

void MemberPresenter::LeaveUnbracedLength(Box box) {
    const bool widthBox = box == Box::ULengthb;
    QString& text = widthBox ? form.txtULengthb : form.txtULengthd;
    const QString& gotFocus = form.lengthGotFocusValue;
    Messages& msg = main_.msg;
    double m = 0;
    {
        // The height box text is parsed from a copy, so the box itself keeps its text. An
        // unreadable or empty height counts as 0.
        QString h = form.txtColHeight;
        try {
            m = h.isEmpty() ? 0 : LengthFeet(h);
        } catch (const LengthError&) {
            m = 0;
        }
    }
    bool unchanged = false;
    double u = 0;
    try {
        if (text.trimmed().isEmpty()) {
            text.clear();
            // A blank box gets back its recorded text, except a width box that was already empty,
            // which stays empty and stores 0.
            if (!gotFocus.isEmpty() || !widthBox) {
                text = gotFocus;
                u = text.isEmpty() ? 0 : LengthFeet(text);
            }
        } else if (LeadingNumber(text) != 0) {
            // Typing back the recorded text skips the checks and leaves the design as it is.
            if (text == gotFocus) {
                unchanged = true;
            } else {
                u = LengthFeet(text);
                // The checks run one after another on the running value. For a 9 ft column, a
                // width of 12 becomes 10 and then 9.
                if (u < 1) {
                    msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"),
                             MinMessage(QStringLiteral("1")));
                    u = ResetBox(box, text, QStringLiteral("1"));
                }
                if (widthBox && u > 10 && s.member.MemberType != MemberKind::Header) {
                    msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"),
                             MaxMessage(QStringLiteral("10")));
                    u = ResetBox(box, text, QStringLiteral("10"));
                }
                if (u > m) {
                    msg.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"),
                             QStringLiteral("Your blocking input exceeds the member length.  "
                                            "Please re-enter a number less than or equal to the "
                                            "member length.  The value will be reset to the "
                                            "member length."));
                    u = ResetBox(box, text, NumText(m));
                }
            }
        } else {
            msg.show(MsgIcon::Information, QStringLiteral("Error"),
                     widthBox ? QStringLiteral("Zero is not a valid input.  Setting value to "
                                               "minimum allowed.")
                              : QStringLiteral("Zero is not a valid input.  Setting Value to "
                                               "minimum allowed."));
            u = ResetBox(box, text, QStringLiteral("1"));
        }
    } catch (const LengthError& e) {
        Refuse(box, e);
        return;
    }
    if (!unchanged) {
        if (widthBox) {
            // The width bracing is stored only for columns and studs, while the depth value is
            // stored for every type.
            if (IsColumnOrStud(s.member.MemberType)) s.UnbracedLengthWidth = u;
        } else {
            s.UnbracedLengthDepth = u;
        }
    }
    main_.UpdateCalculationsTab();
}

// Text that does not parse is ignored outright: neither the combo nor the design changes.
void MemberPresenter::PickDurationFactor(bool compression, const QString& text) {
    const auto v = ParseNumber(text);
    if (!v) return;
    if (compression) {
        form.cboCDComp = text;
        s.CompressionDurationFactor = *v;
    } else {
        form.cboCDBend = text;
        s.BendingDurationFactor = *v;
    }
    main_.Changed();
}

// Reads every box back into the design and rewrites each length box in display form. A length the
// parser refuses throws LengthError part way, after the earlier fields have been written.
void MemberPresenter::SetVariables() {
    s.C = LeadingNumber(form.txtCompression);
    s.KCE = LeadingNumber(form.txtKCE);
    s.KF = LeadingNumber(form.txtKf);
    double in = DecimalInches(form.txtTribWidth);
    form.txtTribWidth = DisplayLength(in);
    // Wind load per foot is the tributary width in feet times the pressure: 24 in at 20 psf gives
    // 2 × 20 = 40 plf.
    s.WindLoadPLF = in / 12 * s.WindLoad;
    in = DecimalInches(form.txtColHeight);
    form.txtColHeight = DisplayLength(in);
    s.member.Height = in / 12;
    if (!form.txtAxialComp.trimmed().isEmpty())
        s.member.AxialLoad = s.member.VerticalLoad = LeadingNumber(form.txtAxialComp);
    in = DecimalInches(form.txtULengthb);
    form.txtULengthb = DisplayLength(in);
    s.UnbracedLengthWidth = in / 12;
    in = DecimalInches(form.txtULengthd);
    form.txtULengthd = DisplayLength(in);
    s.UnbracedLengthDepth = in / 12;
}

// Brings the panel up to date when it is shown: duration defaults, the deflection pressure,
// tributary width text, box enabling and captions for the member type.
void MemberPresenter::Entered() {
    const QString word = MemberTypeWord(s.member.MemberType);
    if (form.cboCDComp.trimmed().isEmpty()) FillDurationLists();
    // The deflection pressure is 0.7 of the wind load, so 30 psf gives 21 psf.
    s.DeflectionPressure = s.WindLoad * 0.7;
    if (s.WindLoad > 0) {
        main_.code.form.txtWLpsfVisible = true;
        // The building code's wind box shows the load rounded half-even to one decimal, and only
        // when a load exists.
        main_.code.SetWLpsfText(NumText(RoundHalfEven(s.WindLoad, 1)));
    }
    // A box text the length parser refuses stays as it is; its own leave rule says why.
    if (!form.txtTribWidth.trimmed().isEmpty()) {
        try {
            const double in = DecimalInches(form.txtTribWidth);
            form.txtTribWidth = DisplayLength(in);
            main_.code.TributaryWidthChanged(in);
        } catch (const LengthError&) {
        }
    }
    const MemberKind t = s.member.MemberType;
    if (IsColumnOrStud(t)) {
        form.txtULengthbEnabled = form.txtULengthdEnabled = form.cboCDBendEnabled = true;
        form.frame15Caption = QStringLiteral("Cd Compression");
        form.frame14Caption = QStringLiteral("Cd Bending");
        if (t == MemberKind::Column) {
            // A column with no bracing yet gets the 8 ft default.
            if (s.UnbracedLengthWidth == 0) s.UnbracedLengthWidth = 8;
            QString b = NumText(s.UnbracedLengthWidth);
            LengthFeet(b);
            form.txtULengthb = b;
        } else {
            // For a stud the width bracing is read back from the box, raised to 1 first when it is
            // below 1 ft. A text the parser refuses keeps the old value.
            if (s.UnbracedLengthWidth < 1) form.txtULengthb = QStringLiteral("1");
            try {
                s.UnbracedLengthWidth = LengthFeet(form.txtULengthb);
            } catch (const LengthError&) {
            }
        }
        form.fraHeightCaption = word + QStringLiteral(" Height:");
    } else if (t == MemberKind::Header) {
        form.txtULengthbEnabled = form.txtULengthdEnabled = form.cboCDBendEnabled = false;
        form.frame15Caption = QStringLiteral("Cd Vertical Bending");
        form.frame14Caption = QStringLiteral("Cd Lateral Bending");
        // A header's width box shows its span once one is known.
        if (s.member.Span != 0) {
            QString b = NumText(s.member.Span);
            LengthFeet(b);
            form.txtULengthb = b;
        }
        form.fraHeightCaption = word + QStringLiteral(" Rough Opening:");
    }
    form.txtKf = NumText(s.KF);
}

}  // namespace plx
