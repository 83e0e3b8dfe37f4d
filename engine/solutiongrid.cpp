/*
 * A flat Qt table model over the search results. setResults replaces the columns, depth list and
 * rows inside one model reset, and the accessors turn a grid position into text, a combination or
 * a code. Columns 0 and 1 hold the product id and description. Each later column maps to the depth
 * at the same position in depths_, so column 2 is the first depth.
 */
#include "engine/solutiongrid.h"

#include "units/solutioncell.h"

namespace plx {

namespace {
constexpr int kFirstDepth = 2;
}

SolutionGrid::SolutionGrid(QObject* parent) : QAbstractTableModel(parent) {}

void SolutionGrid::setResults(const QList<SolutionGridDepth>& depths,
                              const QList<SolutionGridRow>& rows) {
    // Between beginResetModel and endResetModel, views drop every index and re-query, so the three
    // lists may change size together.
    beginResetModel();
    // The id column's caption is empty rather than null, so its header shows no text instead of
    // its name.
    columns_ = {{QStringLiteral("Product_ID"), QStringLiteral(""), true},
                {QStringLiteral("Product_Desc"), QStringLiteral("Product Description"), false}};
    for (int n = 0; n < depths.size(); ++n)
        columns_.append(
            {QStringLiteral("Depth%1").arg(n + 1), SolutionDepthCaption(depths[n].text), false});
    depths_ = depths;
    rows_ = rows;
    endResetModel();
}

void SolutionGrid::clear() {
    beginResetModel();
    columns_.clear();
    depths_.clear();
    rows_.clear();
    endResetModel();
}

QString SolutionGrid::cell(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size()) return {};
    const SolutionGridRow& r = rows_[row];
    if (column == 0) return NumText(r.productId);
    if (column == 1) return SolutionDescriptionText(r.width, r.product, r.plies);
    const int i = column - kFirstDepth;
    // A row with fewer cells than depth columns shows "" in the columns past its last cell.
    if (i >= r.cells.size()) return {};
    const SolutionGridCell& c = r.cells[i];
    return SolutionCostText(c.passed, c.cost, c.code);
}

std::optional<SolutionCombination> SolutionGrid::combination(int row, int column) const {
    // The depth is the column's: a short row's cells stand under the first depths.
    if (row < 0 || row >= rows_.size() || column < kFirstDepth || column >= columns_.size())
        return std::nullopt;
    const SolutionGridRow& r = rows_[row];
    // The depth comes from the column, so a cell in column 3 names the second depth even on a
    // short row.
    return SolutionCombination{r.productId, r.width, r.plies, depths_[column - kFirstDepth].depth};
}

std::pair<int, int> SolutionGrid::cellOf(const SolutionCombination& c) const {
    int column = -1;
    // Depths are compared exactly; if the list holds the same depth twice the later column is
    // used, and the first matching row is returned.
    for (int i = 0; i < depths_.size(); ++i)
        if (depths_[i].depth == c.depth) column = kFirstDepth + i;
    if (column < 0) return {-1, -1};
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r].productId == c.productId && rows_[r].width == c.width &&
            rows_[r].plies == c.plies)
            return {r, column};
    return {-1, -1};
}

int SolutionGrid::rowCount(const QModelIndex& parent) const {
    // A valid parent would ask for children of an item; this flat table has none, so such requests
    // get 0.
    return parent.isValid() ? 0 : rowCount();
}

int SolutionGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount();
}

QVariant SolutionGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return cell(index.row(), index.column());
    if (role == kCodeRole) {
        const int i = index.column() - kFirstDepth;
        // Only depth cells carry a code; the id and description columns, and columns past a short
        // row's last cell, give an empty variant.
        if (index.row() >= rows_.size() || i < 0 || i >= rows_[index.row()].cells.size()) return {};
        return rows_[index.row()].cells[i].code;
    }
    return {};
}

QVariant SolutionGrid::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
        return {};
    const Column& c = columns_[section];
    // A null caption falls back to the column name, while an empty caption is shown as empty.
    return c.caption.isNull() ? c.name : c.caption;
}

}  // namespace plx
