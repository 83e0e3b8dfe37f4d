#pragma once
/// A load table on paper: a title, the base design's assumptions and the table over as many
/// pages as it needs, its header row repeated on each.

#include <QDateTime>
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

/// What a load table on paper names besides the table: the program that made it, when, and
/// from which catalogue (CatalogueText).
struct LoadTableSources {
    QString program;  // "Corvane Pillarix 1.0.0"
    QDateTime printedAt;
    QString catalogue;
};

/// The pages; letter size, turned when the columns need the width. Each page's header names
/// the program and the date; the assumptions name the catalogue.
LayoutDocument ComposeLoadTableReport(const LoadTable& table, const DesignState& base,
                                      const QString& baseName, const LoadTableSources& sources);

}  // namespace plx
