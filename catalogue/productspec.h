#pragma once
/// A product's reference design values: from the catalogue, or from a row of the product list
/// (whose specs are those of the product's own orientation).

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "catalogue/database.h"
#include "catalogue/selection.h"
#include "design/designstate.h"

namespace plx {

/// Reads the product's first row of design values and its orientation into `s.product`. A product
/// without a row leaves the record as it was; an id of 0 or less loads nothing. Database
/// failures pass to the caller as DbError.
void LoadProductSpec(Database& db, DesignState& s, qint16 productId);

/// A product's values from one product-list row given as cells under `columnNames` (matched
/// without regard to case). Number cells are plain number texts; an empty or unreadable cell,
/// or a missing column, gives 0 (or "" for the texts).
ProductSpec ProductSpecFromRow(const QStringList& cells,
                               const QStringList& columnNames = ProductListColumns());

/// The product's values as the product list holds them (the specs of the product's own
/// orientation); from the catalogue when the list lacks the product. Every path that checks a
/// combination takes its product from here, so they all check the same values.
ProductSpec ProductForCheck(Database& db, const SelectionLists& lists, qint16 productId);

}  // namespace plx
