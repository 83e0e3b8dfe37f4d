#include "catalogue/ticklist.h"

#include "units/itemtext.h"
#include "units/numbers.h"

namespace plx {

TickList::TickList(QStringList columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void TickList::clearRows() {
    beginResetModel();
    rows_.clear();
    current_ = 0;
    endResetModel();
}

void TickList::addItem(const QString& itemText) {
    QStringList c = ItemCells(itemText);
    Row r;
    const QString sel = c.isEmpty() ? QString() : c.takeFirst();
    r.selected = LeadingNumber(sel) != 0 || sel.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    while (c.size() < columns_.size() - 1) c << QString();
    r.cells = c;
    beginInsertRows(QModelIndex(), rows_.size(), rows_.size());
    rows_.append(r);
    endInsertRows();
}

bool TickList::selected(int row) const {
    return row >= 0 && row < rows_.size() && rows_[row].selected;
}

void TickList::setSelected(int row, bool on) {
    if (row < 0 || row >= rows_.size() || rows_[row].selected == on) return;
    rows_[row].selected = on;
    Q_EMIT dataChanged(index(row, 0), index(row, 0));
}

void TickList::setAll(bool on) {
    for (int i = 0; i < rows_.size(); ++i) rows_[i].selected = on;
    if (!rows_.isEmpty()) Q_EMIT dataChanged(index(0, 0), index(rows_.size() - 1, 0));
}

QString TickList::cell(int row, const QString& column) const {
    if (row < 0 || row >= rows_.size()) return {};
    int c = -1;
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0) c = i;
    if (c < 0) return {};
    if (c == 0) return rows_[row].selected ? QStringLiteral("-1") : QStringLiteral("0");
    return rows_[row].cells.value(c - 1);
}

QStringList TickList::cells(int row) const {
    if (row < 0 || row >= rows_.size()) return {};
    QStringList out{rows_[row].selected ? QStringLiteral("-1") : QStringLiteral("0")};
    out += rows_[row].cells;
    return out;
}

int TickList::find(const QString& column, const QString& value) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (cell(i, column) == value) return i;
    return -1;
}

int TickList::count() const {
    int n = 0;
    for (const Row& r : rows_) n += r.selected ? 1 : 0;
    return n;
}

int TickList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.size();
}

int TickList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_.size();
}

QVariant TickList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const Row& r = rows_[index.row()];
    if (index.column() == 0) {
        if (role == Qt::CheckStateRole) return r.selected ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole) return r.cells.value(index.column() - 1);
    return {};
}

bool TickList::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole) return false;
    const bool on = value.toInt() == Qt::Checked;
    if (rows_[index.row()].selected == on) return false;
    rows_[index.row()].selected = on;
    current_ = index.row();
    Q_EMIT dataChanged(index, index);
    Q_EMIT tickChanged(index.row(), on);
    return true;
}

Qt::ItemFlags TickList::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TickList::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < captions_.size() && !captions_[section].isNull()) return captions_[section];
    return columns_.value(section);
}

}  // namespace plx
