/*
 * Builds or refreshes a user's private copy of an encrypted catalogue database from the
 * installation's master. PrepareUserCopy opens the master only to read its version, and returns
 * early when an existing copy is at least as new. Otherwise it reads the old copy's Constants and
 * seed table, streams the master's bytes into a temporary file beside the copy and records the new
 * Constants as the seed. It then writes back the constants the user changed, syncs the file and
 * renames it over the copy. Failures with the master surface as MasterError, the rest as DbError
 * carrying an SQLite code.
 */
#include "catalogue/usercopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

// Defined before the SQLCipher header so the header is read with its codec declarations enabled.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "catalogue/keyfile.h"

namespace plx {

namespace {

struct ConstRow {
    QString name;
    QVariant value;
};

// The table name is joined into the SQL text, so it must be one of this file's own table names:
// Constants or kSeedTable.
QList<ConstRow> ReadConstants(Database& db, const QString& table) {
    QList<ConstRow> rows;
    for (const DbRow& r : db.query(QStringLiteral("SELECT Const_Name, Const_Value FROM ") + table))
        rows.append({r.text(QStringLiteral("Const_Name")), r.value(QStringLiteral("Const_Value"))});
    return rows;
}

// Keys are trimmed and upper-cased, so " Abc" and "ABC" reach one entry. A later duplicate name
// replaces the earlier value.
QHash<QString, QVariant> ByName(const QList<ConstRow>& rows) {
    QHash<QString, QVariant> out;
    for (const ConstRow& r : rows) out.insert(r.name.trimmed().toUpper(), r.value);
    return out;
}

/// Values compare as numbers when both are, else as texts.
bool SameValue(const QVariant& a, const QVariant& b) {
    // A null value equals only another null.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    // When both convert to numbers, "1.50" and 1.5 are the same value; otherwise the texts must
    // match exactly.
    if (okA && okB) return x == y;
    return a.toString() == b.toString();
}

/// Makes what was written to `path` durable before a rename publishes it.
void Sync(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // A path that cannot be opened is left unsynced without an error.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void CopyBytes(const QString& from, QFile& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw MasterError(QStringLiteral("The installation's product catalogue \"%1\" could not be "
                                         "read: %2.")
                              .arg(from, in.errorString()),
                          SQLITE_CANTOPEN);
    QByteArray chunk;
    for (;;) {
        // Reads 1 MiB (1 << 20 bytes) at a time. An empty chunk ends the loop at end of file or on
        // a read error, which the check after the loop tells apart.
        chunk = in.read(1 << 20);
        if (chunk.isEmpty()) break;
        // Cleared so that errno after a failed write or flush reflects that call.
        errno = 0;
        if (to.write(chunk) != chunk.size() || !to.flush()) {
            // Out of space, out of quota or file too large is reported as SQLITE_FULL; any other
            // write failure as SQLITE_IOERR.
            const bool full = errno == ENOSPC || errno == EDQUOT || errno == EFBIG;
            throw DbError(QStringLiteral("Your own copy of the product catalogue could not be "
                                         "written in \"%1\": %2. Check that the disk has space.")
                              .arg(QFileInfo(to.fileName()).absolutePath(), to.errorString()),
                          full ? SQLITE_FULL : SQLITE_IOERR);
        }
    }
    if (in.error() != QFileDevice::NoError)
        throw MasterError(QStringLiteral("The installation's product catalogue \"%1\" could not be "
                                         "read: %2.")
                              .arg(from, in.errorString()),
                          SQLITE_IOERR);
}

}  // namespace

