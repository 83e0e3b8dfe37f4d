#pragma once
/// File-system helpers behind CDiskTie and the driver: paths written with either separator,
/// looked up without regard to letter case (the installation was made for a file system that
/// ignores it), and directory searches with "*" and "?" patterns.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace plxupd {

/// The path with every "\" turned into "/".
QString Slashes(const QString& path);

/// The existing file or folder that `path` names when each of its parts is matched without
/// regard to case; the path as given (with "/" separators) when some part does not exist.
QString ResolveNoCase(const QString& path);

/// Whether `name` matches `pattern` ("*" any run, "?" one character), ignoring case.
bool WildMatch(const QString& pattern, const QString& name);

/// Attribute bits of a directory search.
enum AttrBits : qint16 { kAttrHidden = 2, kAttrSystem = 4, kAttrDirectory = 16 };

/// One entry of a directory search.
struct DirEntry {
    QString name;  // as found, without its folder
    QString path;  // folder and name
};

/// The entries of a folder path ending in a separator, or of a folder and a name pattern, in
/// listing order (by name, ignoring case); "." and ".." are left out. A folder that does not
/// exist gives none; one that cannot be read throws UpdError.
QList<DirEntry> SearchFolder(const QString& folderOrPattern);

/// Whether an entry passes an attribute mask: plain files always, folders with the directory
/// bit, hidden (dot) files with the hidden bit, other kinds with the system bit. Throws
/// UpdError when the entry cannot be queried (a dangling link, or gone since the listing).
bool PassesMask(const DirEntry& entry, qint16 mask);

/// Date and time in the system's general format: short date, a blank, long time.
QString GeneralDate(const QDateTime& when);

}  // namespace plxupd
