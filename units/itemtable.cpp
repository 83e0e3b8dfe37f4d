/*
 * Holds a Qt table model of string rows under named columns, each column with an optional caption
 * for the header. Rows are appended whole, padded to the column count, or from item text split by
 * ItemCells, and are read by index or by a column name matched without regard to case. Every
 * change goes through the model's begin/end or dataChanged notifications so attached views stay in
 * step, and reads past a row or cell end give an empty string.
 */
#include "units/itemtable.h"

#include "units/itemtext.h"

namespace plx {

ItemTable::ItemTable(QObject* parent) : QAbstractTableModel(parent) {}

ItemTable::ItemTable(const QStringList& columnNames, QObject* parent) : ItemTable(parent) {
    // Columns built from names get a null caption, so the header shows the name.
    for (const QString& n : columnNames) columns_.append({n, QString(), false});
}

void ItemTable::addColumn(const Column& c) {
    beginInsertColumns(QModelIndex(), columns_.size(), columns_.size());
    columns_.append(c);
    endInsertColumns();
}

QStringList ItemTable::columnNames() const {
    QStringList names;
    for (const Column& c : columns_) names << c.name;
    return names;
}

int ItemTable::columnIndex(const QString& name) const {
    // Names of other lengths cannot match: case folding keeps a name's length.
    for (int i = 0; i < columns_.size(); ++i) {
        const QString& n = columns_[i].name;
        if (n.size() == name.size() && (n == name || n.compare(name, Qt::CaseInsensitive) == 0))
            return i;
    }
    return -1;
}

void ItemTable::setCaptions(const QStringList& captions) {
    for (int i = 0; i < captions.size() && i < columns_.size(); ++i)
        columns_[i].caption = captions[i];
}

void ItemTable::addItem(const QString& itemText) {
    addCells(ItemCells(itemText));
}

void ItemTable::addCells(QStringList cells) {
    while (cells.size() < columns_.size()) cells << QString();
    beginInsertRows(QModelIndex(), rows_.size(), rows_.size());
    rows_.append(cells);
    endInsertRows();
}

void ItemTable::clearRows() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void ItemTable::clearAll() {
    beginResetModel();
    rows_.clear();
    columns_.clear();
    endResetModel();
}

QString ItemTable::cell(int row, int column) const {
    if (row < 0 || row >= rows_.size()) return {};
    // value() gives an empty string for a column past this row's end.
    return rows_[row].value(column);
}

QString ItemTable::cell(int row, const QString& columnName) const {
    const int c = columnIndex(columnName);
    return c < 0 ? QString() : cell(row, c);
}

QStringList ItemTable::cells(int row) const {
    return row >= 0 && row < rows_.size() ? rows_[row] : QStringList();
}

int ItemTable::find(const QString& column, const QString& value) const {
    const int c = columnIndex(column);
    if (c < 0) return -1;
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].value(c) == value) return i;
    return -1;
}

void ItemTable::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= rows_.size() || column < 0) return;
    QStringList& r = rows_[row];
    while (r.size() <= column) r << QString();
    // Unchanged text returns without emitting dataChanged.
    if (r[column] == text) return;
    r[column] = text;
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

int ItemTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.size();
}

int ItemTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_.size();
}

QVariant ItemTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    if (role == Qt::DisplayRole) return rows_[index.row()].value(index.column());
    return {};
}

QVariant ItemTable::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
        return {};
    const Column& c = columns_[section];
    // Only a null caption falls back to the name; an empty, non-null caption shows an empty
    // header.
    return c.caption.isNull() ? c.name : c.caption;
}

}  // namespace plx
