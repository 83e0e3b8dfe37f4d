#include "engine/checktable.h"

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

CheckTable::CheckTable(QObject* parent) : ItemTable(ColumnNames(), parent) {
    setCaptions(ColumnCaptions());
}

void CheckTable::appendRow(const CheckRowResult& row) {
    styles_.append(CellStyle::Plain);
    results_.append(row);
    addCells(row.cells());
}

void CheckTable::appendRows(const CheckRows& rows) {
    for (const CheckRowResult& r : rows) appendRow(r);
}

void CheckTable::appendRow(const QString& itemText) {
    const QStringList c = ItemCells(itemText);
    CheckRowResult r;
    r.name = c.value(0);
    r.design = CheckCell::Fixed(c.value(1));
    r.control = CheckCell::Fixed(c.value(2));
    r.percent = CheckCell::Fixed(c.value(3));
    r.passed = c.value(4).compare(QLatin1String("Passed"), Qt::CaseInsensitive) == 0;
    styles_.append(CellStyle::Plain);
    results_.append(r);
    // The fifth cell as given: a hand-made table may spell it its own way.
    addCells({c.value(0), c.value(1), c.value(2), c.value(3), c.value(4)});
}

bool CheckTable::allPassed() const {
    for (const CheckRowResult& r : results_)
        if (!r.passed) return false;
    return !results_.isEmpty();
}

const QString& CheckTable::EmptyCaption() {
    static const QString c = QStringLiteral("Structural Check");
    return c;
}

void CheckTable::clear() {
    details_.clear();
    if (!rows_.isEmpty()) {
        styles_.clear();
        results_.clear();
        clearRows();
    }
    setCaption(EmptyCaption());
}

void CheckTable::setCaption(const QString& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    Q_EMIT captionChanged(caption_);
}

QString CheckTable::cell(int row, int column) const {
    if (column < 1 || column > 5) return {};
    return ItemTable::cell(row, column - 1);
}

void CheckTable::setCellStyle(int row, CellStyle style) {
    if (row < 0 || row >= styles_.size() || styles_[row] == style) return;
    styles_[row] = style;
    Q_EMIT dataChanged(index(row, 4), index(row, 4));
}

CellStyle CheckTable::cellStyle(int row) const {
    return styles_.value(row, CellStyle::Plain);
}

QList<CheckRow> CheckTable::rows() const {
    QList<CheckRow> out;
    for (int r = 0; r < rows_.size(); ++r) out.append({rows_[r], styles_.value(r)});
    return out;
}

QVariant CheckTable::data(const QModelIndex& index, int role) const {
    if (role == kCellStyleRole) {
        if (!index.isValid() || index.column() != 4) return {};
        return static_cast<int>(cellStyle(index.row()));
    }
    return ItemTable::data(index, role);
}

void MarkFailedRows(CheckTable& table) {
    for (int i = 0; i < table.rowCount(); ++i)
        table.setCellStyle(i, table.passed(i) ? CellStyle::Plain : CellStyle::Failed);
}

}  // namespace plx
