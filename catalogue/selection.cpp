/*
 * Fills the four tick lists of the calculations tab from the catalogue, keeps them in step and
 * turns their ticks into search choices. The ticked products decide the widths, and the ticked
 * widths and products decide the depths; plies depend only on the member type. Each tick change
 * runs onResultsInvalidated, applies the All-row rule and refills the lists below it. Width, depth
 * and ply fills keep, per thread, the rows built from a query result, so an identical result
 * restores them without rebuilding. The product list can use a shared per-kind cache instead.
 */
#include "catalogue/selection.h"

#include <utility>

#include "catalogue/lookups.h"
#include "catalogue/productspec.h"
#include "units/itemtext.h"
#include "units/kept.h"
#include "units/numbers.h"

namespace plx {

namespace {

/// A list's rows as filled from rows the catalogue kept, for designs that alternate between
/// sizes.
using KeptFill = KeptForList<DbRow, QList<QStringList>, 8>;

// A missing or NULL value gives an empty cell; text is kept as it stands, and any other value is
// written with NumText.
QString Num(const DbRow& r, const char* col) {
    QVariant v = r.value(QString::fromLatin1(col));
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QString) return v.toString();
    return NumText(v.toDouble());
}

}  // namespace

const QStringList& ProductListColumns() {
    static const QStringList names{
        QStringLiteral("Selected"),      QStringLiteral("Product_ID"),
        QStringLiteral("Product_Desc"),  QStringLiteral("ShearModElas"),
        QStringLiteral("ModElas"),       QStringLiteral("FlexStress"),
        QStringLiteral("CompPerpPar"),   QStringLiteral("CompPerpPerp"),
        QStringLiteral("CompPar"),       QStringLiteral("HorizShr"),
        QStringLiteral("SizeFact"),      QStringLiteral("PlankFlexStress"),
        QStringLiteral("PlankHorizShr"), QStringLiteral("PlankCompPerp"),
        QStringLiteral("Orientation"),   QStringLiteral("PlankSizeFact"),
        QStringLiteral("RowNumber")};
    return names;
}

bool IsAllValue(const QString& v) {
    return v.trimmed().toUpper() == QLatin1String("ALL");
}

SelectionLists::SelectionLists(Database& db, DesignState& s)
    : products(ProductListColumns()),
      widths({QStringLiteral("Selected"), QStringLiteral("Width_Val"), QStringLiteral("Width_ID")}),
      depths({QStringLiteral("Selected"), QStringLiteral("Depth_Val"), QStringLiteral("Depth_ID")}),
      plies({QStringLiteral("Selected"), QStringLiteral("Ply_Val")}),
      db_(db),
      s_(s) {
    products.setCaptions({QStringLiteral("Selection")});
}

// The prefix supplies the joining text, so " AND PS." gives " AND PS.[Column] <> 0";
// MemberKind::None gives an empty string and so no filter.
QString SelectionLists::memberTest(const QString& prefix) const {
    switch (s_.member.MemberType) {
        case MemberKind::Column:
            return prefix + QStringLiteral("[Column] <> 0");
        case MemberKind::Stud:
            return prefix + QStringLiteral("[Stud] <> 0");
        case MemberKind::Header:
            return prefix + QStringLiteral("[Header] <> 0");
        case MemberKind::None:
            break;
    }
    return {};  // another letter adds no member test
}

// Counts the product's sizes for the current member type; with no member test any size counts, and
// no row or a zero count means false.
bool SelectionLists::ProductHasSizes(qint16 id) {
    auto r = db_.first(QStringLiteral("SELECT Count(Size_ID) AS CntValid FROM Product_Sizes "
                                      "WHERE Product_ID = ?") +
                           memberTest(QStringLiteral(" AND ")),
                       {static_cast<int>(id)});
    return r && r->num(QStringLiteral("CntValid")) > 0;
}

