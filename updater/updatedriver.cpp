#include "updatedriver.h"

#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>

#include "cinicon.h"
#include "fileutil.h"
#include "updatedb.h"

namespace plxupd {

namespace {

/// The hourglass while an update runs, when there is a screen to show it on.
class BusyCursor {
  public:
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

}  // namespace

bool UpdateDriver::RunUpdate() {
    disk_ = std::make_unique<CDiskTie>(report_);
    lastError_.clear();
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
    disk_.reset();
    return true;
}

void UpdateDriver::LocateInstallation() {
    programsFolder_ = qEnvironmentVariable(kProgramsVariable.toLatin1().constData());
    if (programsFolder_.isEmpty()) programsFolder_ = kDefaultProgramsFolder;
    installationFolder_ = programsFolder_ + kInstallationFolder;
    configFileName_ = kConfigFileName;
    baseFolder_.clear();
    dbFolderName_.clear();
    dbFileName_.clear();
    password_.clear();

    disk_->PathAndFileName = installationFolder_ + configFileName_;
    disk_->ObjectType = 0;
    const bool found = disk_->CheckForExisting();
    if (found) {
        CINICon ini(report_);
        // The name as found: the file is matched without regard to letter case.
        ini.IniPathAndFileName = installationFolder_ + disk_->PathAndFileName;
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
    }
    if (password_.isEmpty()) password_ = kDefaultPassword;
    dbFolderPath_ = baseFolder_ + QLatin1Char('/') + dbFolderName_ + QLatin1Char('/');
    if (!found)
        throw UpdError(kErrFileNotFound,
                       QStringLiteral("No installation was found: the configuration file \"%1\" "
                                      "does not exist.")
                           .arg(installationFolder_ + configFileName_));
}

void UpdateDriver::FindDatabaseFiles() {
    dbFiles_.clear();
    dbFileCount_ = 0;
    if (!QFileInfo(ResolveNoCase(dbFolderPath_)).isDir())
        throw UpdError(
            kErrPathNotFound,
            QStringLiteral("The database folder \"%1\" does not exist.").arg(dbFolderPath_));
    QStringList names;
    qint16 count = 0;
    disk_->GetAllFilesInAFolder(dbFolderPath_, names, count);
    for (const QString& name : names) {
        disk_->PathAndFileName = dbFolderPath_ + name;
        disk_->TrimFileNameFromPath();
        if (disk_->FileExtension.toLower() == QLatin1String("dat"))
            dbFiles_.append(disk_->FileName + QLatin1Char('.') + disk_->FileExtension);
    }
    dbFileCount_ = static_cast<qint16>(dbFiles_.size());
    if (dbFileCount_ == 0)
        throw UpdError(kErrFileNotFound,
                       QStringLiteral("The database folder \"%1\" holds no database file (.dat).")
                           .arg(dbFolderPath_));
}

void UpdateDriver::UpdateDatabases() {
    for (const QString& name : std::as_const(dbFiles_))
        UpdateDatabaseFile(ResolveNoCase(dbFolderPath_ + name), password_, kUpdateStatement);
}

void UpdateDriver::WriteUpdateLog() {
    disk_->PathAndFileName = baseFolder_ + kLogFileName;
    disk_->FileContents =
        kLogLine1 + QStringLiteral("\r\n") + kLogLine2 + GeneralDate(QDateTime::currentDateTime());
    disk_->WriteAFile();
}

}  // namespace plxupd
