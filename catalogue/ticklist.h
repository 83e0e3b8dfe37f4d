#pragma once
/// A tick grid: a first column "Selected" (a tick box, the only column the designer changes)
/// and named text columns. Rows arrive as item texts; the "Selected" cell reads "-1" or "0".

#include "units/itemtable.h"

namespace plx {

class TickList : public ItemTable {
    Q_OBJECT
  public:
    /// `columns` includes "Selected" as the first name.
    explicit TickList(const QStringList& columns, QObject* parent = nullptr);

    QStringList columns() const { return columnNames(); }

    void clearRows();
    void addItem(const QString& itemText);
    /// As addItem(ItemText(cells)), without writing the item text and splitting it again.
    void addItemCells(const QStringList& cells);
    /// The rows as the list holds them (ticks as "-1" or "0"), to be put back with
    /// restoreRows instead of being filled again.
    const QList<QStringList>& heldRows() const { return rows_; }
    /// Replaces every row with rows as heldRows gave them, as clearRows and adding them would.
    void restoreRows(const QList<QStringList>& rows);
    bool selected(int row) const;
    /// Sets the tick without running any rule; emits dataChanged only.
    void setSelected(int row, bool on);
    void setAll(bool on);
    int currentRow() const { return current_; }
    void setCurrentRow(int row) { current_ = row; }
    int count() const;  // ticked rows

    // QAbstractTableModel
    using ItemTable::columnCount;
    using ItemTable::rowCount;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  Q_SIGNALS:
    /// The designer changed a tick (not emitted by setSelected).
    void tickChanged(int row, bool on);

  private:
    int current_ = 0;
};

}  // namespace plx
