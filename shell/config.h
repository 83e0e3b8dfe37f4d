#pragma once
/// The configuration file (profile format) and the installation paths taken from it.

#include <QString>

namespace plx {

/// Reads one value of a profile file: sections and keys matched without regard to case, the
/// value trimmed and cut to 254 characters; "" (or `def`) for a missing file, section or key.
QString GetIniValue(const QString& file, const QString& section, const QString& key,
                    const QString& def = QString());

/// GetIniValue on the text of a profile file.
QString IniValueFromText(const QByteArray& text, const QString& section, const QString& key,
                         const QString& def = QString());

/// Joins a base folder and a relative name given with either separator.
QString JoinPath(const QString& base, const QString& relative);

/// Finds an existing file or folder under `dir`, matching each name without regard to case;
/// returns the path as given when nothing matches.
QString ResolveCaseInsensitive(const QString& path);

/// The desktop's standard per-user folders that a shared installation keeps each user's data
/// in (tests name their own).
struct UserFolders {
    QString config;     // the user's configuration file lives here
    QString data;       // the user's catalogue copy, its lock and the compaction's temporary file
    QString documents;  // the user's documents; design files go into "Pillarix" below it
    /// The folders QStandardPaths names for the user running the program.
    static UserFolders Standard();
};

/// Paths fixed at start-up.
struct Installation {
    QString IniFilePath;    // the installation's configuration file
    QString BasePath;       // BASEDIR (relative or empty: from the configuration's folder) + "/"
    QString DbDir;          // DBDIR as written
    QString DatabasePath;   // the catalogue the program works on
    QString MasterPath;     // the installation's catalogue: BasePath + DBDIR + "/" + PXDB
    QString VersionString;  // major.minor.revision
    QString DbPassword;     // [DATABASE] PASSWORD, "QmRv" when absent; never shown
    /// A shared, read-only installation: each user works on a copy of the master in their own
    /// data folder, which also holds the lock and the compaction's temporary file.
    bool PerUser = false;
    UserFolders User;     // set when PerUser
    QString UserIniPath;  // the user's own configuration file, when PerUser

    /// Reads BASEDIR, DBDIR, PXDB and the password from `iniPath`; the installation runs in
    /// its own folders.
    static Installation FromIni(const QString& iniPath);
    /// The same, but per user ([INSTALL] PERUSER=1) when the configuration says so.
    static Installation FromIni(const QString& iniPath, const UserFolders& user);
    /// BasePath + the folder named by [DIRS] `key` (read again at each use) + "/" + file name,
    /// resolved without regard to case. Per user, the user's configuration names the folder
    /// first, and design files go into the user's documents.
    QString dirFile(const QString& key, const QString& fileName) const;
    /// The folder named by [DIRS] `key`, without a trailing separator. Per user, the design
    /// folder is made on first use.
    QString dir(const QString& key) const;
    /// The single-instance lock file beside the catalogue the program works on.
    QString lockPath() const;
    /// The catalogue's stretched key, kept beside the lock (see catalogue/keyfile.h).
    QString keyFilePath() const;
    /// The compaction's temporary file, in the folder of the catalogue it compacts.
    QString tempPath() const;

  private:
    QString folderValue(const QString& key) const;
};

/// Whether a configuration value switches something on ("1", "yes", "true", "on").
bool IniFlag(const QString& value);

QString VersionString();

}  // namespace plx
