/*
 * Builds the connection tab's list entries from catalogue rows, joining each row's fields into one
 * item with ItemText. Each function keeps, per thread, the items it built in a KeptForList, looked
 * up by the rows queryKept returns. When the same rows come back, the stored list is returned
 * without being built again; otherwise the new list is stored against those rows.
 */
#include "catalogue/connectionlists.h"

#include "units/itemtext.h"
#include "units/kept.h"

namespace plx {

namespace {

/// The items made from rows the catalogue kept, for designs of other lengths in turn.
using KeptItems = KeptForList<DbRow, QStringList, 8>;

}  // namespace

QStringList NailSizeItems(Database& db) {
    thread_local KeptItems kept;
    const QList<DbRow> rows = db.queryKept(QStringLiteral("SELECT * FROM Nail_Sizes"));
    if (const QStringList* items = kept.find(rows)) return *items;
    QStringList items;
    for (const DbRow& r : rows)
        items << ItemText({r.text(QStringLiteral("Description")), r.text(QStringLiteral("Value")),
                           r.text(QStringLiteral("End_Grain"))});
    // The empty first entry is added only when rows exist, so an empty table gives an empty list;
    // the hardware list below always starts with one.
    if (!items.isEmpty()) items.prepend(ItemText({QString(), QString(), QString()}));
    kept.keep(rows, items);
    return items;
}

// `reach` is bound as a parameter. Rows longer than it are left out, and the rest come by
// manufacturer.
QStringList HardwareItems(Database& db, double reach) {
    thread_local KeptItems kept;
    const QList<DbRow> rows =
        db.queryKept(QStringLiteral("SELECT * FROM Supplemental_HW WHERE Length <= ? "
                                    "ORDER BY Manufacturer"),
                     {reach});
    if (const QStringList* items = kept.find(rows)) return *items;
    QStringList items{ItemText({QString(), QString(), QString(), QString(), QString()})};
    for (const DbRow& r : rows)
        items << ItemText({r.text(QStringLiteral("Manufacturer")),
                           r.text(QStringLiteral("Description")), r.text(QStringLiteral("Value")),
                           r.text(QStringLiteral("Nailing")), r.text(QStringLiteral("Length"))});
    kept.keep(rows, items);
    return items;
}

}  // namespace plx
