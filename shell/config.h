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

/// Paths fixed at start-up.
struct Installation {
    QString IniFilePath;    // program folder + "/CrvPlx.Ini"
    QString BasePath;       // BASEDIR + "/"
    QString DbDir;          // DBDIR as written
    QString DatabasePath;   // BasePath + DBDIR + "/" + PXDB
    QString VersionString;  // major.minor.revision
    QString DbPassword;     // [DATABASE] PASSWORD, "QmRv" when absent; never shown

    /// Reads BASEDIR, DBDIR, PXDB and the password from `iniPath`.
    static Installation FromIni(const QString& iniPath);
    /// BasePath + the folder named by [DIRS] `key` (read again at each use) + "/" + file name,
    /// resolved without regard to case.
    QString dirFile(const QString& key, const QString& fileName) const;
    /// BasePath + the folder named by [DIRS] `key`, without a trailing separator.
    QString dir(const QString& key) const;
    /// The single-instance lock file beside the database.
    QString lockPath() const;
};

QString VersionString();

}  // namespace plx
