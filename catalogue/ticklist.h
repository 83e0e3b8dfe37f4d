#pragma once
/// A tick grid: a first column "Selected" (a tick box, the only column the designer changes)
/// and named text columns. Rows arrive as item texts.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

namespace plx {

class TickList : public QAbstractTableModel {
    Q_OBJECT
public:
    /// `columns` includes "Selected" as the first name.
    explicit TickList(QStringList columns, QObject* parent = nullptr);

    const QStringList& columns() const { return columns_; }
    void setCaptions(const QStringList& captions) { captions_ = captions; }

    void clearRows();
    void addItem(const QString& itemText);
    int rowCount() const { return rows_.size(); }
    bool selected(int row) const;
    /// Sets the tick without running any rule; emits dataChanged only.
    void setSelected(int row, bool on);
    void setAll(bool on);
    QString cell(int row, const QString& column) const;
    QStringList cells(int row) const;  // every column, "Selected" as "-1"/"0"
    int find(const QString& column, const QString& value) const;  // first row, -1 when none
    int currentRow() const { return current_; }
    void setCurrentRow(int row) { current_ = row; }
    int count() const;  // ticked rows

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

Q_SIGNALS:
    /// The designer changed a tick (not emitted by setSelected).
    void tickChanged(int row, bool on);

private:
    struct Row {
        bool selected = false;
        QStringList cells;  // without "Selected"
    };
    QStringList columns_;
    QStringList captions_;
    QList<Row> rows_;
    int current_ = 0;
};

}  // namespace plx
