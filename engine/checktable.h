#pragma once
/// The check results table: a Qt model over the typed rows of a check, a caption, and a style
/// on the fifth cell. Every cell text comes from the one cell formatter.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include "engine/checkrow.h"

namespace plx {

/// How the fifth cell of a row stands out.
enum class CellStyle { Plain, Failed, Highlight };

struct CheckRow {
    QStringList cells;  // always 5
    CellStyle style = CellStyle::Plain;
};

class CheckTable : public QAbstractTableModel {
    Q_OBJECT
  public:
    /// The model role that gives a row's CellStyle (as an int) on its fifth cell.
    static constexpr int kCellStyleRole = Qt::UserRole + 1;

    /// "Check Type", "Design", "Control", "%", "Pass/Fail".
    static const QStringList& ColumnCaptions();

    explicit CheckTable(QObject* parent = nullptr);

    /// The caption of a table that holds no results: "Structural Check".
    static const QString& EmptyCaption();

    void appendRow(const CheckRowResult& row);
    void appendRows(const CheckRows& rows);
    /// A row given as its item text ("|a|~|b|~|c|~|d|~|Passed|"), for tables composed by hand.
    void appendRow(const QString& itemText);
    /// Removes every row; the caption goes back to EmptyCaption(), so that it never names a
    /// combination (or a refusal) the table no longer shows.
    void clear();
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }

    int rowCount() const { return static_cast<int>(results_.size()); }
    /// Text of one cell; `column` counts from 1 to 5.
    QString cell(int row, int column) const;
    void setCellStyle(int row, CellStyle style);  // fifth cell
    CellStyle cellStyle(int row) const;
    QList<CheckRow> rows() const;
    /// The typed rows, in table order.
    const CheckRows& results() const { return results_; }
    /// Whether row `row` passed.
    bool passed(int row) const { return row >= 0 && row < results_.size() && results_[row].passed; }
    /// Every row passed, and there is at least one.
    bool allPassed() const;
    /// The named values of the check that filled the table (empty for a table of another
    /// origin); clear() drops them with the rows.
    void setDetails(const CheckDetails& details) { details_ = details; }
    const CheckDetails& details() const { return details_; }

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

  Q_SIGNALS:
    void captionChanged(const QString& caption);

  private:
    void append(const CheckRows& rows, const QStringList& verdicts);

    QList<CellStyle> styles_;
    CheckRows results_;
    QStringList verdicts_;  // a hand-made row's fifth cell as given; null for the others
    CheckDetails details_;
    QString caption_ = EmptyCaption();
};

/// Gives every failed row's fifth cell the style Failed, every other the plain style.
void MarkFailedRows(CheckTable& table);

}  // namespace plx
