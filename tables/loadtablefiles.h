#pragma once
/// Load tables as files: CSV for spreadsheets (heights as feet-inch texts, then the same in
/// plain inches for machines) and JSON lines, one object per size.

#include <QString>
#include <QStringList>

#include "engine/loadtable.h"

namespace plx {

/// A byte-order mark, one header row (size description, one column per value, then one "(in)"
/// column per value), then one row per size. Fields holding a quote, comma or line break are
/// quoted.
QString LoadTableCsv(const LoadTable& table);

/// One compact JSON object per size: product_id, product, width, plies, depth, columns, inches
/// (null where even the minimum fails).
QStringList LoadTableJsonLines(const LoadTable& table);

/// Writes `text` as UTF-8, atomically. Returns "" or what went wrong.
QString WriteLoadTableText(const QString& path, const QString& text);

}  // namespace plx
