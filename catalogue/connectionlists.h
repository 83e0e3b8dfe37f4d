#pragma once
/// The connection tab's lists from the catalogue: nail sizes and supplemental hardware.

#include <QString>
#include <QStringList>

#include "catalogue/database.h"

namespace plx {

/// Rows of "Nail_Sizes" in table order as item texts, after an empty first entry; no entries
/// at all when the table is empty.
QStringList NailSizeItems(Database& db);
/// Rows of "Supplemental_HW" no longer than `reach` inches, by manufacturer, after an empty
/// first entry.
QStringList HardwareItems(Database& db, double reach);

}  // namespace plx
