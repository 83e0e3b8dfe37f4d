#pragma once
/// Opening the encrypted catalogue without stretching its password on every start.
///
/// SQLCipher turns the password into the file's key with 64,000 rounds of PBKDF2-HMAC-SHA1
/// salted by the file's first 16 bytes: about 40 ms, most of a --check. The password stands in
/// plain text in the configuration file, so the stretching keeps nobody out who can read that
/// file. A key file beside the user's catalogue (mode 0600, written atomically) keeps the
/// stretched keys, each under a hash of the password and the salt; a later start opens the
/// catalogue with the stored key (SQLCipher's raw-key form) and stretches nothing. The
/// catalogue's format and password stay as they are, so the update program, the master
/// catalogue and any other tool open it with the password as before. A key that no longer
/// opens the file (another password, a rebuilt file) is derived anew; a password that does
/// not open the file is refused with the message Database::open gives. No key is ever shown.

#include <QString>
#include <memory>

#include "catalogue/database.h"

namespace plx {

/// Opens the catalogue at `path` as Database::open(path, password, ...) does, taking its key
/// from `keyFile` when that holds one for this password and file, and storing it there when it
/// did not. An empty `keyFile`, or one that cannot be read or written, only costs the
/// stretching. Throws DbError as Database::open.
std::unique_ptr<Database> OpenWithKeyFile(const QString& path, const QString& password,
                                          const QString& keyFile,
                                          int busyWaitMs = kDefaultBusyWaitMs,
                                          bool readOnly = false);

}  // namespace plx
