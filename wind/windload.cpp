/*
 * Turns the wind working values of a DesignState into a load in psf and plf, either by ASCE 7
 * components and cladding or by UBC. Each entry point first copies the member's span or height
 * into WindSpan and checks that every input is present. It then looks up the gust coefficient and
 * only then computes the load. WriteBack then pushes the results into the member, the WindData and
 * the window boxes through WindBoxes.
 */
#include "wind/windload.h"

#include <cmath>

#include "units/lengths.h"
#include "units/numbers.h"
#include "wind/gust.h"

namespace plx {

namespace {

/// A bare number of feet, put through the length formatter as a box would show it.
QString FeetText(double feet) {
    QString text = NumText(feet);
    // LengthFeet rewrites the text in place into the length format.
    LengthFeet(text);
    return text;
}

void TakeWindSpan(DesignState& s) {
    // Headers take the wind over their span, every other member over its height.
    s.WindSpan = s.member.MemberType == MemberKind::Header ? s.member.Span : s.member.Height;
}

bool Complete(const DesignState& s) {
    return !s.OccupancyChoice.isEmpty() && s.RoofHeight > 0 && s.member.TributaryWidth > 0 &&
           s.WindSpan > 0 && s.BasicWindSpeed > 0;
}

void WriteBack(DesignState& s, WindBoxes& boxes, bool asce) {
    MemberData& m = s.member;
    // The psf box is set first; its change rule runs before the plf box is filled.
    boxes.SetWLpsfText(NumText(RoundHalfEven(s.WindLoad, 1)));
    // ASCE takes 70% of the load. UBC has already set its own deflection pressure, which is why
    // the flag guards this line.
    if (asce) s.DeflectionPressure = s.WindLoad * 0.7;
    // 20 psf over a 1.333 ft tributary width gives 26.7 plf.
    s.WindLoadPLF = s.WindLoad * m.TributaryWidth;
    const QString span = FeetText(s.WindSpan);
    boxes.SetColHeightText(span);
    boxes.SetULengthdText(span);
    // Height and Span are both set to the wind span, so whichever one the member kind reads agrees
    // with the wind.
    m.Height = s.WindSpan;
    m.Span = s.WindSpan;
    boxes.SetTribWidthText(FeetText(m.TributaryWidth));
    boxes.SetWLplfText(NumText(RoundHalfEven(s.WindLoadPLF, 1)));
    WindData& w = s.wind;
    w.MeanRoofHght = NumText(s.RoofHeight);
    w.WindSpeedText = s.WindSpeedChoice;
    w.OccupancyType = s.OccupancyChoice;
    if (asce) w.HurricaneArea = s.HurricaneProne;
    w.TribWidthIndex = NumText(m.TributaryWidth);
    w.Importance = s.ImportanceFactor;
}

}  // namespace

double EffectiveWindArea(double span, double tributaryWidth) {
    // A span of 10 with a width of 1.333 gives 13.33, below 100 / 3 = 33.33, so the area is 33.33.
    const double a = span * tributaryWidth, least = span * span / 3;
    return a >= least ? a : least;
}

double ExternalPressureCoefficient(double area) {
    if (area <= 10) return -1.1;
    if (area >= 500) return -0.8;
    // The log curve meets both limits, about -1.10 at 10 and -0.80 at 500; an area of 100 gives
    // -0.926.
    return 0.0763 * std::log(area) - 1.277;
}

double UbcPressureCoefficient(double area) {
    // Below 100 sq ft Cq falls linearly: an area of 13.33 gives 1.189.
    return area >= 100 ? 1.2 : 1.233 - 0.0033 * area;
}

WindOutcome VerifyRequiredData(Database& db, DesignState& s, Messages& msg, WindBoxes& boxes,
                               bool& pressureCalcNeeded) {
    // WindSpan must be taken before Complete, which requires it above zero.
    TakeWindSpan(s);
    if (!Complete(s)) return WindOutcome::Incomplete;
    std::optional<double> kz;
    try {
        // The lookup runs before the height check, so a missing row's message can appear before
        // the constraint message.
        kz = LookupGust(db, s, msg, GustMethod::Asce);
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Information, QStringLiteral("Unexpected Error - VerifyRequiredData"),
                 QString::fromUtf8(e.what()));
        return WindOutcome::Failed;
    }
    // Heights above 60 ft are rejected even when a coefficient was found.
    if (s.RoofHeight > 60) {
        msg.show(MsgIcon::Information, QStringLiteral("Program Constraint"),
                 QStringLiteral("This program will only analyze walls with heights up to 60'."));
        return WindOutcome::Constraint;
    }
    // Without the exposure coefficient the inputs are incomplete: a pressure of 0 raised to
    // the minimum would pass members the code's wind would fail.
    if (!kz) return WindOutcome::NoGust;
    const double v = s.BasicWindSpeed, i = s.ImportanceFactor;
    const double area = EffectiveWindArea(s.WindSpan, s.member.TributaryWidth);
    const double gcp = ExternalPressureCoefficient(area);
    if (pressureCalcNeeded) {
        // Kd 0.85 and Kzt 1; 0.18 is the internal pressure coefficient of an enclosed building.
        const double kd = 0.85, kzt = 1;
        // Kz 0.85, 90 mph, importance 1 and GCp -0.926 give 0.00256 x 0.85 x 0.85 x 8100 x 1.106 =
        // 16.56. fabs turns the suction into a positive load, and rounding gives 16.6.
        const double p = std::fabs(0.00256 * kd * kzt * *kz * v * v * i * (gcp - 0.18));
        s.WindLoad = RoundHalfEven(p, 1);
        // Clearing the caller's flag makes later calls keep this load until the caller asks for a
        // new derivation.
        pressureCalcNeeded = false;
        s.windDerivation = {.made = true,
                            .exposure = s.wind.ExposureType.trimmed(),
                            .roofHeight = s.RoofHeight,
                            .coefficient = *kz,
                            .area = area,
                            .pressureCoefficient = gcp,
                            .importance = i,
                            .speed = v,
                            .pressure = p,
                            .load = s.WindLoad};
    } else {
        // Clearing the record keeps an earlier derivation from describing a load that was typed
        // in.
        s.windDerivation = {};  // the load kept is a typed one
    }
    WriteBack(s, boxes, true);
    // DeflectionPressure is set only inside WriteBack, so the record takes it afterward.
    if (s.windDerivation.made) s.windDerivation.deflectionPressure = s.DeflectionPressure;
    return WindOutcome::Derived;
}

