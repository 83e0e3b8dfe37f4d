#pragma once
/// Column and stud checks: bending, deflection, shear, slenderness, compression and combined
/// bending and compression, each appending its row to the check results table; and the loading
/// of a product's reference design values into the design state.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "catalogue/database.h"
#include "catalogue/selection.h"
#include "design/designstate.h"
#include "design/messages.h"
#include "engine/checkrow.h"

namespace plx {

/// Reads the product's first row of design values and its orientation into `s.product`. A product
/// without a row leaves the record as it was; an id of 0 or less loads nothing. Database
/// failures pass to the caller as DbError.
void LoadProductSpec(Database& db, DesignState& s, qint16 productId);

/// Fills `s.product` from one product-list row given as cells under `columnNames` (matched
/// without regard to case). Number cells are plain number texts; an empty or unreadable cell,
/// or a missing column, gives 0 (or "" for the texts).
void LoadProductSpecFromRow(DesignState& s, const QStringList& cells,
                            const QStringList& columnNames = ProductListColumns());
ProductSpec ProductSpecFromRow(const QStringList& cells,
                               const QStringList& columnNames = ProductListColumns());

/// The product's values as the product list holds them (the specs of the product's own
/// orientation); from the catalogue when the list lacks the product. Every path that checks a
/// combination takes its product from here, so they all check the same values.
ProductSpec ProductForCheck(Database& db, const SelectionLists& lists, qint16 productId);

/// Runs the six checks in their fixed order, always all six, and tells whether all passed.
/// With `showRows` off only failure rows (of checks stopped by an error) are appended; message
/// boxes appear either way. A check stopped by an error leaves `work` as the previous run
/// left it, so the caller keeps one CheckWorking for as long as it checks designs.
bool CheckMember(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg, bool showRows);

// The single checks. Each returns whether it passed; one that meets an impossible value shows
// its own message, appends its failure row and counts as failed. Working values go to `work`
// for the checks after it.
bool CheckBending(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                  bool showRows);
bool CheckDeflection(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                     bool showRows);
bool CheckShear(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg, bool showRows);
bool CheckSlenderness(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                      bool showRows);
bool CheckCompression(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                      bool showRows);
bool CheckCombined(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                   bool showRows);

}  // namespace plx
