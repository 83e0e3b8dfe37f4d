/*
 * Turns a product's design values into a ProductSpec in one of two ways: from the catalogue's
 * Product_Specs row joined with its Products name, or from the cells of one product-list row
 * matched to column names. ProductForCheck prefers the list row and falls back to the catalogue,
 * so checks use the values the list was filled with. Row reads go through a small per-thread
 * store, so reading the same row again reuses the parsed record.
 */
#include "catalogue/productspec.h"

#include <QHash>
#include <utility>

#include "catalogue/lookups.h"
#include "units/kept.h"
#include "units/numbers.h"

namespace plx {

namespace {

// The first name that matches without regard to case wins; -1 when none does.
int ColumnIndex(const QStringList& names, const char* name) {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

double CellNumber(const QStringList& cells, const QStringList& names, const char* name) {
    int i = ColumnIndex(names, name);
    // A missing column or a row shorter than the names gives 0, as does a cell ParseNumber cannot
    // read.
    if (i < 0 || i >= cells.size()) return 0;
    return ParseNumber(cells[i]).value_or(0);
}

QString CellText(const QStringList& cells, const QStringList& names, const char* name) {
    int i = ColumnIndex(names, name);
    return i >= 0 && i < cells.size() ? cells[i] : QString();
}

}  // namespace

void LoadProductSpec(Database& db, DesignState& s, qint16 productId) {
    if (productId <= 0) return;
    auto row = db.first(QStringLiteral("SELECT PS.*, P.Product_Desc AS [Desc] FROM Product_Specs "
                                       "AS PS INNER JOIN Products AS P ON P.ID = PS.Product_ID "
                                       "WHERE PS.Product_ID = ?"),
                        {static_cast<int>(productId)});
    if (!row) return;
    ProductSpec& p = s.product;
    p.ProductTypeID = productId;
    p.ProductType = row->text(QStringLiteral("Desc"));
    p.CompPar = row->num(QStringLiteral("CompPar"));
    p.CompPerpPar = row->num(QStringLiteral("CompPerpPar"));
    p.CompPerpPerp = row->num(QStringLiteral("CompPerpPerp"));
    // The catalogue column is spelled FlexStres; the product list stores the same value under
    // FlexStress.
    p.FlexStress = row->num(QStringLiteral("FlexStres"));
    p.HorizShr = row->num(QStringLiteral("HorizShr"));
    p.ModElas = row->num(QStringLiteral("ModElas"));
    p.PlankCompPerp = row->num(QStringLiteral("PlankCompPerp"));
    p.PlankFlexStress = row->num(QStringLiteral("PlankFlexStress"));
    p.PlankHorizShr = row->num(QStringLiteral("PlankHorizShr"));
    p.ShearModElas = row->num(QStringLiteral("ShearModElas"));
    p.SizeFact = row->num(QStringLiteral("SizeFact"));
    p.PlankSizeFact = row->num(QStringLiteral("PlankSizeFact"));
    // An orientation id beyond 16 bits names no orientation.
    const auto orientation = TryInt16(row->num(QStringLiteral("Orientation_ID")));
    p.Orientation = orientation ? GetOrientationDesc(db, *orientation) : QString();
}

ProductSpec ProductForCheck(Database& db, const SelectionLists& lists, qint16 productId) {
    const TickList& products = lists.products;
    // Row 0 is the ALL row, so the scan starts at 1 and returns the first row whose id matches.
    for (int r = 1; r < products.rowCount(); ++r)
        if (TryInt16(LeadingNumber(products.cell(r, QStringLiteral("Product_ID")))) == productId)
            return ProductSpecFromRow(products.cells(r), products.columns());
    // When the list lacks the product and the catalogue has no row either, the fresh state's
    // default product comes back unchanged.
    DesignState s;
    LoadProductSpec(db, s, productId);
    return s.product;
}

namespace {

ProductSpec ReadProductRow(const QStringList& cells, const QStringList& columnNames) {
    const QStringList& n = columnNames;
    ProductSpec spec;
    ProductSpec& p = spec;
    // "Product_Id" finds the list's Product_ID column because matching ignores case; an id outside
    // 16 bits becomes 0.
    p.ProductTypeID = TryInt16(CellNumber(cells, n, "Product_Id")).value_or(0);
    p.ShearModElas = CellNumber(cells, n, "ShearModElas");
    p.ModElas = CellNumber(cells, n, "ModElas");
    p.FlexStress = CellNumber(cells, n, "FlexStress");
    p.CompPerpPar = CellNumber(cells, n, "CompPerpPar");
    p.CompPerpPerp = CellNumber(cells, n, "CompPerpPerp");
    p.CompPar = CellNumber(cells, n, "CompPar");
    p.HorizShr = CellNumber(cells, n, "HorizShr");
    p.SizeFact = CellNumber(cells, n, "SizeFact");
    p.ProductType = CellText(cells, n, "Product_Desc");
    p.PlankCompPerp = CellNumber(cells, n, "PlankCompPerp");
    p.PlankFlexStress = CellNumber(cells, n, "PlankFlexStress");
    p.PlankHorizShr = CellNumber(cells, n, "PlankHorizShr");
    p.Orientation = CellText(cells, n, "Orientation");
    p.PlankSizeFact = CellNumber(cells, n, "PlankSizeFact");
    return spec;
}

}  // namespace

ProductSpec ProductSpecFromRow(const QStringList& cells, const QStringList& columnNames) {
    // Every design opened reads its product's row again: the last rows read are kept.
    thread_local KeptByKey<std::pair<QStringList, QStringList>, ProductSpec, 8> kept;
    // The key holds both the cells and the names, but only the cells are hashed; the lambda runs
    // only when no kept entry matches.
    return kept.get({cells, columnNames}, qHash(cells),
                    [&] { return ReadProductRow(cells, columnNames); });
}

}  // namespace plx
