#pragma once
/// Rebuilding the product database into a fresh file on close, so scratch rows and freed pages
/// do not make it grow from run to run.

#include <QString>
#include <functional>
#include <memory>

#include "catalogue/database.h"

namespace plx {

/// Empties "Solution_List" through `db` (when open) and closes it, rebuilds the database file
/// into `tempPath` under the same key, checks that the copy opens, and puts it in place of
/// `dbPath` with one rename, so the database is never missing. A `tempPath` left by an earlier
/// run is removed first. Throws DbError with the reason; the database file is then left as it
/// was and no copy stays behind. `beforeReplace` runs between the check and the rename (tests
/// make it fail there).
void CompactDatabase(std::unique_ptr<Database>& db, const QString& dbPath, const QString& tempPath,
                     const QString& key, const std::function<void()>& beforeReplace = {});

}  // namespace plx
