#pragma once
/// The solution grid: one row per product, width and ply count; one column per depth holding
/// the cost of a passing combination, "X" or "NA". Rows arrive as item texts.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

namespace plx {

class SolutionGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString name;
        QString caption;
        int widthTwips = 0;
        bool hidden = false;
    };

    explicit SolutionGrid(QObject* parent = nullptr);

    void clear();  // rows and columns
    void clearRows();
    void addColumn(const Column& c);
    void setColumnWidth(int column, int twips);
    void addItem(const QString& itemText);
    void setCaption(const QString& c) { caption_ = c; }
    QString caption() const { return caption_; }

    int rowCount() const { return rows_.size(); }
    int columnCount() const { return columns_.size(); }
    const Column& column(int i) const { return columns_[i]; }
    QString cell(int row, int column) const;
    QString cell(int row, const QString& columnName) const;

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QList<Column> columns_;
    QList<QStringList> rows_;
    QString caption_;
};

}  // namespace plx
