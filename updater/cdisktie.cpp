/*
 * Carries out the updater's file and folder work through public fields: the caller sets
 * PathAndFileName, ObjectType, DeleteFile or NumberOfLines, calls a method, then reads
 * FileContents, PathName, FileName, FileExtension or GetDateAndTime. Most methods run their body
 * inside Trapped, so a failure is reported through Exit_Program and the method returns with
 * whatever state it had reached. ReadAFileArrayedData keeps the lines in the private lines_ for a
 * later GetArrayedFileContents. PassArrayedData and WriteAFile build FileContents and then replace
 * the file in one step.
 */
#include "cdisktie.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <tuple>

#include "fileutil.h"

namespace plxupd {

namespace {

const char* const kModule = "CDiskTie";
const QString kCrLf = QStringLiteral("\r\n");

bool IsSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// Counts are held in qint16, so more than 32767 items raises Overflow instead of wrapping.
qint16 ToCount(qsizetype n) {
    if (n > std::numeric_limits<qint16>::max()) throw UpdError(kErrOverflow);
    return static_cast<qint16>(n);
}

/// The lines of a single-byte text file; CR LF, CR or LF end a line.
QStringList ReadLines(const QString& path) {
    const QString p = ResolveNoCase(path);
    const QFileInfo fi(p);
    if (!fi.exists() || fi.isDir()) throw UpdError(kErrFileNotFound);
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly)) throw UpdError(kErrPathFileAccess);
    const QString text = QString::fromLatin1(f.readAll());
    // A read error surfacing after readAll is reported as 57, which ErrorText names "Device I/O
    // error".
    if (f.error() != QFileDevice::NoError) throw UpdError(57);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) continue;
        lines.append(text.mid(start, i - start));
        // CR followed by LF is one line end: "a\r\nb\rc\n" gives "a", "b", "c", and a final
        // terminator adds no empty line because start then equals the size.
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A last line without a terminator is still kept.
    if (start < text.size()) lines.append(text.mid(start));
    // Called only for its check, so a file of more than 32767 lines fails here before any caller
    // stores the count.
    ToCount(lines.size());
    return lines;
}

/// Replaces a file in one step: the old contents stay whole until the new ones are written.
void ReplaceFile(const QString& path, const QByteArray& bytes) {
    const QString p = ResolveNoCase(path);
    const QFileInfo fi(p);
    if (fi.isDir()) throw UpdError(kErrPathFileAccess);
    // A missing parent folder is reported as Path not found rather than as an access failure.
    if (!QFileInfo(fi.absolutePath()).isDir()) throw UpdError(kErrPathNotFound);
    QSaveFile f(p);
    if (!f.open(QIODevice::WriteOnly)) throw UpdError(kErrPathFileAccess);
    // errno is cleared so that the value read after a failed write or commit comes from this
    // attempt; ENOSPC or EDQUOT become Disk full, permission errors become Path/File access,
    // anything else 57.
    errno = 0;
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        const int e = errno;
        // Discarding the pending write leaves the old file whole.
        f.cancelWriting();
        if (e == ENOSPC || e == EDQUOT) throw UpdError(kErrDiskFull);
        if (e == EACCES || e == EPERM || e == EROFS) throw UpdError(kErrPathFileAccess);
        throw UpdError(57);
    }
}

QFileInfo ExistingFile(const QString& path) {
    const QFileInfo fi(ResolveNoCase(path));
    if (!fi.exists()) throw UpdError(kErrFileNotFound);
    return fi;
}

}  // namespace

QString CDiskTie::AddBackSlash() {
    QString out = PathName;
    Trapped(report_, kModule, "Function AddBackSlash", [&] {
        // Either separator already at the end is accepted, and an empty path becomes "/".
        if (out.isEmpty() || !IsSeparator(out.back())) out += QLatin1Char('/');
    });
    return out;
}

QString CDiskTie::TrimBackSlash() {
    QString out = PathName;
    Trapped(report_, kModule, "Function TrimBackSlash", [&] {
        // Only one separator is removed: "a//" gives "a/".
        if (!out.isEmpty() && IsSeparator(out.back())) out.chop(1);
    });
    return out;
}

