/*
 * Turns a load table into export text and saves it. LoadTableCsv writes one header line (the size,
 * each column name, then each name again with " (in)") and one line per row, all built through
 * CsvLine and CsvField. LoadTableJsonLines writes one compact JSON object per row, keys in a fixed
 * order, with kNoHeight entries as null. WriteLoadTableText stores either result as UTF-8 through
 * QSaveFile and returns an empty string on success or the error text.
 */
#include "tables/loadtablefiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include "units/numbers.h"

namespace plx {

namespace {

// Text without a quote, comma, CR or LF passes unchanged; otherwise every inner quote is doubled
// and the whole is wrapped in quotes, so a"b becomes "a""b".
QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char(',')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Every line, the last included, ends with CRLF.
QString CsvLine(const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields) out << CsvField(f);
    return out.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

}  // namespace

QString LoadTableCsv(const LoadTable& table) {
    const QStringList names = table.columnNames();
    QStringList header{QStringLiteral("Size")};
    header << names;
    for (const QString& n : names) header << n + QStringLiteral(" (in)");
    // A byte-order mark first: spreadsheets then read the file as UTF-8 and show "\u2014".
    QString csv = QChar(0xFEFF) + CsvLine(header);
    for (const LoadTableRow& row : table.rows) {
        QStringList fields{row.size.description()};
        QStringList plain;
        for (int i = 0; i < names.size(); ++i) {
            // A row with fewer heights than columns leaves both fields empty for the missing
            // columns; a computed kNoHeight still gets LoadTableHeightText in the first field but
            // an empty plain-inch field.
            const int h = i < row.inches.size() ? row.inches[i] : LoadTable::kNoHeight;
            const bool computed = i < row.inches.size();
            fields << (computed ? LoadTableHeightText(h) : QString());
            plain << (computed && h != LoadTable::kNoHeight ? QString::number(h) : QString());
        }
        // All formatted heights come first, then all plain inches, in the same order as the
        // header.
        csv += CsvLine(fields + plain);
    }
    return csv;
}

QStringList LoadTableJsonLines(const LoadTable& table) {
    // Written by hand so the keys keep the order a reader expects (a JSON object would sort
    // them); strings and arrays still go through the JSON writer for their escapes.
    auto json = [](const QJsonValue& v) {
        // Wrapping the value in a one-element array lets the JSON writer escape it; mid strips the
        // surrounding brackets, leaving the value's own JSON text.
        const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(a.mid(1, a.size() - 2));
    };
    auto array = [](const QJsonArray& a) {
        return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
    };
    QStringList lines;
    // The column names are the same for every row, so they are encoded once and repeated on each
    // line.
    const QString columns = array(QJsonArray::fromStringList(table.columnNames()));
    for (const LoadTableRow& row : table.rows) {
        QJsonArray inches;
        for (int h : row.inches)
            inches.append(h == LoadTable::kNoHeight ? QJsonValue() : QJsonValue(h));
        lines << QStringLiteral(
                     "{\"product_id\": %1, \"product\": %2, \"width\": %3, "
                     "\"plies\": %4, \"depth\": %5, \"columns\": %6, \"inches\": %7}")
                     .arg(row.size.productId)
                     .arg(json(row.size.product), NumText(row.size.width))
                     .arg(row.size.plies)
                     .arg(NumText(row.size.depth), columns, array(inches));
    }
    return lines;
}

QString WriteLoadTableText(const QString& path, const QString& text) {
    QSaveFile f(path);
    // Each failing step returns the error text; without commit, QSaveFile throws its temporary
    // away, so the target keeps its old contents.
    if (!f.open(QIODevice::WriteOnly)) return f.errorString();
    const QByteArray bytes = text.toUtf8();
    if (f.write(bytes) != bytes.size()) return f.errorString();
    if (!f.commit()) return f.errorString();
    return {};
}

}  // namespace plx
