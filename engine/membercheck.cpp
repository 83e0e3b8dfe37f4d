#include "engine/membercheck.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/checkedmath.h"
#include "units/itemtext.h"
#include "units/numbers.h"

namespace plx {

namespace {

// Arithmetic of the check formulas. Every operation goes through X, so a division by zero or
// an overflow raises MathError at the very operation that meets it instead of letting inf or
// nan travel on into a later value or a cell.
//
// Order of operations: each formula is written left to right as printed, with the usual
// precedence; a power is one operand, worked out first with the C library's pow (its own rounding,
// which cm::IntPow keeps), as an expression evaluator or a spreadsheet does (L² = pow(L, 2) = L*L,
// d³ = pow(d, 3), L⁴ = pow(L, 4)). So M = w × L² / 8 is (w * L²) / 8 and I = b × d³ / 12 is
// (b * d³) / 12. Other groupings can differ in the last bit, and a cell rounded at a half can
// then tip; any arithmetic that checks these results must group the same way.
struct X {
    double v;
    X(double d) : v(cm::Finite(d)) {}  // NOLINT: implicit on purpose, the formulas read as text
    friend X operator+(X a, X b) { return X(a.v + b.v); }
    friend X operator-(X a, X b) { return X(a.v - b.v); }
    friend X operator*(X a, X b) { return X(a.v * b.v); }
    friend X operator/(X a, X b) { return X(cm::Div(a.v, b.v)); }
};

X Sq(X a) {
    return X(cm::IntPow(a.v, 2));
}
X Cube(X a) {
    return X(cm::IntPow(a.v, 3));
}
X Fourth(X a) {
    return X(cm::IntPow(a.v, 4));
}

bool WithinTolerance(X ratio) {
    return plx::WithinTolerance(ratio.v);
}

// Raised by the bending check when the selection is incomplete; it keeps its own text.
struct MissingInformation : std::exception {
    const char* what() const noexcept override { return "error 200"; }
};

const QString kMissingInformation =
    QStringLiteral("Some information is missing or invalid.  Please re-enter your selections.");

QString FormulaError(const QString& formulas) {
    return QStringLiteral("There was an error while proccessing the ") + formulas +
           QStringLiteral(" formulas.  Please check the information and try again.");
}

// Empty after trimming, without building the trimmed copy.
bool IsBlank(const QString& text) {
    for (QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

bool IsStud(const DesignState& s) {
    return s.member.MemberType == MemberKind::Stud;
}

// Runs one check body. An error shows the check's message, appends its failure row (whatever
// the show switch) and makes the check fail; the run goes on with the next check.
// The texts are built only when a check fails on an error: a check without rows must not
// allocate, since the load tables run it by the million.
template <class Body>
bool RunCheck(CheckRows& rows, Messages& msg, CheckKind kind, const char* rowName,
              const char* formulas, Body body) {
    QString text;
    try {
        return body();
    } catch (const MissingInformation&) {
        text = kMissingInformation;
    } catch (const std::exception&) {
        text = FormulaError(QString::fromLatin1(formulas));
    }
    msg.show(MsgIcon::Warning, QStringLiteral("Error"), text);
    rows.append(FailureRow(kind, QString::fromLatin1(rowName)));
    return false;
}

}  // namespace

// ------------------------------------------------------------------------------------ checks

bool CheckMember(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                 bool showRows) {
    // All six run whatever the outcome of the earlier ones; the combined check reads the
    // working values of bending and compression of this run.
    bool passed = CheckBending(s, work, rows, msg, showRows);
    passed = CheckDeflection(s, work, rows, msg, showRows) && passed;
    passed = CheckShear(s, work, rows, msg, showRows) && passed;
    passed = CheckSlenderness(s, work, rows, msg, showRows) && passed;
    passed = CheckCompression(s, work, rows, msg, showRows) && passed;
    passed = CheckCombined(s, work, rows, msg, showRows) && passed;
    return passed;
}

bool CheckBending(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                  bool showRows) {
    return RunCheck(rows, msg, CheckKind::Bending, "Bending", "Bending", [&] {
        MemberData& m = s.member;
        const ProductSpec& p = s.product;
        const X Cr = IsStud(s) ? 1.04 : 1.0;  // repetitive member
        m.TotalWidth = (X(m.Width) * X(m.Plies)).v;
        if (IsBlank(p.ProductType) || m.Width == 0 || m.Plies == 0 || m.TotalWidth == 0)
            throw MissingInformation();

        CheckDetails& n = work.details;
        const X b = m.TotalWidth, d = m.Depth;
        n.set(Detail::b, b.v);
        n.set(Detail::d, d.v);
        n.set(Detail::Cr, Cr.v);
        const X CF = m.Depth == 0 ? X(0) : X(cm::Pow((X(12) / d).v, p.SizeFact));
        n.set(Detail::CF, CF.v);
        work.w = (X(s.WindLoad) * X(m.TributaryWidth) / 12).v;
        n.set(Detail::w, work.w);
        const X L = X(m.Height) * 12;
        n.set(Detail::L, L.v);
        work.M = (X(work.w) * Sq(L) / 8).v;
        n.set(Detail::M, work.M);
        work.I = (b * Cube(d) / 12).v;
        n.set(Detail::I, work.I);
        work.fb = (b.v == 0 || d.v == 0) ? 0.0 : (X(6) * X(work.M) / (b * Sq(d))).v;
        n.set(Detail::fb, work.fb);
        work.Fpb = (X(p.FlexStress) * X(s.BendingDurationFactor) * X(s.WetServiceFactor) *
                    X(s.TemperatureFactor) * X(s.BeamStabilityFactor) * CF * X(s.VolumeFactor) *
                    X(s.FlatUseFactor) * Cr * X(s.CurvatureFactor) * X(s.FormFactor))
                       .v;
        n.set(Detail::Fb_prime, work.Fpb);

        const X design = X(work.fb) * b * Sq(d) / 72;  // foot-pounds
        const X allowable = X(work.Fpb) * b * Sq(d) / 72;
        const X ratio = design / allowable;
        n.set(Detail::bending_ratio, ratio.v);
        const bool passed =
            SoundDemand(design.v) && UsableShownLimit(allowable.v, 0) && WithinTolerance(ratio);
        if (showRows)
            rows.append(Row(CheckKind::Bending, QStringLiteral("Bending (ft. pounds)"),
                            CheckCell::Rounded(design.v, 0), CheckCell::Rounded(allowable.v, 0),
                            CheckCell::RatioPercent(ratio.v), passed));
        return passed;
    });
}

bool CheckDeflection(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                     bool showRows) {
    return RunCheck(rows, msg, CheckKind::Deflection, "Deflection", "Deflection", [&] {
        const MemberData& m = s.member;
        const bool stud = IsStud(s);
        // UBC designs take the full wind pressure for deflection.
        const X wD = s.BuildingCode == CodeKind::Ubc
                         ? X(work.w)
                         : X(s.DeflectionPressure) * X(m.TributaryWidth) / 12;
        CheckDetails& dt = work.details;
        dt.set(Detail::w_deflection, wD.v);
        const X L = X(m.Height) * 12;
        const X E = s.product.ModElas, G = s.product.ShearModElas;
        const X b = m.TotalWidth, d = m.Depth, I = work.I;
        const X delta =
            X(5) * wD * Fourth(L) / (X(384) * E * I) + X(1.5) * wD * Sq(L) / (b * d * 8 * G);
        dt.set(Detail::delta, delta.v);
        const X R = delta.v == 0 ? X(999) : X(std::min((L / delta).v, 999.0));

        qint16 n = s.ColumnDeflectionLimit;
        double staticLimit = s.ColumnDeflectionStatic;
        if (stud) {
            n = ToInt16(s.StudDeflectionLimit);
            s.ColumnDeflectionLimit = n;
            staticLimit = s.StudDeflectionStatic;
        }
        X allowable = L / X(n);
        if (staticLimit < allowable.v) allowable = staticLimit;
        dt.set(Detail::delta_allow, allowable.v);
        const X ratio = delta / allowable;
        dt.set(Detail::deflection_ratio, ratio.v);
        const bool passed =
            SoundDemand(delta.v) && UsableShownLimit(allowable.v, 2) && WithinTolerance(ratio);
        if (showRows)
            rows.append(Row(CheckKind::Deflection, QStringLiteral("Deflection (inches)"),
                            CheckCell::Rounded(delta.v, 2), CheckCell::Rounded(allowable.v, 2),
                            CheckCell::SpanRatio(R.v), passed));
        return passed;
    });
}

bool CheckShear(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg, bool showRows) {
    return RunCheck(rows, msg, CheckKind::Shear, "Shear", "Shear", [&] {
        const MemberData& m = s.member;
        const X w = work.w, L = X(m.Height) * 12, b = m.TotalWidth, d = m.Depth;
        CheckDetails& n = work.details;
        const X V = w * (L / 2 - d);  // at a distance d from the support
        n.set(Detail::V, V.v);
        const qint16 fv = ToInt16((X(3) * V / (X(2) * b * d)).v);
        n.set(Detail::fv, fv);
        const X design = X(fv) * b * d * 2 / 3;
        n.set(Detail::shear_design, design.v);
        const X allowable = X(s.product.HorizShr) * b * d;
        n.set(Detail::V_allow, allowable.v);
        const X ratio = design / allowable;
        n.set(Detail::shear_ratio, ratio.v);
        // The shear a distance d from the support is below zero for a member shorter
        // than twice its depth: nothing to carry there, so no demand check.
        const bool passed = UsableShownLimit(allowable.v, 0) && WithinTolerance(ratio);
        if (showRows)
            rows.append(Row(CheckKind::Shear, QStringLiteral("Shear (pounds)"),
                            CheckCell::Rounded(design.v, 0), CheckCell::Rounded(allowable.v, 0),
                            CheckCell::RatioPercent(ratio.v), passed));
        return passed;
    });
}

bool CheckSlenderness(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                      bool showRows) {
    return RunCheck(rows, msg, CheckKind::Slenderness, "Slenderness", "Slenderness", [&] {
        const MemberData& m = s.member;
        CheckDetails& n = work.details;
        work.lambdaB = (X(s.UnbracedLengthWidth) * 12 / X(m.TotalWidth)).v;
        n.set(Detail::lambda_b, work.lambdaB);
        work.lambdaD = (X(m.Height) * 12 * 0.85 / X(m.Depth)).v;
        n.set(Detail::lambda_d, work.lambdaD);
        const bool acrossWidth = work.lambdaB > work.lambdaD;  // a tie goes to the depth
        work.lambda = acrossWidth ? work.lambdaB : work.lambdaD;
        n.set(Detail::lambda, work.lambda);
        const bool passed = SoundDemand(work.lambda) && work.lambda <= 50;
        if (showRows) {
            const X lambda = work.lambda;
            rows.append(
                Row(CheckKind::Slenderness,
                    QStringLiteral("Slenderness ") +
                        (acrossWidth ? QStringLiteral("(WIDTH)") : QStringLiteral("(DEPTH)")),
                    CheckCell::Rounded(lambda.v, 0), CheckCell::Fixed(QStringLiteral("50")),
                    CheckCell::Percent((X(100) * lambda / 50).v), passed));
        }
        return passed;
    });
}

bool CheckCompression(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                      bool showRows) {
    return RunCheck(rows, msg, CheckKind::Compression, "Compression", "Compression", [&] {
        const MemberData& m = s.member;
        CheckWorking& k = work;
        const X E = s.product.ModElas;
        CheckDetails& n = work.details;
        k.FcStar = (X(s.product.CompPar) * X(s.CompressionDurationFactor) * X(s.WetServiceFactor) *
                    X(s.TemperatureFactor))
                       .v;
        n.set(Detail::Fc_star, k.FcStar);
        k.FcE = (X(s.KCE) * E / Sq(k.lambda)).v;
        n.set(Detail::FcE, k.FcE);
        k.FcE1 = (X(s.KCE) * E / Sq(k.lambdaD)).v;
        n.set(Detail::FcE1, k.FcE1);
        // Column stability about one axis; Kf < 1 when the plies buckle one by one.
        const auto stability = [&](X FcE, double Kf) {
            const X alpha = FcE / X(k.FcStar);
            const X A = (X(1) + alpha) / (X(2) * X(s.C));
            const X root = cm::Sqrt((Sq(A) - alpha / X(s.C)).v);
            return X(Kf) * (A - root);
        };
        // A multi-ply column buckling across its plies acts only partly as one piece.
        const bool acrossWidth = k.lambdaB > k.lambdaD;
        double Kf = (acrossWidth && m.Plies > 1) ? 0.6 : 1.0;
        X Cp = stability(X(k.FcE), Kf);
        if (m.Plies > 1) {
            // The plies' factor can make the less slender axis the weaker one: a taller
            // column must never gain capacity when the governing axis changes.
            const double otherKf = acrossWidth ? 1.0 : 0.6;
            const X otherLambda = acrossWidth ? k.lambdaD : k.lambdaB;
            const X otherFcE = X(s.KCE) * E / Sq(otherLambda);
            const X other = stability(otherFcE, otherKf);
            n.set(acrossWidth ? Detail::FcE_width : Detail::FcE_depth, k.FcE);
            n.set(acrossWidth ? Detail::Cp_width : Detail::Cp_depth, Cp.v);
            n.set(acrossWidth ? Detail::FcE_depth : Detail::FcE_width, otherFcE.v);
            n.set(acrossWidth ? Detail::Cp_depth : Detail::Cp_width, other.v);
            if (other.v < Cp.v) {
                Cp = other;
                Kf = otherKf;
            }
        }
        s.KF = Kf;
        n.set(Detail::Kf, Kf);
        Cp = RoundHalfEvenQuick(Cp.v, 2);
        n.set(Detail::Cp, Cp.v);
        k.Fpc = (Cp * X(k.FcStar)).v;
        n.set(Detail::Fc_prime, k.Fpc);
        const X b = m.TotalWidth, d = m.Depth;
        const X allowable = b * d * X(k.Fpc);
        n.set(Detail::P_allow, allowable.v);
        k.fc = (X(m.AxialLoad) / (b * d)).v;
        n.set(Detail::fc, k.fc);
        const X ratio = X(m.AxialLoad) / allowable;
        n.set(Detail::compression_ratio, ratio.v);
        // A reference capacity below zero (a negative duration factor) would make Cp and
        // the allowable load positive again: no pass from two wrongs.
        const bool passed = SoundDemand(m.AxialLoad) && UsableLimit(k.FcStar) &&
                            UsableShownLimit(allowable.v, 0) && WithinTolerance(ratio);
        if (showRows)
            rows.append(Row(CheckKind::Compression, QStringLiteral("Compression (pounds)"),
                            CheckCell::Rounded(X(m.AxialLoad).v, 0),
                            CheckCell::Rounded(allowable.v, 0), CheckCell::RatioPercent(ratio.v),
                            passed));
        if (passed) {
            // A stud bears on the plate over a wider area than its own width.
            const X plateLimit =
                IsStud(s) ? X(s.PlateValue) * (X(m.Width) + 0.375) / X(m.Width) : X(s.PlateValue);
            s.PlateCompressionExceeded = false;
            if (k.fc >= plateLimit.v) {
                msg.show(MsgIcon::Critical, QStringLiteral("Compression Value Error"),
                         QStringLiteral("Maximum Plate compression value (fcPerp) has been "
                                        "exceeded.\r\nPlate compression value can be set in "
                                        "your system defaults."));
                s.PlateCompressionExceeded = true;
            }
        }
        return passed;
    });
}

bool CheckCombined(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                   bool showRows) {
    return RunCheck(
        rows, msg, CheckKind::Combined, "Combined Bending & Compression",
        "Combined Bending & Compression", [&] {
            const CheckWorking& k = work;
            const X fc = k.fc, Fpc = k.Fpc, fb = k.fb, Fpb = k.Fpb, FcE1 = k.FcE1;
            const X sum = Sq(fc / Fpc) +
                          (fb + fc * (X(1) + X(0.234) * fc / FcE1)) / (Fpb * (X(1) - fc / FcE1));
            const X CSI = RoundHalfEvenQuick(sum.v, 2);
            work.details.set(Detail::CSI_unrounded, sum.v);
            work.details.set(Detail::CSI, CSI.v);
            // At or past the buckling stress in the bending plane the interaction's
            // denominator is zero or negative: its ratio says nothing, whatever its value.
            const bool passed = fc.v < FcE1.v && SoundDemand(CSI.v) && WithinTolerance(CSI);
            if (showRows)
                rows.append(Row(CheckKind::Combined,
                                QStringLiteral("Combined Bending & Compression"),
                                CheckCell::Raw(CSI.v), CheckCell::Fixed(QStringLiteral("1")),
                                CheckCell::RatioPercent(CSI.v), passed));
            return passed;
        });
}

}  // namespace plx
