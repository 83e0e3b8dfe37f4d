#include "catalogue/database.h"

#include <QFile>
#include <QFileInfo>
#include <charconv>

#include "units/numbers.h"

// Defined before the header so that it declares sqlite3_key, which OpenKeyed calls.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace plx {

namespace {

QString ErrText(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no connection");
}

// Maps the column's storage class to a QVariant; NULL and any other class give an invalid
// QVariant. Text and blobs are taken with their byte count, so embedded zero bytes stay.
QVariant ColumnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, i));
        case SQLITE_TEXT:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                  sqlite3_column_bytes(st, i)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                       sqlite3_column_bytes(st, i)));
        default:
            return {};
    }
}

}  // namespace

// Extended result codes carry the primary code in their low byte, so SQLITE_IOERR_READ, for
// example, is masked to SQLITE_IOERR and gives Storage.
DbFault FaultOfCode(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
            return DbFault::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return DbFault::Damaged;
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_NOLFS:
            return DbFault::Storage;
        default:
            return DbFault::None;
    }
}

// For DbFault::None the detail is returned alone, without naming the file.
QString FaultText(DbFault fault, const QString& path, const QString& detail) {
    const QString d = detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail);
    switch (fault) {
        case DbFault::Busy:
            return QStringLiteral(
                       "The product database \"%1\" is busy: another program has kept "
                       "it locked for too long%2. Try again when it has finished.")
                .arg(path, d);
        case DbFault::Damaged:
            return QStringLiteral(
                       "The product database \"%1\" is damaged%2. Replace it with the "
                       "copy of the installation or a backup before going on.")
                .arg(path, d);
        case DbFault::Storage:
            return QStringLiteral(
                       "The product database \"%1\" could not be read or written%2. "
                       "Check that the disk has space and that the file and its "
                       "folder may be written.")
                .arg(path, d);
        case DbFault::None:
            break;
    }
    return detail;
}

// ---------------------------------------------------------------- DbRow

DbRow::DbRow(QStringList names, QVariantList values)
    : names_(std::move(names)), values_(std::move(values)) {}

// Gives the first column whose name matches exactly or without regard to case, or -1 when none
// does.
int DbRow::index(const QString& name) const {
    // Names of other lengths cannot match: case folding keeps a name's length.
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].size() == name.size() &&
            (names_[i] == name || names_[i].compare(name, Qt::CaseInsensitive) == 0))
            return i;
    return -1;
}

bool DbRow::has(const QString& name) const {
    return index(name) >= 0;
}

QVariant DbRow::value(const QString& name) const {
    int i = index(name);
    return i < 0 ? QVariant() : values_[i];
}

double DbRow::num(const QString& name) const {
    QVariant v = value(name);
    if (!v.isValid() || v.isNull()) return 0;
    // Text is parsed with ParseNumber; text that does not parse reads as 0, the same as NULL.
    if (v.typeId() == QMetaType::QString) return ParseNumber(v.toString()).value_or(0);
    return v.toDouble();
}

QString DbRow::text(const QString& name) const {
    QVariant v = value(name);
    if (!v.isValid() || v.isNull()) return {};
    // Doubles are written with NumText rather than QVariant's own conversion.
    if (v.typeId() == QMetaType::Double) return NumText(v.toDouble());
    return v.toString();
}

qint16 DbRow::int16(const QString& name) const {
    return ToInt16(num(name));
}

bool DbRow::flag(const QString& name) const {
    return num(name) != 0;
}

// ---------------------------------------------------------------- Statement

Statement::Statement(Database* owner, sqlite3_stmt* st, QString sql)
    : owner_(owner), db_(owner->handle()), st_(st), sql_(std::move(sql)) {}

// The source is emptied so that its destructor finalizes nothing, and its Database no longer
// receives its failures.
Statement::Statement(Statement&& o) noexcept
    : owner_(o.owner_), db_(o.db_), st_(o.st_), sql_(std::move(o.sql_)), cols_(std::move(o.cols_)) {
    o.st_ = nullptr;
    o.db_ = nullptr;
    o.owner_ = nullptr;
}

