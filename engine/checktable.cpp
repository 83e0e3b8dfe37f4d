#include "engine/checktable.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "units/itemtext.h"

namespace plx {

const QStringList& CheckTable::ColumnCaptions() {
    static const QStringList c{QStringLiteral("Check Type"), QStringLiteral("Design"),
                               QStringLiteral("Control"), QStringLiteral("%"),
                               QStringLiteral("Pass/Fail")};
    return c;
}

const QStringList& CheckTable::ColumnNames() {
    static const QStringList c{QStringLiteral("CheckType"), QStringLiteral("Design"),
                               QStringLiteral("Control"), QStringLiteral("Percentage"),
                               QStringLiteral("Pass/Fail")};
    return c;
}

CheckTable::CheckTable(QObject* parent) : QAbstractTableModel(parent) {}

void CheckTable::appendRow(const QString& itemText) {
    CheckRow r;
    r.cells = ItemCells(itemText);
    while (r.cells.size() < 5) r.cells << QString();
    while (r.cells.size() > 5) r.cells.removeLast();
    beginInsertRows(QModelIndex(), rows_.size(), rows_.size());
    rows_.append(r);
    endInsertRows();
}

void CheckTable::clear() {
    if (rows_.isEmpty()) return;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void CheckTable::setCaption(const QString& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    Q_EMIT captionChanged(caption_);
}

QString CheckTable::cell(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 1 || column > 5) return {};
    return rows_[row].cells[column - 1];
}

void CheckTable::setCellStyle(int row, const QString& style) {
    if (row < 0 || row >= rows_.size()) return;
    rows_[row].style = style;
    Q_EMIT dataChanged(index(row, 4), index(row, 4));
}

QString CheckTable::cellStyle(int row) const {
    return row >= 0 && row < rows_.size() ? rows_[row].style : QString();
}

int CheckTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.size();
}

int CheckTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant CheckTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const CheckRow& r = rows_[index.row()];
    const int c = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return r.cells.value(c);
        case Qt::FontRole:
            if (c == 0 || (c == 4 && r.style == QLatin1String("Failed"))) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::ForegroundRole:
            if (c == 4 && r.style == QLatin1String("Failed")) return QBrush(QColor(Qt::white));
            return {};
        case Qt::BackgroundRole:
            if (c == 4 && r.style == QLatin1String("Failed")) return QBrush(QColor(192, 0, 0));
            if (c == 4 && r.style == QLatin1String("Highlight"))
                return QBrush(QColor(255, 255, 160));
            return {};
        case Qt::TextAlignmentRole:
            return c == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                          : QVariant(Qt::AlignCenter);
        default:
            return {};
    }
}

QVariant CheckTable::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole) return ColumnCaptions().value(section);
    return {};
}

void MarkFailedRows(CheckTable& table) {
    for (int i = 0; i < table.rowCount(); ++i)
        table.setCellStyle(i, table.cell(i, 5).toUpper() == QLatin1String("FAILED")
                                  ? QStringLiteral("Failed")
                                  : QString());
}

}  // namespace plx
