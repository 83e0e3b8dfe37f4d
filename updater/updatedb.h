#pragma once
/// The update program's own small access to the encrypted product database files.

#include <QString>

namespace plxupd {

/// Opens an existing encrypted database file with `password` and runs `statement` inside one
/// transaction, so the file is either updated or left as it was. Throws UpdError with the
/// engine's error number and message (and the file) on any failure. Returns the number of rows
/// the statement changed.
int UpdateDatabaseFile(const QString& path, const QString& password, const QString& statement);

}  // namespace plxupd
