/*
 * Builds load tables by checking each catalogue size, for each requested wind or load value, at
 * whole-inch heights through CheckOn. ParseTableColumns and ParseTableProducts fill the request
 * from text. ComputeLoadTable makes one CellDesign per cell, whose passes() sets the
 * height-derived fields and re-checks on its own working copy, and finds the tallest passing
 * height by a full scan, by bisection, or by a doubling search outward from the previous column's
 * answer. A progress callback can cancel the table between cells.
 */
#include "engine/loadtable.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <tuple>

#include "engine/headercheck.h"
#include "engine/membercheck.h"
#include "units/lengths.h"
#include "units/numbers.h"

namespace plx {

namespace {

const QString kInch = QStringLiteral("\"");

}  // namespace

QString TableQuantityName(TableQuantity q) {
    return q == TableQuantity::Wind ? QStringLiteral("wind") : QStringLiteral("load");
}

QStringList LoadTable::columnNames() const {
    QStringList names;
    // One name per value, in the order the request gave the values.
    for (double v : values) names << TableQuantityName(quantity) + QLatin1Char('=') + NumText(v);
    return names;
}

QString ParseTableColumns(const QString& text, LoadTableRequest& request) {
    const QString t = text.trimmed();
    // Without '=' eq is -1 and left(-1) returns the whole text, but the eq < 0 test rejects that
    // case anyway.
    const int eq = t.indexOf(QLatin1Char('='));
    const QString name = t.left(eq).trimmed().toLower();
    if (eq < 0 || (name != QLatin1String("wind") && name != QLatin1String("load")))
        return QStringLiteral("The columns must read wind=V,V,... or load=V,V,..., not \"%1\".")
            .arg(text);
    request.quantity = name == QLatin1String("wind") ? TableQuantity::Wind : TableQuantity::Load;
    request.values.clear();
    // Parts are read one at a time, so the first bad part is reported and request.values keeps
    // only the values before it.
    for (const QString& part : t.mid(eq + 1).split(QLatin1Char(','))) {
        const auto v = ParseNumber(part.trimmed());
        if (!v) return QStringLiteral("\"%1\" is not a number.").arg(part.trimmed());
        if (request.quantity == TableQuantity::Wind && (*v < 5 || *v > 114))
            return QStringLiteral("A wind load must lie between 5 and 114 psf, not %1.")
                .arg(NumText(*v));
        if (request.quantity == TableQuantity::Load && *v < 0)
            return QStringLiteral("A load cannot be negative (%1).").arg(NumText(*v));
        // Exact double equality: 15 and 15.0 count as the same value, 15 and 15.01 do not.
        if (request.values.contains(*v))
            return QStringLiteral("The value %1 is given twice.").arg(NumText(*v));
        request.values << *v;
    }
    // The count is tested only after every part parsed, so a bad value past the 24th is reported
    // before the count is.
    if (request.values.size() > kMaxTableColumns)
        return QStringLiteral("At most %1 values, please.").arg(kMaxTableColumns);
    return {};
}

QString ParseTableProducts(const QString& text, LoadTableRequest& request) {
    request.products.clear();
    const QString t = text.trimmed();
    // Blank or "all" leaves products empty, which stands for every product.
    if (t.isEmpty() || t.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) return {};
    for (const QString& part : t.split(QLatin1Char(','))) {
        // -1 stands in for an unreadable part so it fails the > 0 test; comparing the id with the
        // parsed number again rejects any part whose value the conversion changed, such as a
        // fraction.
        const auto id = TryInt16(ParseNumber(part.trimmed()).value_or(-1));
        if (!id || *id <= 0 || *id != ParseNumber(part.trimmed()).value_or(-1))
            return QStringLiteral("\"%1\" is not a product id.").arg(part.trimmed());
        // A repeated id is dropped without complaint, unlike a repeated column value.
        if (!request.products.contains(*id)) request.products << *id;
    }
    return {};
}

QString LoadTableHeightText(int inches) {
    if (inches == LoadTable::kNoHeight) return QStringLiteral("\u2014");
    // A table shows a few hundred heights thousands of times.
    thread_local QHash<int, QString> shown;
    auto it = shown.constFind(inches);
    if (it == shown.constEnd()) it = shown.insert(inches, DisplayLength(inches));
    return *it;
}

std::pair<int, int> HeightRange(MemberKind kind) {
    switch (kind) {
        case MemberKind::Column:
        case MemberKind::Stud:
            // In inches: 48 to 720 for a column or stud, 12 to 360 for a header's rough opening.
            return {4 * 12, 60 * 12};
        case MemberKind::Header:
            return {1 * 12, 30 * 12};
        case MemberKind::None:
            break;
    }
    return {0, 0};
}

void ApplyColumnValue(DesignState& s, TableQuantity quantity, double value) {
    if (quantity == TableQuantity::Wind) {
        // As typing the load into the psf box: one decimal, its plf, and for every code but
        // UBC (whose deflection pressure comes from its own computation) 0.7 of it.
        s.WindLoad = RoundHalfEven(value, 1);
        s.WindLoadPLF = s.member.TributaryWidth * s.WindLoad;
        if (s.BuildingCode != CodeKind::Ubc) s.DeflectionPressure = s.WindLoad * 0.7;
    } else {
        // As the member tab leaves it once every box is taken into the design: the box's
        // number, also a header's 0 (whose 1 plf the leave rule sets does not survive that).
        s.member.AxialLoad = s.member.VerticalLoad = value;
    }
}

CellDesign::CellDesign(const DesignState& base, const LoadTableSize& size, TableQuantity quantity,
                       double value)
    : s_(base),
      section_(BuildSection(size.spec, size.width, size.plies, size.depth)),
      baseBracingWidth_(base.UnbracedLengthWidth) {
    // The size is set once here; each passes() call changes only the height-derived fields, and
    // CheckOn reassigns the same product each time, which AssignProduct keeps cheap.
    s_.product = section_.product;
    s_.member.Width = size.width;
    s_.member.Plies = size.plies;
    s_.member.Depth = size.depth;
    s_.member.TotalWidth = size.width * size.plies;
    ApplyColumnValue(s_, quantity, value);
}

bool CellDesign::passes(int inches) {
    MemberData& m = s_.member;
    // For example 100 inches gives 8.333 feet for Height, Span and the depth-direction unbraced
    // length; a column whose base width bracing is 4 feet keeps min(4, 8.333) = 4, while a header
    // takes 8.333.
    const double feet = inches / 12.0;
    m.Height = m.Span = feet;
    s_.UnbracedLengthDepth = feet;
    const bool header = m.MemberType == MemberKind::Header;
    s_.UnbracedLengthWidth = header ? feet : std::min(baseBracingWidth_, feet);
    // Rows and header rows are both off, so only the verdict is built; work_ carries this run's
    // values into the next height's call as its start.
    const CheckResult r = CheckOn(s_, section_, false, work_, false);
    work_ = r.values;
    return r.passed;
}

bool CellDesign::acrossPlies() const {
    // The slenderness row's axis, from the slenderness the check just saw.
    return IsColumnOrStud(s_.member.MemberType) && s_.member.Plies > 1 &&
           work_.lambdaB > work_.lambdaD;
}

int TallestByScan(const std::function<bool(int)>& passes, int lo, int hi) {
    // Stops at the first failure: passing 48 through 100 and failing at 101 returns 100, and if hi
    // passes h ends at hi + 1 and hi is returned.
    int h = lo;
    while (h <= hi && passes(h)) ++h;
    return h == lo ? LoadTable::kNoHeight : h - 1;
}

int TallestPassing(CellDesign& cell, int lo, int hi) {
    if (hi < lo || !cell.passes(lo)) return LoadTable::kNoHeight;
    // Every check only gets harder as the member grows: a multi-ply member buckles about the
    // weaker of its two axes, and no interaction passes at or beyond the buckling stress. So
    // the verdicts are monotone in height and the first failure is found by bisection.
    if (cell.passes(hi)) return hi;
    // Invariant: good passes and bad fails, so the loop ends with good = bad - 1, the last passing
    // height.
    int good = lo, bad = hi;
    while (bad - good > 1) {
        const int mid = good + (bad - good) / 2;
        (cell.passes(mid) ? good : bad) = mid;
    }
    return good;
}

int TallestPassingNear(CellDesign& cell, int lo, int hi, int hint) {
    if (hi < lo) return LoadTable::kNoHeight;
    // A neighbour that failed even at its minimum gives no useful hint, so the search starts from
    // lo.
    if (hint == LoadTable::kNoHeight) hint = lo;
    if (hint < lo || hint > hi) return TallestPassing(cell, lo, hi);
    int good, bad;
    if (cell.passes(hint)) {
        good = hint;
        // Doubling steps upward from a passing hint, clamped to hi: hint 100 passing at 101 and
        // 103 and failing at 107 leaves good 103 and bad 107 for the bisection.
        for (int step = 1;; step *= 2) {
            if (good == hi) return hi;
            const int probe = std::min(hi, good + step);
            if (!cell.passes(probe)) {
                bad = probe;
                break;
            }
            good = probe;
        }
    } else {
        bad = hint;
        for (int step = 1;; step *= 2) {
            // Stepping down reached lo with every probe failing, so even the minimum height fails.
            if (bad == lo) return LoadTable::kNoHeight;
            const int probe = std::max(lo, bad - step);
            if (cell.passes(probe)) {
                good = probe;
                break;
            }
            bad = probe;
        }
    }
    while (bad - good > 1) {
        const int mid = good + (bad - good) / 2;
        (cell.passes(mid) ? good : bad) = mid;
    }
    return good;
}

LoadTable ComputeLoadTable(const QList<LoadTableSize>& sizes, const DesignState& base,
                           const LoadTableRequest& request, const LoadTableProgress& progress) {
    LoadTable table;
    table.kind = base.member.MemberType;
    table.quantity = request.quantity;
    table.values = request.values;
    std::tie(table.minInches, table.maxInches) = HeightRange(table.kind);

    // Sizes times values, narrowed to int for the progress callback.
    const int total = static_cast<int>(sizes.size() * request.values.size());
    int done = 0;
    for (const LoadTableSize& size : sizes) {
        LoadTableRow row{size, {}};
        for (double value : request.values) {
            // A new CellDesign per cell, so each value's search starts from default working values
            // and the base design.
            CellDesign cell(base, size, request.quantity, value);
            const int lo = table.minInches, hi = table.maxInches;
            // The first column of a row is searched from scratch; each later one starts from the
            // previous column's height in the same row, or from lo when that column had no height.
            row.inches << (request.fullScan
                               ? TallestByScan([&cell](int h) { return cell.passes(h); }, lo, hi)
                           : row.inches.isEmpty()
                               ? TallestPassing(cell, lo, hi)
                               : TallestPassingNear(cell, lo, hi, row.inches.last()));
            ++done;
            // A cancelled table still gets the partial row with the cells done so far, so its last
            // row can hold fewer heights than there are values.
            if (progress && !progress(done, total)) {
                table.cancelled = true;
                table.rows << row;
                return table;
            }
        }
        table.rows << row;
    }
    return table;
}

}  // namespace plx
