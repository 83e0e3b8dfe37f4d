/*
 * Turns the results of one design check into the report's calculation details: one titled block of
 * lines per check, plus the wind derivation and the end connection. CalculationDetails walks the
 * check table's rows and hands each to Writer, which picks a formatter by check kind. Each
 * formatter spells out a formula with the design's inputs and the values recorded in CheckDetails,
 * and block() closes every block with its verdict. A value the check did not reach prints as "(not
 * computed)" instead of failing. WindLines and ConnectionLines read the design state directly, and
 * ConnectionLines calls EvaluateConnection itself.
 */
#include "reports/calcdetails.h"

#include <algorithm>
#include <cmath>

#include "engine/checktable.h"
#include "engine/connection.h"
#include "units/numbers.h"

namespace plx {

// Keeps about five significant digits: places = 4 − floor(log10|v|), clamped to 0..8, then
// trailing zeros and a bare point are dropped. Examples: 1234.5678 has magnitude 3, giving 1
// place, "1234.6". 2.5 has magnitude 0, giving "2.5000", trimmed to "2.5". 123456.7 has magnitude
// 5, clamped to 0 places, "123457". 0.000123456 has magnitude −4, giving 8 places, "0.00012346".
QString DetailNumber(double v) {
    if (!std::isfinite(v)) return QStringLiteral("(not a number)");
    // Zero returns early because log10(0) is minus infinity, which cannot be turned into a
    // magnitude.
    if (v == 0) return QStringLiteral("0");
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int places = std::clamp(4 - magnitude, 0, 8);
    QString text = QString::number(v, 'f', places);
    // Zeros are stripped only after a point, so a whole number printed at 0 places, such as
    // "123000", keeps them.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    // A tiny negative such as −1e-9 prints at 8 places as "-0.00000000", which trimming leaves as
    // "-0"; it is shown as "0".
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

namespace {

using D = Detail;

// Printed text only: the 1.02 here is a literal, separate from whatever WithinTolerance tests.
const QString kTolerance = QStringLiteral("passes when ratio \u2264 1.02");

// Writes the detail lines of one check row. It holds references to the design state and the check
// details, so it must not outlive either; CalculationDetails keeps it local to one call. v()
// prints a recorded detail, and n() prints an input taken from the design state.
class Writer {
  public:
    Writer(const DesignState& s, const CheckDetails& d) : s(s), d(d) {}

    /// A computed value, or a mark that the check did not reach it.
    QString v(Detail key) const {
        // has() is asked first, so a value the check stopped before reaching prints as a readable
        // mark.
        return d.has(key) ? DetailNumber(d[key]) : QStringLiteral("(not computed)");
    }
    static QString n(double x) { return DetailNumber(x); }

    QStringList block(const CheckRowResult& row) const {
        QStringList l;
        // Each kind appends its own explanation; Other adds nothing and gets only the verdict line
        // below.
        switch (row.kind) {
            case CheckKind::Bending:
                bending(l);
                break;
            case CheckKind::Deflection:
                deflection(l);
                break;
            case CheckKind::Shear:
                shear(l);
                break;
            case CheckKind::Slenderness:
                slenderness(l);
                break;
            case CheckKind::Compression:
                compression(l);
                break;
            case CheckKind::Combined:
                combined(l);
                break;
            case CheckKind::BiAxial:
                biAxial(l);
                break;
            case CheckKind::VerticalDeflection:
                verticalDeflection(l);
                break;
            case CheckKind::LateralDeflection:
                lateralDeflection(l);
                break;
            case CheckKind::HeaderShear:
                headerShear(l);
                break;
            case CheckKind::BearingLength:
                bearing(l);
                break;
            case CheckKind::UnbracedLength:
                unbraced(l);
                break;
            case CheckKind::Other:
                break;
        }
        // A row that was not computed still carries a pass flag, and its verdict follows the note
        // that the check stopped.
        if (!row.computed)
            l << QStringLiteral("-The check stopped: a value could not be computed. ") +
                     VerdictText(row.passed) + QLatin1Char('.');
        else
            l << QStringLiteral("-Result: ") + VerdictText(row.passed) + QLatin1Char('.');
        return l;
    }

  private:
    void bending(QStringList& l) const {
        const MemberData& m = s.member;
        // Plies and Width are the design's inputs, printed beside the b, d and L that the check
        // recorded.
        l << QStringLiteral("-Section: b = ") + v(D::b) + QStringLiteral(" in (") + n(m.Plies) +
                 QStringLiteral(" ply of ") + n(m.Width) + QStringLiteral(" in), d = ") + v(D::d) +
                 QStringLiteral(" in; L = height x 12 = ") + v(D::L) + QStringLiteral(" in.");
        l << QStringLiteral("-w = wind load x tributary width / 12 = ") + n(s.WindLoad) +
                 QStringLiteral(" psf x ") + n(m.TributaryWidth) + QStringLiteral(" ft / 12 = ") +
                 v(D::w) + QStringLiteral(" lb/in.");
        l << QStringLiteral("-M = w L\u00B2 / 8 = ") + v(D::M) +
                 QStringLiteral(" in-lb; fb = 6 M / (b d\u00B2) = ") + v(D::fb) +
                 QStringLiteral(" psi.");
        l << QStringLiteral("-CF = (12 / d)^") + n(s.product.SizeFact) + QStringLiteral(" = ") +
                 v(D::CF) + QStringLiteral("; Cr (repetitive member) = ") + v(D::Cr) +
                 QLatin1Char('.');
        // Eleven factors are listed. CF and Cr come from the recorded details; the other nine are
        // read from the design state and product.
        l << QStringLiteral("-F'b = Fb x CD x CM x Ct x CL x CF x CV x Cfu x Cr x Cc x Cf = ") +
                 n(s.product.FlexStress) + QStringLiteral(" x ") + n(s.BendingDurationFactor) +
                 QStringLiteral(" x ") + n(s.WetServiceFactor) + QStringLiteral(" x ") +
                 n(s.TemperatureFactor) + QStringLiteral(" x ") + n(s.BeamStabilityFactor) +
                 QStringLiteral(" x ") + v(D::CF) + QStringLiteral(" x ") + n(s.VolumeFactor) +
                 QStringLiteral(" x ") + n(s.FlatUseFactor) + QStringLiteral(" x ") + v(D::Cr) +
                 QStringLiteral(" x ") + n(s.CurvatureFactor) + QStringLiteral(" x ") +
                 n(s.FormFactor) + QStringLiteral(" = ") + v(D::Fb_prime) + QStringLiteral(" psi.");
        l << QStringLiteral("-Ratio fb / F'b = ") + v(D::bending_ratio) + QStringLiteral(" (") +
                 kTolerance + QStringLiteral(").");
    }

    void deflection(QStringList& l) const {
        const MemberData& m = s.member;
        // Under UBC the deflection load is the full wind load w itself. Every other code uses the
        // deflection pressure over the tributary width.
        if (s.BuildingCode == CodeKind::Ubc)
            l << QStringLiteral("-w for deflection = w (the full wind pressure) = ") +
                     v(D::w_deflection) + QStringLiteral(" lb/in.");
        else
            l << QStringLiteral(
                     "-w for deflection = deflection pressure x tributary width / 12 "
                     "= ") +
                     n(s.DeflectionPressure) + QStringLiteral(" psf x ") + n(m.TributaryWidth) +
                     QStringLiteral(" ft / 12 = ") + v(D::w_deflection) + QStringLiteral(" lb/in.");
        l << QStringLiteral("-I = b d\u00B3 / 12 = ") + v(D::I) + QStringLiteral(" in4; E = ") +
                 n(s.product.ModElas) + QStringLiteral(" psi; G = ") + n(s.product.ShearModElas) +
                 QStringLiteral(" psi.");
        l << QStringLiteral(
                 "-Deflection = 5 w L\u2074 / (384 E I) + 1.5 w L\u00B2 / (8 b d G) = ") +
                 v(D::delta) + QStringLiteral(" in.");
        // Studs print the stud limits; columns, headers and any other kind print the column
        // limits.
        const bool stud = m.MemberType == MemberKind::Stud;
        l << QStringLiteral("-Allowed = the smaller of L / ") +
                 n(stud ? s.StudDeflectionLimit : s.ColumnDeflectionLimit) +
                 QStringLiteral(" and ") +
                 n(stud ? s.StudDeflectionStatic : s.ColumnDeflectionStatic) +
                 QStringLiteral(" in = ") + v(D::delta_allow) + QStringLiteral(" in.");
        l << QStringLiteral("-Ratio deflection / allowed = ") + v(D::deflection_ratio) +
                 QStringLiteral(" (") + kTolerance + QStringLiteral(").");
    }

    void shear(QStringList& l) const {
        l << QStringLiteral("-V = w (L / 2 - d), at a distance d from the support = ") + v(D::V) +
                 QStringLiteral(" lb.");
        l << QStringLiteral("-fv = 3 V / (2 b d) = ") + v(D::fv) +
                 QStringLiteral(" psi (held as a whole number); shear = fv b d x 2 / 3 = ") +
                 v(D::shear_design) + QStringLiteral(" lb.");
        l << QStringLiteral("-Allowed = Fv b d = ") + n(s.product.HorizShr) +
                 QStringLiteral(" psi x ") + v(D::b) + QStringLiteral(" in x ") + v(D::d) +
                 QStringLiteral(" in = ") + v(D::V_allow) + QStringLiteral(" lb.");
        l << QStringLiteral("-Ratio = ") + v(D::shear_ratio) + QStringLiteral(" (") + kTolerance +
                 QStringLiteral("; a member shorter than twice its depth has no shear demand).");
    }

    bool acrossWidth() const {
        // The width governs only when both slendernesses were recorded and the width's is strictly
        // larger. A tie, or a missing value, reports the depth, which matches the "a tie goes to
        // the depth" text.
        return d.has(D::lambda_b) && d.has(D::lambda_d) && d[D::lambda_b] > d[D::lambda_d];
    }

    void slenderness(QStringList& l) const {
        l << QStringLiteral("-Width: unbraced length x 12 / b = ") + n(s.UnbracedLengthWidth) +
                 QStringLiteral(" ft x 12 / ") + v(D::b) + QStringLiteral(" in = ") +
                 v(D::lambda_b) + QLatin1Char('.');
        l << QStringLiteral("-Depth: height x 12 x 0.85 / d = ") + n(s.member.Height) +
                 QStringLiteral(" ft x 12 x 0.85 / ") + v(D::d) + QStringLiteral(" in = ") +
                 v(D::lambda_d) + QLatin1Char('.');
        l << QStringLiteral("-Governing axis: ") +
                 (acrossWidth() ? QStringLiteral("width") : QStringLiteral("depth")) +
                 QStringLiteral(" (a tie goes to the depth), slenderness ") + v(D::lambda) +
                 QStringLiteral("; passes when at most 50.");
    }

    void compression(QStringList& l) const {
        const MemberData& m = s.member;
        l << QStringLiteral("-Fc* = Fc x CD x CM x Ct = ") + n(s.product.CompPar) +
                 QStringLiteral(" x ") + n(s.CompressionDurationFactor) + QStringLiteral(" x ") +
                 n(s.WetServiceFactor) + QStringLiteral(" x ") + n(s.TemperatureFactor) +
                 QStringLiteral(" = ") + v(D::Fc_star) + QStringLiteral(" psi.");
        l << QStringLiteral("-FcE = KcE E / slenderness\u00B2 = ") + n(s.KCE) +
                 QStringLiteral(" x ") + n(s.product.ModElas) + QStringLiteral(" / ") +
                 v(D::lambda) + QStringLiteral("\u00B2 = ") + v(D::FcE) +
                 QStringLiteral(" psi; FcE1 (depth) = KcE E / ") + v(D::lambda_d) +
                 QStringLiteral("\u00B2 = ") + v(D::FcE1) + QStringLiteral(" psi.");
        QString axis;
        // A built-up member with both axis Cp values recorded gets each axis spelled out. The
        // governing axis is read from the recorded Kf: exactly 0.6 names the width, and any other
        // value names the depth. Without both Cp values only the rule is stated, and a missing Kf
        // also reports the depth. A single ply uses the acrossWidth comparison instead.
        if (m.Plies > 1 && d.has(D::Cp_width) && d.has(D::Cp_depth))
            axis = QStringLiteral(
                       " Both axes of the built-up member are checked: the width with "
                       "FcE = KcE E / ") +
                   v(D::lambda_b) + QStringLiteral("\u00B2 = ") + v(D::FcE_width) +
                   QStringLiteral(" psi and Kf = 0.6 gives Cp = ") + v(D::Cp_width) +
                   QStringLiteral(", the depth with FcE = KcE E / ") + v(D::lambda_d) +
                   QStringLiteral("\u00B2 = ") + v(D::FcE_depth) +
                   QStringLiteral(" psi and Kf = 1 gives Cp = ") + v(D::Cp_depth) +
                   QStringLiteral("; the smaller Cp governs: the ") +
                   (d[D::Kf] == 0.6 ? QStringLiteral("width") : QStringLiteral("depth")) +
                   QStringLiteral(".");
        else if (m.Plies > 1)
            axis = QStringLiteral(
                       " Both axes of the built-up member are checked (the width with "
                       "Kf = 0.6, the depth with Kf = 1); the smaller Cp governs: the ") +
                   (d.has(D::Kf) && d[D::Kf] == 0.6 ? QStringLiteral("width")
                                                    : QStringLiteral("depth")) +
                   QStringLiteral(".");
        else
            axis = QStringLiteral(" Axis: the governing slenderness's, the ") +
                   (acrossWidth() ? QStringLiteral("width") : QStringLiteral("depth")) +
                   QStringLiteral(".");
        // Kf, Cp and the axis come from the details, while c is the design's C.
        l << QStringLiteral(
                 "-Cp = Kf ((1 + a) / (2c) - \u221A(((1 + a) / (2c))\u00B2 - a / c)), "
                 "a = FcE / Fc*, c = ") +
                 n(s.C) + QStringLiteral(": Kf = ") + v(D::Kf) + QStringLiteral(", Cp = ") +
                 v(D::Cp) + QStringLiteral(" (rounded to 2 places).") + axis;
        l << QStringLiteral("-F'c = Cp Fc* = ") + v(D::Fc_prime) +
                 QStringLiteral(" psi; P' = b d F'c = ") + v(D::P_allow) + QStringLiteral(" lb.");
        l << QStringLiteral("-fc = P / (b d) = ") + n(m.AxialLoad) + QStringLiteral(" lb / (") +
                 v(D::b) + QStringLiteral(" in x ") + v(D::d) + QStringLiteral(" in) = ") +
                 v(D::fc) + QStringLiteral(" psi.");
        l << QStringLiteral("-Ratio P / P' = ") + v(D::compression_ratio) + QStringLiteral(" (") +
                 kTolerance + QStringLiteral(").");
    }

    void combined(QStringList& l) const {
        l << QStringLiteral(
                 "-(fc / F'c)\u00B2 + (fb + fc (1 + 0.234 fc / FcE1)) / (F'b (1 - fc / "
                 "FcE1)) with fc = ") +
                 v(D::fc) + QStringLiteral(" psi, F'c = ") + v(D::Fc_prime) +
                 QStringLiteral(" psi, fb = ") + v(D::fb) + QStringLiteral(" psi, F'b = ") +
                 v(D::Fb_prime) + QStringLiteral(" psi, FcE1 = ") + v(D::FcE1) +
                 QStringLiteral(" psi.");
        l << QStringLiteral("-Sum = ") + v(D::CSI_unrounded) + QStringLiteral(", rounded ") +
                 v(D::CSI) + QStringLiteral(" (passes when fc < FcE1 and the sum \u2264 1.02).");
    }

    void biAxial(QStringList& l) const {
        l << QStringLiteral("-Design span L = rough opening + 0.25 ft = ") + v(D::L_span) +
                 QStringLiteral(" ft; lu = 12 L = ") + v(D::lu) + QStringLiteral(" in; b = ") +
                 v(D::b) + QStringLiteral(" in, d = ") + v(D::d) + QStringLiteral(" in.");
        l << QStringLiteral("-le = 2.061 lu when lu / d < 7, else 1.631 lu + 3 d = ") + v(D::le) +
                 QStringLiteral(" in; RB = \u221A(le d / b\u00B2) = ") + v(D::RB) +
                 QStringLiteral("; FbE = 0.61 E / RB\u00B2 = ") + v(D::FbE) +
                 QStringLiteral(" psi.");
        l << QStringLiteral("-Fb* = Fb (12 / d)^") + n(s.product.SizeFact) + QStringLiteral(" = ") +
                 v(D::Fb_star) + QStringLiteral(" psi; CL = ") + v(D::CL) +
                 QStringLiteral(
                     " (1 for plank-wise products and square sections); F'b1 = Fb* CL "
                     "= ") +
                 v(D::Fb1_prime) + QStringLiteral(" psi.");
        l << QStringLiteral("-fb1 = 72 (w L\u00B2 / 8) / (b d\u00B2) with w = ") +
                 n(s.member.VerticalLoad) + QStringLiteral(" plf: ") + v(D::fb1) +
                 QStringLiteral(" psi.");
        l << QStringLiteral("-fb2 = 72 (wind ") + n(s.WindLoadPLF) +
                 QStringLiteral(" plf x L\u00B2 / 8) / (d b\u00B2) = ") + v(D::fb2) +
                 QStringLiteral(" psi; F'b2 = 1.6 x plank Fb x (12 / b)^") +
                 n(s.product.PlankSizeFact) + QStringLiteral(" = ") + v(D::Fb2_prime) +
                 QStringLiteral(" psi.");
        // When fb1_ratio was recorded and fails WithinTolerance, the line reports that ratio
        // alone. In every other case, including a missing fb1_ratio, the combined formula line is
        // printed.
        if (d.has(D::fb1_ratio) && !WithinTolerance(d[D::fb1_ratio]))
            l << QStringLiteral("-fb1 / F'b1 = ") + v(D::fb1_ratio) +
                     QStringLiteral(" alone is above 1.02; it is the ratio.");
        else
            l << QStringLiteral(
                     "-Ratio fb1 / (F'b1 CD) + fb2 / (F'b2 (1 - (fb1 / FbE)\u00B2)) with "
                     "CD = ") +
                     n(s.CompressionDurationFactor) + QStringLiteral(": ") + v(D::biaxial) +
                     QLatin1Char('.');
        l << QStringLiteral("-Passes when fb1 < FbE and the ratio \u2264 1.02.");
    }

    void verticalDeflection(QStringList& l) const {
        l << QStringLiteral("-270 w L\u2074 / (E b d\u00B3) + 28.8 w L\u00B2 / (E b d) with w = ") +
                 n(s.member.VerticalLoad) + QStringLiteral(" plf, E = ") + n(s.product.ModElas) +
                 QStringLiteral(" psi: ") + v(D::dv) + QStringLiteral(" in.");
        // The rounding to 3 places and the absence of tolerance are only stated here; this
        // function applies neither.
        l << QStringLiteral("-Allowed = the smaller of 12 L / 240 and 0.3125 in = ") +
                 v(D::dv_allow) +
                 QStringLiteral(" in; both compared rounded to 3 places, without tolerance.");
    }

    void lateralDeflection(QStringList& l) const {
        l << QStringLiteral("-Wind for deflection = deflection pressure x tributary width = ") +
                 n(s.DeflectionPressure) + QStringLiteral(" psf x ") + n(s.member.TributaryWidth) +
                 QStringLiteral(" ft = ") + v(D::w_lateral) + QStringLiteral(" plf.");
        l << QStringLiteral("-270 w L\u2074 / (E d b\u00B3) + 28.8 w L\u00B2 / (E d b) = ") +
                 v(D::dl) + QStringLiteral(" in.");
        l << QStringLiteral("-Allowed = the smaller of 12 L / ") + n(s.HeaderDeflectionLimit) +
                 QStringLiteral(" and ") + n(s.HeaderDeflectionStatic) + QStringLiteral(" in = ") +
                 v(D::dl_allow) +
                 QStringLiteral(" in; both compared rounded to 3 places, without tolerance.");
    }

    void headerShear(QStringList& l) const {
        l << QStringLiteral("-Vertical: V1 = w (L / 2 - d / 12) = ") + v(D::V1) +
                 QStringLiteral(" lb, fv1 = 3 V1 / (2 b d) = ") + v(D::fv1) +
                 QStringLiteral(" psi against Fv x CD = ") + v(D::Fv1_prime) +
                 QStringLiteral(" psi.");
        l << QStringLiteral("-Lateral: V2 = wind plf (L / 2 - ply width / 12) = ") + v(D::V2) +
                 QStringLiteral(" lb, fv2 = 3 V2 / (2 b d) = ") + v(D::fv2) +
                 QStringLiteral(" psi against plank Fv x CD = ") + v(D::Fv2_prime) +
                 QStringLiteral(" psi.");
        QString governing = QStringLiteral("(not computed)");
        // A recorded shear_vertical of zero names the lateral direction and any non-zero value the
        // vertical. When it was not recorded, the direction stays "(not computed)".
        if (d.has(D::shear_vertical))
            governing =
                d[D::shear_vertical] != 0 ? QStringLiteral("vertical") : QStringLiteral("lateral");
        l << QStringLiteral("-Governing direction: ") + governing +
                 QStringLiteral(" (a tie goes to the lateral); shear = fv b d x 2 / 3 = ") +
                 v(D::shear_design) + QStringLiteral(" lb against F'v b d / 1.5 = ") +
                 v(D::V_allow_header) + QStringLiteral(" lb.");
        l << QStringLiteral("-Ratio = ") + v(D::shear_ratio) + QStringLiteral(" (") + kTolerance +
                 QStringLiteral(").");
    }

    void bearing(QStringList& l) const {
        l << QStringLiteral("-End reaction = rough opening / 2 x w = ") + v(D::reaction) +
                 QStringLiteral(" lb; length = reaction / (plate value ") + n(s.PlateValue) +
                 QStringLiteral(" psi x b) = ") + v(D::bearing_raw) + QStringLiteral(" in.");
        l << QStringLiteral("-Taken up to whole trimmers of 1.5 in (at most 4): ") + v(D::bearing) +
                 QStringLiteral(" in.");
    }

    void unbraced(QStringList& l) const {
        l << QStringLiteral("-The largest slenderness RB at which fb1 = ") + v(D::fb1) +
                 QStringLiteral(" psi is still allowed against Fb* = ") + v(D::Fb_star) +
                 QStringLiteral(" psi: ") + v(D::RB_max) + QLatin1Char('.');
        // Span is multiplied by 12 so it prints in inches beside lu_allow.
        l << QStringLiteral(
                 "-Unbraced length allowed (le = RB\u00B2 b\u00B2 / d, inverted through "
                 "1.84 lu or 1.63 lu + 3 d, at most the span and 50 x the ply width): ") +
                 v(D::lu_allow) + QStringLiteral(" in against the span ") + n(s.member.Span * 12) +
                 QStringLiteral(" in.");
    }

    const DesignState& s;
    const CheckDetails& d;
};

// Explains the wind load in one of three ways. Wisconsin loads are only restated. A load that was
// not derived, or that differs from the derivation's load, is shown as entered. Otherwise the UBC
// or ASCE derivation is written out. The derivation's fields serve both methods: coefficient is Ce
// under UBC and Kz otherwise, and speed is qs in psf under UBC and V in mph otherwise.
QStringList WindLines(const DesignState& s) {
    const WindDerivation& w = s.windDerivation;
    QStringList l;
    const QString code = s.BuildingCode.text().trimmed().toUpper();
    if (s.BuildingCode == CodeKind::Wisconsin) {
        l << QStringLiteral("-Wind load ") + DetailNumber(s.WindLoad) +
                 QStringLiteral(" psf as entered (the code derives none); deflection pressure ") +
                 DetailNumber(s.DeflectionPressure) + QStringLiteral(" psf.");
        return l;
    }
    // The deflection check of a UBC column or stud takes the full wind pressure.
    const QString unused = s.BuildingCode == CodeKind::Ubc && IsColumnOrStud(s.member.MemberType)
                               ? QStringLiteral(
                                     " (not used here: a column or stud under UBC takes "
                                     "the full wind pressure for deflection)")
                               : QString();
    // The comparison is exact, so any difference between the derived and current load shows the
    // load as entered.
    if (!w.made || w.load != s.WindLoad) {
        // An empty code name is left out, so the sentence keeps single spaces.
        l << QStringLiteral("-Wind load ") + DetailNumber(s.WindLoad) +
                 QStringLiteral(" psf as entered; it was not derived from the building code ") +
                 (code.isEmpty() ? QString() : code + QLatin1Char(' ')) +
                 QStringLiteral("in this session.");
        l << QStringLiteral("-Deflection pressure ") + DetailNumber(s.DeflectionPressure) +
                 QStringLiteral(" psf") + unused + QLatin1Char('.');
        return l;
    }
    // Only the separator between printed factors.
    const QString n = QStringLiteral(" x ");
    // What both methods start from.
    const QString site = QStringLiteral("-Code ") + code + QStringLiteral(", exposure ") +
                         w.exposure + QStringLiteral(", mean roof height ") +
                         DetailNumber(w.roofHeight) + QStringLiteral(" ft: ");
    // The method is taken from the derivation's own flag, not from the current building code.
    if (w.ubc) {
        l << site + QStringLiteral("Ce = ") + DetailNumber(w.coefficient) +
                 QStringLiteral("; tributary area ") + DetailNumber(w.area) +
                 QStringLiteral(" sq ft: Cq = ") + DetailNumber(w.pressureCoefficient) +
                 QStringLiteral("; qs = ") + DetailNumber(w.speed) + QStringLiteral(" psf; Iw = ") +
                 DetailNumber(w.importance) + QLatin1Char('.');
        l << QStringLiteral("-P = Ce Cq qs Iw = ") + DetailNumber(w.coefficient) + n +
                 DetailNumber(w.pressureCoefficient) + n + DetailNumber(w.speed) + n +
                 DetailNumber(w.importance) + QStringLiteral(" = ") + DetailNumber(w.pressure) +
                 QStringLiteral(" psf, rounded to ") + DetailNumber(w.load) +
                 QStringLiteral(" psf.");
        l << QStringLiteral("-Deflection pressure = Ce x 0.8 x qs x Iw = ") +
                 DetailNumber(w.deflectionPressure) + QStringLiteral(" psf") + unused +
                 QLatin1Char('.');
        return l;
    }
    l << site + QStringLiteral("Kz = ") + DetailNumber(w.coefficient) +
             QStringLiteral("; effective wind area ") + DetailNumber(w.area) +
             QStringLiteral(" sq ft: GCp = ") + DetailNumber(w.pressureCoefficient) +
             QStringLiteral("; importance I = ") + DetailNumber(w.importance) +
             QStringLiteral("; wind speed V = ") + DetailNumber(w.speed) + QStringLiteral(" mph.");
    l << QStringLiteral(
             "-p = |0.00256 Kd Kzt Kz V\u00B2 I (GCp - 0.18)| with Kd = 0.85, Kzt = 1: ") +
             DetailNumber(w.pressure) + QStringLiteral(" psf, rounded to ") + DetailNumber(w.load) +
             QStringLiteral(" psf.");
    l << QStringLiteral("-Deflection pressure = 0.7 x ") + DetailNumber(w.load) +
             QStringLiteral(" psf = ") + DetailNumber(w.deflectionPressure) +
             QStringLiteral(" psf.");
    return l;
}

// EvaluateConnection is called here. Any std::exception from it leaves a single line, with no
// nail, hardware or result lines. result is the verdict text supplied by the caller, printed as
// given.
QStringList ConnectionLines(const DesignState& s, const QString& result) {
    QStringList l;
    ConnectionResult c;
    try {
        c = EvaluateConnection(s);
    } catch (const std::exception&) {
        l << QStringLiteral("-The capacity and demand could not be computed.");
        return l;
    }
    // Total nail value = value per nail × nails per ply × plies. For example, 100 lb × 3 × 2 plies
    // = 600 lb.
    const qint64 nails = qint64(s.NailSize) * s.NailQTY * s.member.Plies;
    const qint64 hardware = qint64(s.SHWValue) * s.SHWQty;
    if (s.NailQTY == 0 || s.NailSize == 0)
        l << QStringLiteral("-Nails: none.");
    else
        l << QStringLiteral("-Nails: ") + QString::number(s.NailQTY) +
                 QStringLiteral(" per ply x ") + QString::number(s.member.Plies) +
                 QStringLiteral(" ply x ") + QString::number(s.NailSize) +
                 QStringLiteral(" lb = ") + QString::number(nails) + QStringLiteral(" lb.");
    QString hw = QStringLiteral("-Hardware: ") + QString::number(s.SHWQty) + QStringLiteral(" x ") +
                 QString::number(s.SHWValue) + QStringLiteral(" lb = ") +
                 QString::number(hardware) + QStringLiteral(" lb.");
    // The hardware line built above is replaced by "none" when quantity or value is zero. The 1.33
    // note is appended only to a non-empty line, and only when the bending duration factor equals
    // 1.33 exactly.
    if (s.SHWQty == 0 || s.SHWValue == 0)
        hw = QStringLiteral("-Hardware: none.");
    else if (s.BendingDurationFactor == 1.33)
        hw += QStringLiteral(
            " For the load-duration factor 1.33 the catalogue's 565, 538, 717 and "
            "902 lb pieces are taken at 485, 451, 596 and 746 lb.");
    l << hw;
    // Capacity and demand come from the evaluated connection; the w and h shown beside the demand
    // are read from the design state.
    l << QStringLiteral("-Capacity = ") + QString::number(c.capacity) +
             QStringLiteral(" lb; demand = w x h / 2 = ") + DetailNumber(s.WindLoadPLF) +
             QStringLiteral(" plf x ") + DetailNumber(s.member.Height) +
             QStringLiteral(" ft / 2 = ") + DetailNumber(c.demand) + QStringLiteral(" lb.");
    l << QStringLiteral("-Result: ") + result + QLatin1Char('.');
    return l;
}

}  // namespace

QList<DetailBlock> CalculationDetails(const DesignState& s, const CheckTable& checks,
                                      const QString& connectionResult) {
    QList<DetailBlock> blocks;
    const CheckDetails& d = checks.details();
    const Writer w(s, d);
    // With no recorded details, one explanatory block replaces the per-check blocks. Otherwise
    // each row except those of kind Other gets a block titled with the row's name, in table order.
    if (d.empty()) {
        blocks.append({QStringLiteral("Checks"),
                       {QStringLiteral("-The check table does not come from a single check of "
                                       "one combination; calculate it to see its details.")}});
    } else {
        for (const CheckRowResult& row : checks.results())
            if (row.kind != CheckKind::Other) blocks.append({row.name, w.block(row)});
    }
    // The wind and end-connection blocks are appended last in either case.
    blocks.append({QStringLiteral("Wind load"), WindLines(s)});
    blocks.append({QStringLiteral("End connection"), ConnectionLines(s, connectionResult)});
    return blocks;
}

}  // namespace plx
