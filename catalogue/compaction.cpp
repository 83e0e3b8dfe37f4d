#include "catalogue/compaction.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace plx {

namespace {

void RemoveLeftover(const QString& path) {
    QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink()) return;
    if (fi.isDir() || !QFile::remove(path))
        throw DbError(
            QStringLiteral("The file \"%1\" is in the way and could not be removed.").arg(path));
}

}  // namespace

void CompactDatabase(std::unique_ptr<Database>& db, const QString& dbPath, const QString& tempPath,
                     const QString& key, const std::function<void()>& beforeReplace) {
    if (db && db->isOpen()) {
        db->exec(QStringLiteral("DELETE FROM Solution_List"));
        db->close();
    }
    db.reset();

    RemoveLeftover(tempPath);
    try {
        {
            // The connection may not create files; an empty file is an empty database.
            QFile fresh(tempPath);
            if (!fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw DbError(QStringLiteral("The file \"%1\" could not be created: %2")
                                  .arg(tempPath, fresh.errorString()));
            fresh.close();
            // The copy takes the database's place and keeps who may read it (0600 for a
            // user's own copy), whatever the umask.
            const QFileDevice::Permissions mode = QFile::permissions(dbPath);
            if (mode) QFile::setPermissions(tempPath, mode);
            std::unique_ptr<Database> source = Database::open(dbPath, key);
            source->exec(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"), {tempPath, key});
            source->query(QStringLiteral("SELECT sqlcipher_export('compacted')"));
            // The export leaves the catalogue's version behind; a user's copy needs it to
            // know when the installation brings a newer one. (A pragma takes no bound value;
            // the number is read from the database.)
            const int version = CatalogueVersion(*source);
            source->execScript(QStringLiteral("PRAGMA compacted.user_version = %1").arg(version));
            source->execScript(QStringLiteral("DETACH DATABASE compacted"));
        }
        // The copy must open with the key before it takes the database's place.
        Database::open(tempPath, key).reset();
        if (beforeReplace) beforeReplace();
        const QByteArray from = QFile::encodeName(tempPath), to = QFile::encodeName(dbPath);
        if (std::rename(from.constData(), to.constData()) != 0)
            throw DbError(QStringLiteral("The compacted copy could not replace \"%1\": %2")
                              .arg(dbPath, QString::fromLocal8Bit(std::strerror(errno))));
    } catch (...) {
        QFile::remove(tempPath);
        throw;
    }
}

}  // namespace plx
