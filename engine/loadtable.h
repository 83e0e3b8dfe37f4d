#pragma once
/// Load tables: for every size the catalogue offers for a member type, the tallest whole-inch
/// height (a header's rough opening) at which the member passes every check, at that height
/// and at every shorter one down to the type's minimum, for each of a list of wind loads or
/// axial loads. The heights come from the same checks Calculate runs.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "catalogue/choices.h"
#include "design/designstate.h"
#include "design/messages.h"
#include "engine/checkrow.h"
#include "engine/kernel.h"

namespace plx {

/// What the table's columns vary.
enum class TableQuantity { Wind, Load };

/// "wind" or "load".
QString TableQuantityName(TableQuantity q);

/// The most values one table takes.
inline constexpr int kMaxTableColumns = 24;

struct LoadTableRequest {
    TableQuantity quantity = TableQuantity::Wind;
    QList<double> values;    // psf for wind, lbs (plf for headers) for load
    QList<qint16> products;  // product ids; empty for every product
    bool fullScan = false;   // try every height instead of bisecting (the reference)
};

struct LoadTableRow {
    LoadTableSize size;
    QList<int> inches;  // per column; kNoHeight when even the minimum fails
};

struct LoadTable {
    static constexpr int kNoHeight = -1;
    MemberKind kind = MemberKind::None;
    TableQuantity quantity = TableQuantity::Wind;
    QList<double> values;
    int minInches = 0, maxInches = 0;
    QList<LoadTableRow> rows;
    bool cancelled = false;
    /// "wind=15", "load=2000" ...
    QStringList columnNames() const;
};

/// Reads "wind=15,20,25,30" or "load=0,2000,4000" into the request's quantity and values.
/// Wind loads must lie between 5 and 114 psf (the calculations refuse others), loads must not
/// be negative. Returns "" or what is wrong with the text.
QString ParseTableColumns(const QString& text, LoadTableRequest& request);

/// Reads "all" (or nothing) or "2,5" into the request's products. Returns "" or what is wrong.
QString ParseTableProducts(const QString& text, LoadTableRequest& request);

/// The cell text of a height: the feet-inch display text, or "—" when even the minimum fails.
QString LoadTableHeightText(int inches);

/// Heights the member type allows, in whole inches: 4 to 60 feet for columns and studs, a
/// header's rough opening 1 to 30 feet. {0, 0} for no member type.
std::pair<int, int> HeightRange(MemberKind kind);

/// The design at one table cell: the base design with the column's value, the size and the
/// height, derived as the member tab derives them (the depth-direction unbraced length follows
/// the height, the width-direction bracing is kept but capped at the height, a header's span is
/// its rough opening).
class CellDesign {
  public:
    CellDesign(const DesignState& base, const LoadTableSize& size, TableQuantity quantity,
               double value);

    /// Whether every check passes at `inches`, through CheckMember without rows or CheckHeader.
    bool passes(int inches);
    /// The design state at `inches`, as the check saw it.
    const DesignState& state() const { return s_; }
    /// Whether the last check's slenderness row governed across the width of a multi-ply
    /// member.
    bool acrossPlies() const;

  private:
    DesignState s_;
    Section section_;
    double baseBracingWidth_ = 0;
    CheckWorking work_;
};

/// Sets the column's value as the member tab's boxes would: a wind load rounded to one decimal
/// with its plf and deflection pressure, or the axial (vertical) load.
void ApplyColumnValue(DesignState& s, TableQuantity quantity, double value);

/// The tallest height in [lo, hi] such that `passes` holds there and at every shorter height
/// from lo; LoadTable::kNoHeight when it fails at lo. Tries every height.
int TallestByScan(const std::function<bool(int)>& passes, int lo, int hi);

/// The same by bisection: every check's verdict is monotone in height.
int TallestPassing(CellDesign& cell, int lo, int hi);

/// The same, searching outwards from `hint` (the answer of the neighbouring column, which
/// mostly lies close) in doubling steps before it bisects: the same answer in fewer checks.
int TallestPassingNear(CellDesign& cell, int lo, int hi, int hint);

/// Called after each cell; returning false cancels the table.
using LoadTableProgress = std::function<bool(int done, int total)>;

/// The whole table. Throws DbError when the catalogue fails.
LoadTable ComputeLoadTable(const QList<LoadTableSize>& sizes, const DesignState& base,
                           const LoadTableRequest& request, const LoadTableProgress& progress = {});

}  // namespace plx