QString CDiskTie::GetApplicationPath() {
    // Without an application object the folder of the running executable is found through
    // /proc/self/exe.
    if (QCoreApplication::instance())
        PathName = QCoreApplication::applicationDirPath();
    else
        PathName = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
                       .absolutePath();
    // The result ends with a separator while PathName itself is left as found.
    return AddBackSlash();
}

bool CDiskTie::CheckForExisting() {
    bool found = false;
    Trapped(report_, kModule, "Function CheckForExisting", [&] {
        // The first entry passing the mask ends the search, and PathAndFileName is replaced by
        // that entry's name.
        for (const DirEntry& e : SearchFolder(PathAndFileName)) {
            bool pass = false;
            try {
                pass = PassesMask(e, ObjectType);
            } catch (const UpdError&) {
                continue;  // an entry that cannot be queried is not a hit
            }
            if (pass) {
                PathAndFileName = e.name;
                found = true;
                return;
            }
        }
    });
    return found;
}

void CDiskTie::MakeFileWritableAndDelete() {
    Trapped(report_, kModule, "MakeFileWritableAndDelete", [&] {
        const QString p = ResolveNoCase(PathAndFileName);
        const QFileInfo fi(p);
        if (!fi.exists() || !fi.isFile()) return;
        // Write permission is added even when DeleteFile is false, so the call can serve just to
        // make a file writable.
        QFile::setPermissions(p, QFile::permissions(p) | QFile::WriteOwner);
        if (DeleteFile && !QFile::remove(p)) throw UpdError(kErrPathFileAccess);
    });
}

void CDiskTie::ReadAFile() {
    Trapped(report_, kModule, "Sub ReadAFile", [&] {
        // Clearing first means a failed read leaves empty contents and a zero count, not the
        // previous file's.
        FileContents.clear();
        NumberOfLines = 0;
        const QStringList lines = ReadLines(PathAndFileName);
        // Every line, the last included, is followed by CR LF.
        for (const QString& l : lines) FileContents += l + kCrLf;
        NumberOfLines = ToCount(lines.size());
    });
}

void CDiskTie::ReadAFileArrayedData() {
    Trapped(report_, kModule, "Sub ReadAFileArrayedData", [&] {
        lines_ = ReadLines(PathAndFileName);
        NumberOfLines = ToCount(lines_.size());
        // FileContents is emptied so that PassArrayedData can then append to it.
        FileContents.clear();
    });
}

void CDiskTie::GetArrayedFileContents(QStringList& lines) {
    Trapped(report_, "CDISKTIE", "Sub GetArrayedFileContents", [&] {
        // NumberOfLines may have been changed since the read; it must not exceed the stored lines,
        // and the first NumberOfLines of them are returned.
        if (NumberOfLines < 0 || NumberOfLines > lines_.size()) throw UpdError(kErrSubscript);
        lines = lines_.mid(0, NumberOfLines);
    });
}

void CDiskTie::PassArrayedData(const QStringList& lines) {
    // Lines are joined with CR LF and no trailing CR LF, so successive calls append their batches
    // with nothing between them; WriteAFile adds one final CR LF.
    if (NumberOfLines <= 0) return;
    if (NumberOfLines > lines.size()) throw UpdError(kErrSubscript);
    FileContents += lines.mid(0, NumberOfLines).join(kCrLf);
}

void CDiskTie::WriteAFile() {
    Trapped(report_, kModule, "Sub WriteAFile",
            [&] { ReplaceFile(PathAndFileName, (FileContents + kCrLf).toLatin1()); });
}

bool CDiskTie::CopyAFile() {
    // Not trapped: every failure, thrown or not, gives false without a report, and the bytes are
    // copied unchanged.
    try {
        QFile in(ResolveNoCase(PathAndFileName));
        if (!QFileInfo(in.fileName()).isFile() || !in.open(QIODevice::ReadOnly)) return false;
        const QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError) return false;
        ReplaceFile(DestinationPathAndFileName, bytes);
        return true;
    } catch (...) {
        return false;
    }
}