void SelectionLists::FillProductList() {
    const int kind = static_cast<int>(s_.member.MemberType);
    // A hit for this member kind restores the earlier rows and asks the database nothing.
    if (productCache) {
        const auto it = productCache->constFind(kind);
        if (it != productCache->constEnd()) {
            products.restoreRows(*it);
            return;
        }
    }
    // Joins each available product to the spec row for the product's own orientation, in rank
    // order.
    const QList<DbRow> rows = db_.query(QStringLiteral(
        "SELECT P.ID, P.Product_Desc, PS.* FROM Products AS P INNER JOIN Product_Specs AS PS "
        "ON PS.Product_ID = P.ID AND PS.Orientation_ID = P.Orientation_ID "
        "WHERE P.Product_Available <> 0 ORDER BY P.Product_Rank"));
    products.clearRows();
    // The ALL row goes first, so row 0 is ALL and product rows start at 1.
    products.addItem(QStringLiteral("|0|~|0|~|ALL|~||~||~||~||~||~||~||~||~||~||~||~||~||~|1|"));
    int number = 1;
    for (const DbRow& r : rows) {
        const qint16 id = r.int16(QStringLiteral("Product_ID"));
        // A product without sizes for the member type is left out and uses no number, so the
        // products kept are numbered 2, 3, ... without gaps.
        if (!ProductHasSizes(id)) continue;
        ++number;
        QStringList cells{QStringLiteral("0"), NumText(id), r.text(QStringLiteral("Product_Desc"))};
        // The cells must follow ProductListColumns() order; the catalogue's FlexStres column fills
        // the list's FlexStress cell.
        for (const char* col :
             {"ShearModElas", "ModElas", "FlexStres", "CompPerpPar", "CompPerpPerp", "CompPar",
              "HorizShr", "SizeFact", "PlankFlexStress", "PlankHorizShr", "PlankCompPerp"})
            cells << Num(r, col);
        cells << GetOrientationDesc(db_, r.int16(QStringLiteral("Orientation_ID")));
        cells << Num(r, "PlankSizeFact");
        cells << QString::number(number);
        products.addItem(ItemText(cells));
    }
    // Stored only after a full fill, keyed by member kind.
    if (productCache) productCache->insert(kind, products.heldRows());
}

SearchChoices SelectionLists::choices() const {
    SearchChoices c;
    // The ALL row is skipped by its description, so whether it is ticked adds nothing to the
    // choices.
    for (int i = 0; i < products.rowCount(); ++i)
        if (products.selected(i) &&
            products.cell(i, QStringLiteral("Product_Desc")) != QLatin1String("ALL"))
            c.products.append(
                {ToInt16(LeadingNumber(products.cell(i, QStringLiteral("Product_ID")))),
                 ProductSpecFromRow(products.cells(i), products.columns())});
    auto sizes = [](const TickList& list, const QString& valueCol, const QString& idCol) {
        QList<SizeChoice> out;
        for (int i = 0; i < list.rowCount(); ++i) {
            if (!list.selected(i)) continue;
            const QString v = list.cell(i, valueCol);
            if (IsAllValue(v)) continue;
            // An unreadable value becomes 0, and a list without an id column leaves the id at 0,
            // as plies do.
            SizeChoice s{ParseNumber(v).value_or(0), 0, v};
            if (!idCol.isEmpty()) s.id = ToInt16(LeadingNumber(list.cell(i, idCol)));
            out.append(s);
        }
        return out;
    };
    c.widths = sizes(widths, QStringLiteral("Width_Val"), QStringLiteral("Width_ID"));
    c.plies = sizes(plies, QStringLiteral("Ply_Val"), {});
    c.depths = sizes(depths, QStringLiteral("Depth_Val"), QStringLiteral("Depth_ID"));
    return c;
}

void SelectionLists::RefillKeepingTicks() {
    struct Kept {
        TickList* list;
        QString column;
        QStringList values;
    } kept[] = {{&products, QStringLiteral("Product_ID"), {}},
                {&widths, QStringLiteral("Width_Val"), {}},
                {&plies, QStringLiteral("Ply_Val"), {}},
                {&depths, QStringLiteral("Depth_Val"), {}}};
    // Ticks are remembered by value, not by row, because the refill can change which row holds
    // each value.
    for (Kept& k : kept)
        for (int r = 0; r < k.list->rowCount(); ++r)
            if (k.list->selected(r)) k.values << k.list->cell(r, k.column);
    FillProductList();
    // Putting the same ticks back makes no result stale.
    struct Quiet {
        // The guard takes the hook out for the re-ticking below, and its destructor puts it back
        // even when a tick throws, so re-ticking runs no invalidation.
        std::function<void()>& hook;
        std::function<void()> kept = std::exchange(hook, nullptr);
        ~Quiet() { hook = std::move(kept); }
    } quiet{onResultsInvalidated};
    // Products first: their ticks fill the width list, the widths the depths.
    for (Kept& k : kept)
        for (const QString& v : k.values) {
            // A value no longer offered is not found and is dropped. A row already ticked is left
            // alone, because tick() would rerun its rule and refill the lists below it.
            const int r = k.list->find(k.column, v);
            if (r >= 0 && !k.list->selected(r)) tick(*k.list, r, true);
        }
}

