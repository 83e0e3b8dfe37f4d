#pragma once
/// The check results table: one row of five text cells per design check, a caption, and a
/// style on the fifth cell. Rows arrive as item texts ("|a|~|b|~|...|").

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

namespace plx {

struct CheckRow {
    QStringList cells;  // always 5
    QString style;      // style of the fifth cell: "" (plain), "Failed", "Highlight"
};

class CheckTable : public QAbstractTableModel {
    Q_OBJECT
public:
    static const QStringList& ColumnCaptions();  // "Check Type", "Design", "Control", "%", "Pass/Fail"
    static const QStringList& ColumnNames();     // CheckType, Design, Control, Percentage, Pass/Fail

    explicit CheckTable(QObject* parent = nullptr);

    void appendRow(const QString& itemText);
    void clear();
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    int rowCount() const { return rows_.size(); }
    /// Text of one cell; `column` counts from 1 to 5.
    QString cell(int row, int column) const;
    void setCellStyle(int row, const QString& style);  // fifth cell
    QString cellStyle(int row) const;
    const QList<CheckRow>& rows() const { return rows_; }

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

Q_SIGNALS:
    void captionChanged(const QString& caption);

private:
    QList<CheckRow> rows_;
    QString caption_ = QStringLiteral("Structural Check");
};

/// Gives every fifth cell reading "FAILED" (any case) the style "Failed", every other the
/// plain style.
void MarkFailedRows(CheckTable& table);

}  // namespace plx
