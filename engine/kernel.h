#pragma once
/// The one way to check a combination. BuildSection makes a combination's section from the
/// product's values (the only place the square-section rule is applied); Check runs the
/// member's checks on it without touching the design state, a window or the catalogue, and
/// gives the rows, the interim values and what the checks had to say as data. Calculate, the
/// search, the re-check of its cheapest combination, a solution-list click, the load tables,
/// the report and the command line all come through here.

#include <QList>
#include <QString>

#include "design/designstate.h"
#include "design/messages.h"
#include "engine/checkrow.h"

namespace plx {

/// A combination: the product's values as they apply to this size, and the size.
struct Section {
    ProductSpec product;
    double width = 0;  // of one ply, inches
    qint16 plies = 0;
    double depth = 0;  // inches
};

/// The section of a combination. When the depth equals the total width (a square section)
/// each pair FlexStress/PlankFlexStress, HorizShr/PlankHorizShr and CompPerpPar/PlankCompPerp
/// takes the smaller of its two values.
Section BuildSection(const ProductSpec& product, double width, qint16 plies, double depth);

/// A message a check has for the designer (a formula error, the plate value, the bearing).
struct Diagnostic {
    MsgIcon icon = MsgIcon::Information;
    QString title, text;
};

struct CheckResult {
    bool passed = false;
    CheckRows rows;  // every row with `rows` on; else only those of checks that stopped
    CheckWorking values;
    QList<Diagnostic> diagnostics;
    // What the checks leave for the rest of the design.
    double KF = 1;
    double TotalWidth = 0;
    qint16 ColumnDeflectionLimit = 0;
    bool PlateCompressionExceeded = false;
    double SizeFactor = 0;
};

/// Checks `section` under the loads, bracing, wind and constants of `inputs` (its own size and
/// product are not read). A column or stud runs its six checks, a header its five; any other
/// member type fails with no rows. A check that stops on an impossible value leaves the
/// interim values of `start` for the checks after it, as the previous run of the same design
/// left them.
CheckResult Check(const DesignState& inputs, const Section& section, bool rows = true,
                  const CheckWorking& start = {});

/// As Check, on a working copy of the inputs the caller owns and keeps between calls: the
/// search and the load tables check thousands of combinations on one copy instead of copying
/// the design for each. `s` ends as TakeCheckedSection would leave it.
/// A header builds its rows also without `rows` (the search's table keeps them) unless
/// `headerRows` is off too (the load tables read only the verdict).
CheckResult CheckOn(DesignState& s, const Section& section, bool rows, const CheckWorking& start,
                    bool headerRows = true);

/// Takes what a check leaves for the rest of the design into `s`: the section, KF, TotalWidth,
/// ColumnDeflectionLimit, PlateCompressionExceeded and (for a header) SizeFactor.
void TakeCheckedSection(DesignState& s, const Section& section, const CheckResult& result);

/// Shows a result's diagnostics in the order the checks gave them.
void ShowDiagnostics(Messages& msg, const CheckResult& result);

}  // namespace plx