void CDiskTie::TimeStamp() {
    // A missing file throws File not found to the caller.
    GetDateAndTime = GeneralDate(ExistingFile(PathAndFileName).lastModified());
}

QString CDiskTie::GetTheFileSize(const QString& fullFileName) {
    return QString::number(ExistingFile(fullFileName).size());
}

void CDiskTie::collect(const QString& folder, qint16 mask, QStringList& names, qint16& count) {
    names.clear();
    count = 0;
    for (const DirEntry& e : SearchFolder(folder)) {
        if (!PassesMask(e, mask)) continue;
        // The overflow check runs before appending, so the list never exceeds 32767 names and
        // count always matches it.
        ToCount(names.size() + 1);
        names.append(e.name);
        count = static_cast<qint16>(names.size());
    }
}

void CDiskTie::GetAllFilesInAFolder(const QString& folder, QStringList& names, qint16& count) {
    // Cleared here as well, so the outputs are empty when the search fails before collect starts.
    names.clear();
    count = 0;
    Trapped(report_, kModule, "Sub GetAllFilesInAFolder",
            [&] { collect(folder, 0, names, count); });
}

void CDiskTie::GetAllFoldersInAFolder(const QString& folder, QStringList& names, qint16& count) {
    names.clear();
    count = 0;
    Trapped(report_, kModule, "Sub GetAllFoldersInAFolder",
            [&] { collect(folder, ObjectType, names, count); });
}

void CDiskTie::TrimFileNameFromPath() {
    Trapped(report_, kModule, "Sub TrimFileNameFromPath", [&] {
        const QString p = PathAndFileName;
        PathName.clear();
        FileName.clear();
        FileExtension.clear();
        // Positions count from 1; 0 means none.
        const qsizetype d = p.lastIndexOf(QLatin1Char('.')) + 1;
        const qsizetype s =
            std::max(p.lastIndexOf(QLatin1Char('\\')), p.lastIndexOf(QLatin1Char('/'))) + 1;
        // With no dot anywhere or a separator among the first three characters the whole path is
        // kept: "C:\" becomes "C:".
        PathName = (s < 4 || d == 0) ? p : p.left(s);
        PathName = TrimBackSlash();
        // A path ending with a separator has no file name.
        if (s >= p.size()) return;
        const QString last = p.mid(s);
        const qsizetype e = last.lastIndexOf(QLatin1Char('.')) + 1;
        // A last part without a dot leaves FileName and FileExtension empty.
        if (e == 0) return;
        FileName = last.left(e - 1);
        FileExtension = last.mid(e);
    });
}

bool CDiskTie::DoTheseFilesExist(const QString& source, const QString& target, QString& errorText) {
    bool result = true;
    errorText.clear();
    // Both paths are checked even when the first is missing, so errorText can name both;
    // PathAndFileName is left at the last path or its found name.
    for (const QString& path : {source, target}) {
        PathAndFileName = path;
        ObjectType = 0;
        if (!CheckForExisting()) {
            errorText += QStringLiteral("File not found:  ") + path + kCrLf;
            result = false;
        }
    }
    return result;
}

bool CDiskTie::IsFileOld(const QString& source, const QString& target) {
    const QDateTime s = ExistingFile(source).lastModified();
    const QDateTime t = ExistingFile(target).lastModified();
    // Year, then day of the year, then the second of the day.
    auto key = [](const QDateTime& d) {
        return std::tuple(d.date().year(), d.date().dayOfYear(),
                          d.time().msecsSinceStartOfDay() / 1000);
    };
    return key(t) < key(s);
}

void CDiskTie::DeleteFolderAndFiles(const QString& folder) {
    Trapped(report_, kModule, "Sub DeleteFolderAndFiles", [&] {
        for (const DirEntry& e : SearchFolder(folder)) {
            if (!PassesMask(e, 0)) continue;
            // Each deletion overwrites PathAndFileName and leaves DeleteFile set; a failure is
            // trapped inside MakeFileWritableAndDelete, so the loop goes on with the next entry.
            PathAndFileName = Slashes(folder) + e.name;
            DeleteFile = true;
            MakeFileWritableAndDelete();
        }
    });
}

}  // namespace plxupd