void SelectionLists::FillPliesList() {
    const MemberKind t = s_.member.MemberType;
    // Any kind other than Stud or Header, None included, reads the Column counts.
    QString col = t == MemberKind::Stud     ? QStringLiteral("Stud")
                  : t == MemberKind::Header ? QStringLiteral("Header")
                                            : QStringLiteral("Column");
    const QList<DbRow> rows =
        db_.queryKept(QStringLiteral("SELECT Max(Max_Ply_ID_%1) AS MaxPlies FROM Product_Sizes "
                                     "WHERE [%1] <> 0")
                          .arg(col));
    plies.clearRows();
    // No size at all for the member type: the list stays empty and Calculate says so.
    if (rows.isEmpty() || !rows.first().value(QStringLiteral("MaxPlies")).isValid() ||
        rows.first().value(QStringLiteral("MaxPlies")).isNull())
        return;
    // A query result equal to an earlier one restores the rows built from it.
    thread_local KeptFill kept;
    if (const QList<QStringList>* held = kept.find(rows)) return plies.restoreRows(*held);
    const double maxPlies = rows.first().num(QStringLiteral("MaxPlies"));
    plies.addItem(QStringLiteral("||~|All|"));
    // MaxPlies 4 gives All, 1, 2, 3, 4; the 32767 cap bounds the loop.
    for (int n = 1; n <= maxPlies && n <= 32767; ++n)
        plies.addItem(QStringLiteral("||~|%1|").arg(n));
    kept.keep(rows, plies.heldRows());
}

void SelectionLists::FillWidthList(int changedRow) {
    QStringList tests;
    QVariantList binds;
    // One bound parameter per ticked product, joined with OR, so ids never enter the SQL text.
    for (int i = 0; i < products.rowCount(); ++i) {
        if (!products.selected(i)) continue;
        tests << QStringLiteral("PS.Product_ID = ?");
        binds << static_cast<int>(LeadingNumber(products.cell(i, QStringLiteral("Product_ID"))));
    }
    // The current row is set before the width list is cleared; with no ticked product the width
    // list stays empty.
    products.setCurrentRow(changedRow);
    widths.clearRows();
    if (tests.isEmpty()) return;
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT VW.* FROM Product_Sizes AS PS INNER JOIN Valid_Widths AS "
            "VW ON PS.Width_Id = VW.Width_ID WHERE (") +
        tests.join(QStringLiteral(" OR ")) + QStringLiteral(")") +
        memberTest(QStringLiteral(" AND PS.")) + QStringLiteral(" ORDER BY VW.Width_ID");
    const QList<DbRow> rows = db_.queryKept(sql, binds);
    // No width for the ticked products leaves the list empty, without its All row.
    if (rows.isEmpty()) return;
    thread_local KeptFill kept;
    if (const QList<QStringList>* held = kept.find(rows)) return widths.restoreRows(*held);
    widths.addItem(QStringLiteral("||~|All|"));
    for (const DbRow& r : rows)
        widths.addItemCells(
            {QString(), r.text(QStringLiteral("Width_Desc")), r.text(QStringLiteral("Width_ID"))});
    kept.keep(rows, widths.heldRows());
}

QString SelectionLists::ProductIdList() const {
    QStringList ids;
    // Ids are written into the SQL text; LeadingNumber and NumText make each of them a number.
    for (int i = 0; i < products.rowCount(); ++i)
        if (products.selected(i))
            ids << NumText(LeadingNumber(products.cell(i, QStringLiteral("Product_ID"))));
    if (ids.isEmpty()) return {};
    return QStringLiteral("PS.Product_ID IN (") + ids.join(QLatin1Char(',')) + QStringLiteral(")");
}

