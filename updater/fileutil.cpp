/*
 * Gives the updater a case-blind view of the file system. Slashes turns every path separator into
 * "/". ResolveNoCase then rebuilds a path one part at a time, matching each missing part against
 * its folder's listing without regard to case. SearchFolder splits a "folder/pattern" text,
 * resolves the folder, lists it and keeps the names WildMatch accepts. PassesMask filters those
 * entries by attribute bits. GeneralDate formats a time stamp in the system locale.
 */
#include "fileutil.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include "errmess.h"

namespace plxupd {

QString Slashes(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString ResolveNoCase(const QString& path) {
    const QString p = Slashes(path);
    // A path that exists as written is returned at once, so listings are read only when a part
    // differs in case.
    if (p.isEmpty() || QFileInfo::exists(p)) return p;
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString built = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        // An empty result so far means a relative path still at its start, so the first part is
        // looked for in the current folder.
        const QString dir = built.isEmpty() ? QStringLiteral(".") : built;
        QString next = part;
        // "." and ".." are kept as written, and so are parts whose exact spelling exists, so
        // folder names that differ only in case resolve to the exact one.
        if (part != QLatin1String(".") && part != QLatin1String("..") &&
            !QFileInfo::exists(QDir(dir).filePath(part))) {
            const QStringList names = QDir(dir).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            bool hit = false;
            // Names come sorted by name, so the first case-blind match wins, e.g. "DATA" resolves
            // to "Data" when both "Data" and "data" exist.
            for (const QString& n : names) {
                if (n.compare(part, Qt::CaseInsensitive) == 0) {
                    next = n;
                    hit = true;
                    break;
                }
            }
            // One unmatched part gives back the whole path as given, not the part already
            // resolved.
            if (!hit) return p;
        }
        // No separator is added after the root "/". Example: "/opt/App/DATA" on disk as
        // "/opt/app/data" builds "/", then "/opt", "/opt/app", "/opt/app/data".
        if (!built.isEmpty() && !built.endsWith(QLatin1Char('/'))) built += QLatin1Char('/');
        built += next;
    }
    if (p.endsWith(QLatin1Char('/')) && !built.endsWith(QLatin1Char('/'))) built += '/';
    return built;
}

bool WildMatch(const QString& pattern, const QString& name) {
    // Iterative match with one backtrack point for the last "*".
    qsizetype p = 0, n = 0, star = -1, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == QLatin1Char('?') ||
             (pattern[p] != QLatin1Char('*') &&
              QString(pattern[p]).compare(QString(name[n]), Qt::CaseInsensitive) == 0))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            // The position of the "*" and of the name is kept so a later mismatch can let this
            // star swallow one more character.
            star = p++;
            mark = n;
        } else if (star >= 0) {
            // Backtrack: "*.dat" against "a.DAT" fails on '.' vs 'a', then retries with the star
            // taking "a", and the rest matches.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*')) ++p;
    return p == pattern.size();
}

QList<DirEntry> SearchFolder(const QString& folderOrPattern) {
    const QString given = Slashes(folderOrPattern);
    const qsizetype cut = given.lastIndexOf(QLatin1Char('/'));
    QString folder = cut < 0 ? QStringLiteral(".") : given.left(cut + 1);
    QString pattern = cut < 0 ? given : given.mid(cut + 1);
    if (pattern.isEmpty()) pattern = QStringLiteral("*");
    folder = ResolveNoCase(folder);

    QList<DirEntry> out;
    const QFileInfo fi(folder);
    if (!fi.exists() || !fi.isDir()) return out;
    // A missing folder is not an error. A folder that exists but cannot be listed or entered is.
    if (!fi.isReadable() || !fi.isExecutable()) throw UpdError(kErrPathFileAccess);
    QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDir::Name | QDir::IgnoreCase);
    for (const QString& n : names)
        if (WildMatch(pattern, n)) out.append({n, dir.filePath(n)});
    return out;
}

bool PassesMask(const DirEntry& entry, qint16 mask) {
    const QFileInfo fi(entry.path);
    if (!fi.exists()) throw UpdError(kErrFileNotFound);
    // A dot name is rejected without the hidden bit even when it is a folder, e.g. ".cache" under
    // mask 16 alone.
    if (entry.name.startsWith(QLatin1Char('.')) && !(mask & kAttrHidden)) return false;
    // Checked before plain files. QFileInfo follows links, so a link to a folder counts as a
    // folder.
    if (fi.isDir()) return mask & kAttrDirectory;
    if (fi.isFile()) return true;
    // What is neither folder nor plain file (sockets, pipes, devices) passes only with the system
    // bit.
    return mask & kAttrSystem;
}

QString GeneralDate(const QDateTime& when) {
    const QLocale loc = QLocale::system();
    // The long time format of a locale may carry the time zone; the general date has none.
    QString timeFormat = loc.timeFormat(QLocale::LongFormat);
    // "t" is Qt's time-zone field, removed with the blanks before it. "h:mm:ss t" becomes
    // "h:mm:ss".
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return loc.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           loc.toString(when.time(), timeFormat.trimmed());
}

}  // namespace plxupd
