#include "engine/solutiongrid.h"

#include <QBrush>
#include <QColor>

#include "units/itemtext.h"

namespace plx {

SolutionGrid::SolutionGrid(QObject* parent) : QAbstractTableModel(parent) {}

void SolutionGrid::clear() {
    beginResetModel();
    rows_.clear();
    columns_.clear();
    endResetModel();
}

void SolutionGrid::clearRows() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void SolutionGrid::addColumn(const Column& c) {
    beginInsertColumns(QModelIndex(), columns_.size(), columns_.size());
    columns_.append(c);
    endInsertColumns();
}

void SolutionGrid::setColumnWidth(int column, int twips) {
    if (column >= 0 && column < columns_.size()) columns_[column].widthTwips = twips;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void SolutionGrid::addItem(const QString& itemText) {
    beginInsertRows(QModelIndex(), rows_.size(), rows_.size());
    rows_.append(ItemCells(itemText));
    endInsertRows();
}

QString SolutionGrid::cell(int row, int column) const {
    if (row < 0 || row >= rows_.size()) return {};
    return rows_[row].value(column);
}

QString SolutionGrid::cell(int row, const QString& columnName) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].name == columnName) return cell(row, i);
    return {};
}

int SolutionGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.size();
}

int SolutionGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_.size();
}

QVariant SolutionGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const QString text = rows_[index.row()].value(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return text;
        case Qt::TextAlignmentRole:
            return index.column() == 1 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                       : QVariant(Qt::AlignCenter);
        case Qt::ForegroundRole:
            if (index.column() >= 2 && text == QLatin1String("X"))
                return QBrush(QColor(192, 0, 0));
            if (index.column() >= 2 && text == QLatin1String("NA"))
                return QBrush(QColor(128, 128, 128));
            return {};
        default:
            return {};
    }
}

QVariant SolutionGrid::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].caption;
    return {};
}

}  // namespace plx
