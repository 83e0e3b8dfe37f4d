#pragma once
/// A small RAII wrapper over the SQLCipher C API: one connection, prepared statements with
/// bound values, rows read by column name (without regard to case, as the catalogue's
/// statements expect).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace plx {

/// Failures that come from the database file or its surroundings rather than from a
/// statement: the caller cannot mend them by changing its input.
enum class DbFault {
    None,
    Busy,     // another connection holds a lock longer than we wait
    Damaged,  // the file is corrupt or not a database
    Storage,  // the file or its folder cannot be read or written, or the disk is full
};

/// The fault an SQLite result code stands for (None for errors of the statement itself).
DbFault FaultOfCode(int code);

class DbError : public std::runtime_error {
  public:
    explicit DbError(const QString& text, int code = 0)
        : std::runtime_error(text.toStdString()), code_(code) {}
    int code() const { return code_; }
    DbFault fault() const { return FaultOfCode(code_); }
    QString text() const { return QString::fromStdString(what()); }

  private:
    int code_;
};

/// How long a statement waits for a lock another connection holds before it gives up busy.
inline constexpr int kDefaultBusyWaitMs = 10000;

class Database;

/// One row of a result, detached from its statement.
class DbRow {
  public:
    DbRow() = default;
    DbRow(QStringList names, QVariantList values);
    bool has(const QString& name) const;
    QVariant value(const QString& name) const;  // invalid QVariant when absent or NULL
    double num(const QString& name) const;      // NULL or absent gives 0
    QString text(const QString& name) const;    // NULL or absent gives ""
    qint16 int16(const QString& name) const;    // halves to even; throws MathError beyond range
    bool flag(const QString& name) const;       // non-zero
    const QStringList& names() const { return names_; }
    const QVariantList& values() const { return values_; }

  private:
    int index(const QString& name) const;
    QStringList names_;
    QVariantList values_;
};

class Statement {
  public:
    Statement() = default;
    Statement(Database* owner, sqlite3_stmt* st, QString sql);
    Statement(Statement&& o) noexcept;
    Statement& operator=(Statement&& o) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& bind(int oneBased, const QVariant& v);
    Statement& bindAll(const QVariantList& values);
    /// Steps once; true while a row is current. Throws DbError on failure.
    bool next();
    /// Runs a statement without result to its end.
    void run();
    void reset();  // ready to run again, bindings cleared
    int columnCount() const;
    QString columnName(int i) const;
    int columnIndex(const QString& name) const;  // -1 when absent
    QVariant value(int i) const;
    QVariant value(const QString& name) const;
    double num(int i) const;
    DbRow row() const;

  private:
    [[noreturn]] void fail(int rc);

    Database* owner_ = nullptr;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    QString sql_;
    mutable QHash<QString, int> cols_;
};

class Database {
  public:
    /// Opens an existing encrypted database file and checks its integrity. Throws DbError with
    /// a message that says what is wrong: missing file, wrong password or not a database,
    /// damaged file, busy (another connection held a lock for longer than `busyWaitMs`).
    /// `readOnly` never writes, so it also reads a file in a folder nobody may write.
    static std::unique_ptr<Database> open(const QString& path, const QString& key,
                                          int busyWaitMs = kDefaultBusyWaitMs,
                                          bool readOnly = false);
    /// Creates (or overwrites) an encrypted database file.
    static std::unique_ptr<Database> create(const QString& path, const QString& key);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs one or more statements that take no values.
    void execScript(const QString& sql);
    /// Runs one statement with bound values.
    void exec(const QString& sql, const QVariantList& binds = {});
    Statement prepare(const QString& sql);
    /// Resets a kept statement when it goes, however its use ends: a statement left stepping
    /// would hold the catalogue's read lock.
    struct ResetWhenDone {
        Statement& st;
        ~ResetWhenDone() { st.reset(); }
    };
    /// A prepared statement kept for reuse, reset and with its bindings cleared.
    Statement& cached(const QString& sql);
    QList<DbRow> query(const QString& sql, const QVariantList& binds = {});
    std::optional<DbRow> first(const QString& sql, const QVariantList& binds = {});
    /// As query and first, for the lookups a run makes again for every design (the lists, the
    /// fasteners, ids of sizes): each statement's rows for its values are kept and given again
    /// as long as the catalogue has not changed since, through this connection (rows or tables)
    /// or another one.
    QList<DbRow> queryKept(const QString& sql, const QVariantList& binds = {});
    std::optional<DbRow> firstKept(const QString& sql, const QVariantList& binds = {});
    /// While one lives, the kept rows stand without asking whether another connection changed
    /// the catalogue (a change through this one still counts): for a unit of work that reads
    /// the catalogue as it stood when the unit began, such as one design of a command line.
    class KeptRowsStand {
      public:
        explicit KeptRowsStand(Database& db) : db_(db) { ++db_.keptStand_; }
        ~KeptRowsStand() { --db_.keptStand_; }
        KeptRowsStand(const KeptRowsStand&) = delete;
        KeptRowsStand& operator=(const KeptRowsStand&) = delete;

      private:
        Database& db_;
    };
    bool hasTable(const QString& name);

    void close();
    bool isOpen() const { return db_ != nullptr; }
    /// The first fault a statement met since the database was opened (None: none).
    DbFault fault() const { return fault_; }
    /// Raises the DbError for result code `rc`, noting its fault. The text names the database
    /// for a fault, and is SQLite's own for an error of the statement.
    [[noreturn]] void fail(int rc, const QString& detail = QString());
    sqlite3* handle() const { return db_; }
    QString path() const { return path_; }

  private:
    Database() = default;
    sqlite3* db_ = nullptr;
    QString path_;
    DbFault fault_ = DbFault::None;
    QHash<QString, std::shared_ptr<Statement>> cache_;
    QHash<QString, QList<DbRow>> kept_;
    std::array<qint64, 3> keptAt_{-1, -1, -1};  // changes here, data and schema versions
    int keptStand_ = 0;                         // KeptRowsStand alive
};

/// The catalogue's version (PRAGMA user_version): a shared installation's master carries a
/// higher one when it brings a new catalogue.
int CatalogueVersion(Database& db);

/// The message for a fault of the database at `path` (`detail`: SQLite's words), saying what
/// to do about it.
QString FaultText(DbFault fault, const QString& path, const QString& detail);

/// BEGIN on construction, ROLLBACK on destruction unless committed.
class Transaction {
  public:
    /// Immediate takes the write lock at the start (waiting for it as any statement does);
    /// Deferred takes it at the first write.
    enum class Kind { Deferred, Immediate };
    explicit Transaction(Database& db, Kind kind = Kind::Deferred);
    ~Transaction();
    void commit();

  private:
    Database& db_;
    bool done_ = false;
};

}  // namespace plx
