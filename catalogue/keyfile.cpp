#include "catalogue/keyfile.h"

#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace plx {

namespace {

// SQLCipher 3's key derivation, which every catalogue file is written with.
constexpr int kSaltBytes = 16, kKeyBytes = 32, kRounds = 64000;
constexpr int kTagBytes = 32, kEntryBytes = kTagBytes + kKeyBytes, kMostEntries = 8;
const QByteArray kMagic = QByteArrayLiteral("CRVPLXK1");

/// Bytes that are wiped when they go.
struct Secret {
    QByteArray bytes;
    ~Secret() { bytes.fill('\0'); }
};

QByteArray Tag(const QString& password, const QByteArray& salt) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayLiteral("CrvPlx catalogue key\0"));
    h.addData(salt);
    Secret p{password.toUtf8()};
    h.addData(p.bytes);
    return h.result();
}

/// The entries of the key file, newest first; none when it is missing or not one.
QList<QByteArray> ReadEntries(const QString& keyFile) {
    QList<QByteArray> out;
    QFile f(keyFile);
    if (keyFile.isEmpty() || !f.open(QIODevice::ReadOnly)) return out;
    Secret all{f.read(kMagic.size() + kMostEntries * kEntryBytes + 1)};
    if (!all.bytes.startsWith(kMagic) || (all.bytes.size() - kMagic.size()) % kEntryBytes != 0 ||
        all.bytes.size() > kMagic.size() + kMostEntries * kEntryBytes)
        return out;
    for (qsizetype at = kMagic.size(); at < all.bytes.size(); at += kEntryBytes)
        out << all.bytes.mid(at, kEntryBytes);
    return out;
}

/// Writes the entries under a temporary name (mode 0600) and renames it into place; a file
/// that cannot be written is left as it was.
void WriteEntries(const QString& keyFile, QList<QByteArray>& entries) {
    if (keyFile.isEmpty()) return;
    QTemporaryFile part(keyFile + QStringLiteral(".XXXXXX"));
    if (!part.open()) return;
    Secret all{kMagic};
    for (int i = 0; i < entries.size() && i < kMostEntries; ++i) all.bytes += entries[i];
    const bool written = part.write(all.bytes) == all.bytes.size() && part.flush();
    part.close();
    if (!written) return;
    const QByteArray from = QFile::encodeName(part.fileName()), to = QFile::encodeName(keyFile);
    if (std::rename(from.constData(), to.constData()) == 0) part.setAutoRemove(false);
}

/// SQLCipher's raw-key form of a derived key: x'<64 hex digits>'.
QString RawKey(const QByteArray& key) {
    Secret hex{key.toHex()};
    return QStringLiteral("x'") + QString::fromLatin1(hex.bytes) + QLatin1Char('\'');
}

bool WrongKey(const DbError& e) {
    return (e.code() & 0xff) == SQLITE_NOTADB;
}

}  // namespace

std::unique_ptr<Database> OpenWithKeyFile(const QString& path, const QString& password,
                                          const QString& keyFile, int busyWaitMs, bool readOnly) {
    QByteArray salt;
    {
        QFile f(path);
        if (QFileInfo(path).isFile() && f.open(QIODevice::ReadOnly)) salt = f.read(kSaltBytes);
    }
    // Not a file SQLCipher wrote: the password's own way says what is wrong with it.
    if (salt.size() != kSaltBytes) return Database::open(path, password, busyWaitMs, readOnly);

    const QByteArray tag = Tag(password, salt);
    QList<QByteArray> entries = ReadEntries(keyFile);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!entries[i].startsWith(tag)) continue;
        Secret key{entries[i].mid(kTagBytes)};
        try {
            return Database::open(path, RawKey(key.bytes), busyWaitMs, readOnly);
        } catch (const DbError& e) {
            if (!WrongKey(e)) throw;
        }
        entries.removeAt(i);  // the file was made anew with the same salt: derive again
        break;
    }

    Secret password8{password.toUtf8()};
    Secret key{QByteArray(kKeyBytes, '\0')};
    if (PKCS5_PBKDF2_HMAC_SHA1(
            password8.bytes.constData(), static_cast<int>(password8.bytes.size()),
            reinterpret_cast<const unsigned char*>(salt.constData()), kSaltBytes, kRounds,
            kKeyBytes, reinterpret_cast<unsigned char*>(key.bytes.data())) != 1)
        return Database::open(path, password, busyWaitMs, readOnly);
    std::unique_ptr<Database> db;
    try {
        db = Database::open(path, RawKey(key.bytes), busyWaitMs, readOnly);
    } catch (const DbError& e) {
        if (!WrongKey(e)) throw;
        // A wrong password, or a file written with other settings: as before.
        return Database::open(path, password, busyWaitMs, readOnly);
    }
    entries.prepend(tag + key.bytes);
    WriteEntries(keyFile, entries);
    for (QByteArray& e : entries) e.fill('\0');
    return db;
}

}  // namespace plx