void SelectionLists::FillDepthList() {
    depths.clearRows();
    QString widthTest;
    QVariantList binds;
    // A ticked All row (row 0) drops the width filter, so " WHERE " leads straight into the
    // product test.
    if (widths.rowCount() > 0 && widths.selected(0)) {
        widthTest = QStringLiteral(" WHERE ");
    } else {
        QStringList marks;
        for (int i = 1; i < widths.rowCount(); ++i)
            if (widths.selected(i)) {
                marks << QStringLiteral("?");
                binds << static_cast<int>(
                    LeadingNumber(widths.cell(i, QStringLiteral("Width_ID"))));
            }
        // No ticked width leaves the depth list empty.
        if (marks.isEmpty()) return;
        // With width ids 3 and 5 and products 2 and 4 ticked, the filter becomes " WHERE
        // PS.Width_ID IN (?,?) AND PS.Product_ID IN (2,4)" followed by the member test.
        widthTest = QStringLiteral(" WHERE PS.Width_ID IN (") + marks.join(QLatin1Char(',')) +
                    QStringLiteral(") AND ");
    }
    // The identifiers come from the product list itself, never from typed text.
    const QString idList = ProductIdList();
    if (idList.isEmpty()) return;
    const QString sql = QStringLiteral(
                            "SELECT DISTINCT VD.Depth_ID, VD.Depth_Desc FROM Product_Sizes AS PS "
                            "INNER JOIN Valid_Depths AS VD ON PS.Depth_ID = VD.Depth_ID") +
                        widthTest + idList + memberTest(QStringLiteral(" AND ")) +
                        QStringLiteral(" ORDER BY VD.Depth_Desc");
    const QList<DbRow> rows = db_.queryKept(sql, binds);
    if (rows.isEmpty()) return;
    thread_local KeptFill kept;
    if (const QList<QStringList>* held = kept.find(rows)) return depths.restoreRows(*held);
    depths.addItem(QStringLiteral("||~|All|"));
    for (const DbRow& r : rows)
        depths.addItemCells(
            {QString(), r.text(QStringLiteral("Depth_Desc")), r.text(QStringLiteral("Depth_ID"))});
    kept.keep(rows, depths.heldRows());
}

void SelectionLists::productTickChanged(int row) {
    // The RowNumber is read first so the same row can be found and made current again after the
    // refill.
    const QString rowNumber = products.cell(row, QStringLiteral("RowNumber"));
    widths.clearRows();
    depths.clearRows();
    if (onResultsInvalidated) onResultsInvalidated();
    // RowNumber 1 marks the ALL row, whose tick sets every product the same way.
    if (rowNumber == QLatin1String("1")) products.setAll(products.selected(row));
    FillWidthList(row);
    const int back = products.find(QStringLiteral("RowNumber"), rowNumber);
    // Falls back to row 0 when the number is no longer in the list.
    products.setCurrentRow(back < 0 ? 0 : back);
}

namespace {

// Ticking or clearing the All row (row 0) sets every row to match, and any change on another row
// clears the All tick. With All ticked, unticking width 2 clears All and leaves the rest ticked.
void SizeTickRule(TickList& list, int row) {
    if (row == 0) {
        list.setAll(list.selected(0));
    } else if (list.selected(0)) {
        list.setSelected(0, false);
    }
}

}  // namespace

void SelectionLists::widthTickChanged(int row) {
    if (onResultsInvalidated) onResultsInvalidated();
    SizeTickRule(widths, row);
    // Depths hang on the ticked widths, so they are filled again; depth and ply changes refill
    // nothing.
    FillDepthList();
    widths.setCurrentRow(0);
}

void SelectionLists::depthTickChanged(int row) {
    if (onResultsInvalidated) onResultsInvalidated();
    SizeTickRule(depths, row);
    depths.setCurrentRow(0);
}

void SelectionLists::pliesTickChanged(int row) {
    if (onResultsInvalidated) onResultsInvalidated();
    SizeTickRule(plies, row);
    plies.setCurrentRow(0);
}

void SelectionLists::tick(TickList& list, int row, bool on) {
    // A row outside the list is ignored.
    if (row < 0 || row >= list.rowCount()) return;
    list.setSelected(row, on);
    // Lists are told apart by address; a list that is none of the first three is treated as plies.
    if (&list == &products)
        productTickChanged(row);
    else if (&list == &widths)
        widthTickChanged(row);
    else if (&list == &depths)
        depthTickChanged(row);
    else
        pliesTickChanged(row);
}

int SelectionLists::CountSelected(TickList& list) {
    // The current row is reset to 0 before counting.
    list.setCurrentRow(0);
    return list.count();
}

namespace {

// Moves the current row to the first ticked row, which is the All row when that is ticked; gives 0
// when nothing is ticked or the cell does not parse.
double FirstSelected(TickList& list, const QString& column) {
    for (int i = 0; i < list.rowCount(); ++i)
        if (list.selected(i)) {
            list.setCurrentRow(i);
            return ParseNumber(list.cell(i, column)).value_or(0);
        }
    return 0;
}

}  // namespace

double SelectionLists::SelectedWidth() {
    return FirstSelected(widths, QStringLiteral("Width_Val"));
}
double SelectionLists::SelectedDepth() {
    return FirstSelected(depths, QStringLiteral("Depth_Val"));
}
double SelectionLists::SelectedPlies() {
    return FirstSelected(plies, QStringLiteral("Ply_Val"));
}

}  // namespace plx
