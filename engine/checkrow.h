#pragma once
/// What the column, stud and header checks share: the tolerance on a check's ratio, the rows
/// they append, and the working values one check of a run leaves for the checks after it.

#include <QList>
#include <QString>
#include <QStringList>
#include <cmath>

#include "engine/checkdetails.h"
#include "units/checkcell.h"
#include "units/numbers.h"

namespace plx {

/// A check passes while its ratio stays within 2 % over the control value.
inline constexpr double kRatioTolerance = 1.02;
inline bool WithinTolerance(double ratio) {
    return ratio <= kRatioTolerance;
}

/// A limit that is zero, negative or not a number cannot be met; a ratio against it would turn
/// any value into a pass.
inline bool UsableLimit(double limit) {
    return std::isfinite(limit) && limit > 0;
}

/// As UsableLimit, for the limit as its cell shows it (rounded to `places`): a row must not
/// read "Passed" against a control of 0.
inline bool UsableShownLimit(double limit, int places) {
    return UsableLimit(limit) && UsableLimit(RoundHalfEvenQuick(limit, places));
}

/// A demand (a load effect, a stress ratio, a deflection) that the loads cannot make negative:
/// below zero it says the inputs are impossible, not that the member is safe.
inline bool SoundDemand(double value) {
    return std::isfinite(value) && value >= 0;
}

/// The fifth cell of a check row.
inline QString VerdictText(bool passed) {
    return passed ? QStringLiteral("Passed") : QStringLiteral("Failed");
}

/// Which check a row reports.
enum class CheckKind {
    Bending,
    Deflection,
    Shear,
    Slenderness,
    Compression,
    Combined,
    BiAxial,
    VerticalDeflection,
    LateralDeflection,
    HeaderShear,
    BearingLength,
    UnbracedLength,
    Other,  // a row given as texts
};

/// One row of the check table as data: the check, its first cell's text, the three number
/// cells with the rules that show them, and the verdict. `computed` is false for a check that
/// stopped on an impossible value; its cells are then empty.
struct CheckRowResult {
    CheckKind kind = CheckKind::Other;
    QString name;
    CheckCell design, control, percent;
    bool passed = false;
    bool computed = true;

    /// The five cell texts: name, design, control, percentage, "Passed"/"Failed".
    QStringList cells() const {
        return {name, CellText(design), CellText(control), CellText(percent), VerdictText(passed)};
    }
};

/// A computed row. Every number must be finite: a value that is not is a formula error of
/// the check (MathError), never a cell.
inline CheckRowResult Row(CheckKind kind, const QString& name, const CheckCell& design,
                          const CheckCell& control, const CheckCell& percent, bool passed) {
    for (const CheckCell* c : {&design, &control, &percent}) {
        if (c->form == CheckCell::Form::Empty || c->form == CheckCell::Form::Text) continue;
        const double shown =
            c->form == CheckCell::Form::RatioPercent ? 100 * RoundHalfEven(c->value, 2) : c->value;
        if (!std::isfinite(c->value) || !std::isfinite(shown)) throw MathError("Overflow");
    }
    return {kind, name, design, control, percent, passed, true};
}

/// The row of a check that could not be computed.
inline CheckRowResult FailureRow(CheckKind kind, const QString& name) {
    return {kind, name, {}, {}, {}, false, false};
}

/// Where the checks put their rows.
using CheckRows = QList<CheckRowResult>;

/// Values one check of a run leaves for the checks after it.
struct CheckValues {
    double w = 0;    // lateral load per inch of height
    double M = 0;    // moment, inch-pounds
    double I = 0;    // moment of inertia
    double fb = 0;   // bending stress
    double Fpb = 0;  // F'b
    double lambdaB = 0, lambdaD = 0, lambda = 0;
    double FcStar = 0, FcE = 0, FcE1 = 0, Fpc = 0, fc = 0;
    // header checks
    double L = 0;       // design span, feet
    double fb1 = 0;     // vertical bending stress
    double FbStar = 0;  // FlexStress times size factor
    double FbE = 0;     // critical buckling stress of the bi-axial check
    bool headerPassed = true;
};

struct CheckWorking : CheckValues {
    // What this run computed, by name; not carried from run to run.
    CheckDetails details;
};

}  // namespace plx