UserCopyResult PrepareUserCopy(const QString& masterPath, const QString& copyPath,
                               const QString& key, const QString& keyFile) {
    UserCopyResult result;
    // A missing master is reported before anything is opened or created.
    if (!QFileInfo(masterPath).isFile())
        throw MasterError(QStringLiteral("The installation's product catalogue \"%1\" is missing. "
                                         "Reinstall the program.")
                              .arg(masterPath),
                          SQLITE_CANTOPEN);
    try {
        // The master handle goes out of scope when the try block ends, before its bytes are
        // copied.
        auto master = OpenWithKeyFile(masterPath, key, keyFile, kDefaultBusyWaitMs, true);
        result.masterVersion = CatalogueVersion(*master);
    } catch (const DbError& e) {
        throw MasterError(
            QStringLiteral("The installation's product catalogue cannot be used: %1").arg(e.text()),
            e.code() ? e.code() : SQLITE_CANTOPEN);
    }

    QHash<QString, QVariant> mine, seed;
    bool haveSeed = false;
    const QFileInfo copyInfo(copyPath);
    // A dangling symbolic link, which exists() reports as absent, is treated as present, so it is
    // opened rather than replaced unseen.
    if (copyInfo.exists() || copyInfo.isSymLink()) {
        auto copy = OpenWithKeyFile(copyPath, key, keyFile);
        result.copyVersion = CatalogueVersion(*copy);
        // With copy version 5 and master version 5, the copy is kept and action stays None. With
        // copy version 4, it is replaced.
        if (result.copyVersion >= result.masterVersion) return result;
        mine = ByName(ReadConstants(*copy, QStringLiteral("Constants")));
        // Without a seed table, the user's changes are judged against the new master's values
        // further down.
        haveSeed = copy->hasTable(kSeedTable);
        if (haveSeed) seed = ByName(ReadConstants(*copy, kSeedTable));
        result.action = UserCopyResult::Action::Replaced;
    } else {
        result.action = UserCopyResult::Action::Copied;
    }

    // Made with mode 0600 under a name of its own in the copy's folder, so the rename below is
    // one step on one file system and a failure leaves no part file behind.
    QTemporaryFile part(copyInfo.absolutePath() + QLatin1Char('/') + copyInfo.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!part.open())
        throw DbError(QStringLiteral("Your own copy of the product catalogue could not be "
                                     "created in \"%1\": %2.")
                          .arg(copyInfo.absolutePath(), part.errorString()),
                      SQLITE_CANTOPEN);
    // The part file is closed after copying so the database opened next sees every byte.
    CopyBytes(masterPath, part);
    part.close();
    {
        // The fresh database and its transaction live only in this block, so both are gone before
        // permissions, sync and rename.
        auto fresh = OpenWithKeyFile(part.fileName(), key, keyFile);
        Transaction t(*fresh);
        // The seed is rebuilt from the new master's Constants, so the next replacement can tell
        // the user's edits from the master's values.
        fresh->execScript(QStringLiteral("DROP TABLE IF EXISTS %1; CREATE TABLE %1 (Const_Name "
                                         "TEXT COLLATE NOCASE, Const_Value); INSERT INTO %1 "
                                         "(Const_Name, Const_Value) SELECT Const_Name, "
                                         "Const_Value FROM Constants")
                              .arg(kSeedTable));
        if (result.action == UserCopyResult::Action::Replaced) {
            const QList<ConstRow> now = ReadConstants(*fresh, QStringLiteral("Constants"));
            for (const ConstRow& row : now) {
                const QString name = row.name.trimmed().toUpper();
                // Only names the old copy had are considered. Rows new in the master keep the
                // master's value, and rows the master dropped are not carried over.
                if (!mine.contains(name)) continue;
                const QVariant& value = mine[name];
                // Without a record of the seed, whatever differs from the new master is the
                // user's.
                const bool changed = haveSeed ? seed.contains(name) && !SameValue(seed[name], value)
                                              : !SameValue(row.value, value);
                if (!changed) continue;
                fresh->exec(QStringLiteral("UPDATE Constants SET Const_Value = ? WHERE "
                                           "Const_Name = ? COLLATE NOCASE"),
                            {value, row.name});
                // Kept names use the new master's spelling, trimmed.
                result.kept << row.name.trimmed();
            }
        }
        t.commit();
    }
    // Owner read and write only is set again after writing, before the file takes the copy's name.
    QFile::setPermissions(part.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    Sync(part.fileName());
    const QByteArray from = QFile::encodeName(part.fileName()), to = QFile::encodeName(copyPath);
    // The rename replaces any old copy in one step on the same file system.
    if (std::rename(from.constData(), to.constData()) != 0)
        throw DbError(QStringLiteral("Your own copy of the product catalogue could not be put "
                                     "in place as \"%1\": %2.")
                          .arg(copyPath, QString::fromLocal8Bit(std::strerror(errno))),
                      SQLITE_CANTOPEN);
    // Auto-removal is turned off only after the rename succeeds. Until then, any throw lets the
    // temporary file delete the part file.
    part.setAutoRemove(false);
    // Syncing the folder makes the rename itself durable.
    Sync(copyInfo.absolutePath());
    return result;
}

}  // namespace plx
