#include "catalogue/connectionlists.h"

#include "units/itemtext.h"

namespace plx {

namespace {

/// The items made from rows the catalogue kept, made again only for other rows: rows handed
/// out again share their data, and holding them keeps that data from being reused for others.
struct KeptItems {
    QList<DbRow> rows;
    QStringList items;
    bool matches(const QList<DbRow>& now) const {
        return !now.isEmpty() && now.constData() == rows.constData() && now.size() == rows.size();
    }
};

}  // namespace

QStringList NailSizeItems(Database& db) {
    thread_local KeptItems kept;
    const QList<DbRow> rows = db.queryKept(QStringLiteral("SELECT * FROM Nail_Sizes"));
    if (kept.matches(rows)) return kept.items;
    QStringList items;
    for (const DbRow& r : rows)
        items << ItemText({r.text(QStringLiteral("Description")), r.text(QStringLiteral("Value")),
                           r.text(QStringLiteral("End_Grain"))});
    if (!items.isEmpty()) items.prepend(ItemText({QString(), QString(), QString()}));
    kept = {rows, items};
    return items;
}

QStringList HardwareItems(Database& db, double reach) {
    thread_local KeptItems kept;
    const QList<DbRow> rows =
        db.queryKept(QStringLiteral("SELECT * FROM Supplemental_HW WHERE Length <= ? "
                                    "ORDER BY Manufacturer"),
                     {reach});
    if (kept.matches(rows)) return kept.items;
    QStringList items{ItemText({QString(), QString(), QString(), QString(), QString()})};
    for (const DbRow& r : rows)
        items << ItemText({r.text(QStringLiteral("Manufacturer")),
                           r.text(QStringLiteral("Description")), r.text(QStringLiteral("Value")),
                           r.text(QStringLiteral("Nailing")), r.text(QStringLiteral("Length"))});
    kept = {rows, items};
    return items;
}

}  // namespace plx
