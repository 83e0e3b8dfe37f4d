/*
 * Keeps a table model whose first cell in each row is a tick, stored as the text "-1" or "0" and
 * shown to views only as a check state. Rows arrive through addItem or addItemCells, which both
 * rewrite whatever first cell they got into that text. setData takes a view's check change, makes
 * that row current and emits tickChanged. setSelected and setAll change ticks quietly, emitting
 * only dataChanged.
 */
#include "catalogue/ticklist.h"

#include "units/itemtext.h"
#include "units/numbers.h"

namespace plx {

namespace {
QString TickText(bool on) {
    return on ? QStringLiteral("-1") : QStringLiteral("0");
}
}  // namespace

TickList::TickList(const QStringList& columns, QObject* parent) : ItemTable(columns, parent) {}

void TickList::clearRows() {
    ItemTable::clearRows();
    current_ = 0;
}

void TickList::restoreRows(const QList<QStringList>& rows) {
    beginResetModel();
    rows_ = rows;
    current_ = 0;
    endResetModel();
}

void TickList::addItemCells(const QStringList& cells) {
    // Only a cell holding the separator's bar could split differently from the cells.
    for (const QString& c : cells)
        if (c.contains(QLatin1Char('|'))) return addItem(ItemText(cells));
    ItemTable::addCells(cells);
    QStringList& r = rows_.last();
    const QString sel = r.value(0);
    // The first cell counts as ticked when its leading number is nonzero or it reads "True" in any
    // letter case, so "TRUE" is stored as "-1".
    r[0] = TickText(LeadingNumber(sel) != 0 ||
                    sel.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
}

void TickList::addItem(const QString& itemText) {
    ItemTable::addItem(itemText);
    QStringList& r = rows_.last();
    const QString sel = r.value(0);
    r[0] = TickText(LeadingNumber(sel) != 0 ||
                    sel.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
}

bool TickList::selected(int row) const {
    // A row outside the list reads as unticked, and only the exact text "-1" counts as ticked.
    return row >= 0 && row < rows_.size() && rows_[row].value(0) == QLatin1String("-1");
}

void TickList::setSelected(int row, bool on) {
    setCell(row, 0, TickText(on));
}

void TickList::setAll(bool on) {
    for (QStringList& r : rows_) r[0] = TickText(on);
    // One dataChanged covers column 0 of every row. An empty list emits nothing, since index(-1,
    // 0) would be invalid.
    if (!rows_.isEmpty()) Q_EMIT dataChanged(index(0, 0), index(rows_.size() - 1, 0));
}

int TickList::count() const {
    int n = 0;
    for (int i = 0; i < rows_.size(); ++i) n += selected(i) ? 1 : 0;
    return n;
}

QVariant TickList::data(const QModelIndex& index, int role) const {
    // Column 0 shows no text, only its check state; other columns are left to ItemTable.
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    if (index.column() == 0) {
        if (role == Qt::CheckStateRole) return selected(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    return ItemTable::data(index, role);
}

bool TickList::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole) return false;
    // Only Qt::Checked turns the tick on; a partially checked value counts as off.
    const bool on = value.toInt() == Qt::Checked;
    // Setting a tick to the state it already has returns false, so it neither moves the current
    // row nor emits tickChanged.
    if (selected(index.row()) == on) return false;
    setCell(index.row(), 0, TickText(on));
    current_ = index.row();
    Q_EMIT tickChanged(index.row(), on);
    return true;
}

Qt::ItemFlags TickList::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only column 0 is user-checkable, matching setData, which rejects every other column.
    if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace plx
