#pragma once
/// A table of text cells under named columns whose rows arrive as item texts ("|a|~|b|"). The
/// tick lists, the check results table and the solution grid are all one of these; how a cell
/// looks (colours, fonts, widths) is the window's business.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

namespace plx {

class ItemTable : public QAbstractTableModel {
    Q_OBJECT
  public:
    struct Column {
        QString name;
        QString caption;  // the header text; the name when null
        bool hidden = false;
    };

    explicit ItemTable(QObject* parent = nullptr);
    ItemTable(const QStringList& columnNames, QObject* parent = nullptr);

    void addColumn(const Column& c);
    const Column& column(int i) const { return columns_[i]; }
    QStringList columnNames() const;
    /// Index of a column by name, without regard to case; -1 when none.
    int columnIndex(const QString& name) const;
    void setCaptions(const QStringList& captions);

    /// Appends a row from its item text; rows shorter than the columns are padded with "".
    void addItem(const QString& itemText);
    /// Appends a row of cells; a short row is padded with "".
    void addCells(QStringList cells);
    void clearRows();
    void clearAll();  // rows and columns

    int rowCount() const { return rows_.size(); }
    int columnCount() const { return columns_.size(); }
    QString cell(int row, int column) const;
    QString cell(int row, const QString& columnName) const;
    QStringList cells(int row) const;
    /// First row whose cell in `column` equals `value`; -1 when none.
    int find(const QString& column, const QString& value) const;

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

  protected:
    void setCell(int row, int column, const QString& text);

    QList<Column> columns_;
    QList<QStringList> rows_;
};

}  // namespace plx
