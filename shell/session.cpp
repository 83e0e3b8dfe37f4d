#include "shell/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "catalogue/constants.h"
#include "catalogue/lookups.h"

namespace plx {

namespace {

// Every start-up failure is about the surroundings (configuration, database, lock), never
// about a design: exit status 3.
StartupFailure MainError(const QString& text) {
    return {QStringLiteral("Unexpected Error - Main"), text, 3};
}

// An empty or unreadable lock file is a live lock until it is this old: its owner may be
// between creating the file and writing its name into it.
constexpr int kStaleLockMs = 30000;

}  // namespace

QString DefaultIniPath() {
    return ResolveCaseInsensitive(QCoreApplication::applicationDirPath() +
                                  QStringLiteral("/CrvPlx.Ini"));
}

std::optional<StartupFailure> Session::readInstallation(const QString& iniPath) {
    const QString ini = ResolveCaseInsensitive(iniPath);
    if (!QFileInfo(ini).isFile())
        return MainError(QStringLiteral("The configuration file \"%1\" is missing.")
                             .arg(QDir::toNativeSeparators(iniPath)));
    inst = Installation::FromIni(ini);
    const QString base = GetIniValue(ini, QStringLiteral("DIRS"), QStringLiteral("BASEDIR"));
    if (base.isEmpty())
        return MainError(QStringLiteral("The configuration file \"%1\" names no installation "
                                        "folder ([DIRS] BASEDIR is empty).")
                             .arg(ini));
    if (!QFileInfo(inst.BasePath).isDir())
        return MainError(QStringLiteral("The installation folder \"%1\" named in \"%2\" "
                                        "([DIRS] BASEDIR) does not exist.")
                             .arg(base, ini));
    const QString dbDir = JoinPath(inst.BasePath, inst.DbDir);
    if (!QFileInfo(ResolveCaseInsensitive(dbDir)).isDir())
        return MainError(QStringLiteral("The database folder \"%1\" named in \"%2\" ([DIRS] "
                                        "DBDIR) does not exist.")
                             .arg(dbDir, ini));
    if (GetIniValue(ini, QStringLiteral("FILES"), QStringLiteral("PXDB")).isEmpty())
        return MainError(QStringLiteral("The configuration file \"%1\" names no product "
                                        "database ([FILES] PXDB is empty).")
                             .arg(ini));
    return std::nullopt;
}

std::optional<StartupFailure> Session::acquireLock() {
    const QString path = inst.lockPath();
    const QFileInfo fi(path);
    // Neither would ever be taken over: say so instead of claiming a running instance.
    if (fi.isSymLink() && !fi.exists())
        return MainError(QStringLiteral("The lock file \"%1\" is a link to nothing. Remove it "
                                        "and start the program again.")
                             .arg(path));
    if (fi.isDir())
        return MainError(QStringLiteral("The lock file \"%1\" is a folder. Remove it and start "
                                        "the program again.")
                             .arg(path));
    QDir().mkpath(fi.absolutePath());
    lock = std::make_unique<QLockFile>(path);
    // QLockFile takes over a lock whose owner process has died at once, and an empty or
    // unreadable one only once it is old; a live owner's lock is never removed.
    lock->setStaleLockTime(kStaleLockMs);
    if (lock->tryLock(0)) return std::nullopt;
    const QLockFile::LockError err = lock->error();
    lock.reset();
    if (err == QLockFile::LockFailedError)
        return StartupFailure{QStringLiteral("Invalid ") + kAppTitle + QStringLiteral(" Instance"),
                              QStringLiteral("An instance of this program is already running.  "
                                             "This instance of ") +
                                  kAppTitle + QStringLiteral(" will be exited."),
                              3};
    return MainError(QStringLiteral("The lock file \"%1\" could not be created; check that the "
                                    "folder can be written.")
                         .arg(path));
}

void Session::releaseLock() {
    if (lock) lock->unlock();
    lock.reset();
}

std::optional<StartupFailure> Session::openCatalogue() {
    try {
        db = Database::open(inst.DatabasePath, inst.DbPassword);
        const QStringList missing = MissingTables(*db);
        if (!missing.isEmpty()) {
            db.reset();
            return MainError(QStringLiteral("The product database \"%1\" lacks the table(s) %2.")
                                 .arg(inst.DatabasePath, missing.join(QStringLiteral(", "))));
        }
        state.member.TribWidthTyped = false;
        state.member.MemberType = MemberKind::Column;
        LoadConstants(*db, state);
        ApplyDurationDefaults(state);
    } catch (const DbError& e) {
        db.reset();
        return MainError(e.text());  // a fault's text names the database and what to do
    } catch (const std::exception& e) {
        db.reset();
        return MainError(QStringLiteral("The design constants could not be read from \"%1\": %2")
                             .arg(inst.DatabasePath, QString::fromUtf8(e.what())));
    }
    return std::nullopt;
}

QList<KeptFile> Session::keptFiles(bool withDesigns) const {
    QList<KeptFile> k{{inst.DatabasePath, QStringLiteral("the product database")},
                      {inst.IniFilePath, QStringLiteral("the configuration file")},
                      {inst.lockPath(), QStringLiteral("the lock file")}};
    if (withDesigns)
        for (const QString& d : inputDesigns)
            k.append({d, QStringLiteral("a design file read in this run")});
    return k;
}

}  // namespace plx
