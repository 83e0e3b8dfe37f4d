#include "shell/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>

#include "catalogue/constants.h"
#include "catalogue/keyfile.h"
#include "catalogue/lookups.h"
#include "catalogue/usercopy.h"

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
    const bool standard = iniPath.isEmpty();
    const QString ini = ResolveCaseInsensitive(standard ? DefaultIniPath() : iniPath);
    if (!QFileInfo(ini).isFile())
        return MainError(QStringLiteral("The configuration file \"%1\" is missing.")
                             .arg(QDir::toNativeSeparators(ini)));
    inst = standard
               ? Installation::FromIni(ini, userFolders ? *userFolders : UserFolders::Standard())
               : Installation::FromIni(ini);
    if (!QFileInfo(inst.BasePath).isDir())
        return MainError(QStringLiteral("The installation folder \"%1\" named in \"%2\" "
                                        "([DIRS] BASEDIR) does not exist.")
                             .arg(inst.BasePath, ini));
    const QString dbDir = JoinPath(inst.BasePath, inst.DbDir);
    if (!QFileInfo(ResolveCaseInsensitive(dbDir)).isDir())
        return MainError(QStringLiteral("The database folder \"%1\" named in \"%2\" ([DIRS] "
                                        "DBDIR) does not exist.")
                             .arg(dbDir, ini));
    if (GetIniValue(ini, QStringLiteral("FILES"), QStringLiteral("PXDB")).isEmpty())
        return MainError(QStringLiteral("The configuration file \"%1\" names no product "
                                        "database ([FILES] PXDB is empty).")
                             .arg(ini));
    if (inst.PerUser) return makeUserFolders();
    return std::nullopt;
}

std::optional<StartupFailure> Session::makeUserFolders() {
    const QString data = inst.User.data;
    if (!QDir().mkpath(data) || !QFileInfo(data).isDir() || !QFileInfo(data).isWritable())
        return MainError(QStringLiteral("The folder for your own catalogue \"%1\" could not be "
                                        "created or written. Check that your home folder can be "
                                        "written and has space.")
                             .arg(data));
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The user's own configuration names their design folder, for them to change; a failure
    // to write it leaves the defaults, which need no file.
    if (!QFileInfo::exists(inst.UserIniPath) && QDir().mkpath(inst.User.config)) {
        QSaveFile f(inst.UserIniPath);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(QStringLiteral("; Your own settings for Corvane Pillarix. A folder named here "
                                   "takes the place of\n; the installation's (PICDIR, DOCDIR) or "
                                   "of your documents' \"Pillarix\" folder (JOBDIR).\n"
                                   "[DIRS]\nJOBDIR=%1\n")
                        .arg(inst.User.documents + QStringLiteral("/Pillarix"))
                        .toUtf8());
            f.commit();
        }
    }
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
                              3, true};
    return MainError(QStringLiteral("The lock file \"%1\" could not be created; check that the "
                                    "folder can be written.")
                         .arg(path));
}

void Session::releaseLock() {
    if (lock) lock->unlock();
    lock.reset();
}

std::optional<StartupFailure> Session::prepareCatalogue() {
    if (!inst.PerUser) return std::nullopt;
    std::unique_ptr<QLockFile> own;
    if (!lock) {
        // A run that does not hold the lock (--check) takes it while it works on the copy; a
        // holder (a window, a search) made the copy before it started.
        own = std::make_unique<QLockFile>(inst.lockPath());
        own->setStaleLockTime(kStaleLockMs);
        QElapsedTimer waited;
        waited.start();
        while (!own->tryLock(200)) {
            if (own->error() != QLockFile::LockFailedError)
                return MainError(QStringLiteral("The lock file \"%1\" could not be created; "
                                                "check that the folder can be written.")
                                     .arg(inst.lockPath()));
            if (QFileInfo::exists(inst.DatabasePath)) return std::nullopt;
            if (waited.elapsed() > kDefaultBusyWaitMs)
                return MainError(QStringLiteral("Your own copy of the product catalogue \"%1\" "
                                                "is being made by another instance of the "
                                                "program. Try again when it has started.")
                                     .arg(inst.DatabasePath));
        }
    }
    try {
        const UserCopyResult r = PrepareUserCopy(inst.MasterPath, inst.DatabasePath,
                                                 inst.DbPassword, inst.keyFilePath());
        if (r.action == UserCopyResult::Action::Replaced)
            notice = QStringLiteral(
                         "The installation's product catalogue is newer (version %1) "
                         "than your copy (version %2), so your copy was replaced by "
                         "it. %3")
                         .arg(r.masterVersion)
                         .arg(r.copyVersion)
                         .arg(r.kept.isEmpty()
                                  ? QStringLiteral("You had changed no design constant.")
                                  : QStringLiteral("The design constants you had changed were "
                                                   "kept: %1.")
                                        .arg(r.kept.join(QStringLiteral(", "))));
    } catch (const MasterError& e) {
        // The user's own copy still serves when the installation's is gone or damaged.
        if (!QFileInfo(inst.DatabasePath).isFile()) return MainError(e.text());
        notice = e.text() +
                 QStringLiteral(" Your own copy \"%1\" is used as it is.").arg(inst.DatabasePath);
    } catch (const DbError& e) {
        return MainError(e.text());
    }
    return std::nullopt;
}

std::optional<StartupFailure> Session::openCatalogue() {
    if (auto f = prepareCatalogue()) return f;
    try {
        db = OpenWithKeyFile(inst.DatabasePath, inst.DbPassword, inst.keyFilePath());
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
                      {inst.lockPath(), QStringLiteral("the lock file")},
                      {inst.keyFilePath(), QStringLiteral("the catalogue's key file")}};
    if (inst.PerUser) {
        // A shared installation's own catalogue, lock and key file, and the user's own
        // configuration: every user's copy comes from that catalogue.
        Installation single = inst;
        single.PerUser = false;
        k.append({inst.MasterPath, QStringLiteral("the installation's product database")});
        k.append({single.lockPath(), QStringLiteral("the installation's lock file")});
        k.append({single.keyFilePath(), QStringLiteral("the installation's key file")});
        k.append({inst.UserIniPath, QStringLiteral("the user's configuration file")});
    }
    if (withDesigns)
        for (const QString& d : inputDesigns.all())
            k.append({d, QStringLiteral("a design file read in this run")});
    return k;
}

}  // namespace plx
