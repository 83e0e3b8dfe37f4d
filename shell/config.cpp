/*
 * Reads the installation's INI file and turns its entries into paths. GetIniValue and
 * IniValueFromText return one key's text. JoinPath and ResolveCaseInsensitive build paths with
 * forward slashes and match names case-insensitively on case-sensitive file systems.
 * Installation::FromIni builds the base, database and user paths. folderValue, dir, dirFile,
 * lockPath and tempPath answer later folder questions, and a per-user installation sends writable
 * files to UserFolders.
 */
#include "shell/config.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace plx {

QString GetIniValue(const QString& file, const QString& section, const QString& key,
                    const QString& def) {
    QFile f(file);
    // A configuration file is a few hundred bytes; a huge or endless one (a device) is not one.
    constexpr qint64 kMaxIniBytes = 1024 * 1024;
    // A missing, non-regular or unopenable file yields the default through the same trimming; at
    // most 1 MiB is read, and any text beyond that is ignored.
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly))
        return IniValueFromText(QByteArray(), section, key, def);
    return IniValueFromText(f.read(kMaxIniBytes), section, key, def);
}

// The first matching key in a matching section wins, and later duplicates are ignored. Section and
// key names compare case-insensitively, and lines starting with ';' are skipped. Example: "[dirs]"
// then "DbDir = data" answers DIRS/DBDIR with "data".
QString IniValueFromText(const QByteArray& text, const QString& section, const QString& key,
                         const QString& def) {
    QString result = def;
    QByteArray bytes = text;
    QBuffer f(&bytes);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&f);
        bool inSection = false, found = false;
        while (!in.atEnd() && !found) {
            QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
            if (line.startsWith(QLatin1Char('['))) {
                int close = line.indexOf(QLatin1Char(']'));
                // Without a ']' the rest of the line after '[' is the section name.
                QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
                inSection = name.compare(section, Qt::CaseInsensitive) == 0;
                continue;
            }
            if (!inSection) continue;
            int eq = line.indexOf(QLatin1Char('='));
            if (eq < 0) continue;
            if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
                // The value is everything after the first '=', so "A=b=c" gives "b=c".
                result = line.mid(eq + 1).trimmed();
                found = true;
            }
        }
    }
    // The profile reader fills at most 254 characters of a 256-character buffer.
    result = result.trimmed();
    // Example: a 300-character value keeps its first 254 characters.
    if (result.size() > 254) result = result.left(254).trimmed();  // no blank left at the cut
    return result;
}

// Example: "base\\" and "\\db\\x.mdb" give "base/db/x.mdb". Leading slashes of the relative part
// are dropped, and an empty base returns the relative part alone.
QString JoinPath(const QString& base, const QString& relative) {
    QString b = base;
    QString r = relative;
    b.replace(QLatin1Char('\\'), QLatin1Char('/'));
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (r.startsWith(QLatin1Char('/'))) r.remove(0, 1);
    if (b.isEmpty()) return r;
    if (!b.endsWith(QLatin1Char('/'))) b += QLatin1Char('/');
    return b + r;
}

// A path that exists is returned as is. Otherwise each component that is not found exactly is
// replaced by the first directory entry equal to it ignoring case. Example: "data/PX.MDB" on a
// disk holding "Data/px.mdb" gives "Data/px.mdb". If any component has no match, the
// slash-normalized input comes back unchanged.
QString ResolveCaseInsensitive(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty() || QFileInfo::exists(p)) return p;
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString cur = absolute ? QStringLiteral("/") : QStringLiteral(".");
    // A relative result gets no "./" prefix, though lookups start from the current folder.
    QString built = absolute ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        QDir d(cur);
        QString next = parts[i];
        if (!QFileInfo::exists(d.filePath(next))) {
            const QStringList entries = d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            bool hit = false;
            for (const QString& e : entries)
                if (e.compare(next, Qt::CaseInsensitive) == 0) {
                    next = e;
                    hit = true;
                    break;
                }
            if (!hit) return p;
        }
        cur = d.filePath(next);
        built = (built.isEmpty() || built.endsWith(QLatin1Char('/'))) ? built + next
                                                                      : built + "/" + next;
    }
    return built;
}

namespace {

/// BASEDIR as a folder: an absolute value as written, an empty or relative one from the folder
/// that holds the configuration file, so a copied installation runs on its own files.
QString BaseFolder(const QString& iniPath, QString base) {
    // Example: with the INI in /opt/app, BASEDIR "..\\shared" gives "/opt/shared" and an empty
    // BASEDIR gives "/opt/app"; an absolute value is not cleaned.
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (base.startsWith(QLatin1Char('/'))) return base;
    const QString iniDir = QFileInfo(iniPath).absolutePath();
    return base.isEmpty() ? iniDir : QDir::cleanPath(iniDir + QLatin1Char('/') + base);
}

QString WithoutTrailingSlash(QString p) {
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}

const QString kDataFolderName = QStringLiteral("corvane-pillarix");
const QString kDesignFolderName = QStringLiteral("Pillarix");

}  // namespace

