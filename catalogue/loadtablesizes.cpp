/*
 * Builds the rows of a load table: for each product the calculations tab would list for a member
 * type, every width, depth and ply count the catalogue offers it. LoadTableSizes fills a
 * SelectionLists product list from a probe design state, then queries Product_Sizes once per
 * listed product. description() turns one row into its caption text.
 */
#include "catalogue/loadtablesizes.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "catalogue/productspec.h"
#include "catalogue/selection.h"
#include "units/numbers.h"

namespace plx {

namespace {
const QString kInch = QStringLiteral("\"");
}

QString LoadTableSize::description() const {
    return NumText(width) + kInch + QStringLiteral(" x ") + NumText(depth) + kInch +
           QStringLiteral(" ") + product + QStringLiteral(" (Plies: ") + NumText(plies) +
           QStringLiteral(")");
}

QList<LoadTableSize> LoadTableSizes(Database& db, MemberKind kind, const QList<qint16>& products) {
    QList<LoadTableSize> out;
    // An empty word means the kind has no columns to name, so no sizes are asked for and the
    // result is empty.
    const QString col = MemberTypeWord(kind);  // the column-name suffix
    if (col.isEmpty()) return out;
    // The product list of the calculations tab: available products with sizes for the member
    // type, in its order.
    DesignState probe;
    probe.member.MemberType = kind;
    SelectionLists lists(db, probe);
    lists.FillProductList();
    const QString sql =
        QStringLiteral(
            "SELECT VW.Width_Desc AS W, VD.Depth_Desc AS D, Max(PS.Max_Ply_ID_%1) AS N "
            "FROM Product_Sizes AS PS INNER JOIN Valid_Widths AS VW ON VW.Width_ID = "
            "PS.Width_ID INNER JOIN Valid_Depths AS VD ON VD.Depth_ID = PS.Depth_ID "
            "WHERE PS.Product_ID = ? AND PS.[%1] <> 0 GROUP BY VW.Width_Desc, "
            "VD.Depth_Desc")
            .arg(col);
    // Row 0 is the list's ALL row, so products start at row 1.
    for (int row = 1; row < lists.products.rowCount(); ++row) {
        const qint16 id =
            ToInt16(LeadingNumber(lists.products.cell(row, QStringLiteral("Product_ID"))));
        if (!products.isEmpty() && !products.contains(id)) continue;
        const QString desc = lists.products.cell(row, QStringLiteral("Product_Desc"));
        const ProductSpec product =
            ProductSpecFromRow(lists.products.cells(row), lists.products.columns());
        // Keyed by width, plies, depth, so each product's rows come out in that order; a repeated
        // key keeps the last row written.
        std::map<std::tuple<double, int, double>, LoadTableSize> sorted;
        for (const DbRow& r : db.query(sql, {static_cast<int>(id)})) {
            const double w = r.num(QStringLiteral("W"));
            const double d = r.num(QStringLiteral("D"));
            // Capped so the ply count fits qint16; a row with N = 3 adds plies 1, 2 and 3 for its
            // width and depth.
            const double most = std::min(r.num(QStringLiteral("N")), 32767.0);
            for (int n = 1; n <= most; ++n)
                sorted[{w, n, d}] = LoadTableSize{id, desc, w, static_cast<qint16>(n), d, product};
        }
        for (const auto& [key, size] : sorted) out << size;
    }
    return out;
}

}  // namespace plx
