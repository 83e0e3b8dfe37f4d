#include "files/outputfile.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plx {

namespace {

bool StatOf(const QString& path, struct stat& st) {
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

bool SameFile(const QString& target, const struct stat& st, const QString& other) {
    struct stat ot {};
    if (!StatOf(other, ot)) return false;
    if (ot.st_dev == st.st_dev && ot.st_ino == st.st_ino) return true;
    const QString a = QFileInfo(target).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(other).canonicalFilePath();
}

}  // namespace

QString OutputFileRefusal(const QString& path, const QList<KeptFile>& kept) {
    if (path.isEmpty()) return QStringLiteral("no file name was given");
    auto refuse = [](const KeptFile& k) {
        return QStringLiteral("it is %1, which is never replaced").arg(k.what);
    };
    // By name too, for a kept file that is not there now (the lock file of a run without one).
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const KeptFile& k : kept)
        if (!k.path.isEmpty() && QDir::cleanPath(QFileInfo(k.path).absoluteFilePath()) == absolute)
            return refuse(k);
    struct stat st {};
    if (StatOf(path, st)) {
        if (S_ISDIR(st.st_mode)) return QStringLiteral("a folder of that name exists");
        // Renaming over these would destroy the node itself, not write into it.
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            return QStringLiteral("it is a device, not a regular file");
        if (S_ISFIFO(st.st_mode)) return QStringLiteral("it is a pipe (FIFO), not a regular file");
        if (S_ISSOCK(st.st_mode)) return QStringLiteral("it is a socket, not a regular file");
        if (!S_ISREG(st.st_mode)) return QStringLiteral("it is not a regular file");
        for (const KeptFile& k : kept)
            if (!k.path.isEmpty() && SameFile(path, st, k.path)) return refuse(k);
        // Renaming over a read-only file would succeed; refuse, as writing into it would.
        if (!QFileInfo(path).isWritable()) return QStringLiteral("the file is read-only");
        return {};
    }
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return QStringLiteral("the folder \"%1\" does not exist")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("\"%1\" is not a folder")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    return {};
}

}  // namespace plx
