#pragma once
/// A user's own copy of an installation's read-only master catalogue: made on first use, and
/// replaced when the master carries a newer version (PRAGMA user_version), keeping the design
/// constants the user changed.

#include <QString>
#include <QStringList>

#include "catalogue/database.h"

namespace plx {

/// The master's Constants rows as they were when the copy was made; a row of the copy that
/// differs from its seed was changed by the user.
inline const QString kSeedTable = QStringLiteral("Seed_Constants");

/// The installation's catalogue is missing or cannot be read.
class MasterError : public DbError {
  public:
    using DbError::DbError;
};

struct UserCopyResult {
    enum class Action { None, Copied, Replaced };
    Action action = Action::None;
    int masterVersion = 0;
    int copyVersion = 0;  // the copy's version before it was replaced
    QStringList kept;     // the Constants rows carried over into the new copy
};

/// Makes `copyPath` a copy of `masterPath` when it is missing, or replaces it when the master's
/// version is higher, carrying over the Constants rows the user changed. The copy is written
/// under a temporary name in its folder, checked, given mode 0600 and renamed into place, so a
/// failure (a full disk, an unreadable master) leaves the old copy, or none, and no part file.
/// Throws DbError saying what went wrong (MasterError when it is the master). The caller holds the
/// copy's lock.
/// `keyFile` keeps the stretched key between runs (see catalogue/keyfile.h).
UserCopyResult PrepareUserCopy(const QString& masterPath, const QString& copyPath,
                               const QString& key, const QString& keyFile = QString());

}  // namespace plx
