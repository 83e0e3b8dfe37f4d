#include "engine/headercheck.h"

#include <limits>

#include "engine/checkedmath.h"
#include "units/numbers.h"

// Every formula is evaluated left to right as written, so that the rounded cells agree with
// hand calculations to the last digit: "a × b / c" is (a × b) / c, and a power binds tighter
// than the products around it ("x × y raised to z × 1" is (x × (y^z)) × 1). Written powers
// (², ³, ⁴, "raised to") go through cm::Pow, divisions through cm::Div, roots through cm::Sqrt,
// so a degenerate section or product ends the check as failed instead of printing nan or inf.
//
// The header checks show no message for such a failure (the only header message is the
// bearing-length one): the failure row in the table is the report, and a search running over
// many combinations must not stop at a message box for each bad one.

namespace plx {

namespace {

constexpr double kNotComputed = std::numeric_limits<double>::quiet_NaN();

bool Record(CheckWorking& work, bool passed) {
    if (!passed) work.headerPassed = false;
    return passed;
}

bool Failed(CheckWorking& work, CheckRows& rows, CheckKind kind, const QString& name) {
    rows.append(FailureRow(kind, name));
    work.headerPassed = false;
    return false;
}

/// Span-to-deflection ratio: 999 for no deflection, never above 999.
double SpanRatio(double spanInches, double deflection) {
    if (deflection == 0) return 999;
    double r = spanInches / deflection;
    if (r > 999) r = 999;  // also a quotient too large to represent
    return cm::Finite(r);
}

bool IsPlank(const DesignState& s) {
    return s.product.Orientation.toUpper() == QLatin1String("PLANK");
}

/// A deflection direction's verdict and row: passed when the deflection, as its cell shows it
/// (three places), is within the allowed one as its cell shows it.
bool DeflectionVerdict(CheckRows& rows, bool showRows, CheckKind kind, const QString& name,
                       double delta, double allowed, double spanInches) {
    const bool ok = SoundDemand(delta) && UsableShownLimit(allowed, 3) &&
                    RoundHalfEvenQuick(delta, 3) <= RoundHalfEvenQuick(allowed, 3);
    if (showRows)
        rows.append(Row(kind, name, CheckCell::Rounded(delta, 3), CheckCell::Rounded(allowed, 3),
                        CheckCell::SpanRatio(SpanRatio(spanInches, delta)), ok));
    return ok;
}

}  // namespace

bool UnbracedLengthFails(double luInches, double spanFeet) {
    // lu is in inches and is capped at Span × 12, so it passes only when the header may stay
    // unbraced over the whole opening. Comparing it with Span as a number of feet would mix
    // units and let nearly every header through.
    return luInches < spanFeet * 12;
}

bool CheckHeader(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                 bool showRows) {
    work.L = s.member.Span + 0.25;
    work.headerPassed = true;
    CheckBiAxial(s, work, rows, msg, showRows);
    CheckHeaderDeflection(s, work, rows, msg, showRows);
    CheckHeaderShear(s, work, rows, msg, showRows);
    CheckBearingLength(s, work, rows, msg, showRows);
    CheckUnbracedLength(s, work, rows, msg, showRows);
    return work.headerPassed;
}

bool CheckBiAxial(DesignState& s, CheckWorking& work, CheckRows& rows, Messages&, bool showRows) {
    // A stopped run must not hand an earlier combination's stresses to the unbraced check.
    work.fb1 = kNotComputed;
    work.FbStar = kNotComputed;
    work.FbE = kNotComputed;
    try {
        const double L = work.L;
        s.member.TotalWidth = s.member.Width * s.member.Plies;
        const double b = s.member.TotalWidth;
        const double d = s.member.Depth;
        const double E = s.product.ModElas;
        CheckDetails& n = work.details;
        n.set(Detail::L_span, L);
        n.set(Detail::b, b);
        n.set(Detail::d, d);

        const double lu = L * 12;
        n.set(Detail::lu, lu);
        double le;
        if (cm::Div(lu, d) < 7)
            le = 2.061 * lu;
        else
            le = 1.631 * lu + 3 * d;
        n.set(Detail::le, le);

        const double RB = cm::Sqrt(cm::Div(le * d, cm::Pow(b, 2)));
        n.set(Detail::RB, RB);
        const double FbE = cm::Div(0.61 * E, cm::Pow(RB, 2));
        work.FbE = FbE;
        n.set(Detail::FbE, FbE);

        // Fb* = 1 × FlexStress × (12 / d)^SizeFact
        const double FbStar =
            1 * s.product.FlexStress * cm::Pow(cm::Div(12, d), s.product.SizeFact);
        work.FbStar = cm::Finite(FbStar);
        n.set(Detail::Fb_star, FbStar);
        s.SizeFactor = s.product.SizeFact;

        // The stresses go before the stability factor, so that the unbraced check still gets
        // them when the factor cannot be formed (a product without a bending stress).
        const double M1 = s.member.VerticalLoad * cm::Pow(L, 2) / 8;
        const double fb1 = cm::Div(72 * M1, b * cm::Pow(d, 2));
        work.fb1 = fb1;
        n.set(Detail::fb1, fb1);

        double CL;
        if (IsPlank(s) || d == b) {
            CL = 1;
        } else {
            const double r = cm::Div(FbE, FbStar);
            // ((1 + r) / 1.9)² − r / 0.95 = (r² − 1.8 r + 1) / 3.61 is positive for every real
            // r; the checked root only guards against values that are not numbers.
            CL = (1 + r) / 1.9 - cm::Sqrt(cm::Pow((1 + r) / 1.9, 2) - r / 0.95);
        }
        n.set(Detail::CL, CL);
        const double Fb1p = FbStar * CL;
        n.set(Detail::Fb1_prime, Fb1p);

        // fb2 = ((WindLoadPLF × L² / 8) × 72) / (d × b²)
        const double fb2 = cm::Div(s.WindLoadPLF * cm::Pow(L, 2) / 8 * 72, d * cm::Pow(b, 2));
        n.set(Detail::fb2, fb2);
        // Fb2' = ((1.6 × PlankFlexStress) × (12 / b)^PlankSizeFact) × 1
        const double Fb2p =
            1.6 * s.product.PlankFlexStress * cm::Pow(cm::Div(12, b), s.product.PlankSizeFact) * 1;
        n.set(Detail::Fb2_prime, Fb2p);

        double ratio = cm::Div(fb1, Fb1p);
        n.set(Detail::fb1_ratio, ratio);
        if (WithinTolerance(ratio)) {
            ratio = cm::Div(fb1, Fb1p * s.CompressionDurationFactor) +
                    cm::Div(fb2, Fb2p * (1 - cm::Pow(cm::Div(fb1, FbE), 2)));
        }
        n.set(Detail::biaxial, ratio);
        // Below zero only when the bending stress is beyond the buckling stress. Each
        // direction needs a capacity: one below zero would subtract from the other's ratio.
        // At or past the buckling stress (fb1 >= FbE) the interaction's denominator is zero
        // or negative, so its ratio cannot pass whatever its value.
        const bool passed = fb1 < FbE && UsableLimit(Fb1p) && UsableLimit(Fb2p) &&
                            SoundDemand(ratio) && WithinTolerance(cm::Finite(ratio));

        if (showRows)
            rows.append(Row(CheckKind::BiAxial, QStringLiteral("Bi-Axial"),
                            CheckCell::Rounded(ratio, 2), CheckCell::Fixed(QStringLiteral("1")),
                            CheckCell::Percent(ratio * 100), passed));
        return Record(work, passed);
    } catch (const MathError&) {
        return Failed(work, rows, CheckKind::BiAxial, QStringLiteral("Bi-Axial"));
    }
}

bool CheckHeaderDeflection(DesignState& s, CheckWorking& work, CheckRows& rows, Messages&,
                           bool showRows) {
    const double L = work.L;
    const double b = s.member.TotalWidth;
    const double d = s.member.Depth;
    const double E = s.product.ModElas;
    const double w = s.member.VerticalLoad;
    CheckDetails& n = work.details;
    bool passed = true;

    // The two directions are independent: a formula failing in one leaves the other's row.
    try {
        const double dv = cm::Finite(cm::Div(270 * w * cm::Pow(L, 4), E * b * cm::Pow(d, 3)) +
                                     cm::Div(28.8 * w * cm::Pow(L, 2), E * b * d));
        n.set(Detail::dv, dv);
        double dva = L * 12 / 240;
        if (0.3125 < dva) dva = 0.3125;
        n.set(Detail::dv_allow, dva);
        n.set(Detail::dv_ratio, dv / dva);
        passed = DeflectionVerdict(rows, showRows, CheckKind::VerticalDeflection,
                                   QStringLiteral("Vertical Deflection (inches)"), dv, dva, L * 12);
    } catch (const MathError&) {
        Failed(work, rows, CheckKind::VerticalDeflection,
               QStringLiteral("Vertical Deflection (inches)"));
        passed = false;
    }

    try {
        const qint16 limit = ToInt16(s.HeaderDeflectionLimit);
        s.ColumnDeflectionLimit = limit;
        const double wl = s.DeflectionPressure * s.member.TributaryWidth;
        n.set(Detail::w_lateral, wl);
        const double dl = cm::Finite(cm::Div(wl * 270 * cm::Pow(L, 4), E * d * cm::Pow(b, 3)) +
                                     cm::Div(wl * 28.8 * cm::Pow(L, 2), E * d * b));
        n.set(Detail::dl, dl);
        double dla = cm::Div(L * 12, limit);
        if (s.HeaderDeflectionStatic < dla) dla = s.HeaderDeflectionStatic;
        n.set(Detail::dl_allow, dla);
        n.set(Detail::dl_ratio, dl / dla);
        passed =
            DeflectionVerdict(rows, showRows, CheckKind::LateralDeflection,
                              QStringLiteral("Lateral Deflection (inches)"), dl, dla, L * 12) &&
            passed;
    } catch (const MathError&) {
        Failed(work, rows, CheckKind::LateralDeflection,
               QStringLiteral("Lateral Deflection (inches)"));
        passed = false;
    }
    return Record(work, passed);
}

bool CheckHeaderShear(DesignState& s, CheckWorking& work, CheckRows& rows, Messages&,
                      bool showRows) {
    try {
        const double L = work.L;
        const double b = s.member.TotalWidth;
        const double d = s.member.Depth;

        // End shears at one member depth (in the load direction) from the support.
        const double V1 = s.member.VerticalLoad * (L / 2 - d / 12);
        const double V2 = s.WindLoadPLF * (L / 2 - s.member.Width / 12);
        const double fv1 = cm::Div(3 * V1, 2 * b * d);
        const double fv2 = cm::Div(3 * V2, 2 * b * d);
        const double Fv1p = s.product.HorizShr * s.CompressionDurationFactor;
        const double Fv2p = s.product.PlankHorizShr * s.BendingDurationFactor;
        CheckDetails& n = work.details;
        n.set(Detail::V1, V1);
        n.set(Detail::V2, V2);
        n.set(Detail::fv1, fv1);
        n.set(Detail::fv2, fv2);
        n.set(Detail::Fv1_prime, Fv1p);
        n.set(Detail::Fv2_prime, Fv2p);

        // A tie goes to the lateral direction.
        const bool vertical = cm::Div(fv1, Fv1p) > cm::Div(fv2, Fv2p);
        n.set(Detail::shear_vertical, vertical ? 1 : 0);
        const double fv = vertical ? fv1 : fv2;
        const double Fvp = vertical ? Fv1p : Fv2p;
        const double design = fv * b * d * 2 / 3;
        n.set(Detail::shear_design, design);
        const double allowable = Fvp * b * d / 1.5;
        n.set(Detail::V_allow_header, allowable);
        const double pct = cm::Div(design, allowable) * 100;
        n.set(Detail::shear_ratio, pct / 100);
        const bool passed = UsableLimit(Fv1p) && UsableLimit(Fv2p) &&
                            UsableShownLimit(allowable, 0) && cm::Finite(pct) <= 102;

        // A failed row shows the allowable with all its digits.
        if (showRows)
            rows.append(Row(CheckKind::HeaderShear, QStringLiteral("Shear (pounds)"),
                            CheckCell::Rounded(design, 0),
                            passed ? CheckCell::Rounded(allowable, 0) : CheckCell::Raw(allowable),
                            CheckCell::Percent(pct), passed));
        return Record(work, passed);
    } catch (const MathError&) {
        return Failed(work, rows, CheckKind::HeaderShear, QStringLiteral("Shear (pounds)"));
    }
}

bool CheckBearingLength(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                        bool showRows) {
    try {
        const double b = s.member.TotalWidth;
        // End reaction over the rough opening, spread at the plate value over the width.
        work.details.set(Detail::reaction, s.member.Span / 2 * s.member.VerticalLoad);
        double lb = cm::Div(s.member.Span / 2 * s.member.VerticalLoad, s.PlateValue * b);
        work.details.set(Detail::bearing_raw, lb);
        if (lb <= 1.5) {
            lb = 1.5;
        } else if (lb <= 3) {
            lb = 3;
        } else if (lb <= 4.5) {
            lb = 4.5;
        } else if (lb <= 6) {
            lb = 6;
        } else {
            msg.show(MsgIcon::Information, QStringLiteral("Bearing Length Error"),
                     QStringLiteral("Bearing length exceeds 4 trimmers.  Verify loads, member "
                                    "width, and Plate capacity."));
        }
        work.details.set(Detail::bearing, lb);
        if (showRows)
            rows.append(Row(CheckKind::BearingLength, QStringLiteral("Bearing Length (inches)"),
                            CheckCell::Inches(lb, 2), CheckCell::Fixed(QStringLiteral("N/A")),
                            CheckCell::Fixed(QStringLiteral("N/A")), true));
        return true;
    } catch (const MathError&) {
        return Failed(work, rows, CheckKind::BearingLength,
                      QStringLiteral("Bearing Length (inches)"));
    }
}

bool CheckUnbracedLength(DesignState& s, CheckWorking& work, CheckRows& rows, Messages&,
                         bool showRows) {
    try {
        const double fb1 = cm::Finite(work.fb1);
        const double FbStar = cm::Finite(work.FbStar);
        const double spanInches = s.member.Span * 12;
        const double b = s.member.TotalWidth;
        const double d = s.member.Depth;
        const double E = s.product.ModElas;

        if (fb1 >= FbStar) {
            if (showRows)
                rows.append(Row(CheckKind::UnbracedLength,
                                QStringLiteral("Unbraced Length (inches)"),
                                CheckCell::Fixed(QStringLiteral("N/A")), CheckCell::Raw(spanInches),
                                CheckCell::Fixed(QStringLiteral("N/A")), false));
            return Record(work, false);
        }

        // Largest slenderness ratio at which fb1 is still allowed.
        double RBmax;
        const double longBeamLimit = 0.609 * E / cm::Pow(50, 2);
        if (fb1 >= 2.0 / 3.0 * FbStar) {
            // ((3 × (1 − fb1 / Fb*))^0.25 × 0.956) × √(E / Fb*) × 1
            RBmax = cm::Pow(3 * (1 - cm::Div(fb1, FbStar)), 0.25) * 0.956 *
                    cm::Sqrt(cm::Div(E, FbStar)) * 1;
        } else if (fb1 > longBeamLimit) {
            RBmax = cm::Sqrt(cm::Div(0.609 * E, fb1)) * 1;
        } else if (fb1 == longBeamLimit) {
            RBmax = 0;
        } else {
            RBmax = 50;
        }

        work.details.set(Detail::RB_max, RBmax);
        // Inverse of the effective-length rules 1.84 lu and 1.63 lu + 3d.
        const double le = cm::Div(cm::Pow(RBmax, 2) * cm::Pow(b, 2), d);
        double lu;
        if (cm::Div(le / 1.84, d) >= 14.3)
            lu = le / 1.84;
        else
            lu = (le - 3 * d) / 1.63;

        if (lu > spanInches)
            lu = spanInches;
        else if (lu > 50 * s.member.Width)
            lu = 50 * s.member.Width;

        work.details.set(Detail::lu_allow, lu);
        const bool passed =
            UsableLimit(spanInches) && !UnbracedLengthFails(cm::Finite(lu), s.member.Span);
        if (showRows)
            rows.append(Row(CheckKind::UnbracedLength, QStringLiteral("Unbraced Length (inches)"),
                            passed ? CheckCell::Rounded(lu, 2) : CheckCell::Raw(lu),
                            CheckCell::Raw(spanInches), CheckCell::Fixed(QStringLiteral("N/A")),
                            passed));
        return Record(work, passed);
    } catch (const MathError&) {
        return Failed(work, rows, CheckKind::UnbracedLength,
                      QStringLiteral("Unbraced Length (inches)"));
    }
}

}  // namespace plx
