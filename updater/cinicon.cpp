/*
 * Reads and writes single key=value entries of profile files. The two free functions do the file
 * work, and CINICon wraps them around its fields, with Trapped turning failures into reports.
 * ReadProfileString scans the text line by line for the first matching key. WriteProfileString
 * edits the line list in memory and then replaces the whole file through QSaveFile.
 */
#include "cinicon.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include "fileutil.h"

namespace plxupd {

namespace {

const char* const kModule = "CINICon";
// With a NUL taking the last place, at most 254 characters of a value are read.
constexpr int kBufferSize = 255;

/// A section header's name, or a null string when the line is not one.
QString SectionName(const QString& trimmedLine) {
    if (!trimmedLine.startsWith(QLatin1Char('['))) return QString();
    const qsizetype close = trimmedLine.indexOf(QLatin1Char(']'));
    // A header without "]" takes the rest of the line: "[ Paths ] x" gives "Paths", "[Main" gives
    // "Main".
    return trimmedLine.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

/// The key of a "key=value" line, or a null string.
QString KeyOf(const QString& trimmedLine) {
    const qsizetype eq = trimmedLine.indexOf(QLatin1Char('='));
    // A line starting with "=" has an empty key and is not an entry; comment lines starting with
    // ";" are skipped.
    if (eq <= 0 || trimmedLine.startsWith(QLatin1Char(';'))) return QString();
    return trimmedLine.left(eq).trimmed();
}

bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// The file's text, or a null string when there is no such file.
QString ReadText(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.exists()) return QString();
    QFile f(path);
    if (fi.isDir() || !f.open(QIODevice::ReadOnly)) throw UpdError(kErrPathFileAccess);
    QString text = QString::fromUtf8(f.readAll());
    // A null string stands only for a missing file; an empty existing file reads as an empty,
    // non-null text.
    if (text.isNull()) text = QStringLiteral("");
    return text;
}

}  // namespace

int ReadProfileString(const QString& section, const QString& key, QString& buffer, int size,
                      const QString& file) {
    const QString text = ReadText(ResolveNoCase(file));
    QString value;
    bool inSection = false, found = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        // Trimming also removes the CR left by CR LF line ends.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        const QString name = SectionName(line);
        if (!name.isNull()) {
            // A later header of the same name starts matching again, so the first matching key in
            // any of those sections wins.
            inSection = Same(name, section);
            continue;
        }
        if (inSection && Same(KeyOf(line), key)) {
            value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
            found = true;
            break;
        }
    }
    // A size of zero or less copies nothing and leaves the buffer untouched.
    if (!found || size <= 0) return 0;
    value.truncate(size - 1);
    // For size 255 and a 300-character value, 254 characters and a NUL replace the buffer's first
    // 255 characters.
    buffer.replace(0, value.size() + 1, value + QChar(0));
    return static_cast<int>(value.size());
}

void WriteProfileString(const QString& section, const QString& key, const QString& value,
                        const QString& file) {
    const QString path = ResolveNoCase(file);
    QString text = ReadText(path);
    // A new or empty file and a file using CR LF get CR LF; any other file keeps LF.
    const QString nl = text.contains(QLatin1String("\r\n")) || text.isEmpty()
                           ? QStringLiteral("\r\n")
                           : QStringLiteral("\n");
    QStringList lines = text.split(nl);
    // The empty piece after the final line end is dropped so that writing does not double it.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    const QString entry = key + QLatin1Char('=') + value;

    qsizetype sectionAt = -1, lastInSection = -1, keyAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const QString name = SectionName(line);
        if (!name.isNull()) {
            // Only the first matching section is edited: the scan stops at the next header.
            if (sectionAt >= 0) break;
            // lastInSection starts at the header, so a section with no entries gets the new one
            // right below it.
            if (Same(name, section)) sectionAt = lastInSection = i;
            continue;
        }
        if (sectionAt < 0) continue;
        // Blank lines are not counted, so a new key goes after the last non-blank line, before any
        // blank lines that separate sections.
        if (!line.isEmpty()) lastInSection = i;
        if (Same(KeyOf(line), key)) {
            keyAt = i;
            break;
        }
    }
    if (keyAt >= 0) {
        lines[keyAt] = entry;
    } else if (sectionAt >= 0) {
        lines.insert(lastInSection + 1, entry);
    } else {
        // A missing section is appended at the end together with its entry.
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    }

    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) throw UpdError(kErrPathNotFound);
    QSaveFile f(path);
    // The text is written as UTF-8 and ends with one line end.
    const QByteArray bytes = (lines.join(nl) + nl).toUtf8();
    if (!f.open(QIODevice::WriteOnly)) throw UpdError(kErrPathFileAccess);
    if (f.write(bytes) != bytes.size() || !f.commit()) throw UpdError(kErrPathFileAccess);
}

void CINICon::ReadIniFile() {
    FileValue.clear();
    Trapped(report_, kModule, "Sub ReadIniFile", [&] {
        QString buffer(kBufferSize, QLatin1Char(' '));
        const int n =
            ReadProfileString(SectionHeading, LookupKey, buffer, kBufferSize, IniPathAndFileName);
        // A missing entry or a failure leaves FileValue empty, because it was cleared before the
        // trap.
        if (n <= 0) return;
        FileValue = sStringFromBuffer(buffer);
    });
}

void CINICon::write(const char* routine) {
    // WriteIniFile and WriteIniFileNewEntry behave alike; only the routine named in a report
    // differs.
    Trapped(report_, kModule, routine,
            [&] { WriteProfileString(SectionHeading, LookupKey, FileValue, IniPathAndFileName); });
}

void CINICon::WriteIniFile() {
    write("Sub WriteIniFile");
}

void CINICon::WriteIniFileNewEntry() {
    write("Sub WriteIniFileNewEntry");
}

QString CINICon::sStringFromBuffer(const QString& text) {
    QString out;
    Trapped(report_, kModule, "Function sStringFromBuffer", [&] {
        const qsizetype nul = text.indexOf(QChar(0));
        // Without a NUL the whole text is returned.
        out = nul < 0 ? text : text.left(nul);
    });
    return out;
}

}  // namespace plxupd
