#include "catalogue/connectionlists.h"

#include "units/itemtext.h"

namespace plx {

QStringList NailSizeItems(Database& db) {
    QStringList items;
    for (const DbRow& r : db.queryKept(QStringLiteral("SELECT * FROM Nail_Sizes")))
        items << ItemText({r.text(QStringLiteral("Description")), r.text(QStringLiteral("Value")),
                           r.text(QStringLiteral("End_Grain"))});
    if (!items.isEmpty()) items.prepend(ItemText({QString(), QString(), QString()}));
    return items;
}

QStringList HardwareItems(Database& db, double reach) {
    QStringList items{ItemText({QString(), QString(), QString(), QString(), QString()})};
    for (const DbRow& r :
         db.queryKept(QStringLiteral("SELECT * FROM Supplemental_HW WHERE Length <= ? "
                                     "ORDER BY Manufacturer"),
                      {reach}))
        items << ItemText({r.text(QStringLiteral("Manufacturer")),
                           r.text(QStringLiteral("Description")), r.text(QStringLiteral("Value")),
                           r.text(QStringLiteral("Nailing")), r.text(QStringLiteral("Length"))});
    return items;
}

}  // namespace plx
