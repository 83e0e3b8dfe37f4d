/*
 * Runs one update as a fixed chain. RunUpdate makes a fresh CDiskTie and clears the results, then
 * calls LocateInstallation, FindDatabaseFiles, UpdateDatabases and WriteUpdateLog in that order.
 * Each step relies on the fields the one before it set. LocateInstallation reads the configuration
 * file and confines the base and database folders to the installation. FindDatabaseFiles collects
 * the ".dat" files and decides whether the installation, a per-user copy, or both get the
 * statement. Any UpdError or allocation failure ends the chain and becomes lastError_ as "number
 * description".
 */
#include "updatedriver.h"

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include "cinicon.h"
#include "fileutil.h"
#include "updatedb.h"

namespace plxupd {

namespace {

/// The hourglass while an update runs, when there is a screen to show it on.
class BusyCursor {
  public:
    // The cursor is only touched under a GUI application (QApplication is one). RAII restores it
    // however RunUpdate leaves, by return or by exception.
    BusyCursor() : on_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (on_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyCursor() {
        if (on_) QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    bool on_;
};

QString Canonical(const QString& path) {
    // Case is resolved first because canonicalFilePath gives an empty text for a path that does
    // not exist. An empty result therefore means "missing".
    return QFileInfo(ResolveNoCase(path)).canonicalFilePath();
}

/// Whether the canonical `path` is the canonical `folder` or lies below it.
bool Inside(const QString& path, const QString& folder) {
    if (path.isEmpty() || folder.isEmpty()) return false;
    // The added "/" keeps "/opt/plx2" from counting as inside "/opt/plx". The root is
    // special-cased so it is not tested against "//".
    return path == folder || path.startsWith(folder == QLatin1String("/") ? folder : folder + '/');
}

bool IsOn(const QString& value) {
    // Case and surrounding blanks are ignored: " Yes" is on. Anything else, including empty, is
    // off.
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("1") || v == QLatin1String("yes") || v == QLatin1String("true") ||
           v == QLatin1String("on");
}

QString RowsText(int n) {
    return n == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(n);
}

}  // namespace

QString InstallationFolder() {
    const QString programs = qEnvironmentVariable(kProgramsVariable.toLatin1().constData());
    // The variable's value and kInstallationFolder are joined as they are, with no separator added
    // between them.
    if (!programs.isEmpty()) return programs + kInstallationFolder;
    const QString own =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
                  .absolutePath();
    // A trailing "/" is guaranteed because the configuration file name is appended directly.
    return own.endsWith(QLatin1Char('/')) ? own : own + QLatin1Char('/');
}

bool UpdateDriver::RunUpdate() {
    // A new file object per run keeps state from an earlier, possibly failed run out of this one.
    disk_ = std::make_unique<CDiskTie>(report_);
    lastError_.clear();
    changes_.clear();
    skipped_.clear();
    BusyCursor busy;
    try {
        LocateInstallation();
        FindDatabaseFiles();
        UpdateDatabases();
        WriteUpdateLog();
    } catch (const UpdError& e) {
        lastError_ = QString::number(e.number()) + QLatin1Char(' ') + e.description();
        return false;
    } catch (const std::bad_alloc&) {
        lastError_ =
            QString::number(kErrOutOfMemory) + QLatin1Char(' ') + ErrorText(kErrOutOfMemory);
        return false;
    }
    // On failure the file object stays until the next run replaces it.
    disk_.reset();
    return true;
}

void UpdateDriver::LocateInstallation() {
    // Every field is reset, so a retry after a failure does not reuse values read before.
    programsFolder_ = qEnvironmentVariable(kProgramsVariable.toLatin1().constData());
    installationFolder_ = InstallationFolder();
    configFileName_ = kConfigFileName;
    baseFolder_.clear();
    dbFolderName_.clear();
    dbFileName_.clear();
    password_.clear();
    perUser_ = false;
    updateInstallation_ = true;
    userCopy_.clear();

    disk_->PathAndFileName = installationFolder_ + configFileName_;
    disk_->ObjectType = 0;
    const bool found = disk_->CheckForExisting();
    QString iniPath = installationFolder_ + configFileName_;
    if (found) {
        CINICon ini(report_);
        // The name as found: the file is matched without regard to letter case.
        iniPath = installationFolder_ + disk_->PathAndFileName;
        ini.IniPathAndFileName = iniPath;
        // Each lookup sets section and key on the same reader, then reads; FileValue carries the
        // result.
        auto read = [&](const char* section, const char* key) {
            ini.SectionHeading = QString::fromLatin1(section);
            ini.LookupKey = QString::fromLatin1(key);
            ini.ReadIniFile();
            return ini.FileValue;
        };
        baseFolder_ = read("DIRS", "BASEDIR");
        dbFolderName_ = read("DIRS", "DBDIR");
        dbFileName_ = read("FILES", "PXDB");
        password_ = read("DATABASE", "PASSWORD");
        perUser_ = IsOn(read("INSTALL", "PERUSER"));
    }
    if (password_.isEmpty()) password_ = kDefaultPassword;
    if (!found)
        throw UpdError(kErrFileNotFound,
                       QStringLiteral("No installation was found: the configuration file \"%1\" "
                                      "does not exist.")
                           .arg(iniPath));
    // Without them the folders would be the file system's root: nothing is touched.
    if (baseFolder_.trimmed().isEmpty() || dbFolderName_.trimmed().isEmpty())
        throw UpdError(kErrPathNotFound,
                       QStringLiteral("The configuration file \"%1\" names no %2; nothing was "
                                      "updated.")
                           .arg(iniPath, baseFolder_.trimmed().isEmpty()
                                             ? QStringLiteral("base folder ([DIRS] BASEDIR)")
                                             : QStringLiteral("database folder ([DIRS] DBDIR)")));
    // A relative base folder is the configuration file's folder, or one below it.
    QString base = Slashes(baseFolder_);
    // Example: BASEDIR "Data" under "/opt/plx/" becomes "/opt/plx/Data". The path is then cleaned
    // of "." and ".." and resolved for case.
    if (!base.startsWith(QLatin1Char('/'))) base = installationFolder_ + base;
    baseFolder_ = ResolveNoCase(QDir::cleanPath(base));
    // The trailing "/" makes SearchFolder list the whole folder with pattern "*". With DBDIR "db"
    // this gives "/opt/plx/Data/db/".
    dbFolderPath_ = baseFolder_ + QLatin1Char('/') + dbFolderName_ + QLatin1Char('/');

    const QString dbFolder = Canonical(dbFolderPath_);
    if (dbFolder.isEmpty() || !QFileInfo(dbFolder).isDir())
        throw UpdError(
            kErrPathNotFound,
            QStringLiteral("The database folder \"%1\" does not exist.").arg(dbFolderPath_));
    const QString inst = Canonical(installationFolder_);
    // Canonical paths resolve links and "..". A BASEDIR of "../x", or a link, cannot point the
    // update outside the installation.
    if (!Inside(Canonical(baseFolder_), inst) || !Inside(dbFolder, inst))
        throw UpdError(kErrPathFileAccess,
                       QStringLiteral("The folders named in \"%1\" lie outside the installation "
                                      "\"%2\"; nothing was updated.")
                           .arg(iniPath, installationFolder_));

    if (perUser_) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // Only the file-name part of PXDB is used. "sub\\px.dat" becomes "px.dat" under the user's
        // data folder.
        const QString copy = data + QLatin1Char('/') + kUserDataFolder + QLatin1Char('/') +
                             QFileInfo(Slashes(dbFileName_)).fileName();
        // The copy counts only if it already exists as a plain file; none is created here.
        if (!data.isEmpty() && !dbFileName_.isEmpty() && QFileInfo(copy).isFile()) userCopy_ = copy;
    }
}

void UpdateDriver::FindDatabaseFiles() {
    dbFiles_.clear();
    dbFileCount_ = 0;
    const QString inst = Canonical(installationFolder_);
    for (const DirEntry& e : SearchFolder(dbFolderPath_)) {
        disk_->PathAndFileName = dbFolderPath_ + e.name;
        disk_->TrimFileNameFromPath();
        // Extension compared case-blind, so "PX.DAT" is taken.
        if (disk_->FileExtension.toLower() != QLatin1String("dat")) continue;
        const QFileInfo fi(e.path);
        QString why;
        // A dangling link is named first, since QFileInfo follows links and would otherwise report
        // it as neither folder nor file.
        if (fi.isSymLink() && !fi.exists())
            why = QStringLiteral("a link to nothing");
        else if (fi.isDir())
            why = QStringLiteral("a folder, not a database file");
        else if (!fi.isFile())
            why = QStringLiteral("not a plain file");
        else if (!Inside(fi.canonicalFilePath(), inst))
            why = QStringLiteral("a link to a file outside the installation");
        if (!why.isEmpty()) {
            skipped_ << QStringLiteral("Skipped \"%1\": %2.").arg(e.path, why);
            continue;
        }
        // Stored without its folder; later steps join and case-resolve it again against
        // dbFolderPath_.
        dbFiles_.append(disk_->FileName + QLatin1Char('.') + disk_->FileExtension);
    }
    dbFileCount_ = static_cast<qint16>(dbFiles_.size());
    // An empty database folder is acceptable when a per-user copy exists to update.
    if (dbFileCount_ == 0 && userCopy_.isEmpty())
        throw UpdError(kErrFileNotFound,
                       QStringLiteral("The database folder \"%1\" holds no database file (.dat).")
                           .arg(dbFolderPath_));
    // Write access matters only for per-user installations; otherwise a refusal surfaces from the
    // database engine.
    if (!perUser_ || dbFileCount_ == 0) return;
    // A shared installation belongs to its owner; its users update their own copies.
    bool writable = QFileInfo(ResolveNoCase(dbFolderPath_)).isWritable();
    for (const QString& name : std::as_const(dbFiles_))
        writable = writable && QFileInfo(ResolveNoCase(dbFolderPath_ + name)).isWritable();
    if (writable) return;
    if (userCopy_.isEmpty())
        throw UpdError(kErrPermission,
                       QStringLiteral("The installation's databases in \"%1\" may not be changed "
                                      "by this user, who has no catalogue of their own yet. Run "
                                      "the update as the installation's owner.")
                           .arg(dbFolderPath_));
    // Only the user's copy will be updated, and WriteUpdateLog then skips the installation's log.
    updateInstallation_ = false;
    skipped_ << QStringLiteral(
                    "Left the installation's databases in \"%1\" as they are: this "
                    "user may not change them (run the update as the installation's "
                    "owner to update them).")
                    .arg(dbFolderPath_);
}

void UpdateDriver::UpdateDatabases() {
    // Each file gets its own transaction. A failure stops the remaining files, while files already
    // done stay updated.
    auto update = [&](const QString& path) {
        const int rows = UpdateDatabaseFile(path, password_, kUpdateStatement);
        changes_ << QStringLiteral("Updated \"%1\": %2 of Product_Specs changed.")
                        .arg(path, RowsText(rows));
    };
    if (updateInstallation_)
        for (const QString& name : std::as_const(dbFiles_))
            update(ResolveNoCase(dbFolderPath_ + name));
    // The user's copy comes after the installation's files.
    if (!userCopy_.isEmpty()) update(userCopy_);
}

void UpdateDriver::WriteUpdateLog() {
    // An installation log is written only when installation files were actually updated.
    if (updateInstallation_ && dbFileCount_ > 0) WriteLogInto(baseFolder_);
    // The user's log goes beside the copy it updated.
    if (!userCopy_.isEmpty()) WriteLogInto(QFileInfo(userCopy_).absolutePath());
}

void UpdateDriver::WriteLogInto(const QString& folder) {
    const QString path = folder + kLogFileName;
    disk_->PathAndFileName = path;
    disk_->FileContents =
        kLogLine1 + QStringLiteral("\r\n") + kLogLine2 + GeneralDate(QDateTime::currentDateTime());
    disk_->WriteAFile();
    // The file class reports its own failure and returns; the run must not then say it
    // completed.
    QFile written(ResolveNoCase(path));
    // The file must hold exactly the contents followed by CRLF, compared as Latin-1 bytes. A
    // missing or partial file fails the run.
    const QByteArray expected = (disk_->FileContents + QStringLiteral("\r\n")).toLatin1();
    if (!QFileInfo(written.fileName()).isFile() || !written.open(QIODevice::ReadOnly) ||
        written.readAll() != expected)
        throw UpdError(kErrPathFileAccess,
                       QStringLiteral("The update log \"%1\" could not be written; the databases "
                                      "were updated.")
                           .arg(path));
}

}  // namespace plxupd
