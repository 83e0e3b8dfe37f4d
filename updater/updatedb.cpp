#include "updatedb.h"

#include "errmess.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace plxupd {

namespace {

class Connection {
  public:
    Connection(const QString& path, const QString& password) : path_(path) {
        const QByteArray p = path.toUtf8();
        // Never create a file: a listed file that vanished is a failure, not a new database.
        const int rc = sqlite3_open_v2(p.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK) fail(rc);
        const QByteArray k = password.toUtf8();
        sqlite3_key(db_, k.constData(), k.size());
        sqlite3_busy_timeout(db_, 2000);
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const QString& sql) {
        const QByteArray u = sql.toUtf8();
        const int rc = sqlite3_exec(db_, u.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) fail(rc);
    }
    int changes() const { return sqlite3_changes(db_); }
    /// Ends an open transaction without its changes; keeps the first failure's message.
    void rollback() {
        if (db_ && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

  private:
    [[noreturn]] void fail(int rc) {
        const QString msg =
            db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
        throw UpdError(rc & 0xff, QStringLiteral("%1 (\"%2\")").arg(msg, path_));
    }
    sqlite3* db_ = nullptr;
    QString path_;
};

}  // namespace

int UpdateDatabaseFile(const QString& path, const QString& password, const QString& statement) {
    Connection db(path, password);
    // The key is only checked when the first page is read.
    db.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        db.exec(statement);
        const int changed = db.changes();
        db.exec(QStringLiteral("COMMIT"));
        return changed;
    } catch (...) {
        db.rollback();
        throw;
    }
}

}  // namespace plxupd
