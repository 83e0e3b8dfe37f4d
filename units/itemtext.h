#pragma once
/// Grid rows travel as one text: each cell enclosed in "|", cells joined by "~"
/// ("|a|~|b|"). Rows of the solution grid omit the closing "|" of the last cell.

#include <QString>
#include <QStringList>

namespace plx {

/// Cells of an item text. "|a|~|b|" and "|a|~|b" give {"a","b"}; "||~|All|" gives {"","All"}.
QStringList ItemCells(const QString& item);

/// The item text of cells: "|" & cell1 & "|~|" & cell2 ... & "|".
QString ItemText(const QStringList& cells);

}  // namespace plx