bool IniFlag(const QString& value) {
    // Example: " Yes " and "ON" count as set, while "2" or an empty value do not.
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("1") || v == QLatin1String("yes") || v == QLatin1String("true") ||
           v == QLatin1String("on");
}

UserFolders UserFolders::Standard() {
    UserFolders f;
    f.config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QLatin1Char('/') + kDataFolderName;
    f.data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
             QLatin1Char('/') + kDataFolderName;
    f.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents location, designs fall back to the home folder.
    if (f.documents.isEmpty()) f.documents = QDir::homePath();
    return f;
}

Installation Installation::FromIni(const QString& iniPath) {
    Installation in;
    in.IniFilePath = iniPath;
    // BasePath always ends with '/', and JoinPath relies on that.
    in.BasePath = BaseFolder(iniPath, GetIniValue(iniPath, QStringLiteral("DIRS"),
                                                  QStringLiteral("BASEDIR"))) +
                  QLatin1Char('/');
    in.DbDir = GetIniValue(iniPath, QStringLiteral("DIRS"), QStringLiteral("DBDIR"));
    const QString pxdb = GetIniValue(iniPath, QStringLiteral("FILES"), QStringLiteral("PXDB"));
    in.MasterPath = ResolveCaseInsensitive(JoinPath(JoinPath(in.BasePath, in.DbDir), pxdb));
    in.DatabasePath = in.MasterPath;
    in.VersionString = plx::VersionString();
    in.DbPassword = GetIniValue(iniPath, QStringLiteral("DATABASE"), QStringLiteral("PASSWORD"));
    // An empty PASSWORD entry is replaced by a fixed default.
    if (in.DbPassword.isEmpty()) in.DbPassword = QStringLiteral("QmRv");
    return in;
}

Installation Installation::FromIni(const QString& iniPath, const UserFolders& user) {
    Installation in = FromIni(iniPath);
    // Without a set PERUSER flag the shared paths stand and the database is used where it lies.
    if (!IniFlag(GetIniValue(iniPath, QStringLiteral("INSTALL"), QStringLiteral("PERUSER"))))
        return in;
    in.PerUser = true;
    in.User = user;
    in.UserIniPath = user.config + QStringLiteral("/CrvPlx.Ini");
    const QString pxdb = QFileInfo(in.MasterPath).fileName();
    // The per-user database keeps the master's file name in the user data folder; nothing here
    // copies it.
    in.DatabasePath = user.data + QLatin1Char('/') + pxdb;
    return in;
}

// In a per-user installation the user INI wins: an absolute value is used as written, a relative
// one is joined to BasePath, and a missing JOBDIR becomes the Pillarix folder in Documents. Any
// other missing key falls back to the shared INI.
QString Installation::folderValue(const QString& key) const {
    if (PerUser) {
        QString mine = GetIniValue(UserIniPath, QStringLiteral("DIRS"), key);
        mine.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (mine.startsWith(QLatin1Char('/'))) return WithoutTrailingSlash(mine);
        if (!mine.isEmpty()) return WithoutTrailingSlash(JoinPath(BasePath, mine));
        if (key.compare(QLatin1String("JOBDIR"), Qt::CaseInsensitive) == 0)
            return User.documents + QLatin1Char('/') + kDesignFolderName;
    }
    return WithoutTrailingSlash(
        JoinPath(BasePath, GetIniValue(IniFilePath, QStringLiteral("DIRS"), key)));
}

QString Installation::dir(const QString& key) const {
    const QString d = ResolveCaseInsensitive(folderValue(key));
    // A user's design folder is made when it is first asked for.
    if (PerUser && key.compare(QLatin1String("JOBDIR"), Qt::CaseInsensitive) == 0 &&
        !QFileInfo(d).isDir())
        QDir().mkpath(d);
    return d;
}

// Unlike dir, nothing is created here; the file name is joined to the folder and resolved as a
// whole.
QString Installation::dirFile(const QString& key, const QString& fileName) const {
    return ResolveCaseInsensitive(JoinPath(folderValue(key), fileName));
}

QString Installation::lockPath() const {
    if (PerUser) return User.data + QStringLiteral("/KP-Wall.ldb");
    return ResolveCaseInsensitive(JoinPath(BasePath, QStringLiteral("BIN/KP-Wall.ldb")));
}

QString Installation::keyFilePath() const {
    // The key file sits beside the lock file, so it follows that file between shared and per-user
    // folders.
    return QFileInfo(lockPath()).absolutePath() + QStringLiteral("/KP-Wall.key");
}

QString Installation::tempPath() const {
    if (PerUser) return User.data + QStringLiteral("/Temp.mdb");
    // A shared installation keeps Temp.mdb in the DBDIR folder.
    return dir(QStringLiteral("DBDIR")) + QStringLiteral("/Temp.mdb");
}

QString VersionString() {
    // The text is fixed when the program is built, from PLX_VERSION_STRING.
    return QStringLiteral(PLX_VERSION_STRING);
}

}  // namespace plx
