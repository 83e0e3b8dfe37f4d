#pragma once
/// The solution grid: one row per product, width and ply count; one column per depth holding
/// the cost of a passing combination, "X" or "NA". A Qt model over the search's combinations
/// as data; every cell text comes from the formatter in units/.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <optional>

#include "units/numbers.h"

namespace plx {

/// One depth cell: the outcome of a combination as the search judged it.
struct SolutionGridCell {
    bool passed = false;
    Money cost;
    QString code;  // "Y", "X" or "NA"
};

/// One row: a product, ply width and ply count, with a cell per depth column in column order
/// (a combination searched twice has one cell, so a row may hold fewer cells than columns).
struct SolutionGridRow {
    qint16 productId = 0;
    double width = 0;
    qint16 plies = 0;
    QString product;  // the product's description
    QList<SolutionGridCell> cells;
};

/// A depth column: the depth and the depth list's text of it.
struct SolutionGridDepth {
    double depth = 0;
    QString text;
};

/// The combination a depth cell names.
struct SolutionCombination {
    qint16 productId = 0;
    double width = 0;
    qint16 plies = 0;
    double depth = 0;
};

class SolutionGrid : public QAbstractTableModel {
    Q_OBJECT
  public:
    /// The model role that gives a depth cell's code ("Y", "X", "NA").
    static constexpr int kCodeRole = Qt::UserRole + 3;

    struct Column {
        QString name;
        QString caption;  // the header text; the name when null
        bool hidden = false;
    };

    explicit SolutionGrid(QObject* parent = nullptr);

    /// Columns "Product_ID" (hidden), "Product_Desc", then "Depth1", "Depth2" ... for `depths`;
    /// one row for each of `rows`.
    void setResults(const QList<SolutionGridDepth>& depths, const QList<SolutionGridRow>& rows);
    /// No columns and no rows.
    void clear();
    void setCaption(const QString& c) { caption_ = c; }
    QString caption() const { return caption_; }

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    const Column& column(int i) const { return columns_[i]; }
    const SolutionGridRow& row(int r) const { return rows_[r]; }
    /// The text of a cell, "" outside the grid.
    QString cell(int row, int column) const;
    /// The combination of a depth cell; nothing for the id and description columns or outside.
    std::optional<SolutionCombination> combination(int row, int column) const;
    /// The cell of a combination, {-1, -1} when the grid lists none.
    std::pair<int, int> cellOf(const SolutionCombination& c) const;

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

  private:
    QList<Column> columns_;
    QList<SolutionGridDepth> depths_;
    QList<SolutionGridRow> rows_;
    QString caption_;
};

}  // namespace plx