// The statement already held is finalized before it is replaced, so it is not leaked.
Statement& Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        if (st_) sqlite3_finalize(st_);
        owner_ = o.owner_;
        o.owner_ = nullptr;
        db_ = o.db_;
        st_ = o.st_;
        sql_ = std::move(o.sql_);
        cols_ = std::move(o.cols_);
        o.st_ = nullptr;
        o.db_ = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    if (st_) sqlite3_finalize(st_);
}

Statement& Statement::bind(int i, const QVariant& v) {
    int rc;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(st_, i);
    } else {
        switch (v.typeId()) {
            case QMetaType::Bool:
                // True is stored as -1 and false as 0; DbRow::flag reads any non-zero value as
                // true.
                rc = sqlite3_bind_int(st_, i, v.toBool() ? -1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::Short:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(st_, i, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(st_, i, v.toDouble());
                break;
            // Every other type, strings included, is bound as its UTF-8 text; SQLITE_TRANSIENT
            // makes SQLite copy the bytes, because `u` is freed when this scope ends.
            default: {
                QByteArray u = v.toString().toUtf8();
                rc = sqlite3_bind_text(st_, i, u.constData(), u.size(), SQLITE_TRANSIENT);
            }
        }
    }
    if (rc != SQLITE_OK) fail(rc);
    return *this;
}

// The message is read before sqlite3_reset so that it is the step's own. With an owner,
// owner_->fail throws the fault-aware error; the throw here is reached only by a statement without
// one.
void Statement::fail(int rc) {
    const QString msg = ErrText(db_);
    sqlite3_reset(st_);
    if (owner_) owner_->fail(rc, msg);
    throw DbError(msg, rc);
}

Statement& Statement::bindAll(const QVariantList& values) {
    // SQLite parameters count from 1, so values[0] goes to position 1.
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
    return *this;
}

bool Statement::next() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // fail never returns, so nothing follows it.
    fail(rc);
}

// Steps until SQLITE_DONE and discards any rows the statement yields.
void Statement::run() {
    while (next()) {
    }
}

void Statement::reset() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    // A kept statement is prepared again when the schema changed: its columns may then too.
    cols_.clear();
}

int Statement::columnCount() const {
    return sqlite3_column_count(st_);
}

QString Statement::columnName(int i) const {
    return QString::fromUtf8(sqlite3_column_name(st_, i));
}

int Statement::columnIndex(const QString& name) const {
    if (cols_.isEmpty()) {
        int n = columnCount();
        // Inserted from the last column to the first, so when two names fold to the same text the
        // lower index overwrites the higher. Columns "id, ID" both map to "id": 1 is inserted,
        // then 0, and a lookup gives 0.
        for (int i = n - 1; i >= 0; --i) cols_.insert(columnName(i).toLower(), i);
    }
    return cols_.value(name.toLower(), -1);
}

QVariant Statement::value(int i) const {
    return ColumnValue(st_, i);
}

QVariant Statement::value(const QString& name) const {
    int i = columnIndex(name);
    return i < 0 ? QVariant() : value(i);
}

double Statement::num(int i) const {
    // NULL gives 0; other storage classes go through SQLite's conversion to double.
    if (sqlite3_column_type(st_, i) == SQLITE_NULL) return 0;
    return sqlite3_column_double(st_, i);
}

// Names and values are copied, so the row stays valid after the statement is reset or stepped.
DbRow Statement::row() const {
    QStringList names;
    QVariantList values;
    int n = columnCount();
    for (int i = 0; i < n; ++i) {
        names << columnName(i);
        values << value(i);
    }
    return DbRow(names, values);
}

// ---------------------------------------------------------------- Database

namespace {

// The handle is closed even when opening fails, because SQLite can hand back a connection with the
// error. Whether the key fits is not known here; it shows only when the first page is read.
sqlite3* OpenKeyed(const QString& path, const QString& key, int flags) {
    sqlite3* db = nullptr;
    QByteArray p = path.toUtf8();
    int rc = sqlite3_open_v2(p.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = ErrText(db);
        sqlite3_close(db);
        throw DbError(
            QStringLiteral("The product database \"%1\" could not be opened: %2").arg(path, msg),
            rc);
    }
    QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), k.size());
    return db;
}

}  // namespace

