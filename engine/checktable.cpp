/*
 * Keeps check rows as a Qt table model whose three parallel lists (typed results, verdict texts
 * and fifth-cell styles) grow and shrink together. Rows enter only through append(), which
 * brackets each batch with the model's insert notices. clear() empties all three inside a model
 * reset and puts the empty caption back. Views read cells through data(), which maps the model's
 * 0-based columns onto cell()'s 1-based ones.
 */
#include "engine/checktable.h"

#include "units/itemtext.h"

namespace plx {

const QStringList& CheckTable::ColumnCaptions() {
    static const QStringList c{QStringLiteral("Check Type"), QStringLiteral("Design"),
                               QStringLiteral("Control"), QStringLiteral("%"),
                               QStringLiteral("Pass/Fail")};
    return c;
}

CheckTable::CheckTable(QObject* parent) : QAbstractTableModel(parent) {}

void CheckTable::append(const CheckRows& rows, const QStringList& verdicts) {
    // An empty batch would announce a range whose last row comes before its first, so it is
    // skipped.
    if (rows.isEmpty()) return;
    const int first = rowCount();
    // The notice must go out before the lists change: a batch of 3 rows on a table of 2 announces
    // rows 2 to 4.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    results_.append(rows);
    verdicts_.append(verdicts);
    // Each new row starts plain, which keeps styles_ as long as results_.
    for (qsizetype i = 0; i < rows.size(); ++i) styles_.append(CellStyle::Plain);
    endInsertRows();
}

void CheckTable::appendRow(const CheckRowResult& row) {
    append({row}, {QString()});
}

void CheckTable::appendRows(const CheckRows& rows) {
    QStringList verdicts;
    // The texts are null, so cell() prints each row's own Passed or Failed.
    verdicts.resize(rows.size());
    append(rows, verdicts);
}

void CheckTable::appendRow(const QString& itemText) {
    const QStringList c = ItemCells(itemText);
    CheckRowResult r;
    // value() gives an empty text for any cell that the item text lacks.
    r.name = c.value(0);
    r.design = CheckCell::Fixed(c.value(1));
    r.control = CheckCell::Fixed(c.value(2));
    r.percent = CheckCell::Fixed(c.value(3));
    r.passed = c.value(4).compare(QLatin1String("Passed"), Qt::CaseInsensitive) == 0;
    // The fifth cell as given: a hand-made table may spell it its own way.
    append({r}, {c.value(4)});
}

bool CheckTable::allPassed() const {
    for (const CheckRowResult& r : results_)
        if (!r.passed) return false;
    // A table with no rows does not count as passed.
    return !results_.isEmpty();
}

const QString& CheckTable::EmptyCaption() {
    static const QString c = QStringLiteral("Structural Check");
    return c;
}

void CheckTable::clear() {
    // The details go even when there are no rows to remove.
    details_.clear();
    if (!results_.isEmpty()) {
        beginResetModel();
        styles_.clear();
        results_.clear();
        verdicts_.clear();
        endResetModel();
    }
    setCaption(EmptyCaption());
}

void CheckTable::setCaption(const QString& caption) {
    // Only a real change emits captionChanged.
    if (caption_ == caption) return;
    caption_ = caption;
    Q_EMIT captionChanged(caption_);
}

QString CheckTable::cell(int row, int column) const {
    if (column < 1 || column > 5 || row < 0 || row >= results_.size()) return {};
    const CheckRowResult& r = results_[row];
    switch (column) {
        case 1:
            return r.name;
        case 2:
            return CellText(r.design);
        case 3:
            return CellText(r.control);
        case 4:
            return CellText(r.percent);
        default:
            // A null verdict marks a computed row; a hand-made row keeps its own text even where
            // passed says otherwise.
            return verdicts_[row].isNull() ? VerdictText(r.passed) : verdicts_[row];
    }
}

void CheckTable::setCellStyle(int row, CellStyle style) {
    // Out-of-range rows and unchanged styles emit nothing.
    if (row < 0 || row >= styles_.size() || styles_[row] == style) return;
    styles_[row] = style;
    // Model column 4 is the fifth cell, the only one a style applies to.
    Q_EMIT dataChanged(index(row, 4), index(row, 4));
}

CellStyle CheckTable::cellStyle(int row) const {
    return styles_.value(row, CellStyle::Plain);
}

QList<CheckRow> CheckTable::rows() const {
    QList<CheckRow> out;
    out.reserve(results_.size());
    for (int r = 0; r < rowCount(); ++r)
        out.append({{cell(r, 1), cell(r, 2), cell(r, 3), cell(r, 4), cell(r, 5)}, styles_[r]});
    return out;
}

int CheckTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount();
}

int CheckTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 5;
}

QVariant CheckTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == kCellStyleRole) {
        if (index.column() != 4) return {};
        return static_cast<int>(cellStyle(index.row()));
    }
    // Model columns count from 0 and cell() counts from 1.
    if (role == Qt::DisplayRole) return cell(index.row(), index.column() + 1);
    return {};
}

QVariant CheckTable::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 5) return {};
    return ColumnCaptions()[section];
}

void MarkFailedRows(CheckTable& table) {
    for (int i = 0; i < table.rowCount(); ++i)
        table.setCellStyle(i, table.passed(i) ? CellStyle::Plain : CellStyle::Failed);
}

}  // namespace plx
