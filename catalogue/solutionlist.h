#pragma once
/// The table "Solution_List": every combination of the last search with its outcome and cost,
/// for other tools to read. The search gathers its rows in memory; this writes them.

#include <QList>

#include "catalogue/choices.h"
#include "catalogue/database.h"

namespace plx {

/// Empties the table and inserts `rows`, in one transaction that takes the write lock at
/// once, so a second writer never mixes its rows into these. Throws DbError.
void WriteSolutionList(Database& db, const QList<SolutionRow>& rows);

}  // namespace plx