WindOutcome VerifyRequiredDataUBC(Database& db, DesignState& s, Messages& msg, WindBoxes& boxes) {
    TakeWindSpan(s);
    if (!Complete(s)) return WindOutcome::Incomplete;
    try {
        const auto ce = LookupGust(db, s, msg, GustMethod::Ubc);
        if (!ce) return WindOutcome::NoGust;
        // UBC uses the plain span x width, without the span^2 / 3 minimum of the ASCE path.
        s.PressureCoefficient = UbcPressureCoefficient(s.WindSpan * s.member.TributaryWidth);
        s.DeflectionPressure = *ce * 0.8 * s.BasicWindSpeed * s.ImportanceFactor;
        // Ce 1.06, Cq 1.189, qs 20.8 and importance 1 give 26.2 after rounding.
        const double p = *ce * s.PressureCoefficient * s.BasicWindSpeed * s.ImportanceFactor;
        s.WindLoad = RoundHalfEven(p, 1);
        s.windDerivation = {.made = true,
                            .ubc = true,
                            .exposure = s.wind.ExposureType.trimmed(),
                            .roofHeight = s.RoofHeight,
                            .coefficient = *ce,
                            .area = s.WindSpan * s.member.TributaryWidth,
                            .pressureCoefficient = s.PressureCoefficient,
                            .importance = s.ImportanceFactor,
                            .speed = s.BasicWindSpeed,
                            .pressure = p,
                            .load = s.WindLoad,
                            .deflectionPressure = s.DeflectionPressure};
        // WriteBack sits inside the try, so a throw from a box setter is reported as Failed after
        // earlier values have already been written.
        WriteBack(s, boxes, false);
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Information, QStringLiteral("Unexpected Error - VerifyRequiredDataUBC"),
                 QString::fromUtf8(e.what()));
        return WindOutcome::Failed;
    }
    return WindOutcome::Derived;
}

}  // namespace plx