// The existence check gives a plain "does not exist" message rather than SQLite's. Neither set of
// flags includes SQLITE_OPEN_CREATE, so no new file is made.
std::unique_ptr<Database> Database::open(const QString& path, const QString& key, int busyWaitMs,
                                         bool readOnly) {
    QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw DbError(QStringLiteral("The product database \"%1\" does not exist.").arg(path));
    sqlite3* db = OpenKeyed(path, key, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    std::unique_ptr<Database> out(new Database);
    out->db_ = db;
    out->path_ = path;
    // Before the first statement: another program's lock is waited for, not taken for damage.
    sqlite3_busy_timeout(db, busyWaitMs);
    // The key is only checked when the first page is read.
    int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    // NOTADB is what a wrong key and a file that is not a database both give.
    if ((rc & 0xff) == SQLITE_NOTADB) {
        out->fault_ = DbFault::Damaged;
        throw DbError(QStringLiteral("The product database \"%1\" could not be read: the "
                                     "password is wrong or the file is not a product database.")
                          .arg(path),
                      rc);
    }
    // Busy, I/O and other failures go through fail, which notes the fault. `out` is destroyed by
    // the unwinding and closes the connection.
    if (rc != SQLITE_OK) out->fail(rc);
    // A damaged page found now keeps the program away from the file; found later it would
    // stop a calculation halfway, or a search would write into it.
    Statement check = out->prepare(QStringLiteral("PRAGMA quick_check(1)"));
    // quick_check(1) yields "ok" or the first problem it finds; a missing row gives empty text and
    // also counts as damage.
    const QString verdict = check.next() ? check.value(0).toString() : QString();
    if (verdict.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0) {
        out->fault_ = DbFault::Damaged;
        throw DbError(FaultText(DbFault::Damaged, path, verdict), SQLITE_CORRUPT);
    }
    return out;
}

// Only the first fault is kept, so a later failure of another kind does not hide it.
void Database::fail(int rc, const QString& detail) {
    const DbFault f = FaultOfCode(rc);
    if (f != DbFault::None && fault_ == DbFault::None) fault_ = f;
    const QString d = detail.isEmpty() ? ErrText(db_) : detail;
    throw DbError(f == DbFault::None ? d : FaultText(f, path_, d), rc);
}

// The old file is removed so that SQLITE_OPEN_CREATE makes a fresh one under the new key. No
// integrity check follows, since the file is new.
std::unique_ptr<Database> Database::create(const QString& path, const QString& key) {
    QFile::remove(path);
    sqlite3* db = OpenKeyed(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    std::unique_ptr<Database> out(new Database);
    out->db_ = db;
    out->path_ = path;
    return out;
}

Database::~Database() {
    close();
}

// The cached statements are destroyed, and so finalized, before the connection closes;
// sqlite3_close_v2 would otherwise keep it open until they go.
void Database::close() {
    cache_.clear();
    kept_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// sqlite3_exec runs each statement in turn, so one call can hold several separated by semicolons.
// Its own error text is preferred and must be freed with sqlite3_free.
void Database::execScript(const QString& sql) {
    if (!db_) throw DbError(QStringLiteral("The product database is not open."));
    char* err = nullptr;
    QByteArray u = sql.toUtf8();
    int rc = sqlite3_exec(db_, u.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : ErrText(db_);
        sqlite3_free(err);
        fail(rc, msg);
    }
}

Statement Database::prepare(const QString& sql) {
    if (!db_) throw DbError(QStringLiteral("The product database is not open."));
    sqlite3_stmt* st = nullptr;
    QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db_, u.constData(), u.size(), &st, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    // SQL that is empty or only a comment prepares with SQLITE_OK but no statement.
    if (!st) throw DbError(QStringLiteral("Empty statement."));
    return Statement(this, st, sql);
}

// Keyed by the exact SQL text. The shared_ptr keeps each Statement at one address while the hash
// grows, so the returned reference stays valid until close.
Statement& Database::cached(const QString& sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) it = cache_.insert(sql, std::make_shared<Statement>(prepare(sql)));
    Statement& st = **it;
    st.reset();
    return st;
}

void Database::exec(const QString& sql, const QVariantList& binds) {
    Statement& st = cached(sql);
    st.bindAll(binds);
    st.run();
    // The reset releases the statement's hold on the database now, not at its next use. A failure
    // inside run has already reset it in Statement::fail.
    st.reset();
}

QList<DbRow> Database::query(const QString& sql, const QVariantList& binds) {
    Statement& st = cached(sql);
    // Resets the statement on every way out, the DbError of a failed step included.
    const ResetWhenDone done{st};
    st.bindAll(binds);
    QList<DbRow> rows;
    while (st.next()) rows.append(st.row());
    return rows;
}

QList<DbRow> Database::queryKept(const QString& sql, const QVariantList& binds) {
    // Whatever changed the catalogue since the rows were kept makes them stale: rows changed
    // through this connection, a commit of another one, a table made or dropped.
    const auto version = [this](const QString& pragma) {
        Statement& st = cached(pragma);
        const qint64 v = st.next() ? st.value(0).toLongLong() : -1;
        st.reset();
        return v;
    };
    const qint64 changes = sqlite3_total_changes(db_);
    const bool stand = keptStand_ > 0 && keptAt_[1] >= 0 && keptAt_[0] == changes;
    const std::array<qint64, 3> now =
        stand ? keptAt_
              : std::array<qint64, 3>{changes, version(QStringLiteral("PRAGMA data_version")),
                                      version(QStringLiteral("PRAGMA schema_version"))};
    // Any moved counter drops every kept result, not only those of one statement.
    if (now != keptAt_) {
        kept_.clear();
        keptAt_ = now;
    }
    QString key = sql;
    for (const QVariant& b : binds) {
        // A double by its shortest exact text: as distinct as the value, and far quicker.
        QString v;
        if (b.isNull()) {
        } else if (b.typeId() == QMetaType::Double) {
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, b.toDouble());
            v = QString::fromLatin1(buf, r.ptr - buf);
        } else {
            v = b.toString();
        }
        // Each value adds its type id, a null flag, its text length and its text. A double 0.1
        // adds "<type id>:0:3:0.1", and the length keeps one bound string that contains the
        // separator from matching two bound values.
        key += QLatin1Char('\x1f') + QString::number(b.typeId()) + QLatin1Char(':') +
               QLatin1Char(b.isNull() ? '1' : '0') + QLatin1Char(':') + QString::number(v.size()) +
               QLatin1Char(':') + v;
    }
    const auto it = kept_.constFind(key);
    if (it != kept_.constEnd()) return *it;
    QList<DbRow> rows = query(sql, binds);
    kept_.insert(key, rows);
    return rows;
}

// The whole result is kept even though only its first row is returned.
std::optional<DbRow> Database::firstKept(const QString& sql, const QVariantList& binds) {
    const QList<DbRow> rows = queryKept(sql, binds);
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

// Only one step is taken; the reset drops any rows after the first.
std::optional<DbRow> Database::first(const QString& sql, const QVariantList& binds) {
    Statement& st = cached(sql);
    const ResetWhenDone done{st};
    st.bindAll(binds);
    std::optional<DbRow> r;
    if (st.next()) r = st.row();
    return r;
}

// Views count as tables, and the name is compared without regard to case.
bool Database::hasTable(const QString& name) {
    return first(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                "AND name = ? COLLATE NOCASE"),
                 {name})
        .has_value();
}

// No row, or a row without values, gives 0.
int CatalogueVersion(Database& db) {
    const auto r = db.first(QStringLiteral("PRAGMA user_version"));
    return r && !r->values().isEmpty() ? r->values().first().toInt() : 0;
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db, Kind kind) : db_(db) {
    // A busy lock at BEGIN IMMEDIATE waits as long as the connection's busy timeout before it
    // fails.
    db_.execScript(kind == Kind::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                           : QStringLiteral("BEGIN"));
}

// Errors are swallowed because a destructor that throws during unwinding ends the program.
Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.execScript(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

// done_ is set only after COMMIT succeeds; a failed commit throws and leaves the destructor to
// roll back.
void Transaction::commit() {
    db_.execScript(QStringLiteral("COMMIT"));
    done_ = true;
}

}  // namespace plx
