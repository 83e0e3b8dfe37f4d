/*
 * Supplies the wind dialogs' rows. Tributary widths are read from the catalogue on every call,
 * while the fixed speed and occupancy lists of each code are built once on first use and returned
 * by reference. FindRow maps a stored description back to its index in any of these lists.
 */
#include "wind/windlists.h"

namespace plx {

QList<WindRow> ReadTribWidths(Database& db, MemberKind kind) {
    QList<WindRow> rows;
    const bool stud = kind == MemberKind::Stud;
    for (const DbRow& r : db.query(QStringLiteral("SELECT * FROM Trib_Widths"))) {
        // Only studs are filtered; every other member kind gets all rows.
        if (stud && !r.flag(QStringLiteral("Stud_Use"))) continue;
        rows.append({r.text(QStringLiteral("TW_Desc")), r.num(QStringLiteral("TW_Value"))});
    }
    return rows;
}

const QList<WindRow>& IbcWindSpeeds() {
    // A function-local static is initialised once, even with concurrent callers, and the returned
    // reference stays valid for the rest of the program.
    static const QList<WindRow> rows = [] {
        QList<WindRow> r;
        // Label and value come from the same number, so "85 Mph" carries 85.
        for (int mph : {85, 90, 100, 105, 110, 120, 125, 130, 140, 145, 150})
            r.append({QString::number(mph) + QStringLiteral(" Mph"), double(mph)});
        return r;
    }();
    return rows;
}

const QList<WindRow>& IbcOccupancies() {
    static const QList<WindRow> rows{{QStringLiteral("Category I Structure"), 0.87, 0.77},
                                     {QStringLiteral("Category II Structure"), 1, -1},
                                     {QStringLiteral("Category III Structure"), 1.15, -1},
                                     {QStringLiteral("Category IV Structure"), 1.15, -1}};
    return rows;
}

const QList<WindRow>& UbcWindSpeeds() {
    // The value is the stagnation pressure, not the speed: "90 Mph" carries 20.8.
    static const QList<WindRow> rows{
        {QStringLiteral("70 Mph"), 12.6}, {QStringLiteral("80 Mph"), 16.4},
        {QStringLiteral("90 Mph"), 20.8}, {QStringLiteral("100 Mph"), 25.6},
        {QStringLiteral("110 Mph"), 31},  {QStringLiteral("120 Mph"), 36.9},
        {QStringLiteral("130 Mph"), 43.3}};
    return rows;
}

const QList<WindRow>& UbcOccupancies() {
    static const QList<WindRow> rows{{QStringLiteral("1. Essential Facilities"), 1.15},
                                     {QStringLiteral("2. Hazardous Facilities"), 1.15},
                                     {QStringLiteral("3. Special Occupancy Structures"), 1},
                                     {QStringLiteral("4. Standard Occupancy Structures"), 1},
                                     {QStringLiteral("5. Miscellaneous Structures"), 1}};
    return rows;
}

// Descriptions must match exactly, including case. With duplicates the first wins, and -1 must be
// checked before the result is used as an index.
int FindRow(const QList<WindRow>& rows, const QString& desc) {
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].desc == desc) return i;
    return -1;
}

}  // namespace plx
