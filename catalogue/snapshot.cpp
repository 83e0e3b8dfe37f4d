/*
 * Reads the catalogue's products and sizes once into hash maps, so price and size checks need no
 * query. Load keeps each product's first name and price. It merges every Product_Sizes row into
 * the most plies per member kind for that product, width and depth. price and isValidSize then
 * only read those maps.
 */
#include "catalogue/snapshot.h"

#include <cmath>

#include "catalogue/database.h"

namespace plx {

namespace {

// Index into the per-kind ply array; MemberKind::None gives -1, which isValidSize turns into
// false.
int KindIndex(MemberKind kind) {
    switch (kind) {
        case MemberKind::Column:
            return 0;
        case MemberKind::Stud:
            return 1;
        case MemberKind::Header:
            return 2;
        case MemberKind::None:
            break;
    }
    return -1;
}

// A key cell as the statements compared it with a whole number: anything else matches none.
std::optional<qint16> Key(const DbRow& r, const QString& column) {
    const QVariant v = r.value(column);
    if (!v.isValid()) return std::nullopt;
    const double d = r.num(column);
    // A fractional key such as 2.5 matches nothing, and TryInt16 drops values beyond 16 bits.
    if (d != std::floor(d)) return std::nullopt;
    return TryInt16(d);
}

}  // namespace

CatalogueSnapshot CatalogueSnapshot::Load(Database& db) {
    CatalogueSnapshot c;
    for (const DbRow& r :
         db.query(QStringLiteral("SELECT ID, Product_Desc, Product_Price FROM Products"))) {
        const auto id = Key(r, QStringLiteral("ID"));
        // The first row of an id wins, as the look-ups' first row did.
        if (!id || c.desc_.contains(*id)) continue;
        c.desc_.insert(*id, r.text(QStringLiteral("Product_Desc")));
        c.price_.insert(*id, r.num(QStringLiteral("Product_Price")));
    }
    static const char* const kFlag[3] = {"Column", "Stud", "Header"};
    static const char* const kMost[3] = {"Max_Ply_ID_Column", "Max_Ply_ID_Stud",
                                         "Max_Ply_ID_Header"};
    for (const DbRow& r : db.query(QStringLiteral(
             "SELECT Product_ID, Width_ID, Depth_ID, [Column], Stud, Header, Max_Ply_ID_Column, "
             "Max_Ply_ID_Stud, Max_Ply_ID_Header FROM Product_Sizes"))) {
        const auto p = Key(r, QStringLiteral("Product_ID"));
        const auto w = Key(r, QStringLiteral("Width_ID"));
        const auto d = Key(r, QStringLiteral("Depth_ID"));
        if (!p || !w || !d) continue;
        auto it = c.sizes_.find({*p, *w, *d});
        if (it == c.sizes_.end())
            it = c.sizes_.insert({*p, *w, *d}, {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL});
        for (int k = 0; k < 3; ++k) {
            const QString most = QString::fromLatin1(kMost[k]);
            // A NULL flag or count offers nothing, as it compared in the statement.
            if (!r.value(QString::fromLatin1(kFlag[k])).isValid() || !r.value(most).isValid())
                continue;
            // A zero flag offers nothing. Rows repeating a key keep the largest count, so Column
            // counts of 2 and 4 leave 4.
            if (r.num(QString::fromLatin1(kFlag[k])) == 0) continue;
            (*it)[k] = std::max((*it)[k], r.num(most));
        }
    }
    return c;
}

Money CatalogueSnapshot::price(qint16 productId, double sectionSize) const {
    const auto it = price_.find(productId);
    // A product that was not read gives Money{} rather than an error.
    if (it == price_.end()) return Money{};
    return Money::FromDouble(sectionSize * *it);
}

bool CatalogueSnapshot::isValidSize(MemberKind kind, qint16 productId, qint16 widthId,
                                    qint16 depthId, qint16 plies) const {
    const int k = KindIndex(kind);
    if (k < 0) return false;
    const auto it = sizes_.find({productId, widthId, depthId});
    // A Column count of 4 accepts plies of 4 or fewer and rejects 5.
    return it != sizes_.end() && (*it)[k] >= plies;
}

}  // namespace plx
