#pragma once
/// A load table on paper: a title, the base design's assumptions and the table over as many
/// pages as it needs, its header row repeated on each.

#include <QString>

#include "design/designstate.h"
#include "engine/loadtable.h"
#include "reports/pagelayout.h"

namespace plx {

/// "Column Load Table: Heights by Wind Load (psf)" and the like.
QString LoadTableTitle(const LoadTable& table);

/// The assumptions the table rests on, one line each, from the base design and its constants.
QStringList LoadTableAssumptions(const LoadTable& table, const DesignState& base,
                                 const QString& baseName);

/// The pages; letter size, turned when the columns need the width.
LayoutDocument ComposeLoadTableReport(const LoadTable& table, const DesignState& base,
                                      const QString& baseName);

}  // namespace plx
