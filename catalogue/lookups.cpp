/*
 * Single-row look-ups between catalogue ids and their descriptions, each giving a default when no
 * row matches. Also holds the fixed list of tables the programs read and a check of which of them
 * the database lacks.
 */
#include "catalogue/lookups.h"

namespace plx {

QString GetOrientationDesc(Database& db, qint16 id) {
    auto r = db.first(
        QStringLiteral("SELECT Orientation_Desc FROM Valid_Orientations WHERE Orientation_ID = ?"),
        {static_cast<int>(id)});
    return r ? r->text(QStringLiteral("Orientation_Desc")) : QString();
}

qint16 GetWidthID(Database& db, double width) {
    // Matches the width by its numeric description with =, so the value must equal the stored one
    // exactly; no match gives id 0.
    auto r = db.firstKept(QStringLiteral("SELECT Width_ID FROM Valid_Widths WHERE Width_Desc = ?"),
                          {width});
    return r ? r->int16(QStringLiteral("Width_ID")) : qint16(0);
}

qint16 GetDepthID(Database& db, double depth) {
    auto r = db.firstKept(QStringLiteral("SELECT Depth_ID FROM Valid_Depths WHERE Depth_Desc = ?"),
                          {depth});
    return r ? r->int16(QStringLiteral("Depth_ID")) : qint16(0);
}

double GetDepthDesc(Database& db, qint16 id) {
    auto r = db.first(QStringLiteral("SELECT Depth_Desc FROM Valid_Depths WHERE Depth_ID = ?"),
                      {static_cast<int>(id)});
    return r ? r->num(QStringLiteral("Depth_Desc")) : 0.0;
}

// A function-local static is built on the first call and returned by reference, so every caller
// shares the one list.
const QStringList& CatalogueTables() {
    static const QStringList t{
        QStringLiteral("Products"),        QStringLiteral("Product_Specs"),
        QStringLiteral("Product_Sizes"),   QStringLiteral("Valid_Widths"),
        QStringLiteral("Valid_Depths"),    QStringLiteral("Valid_Orientations"),
        QStringLiteral("Constants"),       QStringLiteral("Solution_List"),
        QStringLiteral("Nail_Sizes"),      QStringLiteral("Supplemental_HW"),
        QStringLiteral("Gust_Values"),     QStringLiteral("Trib_Widths"),
        QStringLiteral("Notes"),           QStringLiteral("Library"),
        QStringLiteral("Nailing_Reqs"),    QStringLiteral("Nailing_Reqs_Descriptions"),
        QStringLiteral("User_Information")};
    return t;
}

// Keeps CatalogueTables() order; an empty result means every table is present.
QStringList MissingTables(Database& db) {
    QStringList missing;
    for (const QString& t : CatalogueTables())
        if (!db.hasTable(t)) missing << t;
    return missing;
}

}  // namespace plx
