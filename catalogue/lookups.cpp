#include "catalogue/lookups.h"

namespace plx {

QString GetOrientationDesc(Database& db, qint16 id) {
    auto r = db.first(
        QStringLiteral("SELECT Orientation_Desc FROM Valid_Orientations WHERE Orientation_ID = ?"),
        {static_cast<int>(id)});
    return r ? r->text(QStringLiteral("Orientation_Desc")) : QString();
}

qint16 GetWidthID(Database& db, double width) {
    auto r =
        db.first(QStringLiteral("SELECT Width_ID FROM Valid_Widths WHERE Width_Desc = ?"), {width});
    return r ? r->int16(QStringLiteral("Width_ID")) : qint16(0);
}

qint16 GetDepthID(Database& db, double depth) {
    auto r =
        db.first(QStringLiteral("SELECT Depth_ID FROM Valid_Depths WHERE Depth_Desc = ?"), {depth});
    return r ? r->int16(QStringLiteral("Depth_ID")) : qint16(0);
}

double GetDepthDesc(Database& db, qint16 id) {
    auto r = db.first(QStringLiteral("SELECT Depth_Desc FROM Valid_Depths WHERE Depth_ID = ?"),
                      {static_cast<int>(id)});
    return r ? r->num(QStringLiteral("Depth_Desc")) : 0.0;
}

Money ProductPrice(Database& db, qint16 productId, double sectionSize) {
    auto r = db.first(QStringLiteral("SELECT Product_Price AS Price FROM Products WHERE ID = ?"),
                      {static_cast<int>(productId)});
    if (!r) return Money{};
    return Money::FromDouble(sectionSize * r->num(QStringLiteral("Price")));
}

bool IsValidSize(Database& db, MemberKind memberType, qint16 productId, qint16 widthId,
                 qint16 depthId, qint16 plies) {
    // Built once: the search asks this for every combination.
    static const QString base = QStringLiteral(
        "SELECT * FROM Product_Sizes WHERE Product_ID = ? AND Width_ID = ? AND Depth_ID = ?");
    static const QString byType[3] = {
        base + QStringLiteral(" AND [Column] <> 0 AND Max_Ply_ID_Column >= ?"),
        base + QStringLiteral(" AND [Stud] <> 0 AND Max_Ply_ID_Stud >= ?"),
        base + QStringLiteral(" AND [Header] <> 0 AND Max_Ply_ID_Header >= ?")};
    const int type = memberType == MemberKind::Column   ? 0
                     : memberType == MemberKind::Stud   ? 1
                     : memberType == MemberKind::Header ? 2
                                                        : -1;
    Statement& st = db.cached(type < 0 ? base : byType[type]);
    st.bind(1, static_cast<int>(productId));
    st.bind(2, static_cast<int>(widthId));
    st.bind(3, static_cast<int>(depthId));
    if (type >= 0) st.bind(4, static_cast<int>(plies));
    bool any = st.next();
    st.reset();
    return any;
}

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

QStringList MissingTables(Database& db) {
    QStringList missing;
    for (const QString& t : CatalogueTables())
        if (!db.hasTable(t)) missing << t;
    return missing;
}

}  // namespace plx
