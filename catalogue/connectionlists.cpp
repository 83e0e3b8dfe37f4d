#include "catalogue/connectionlists.h"

#include <array>

#include "units/itemtext.h"

namespace plx {

namespace {

/// The items made from rows the catalogue kept, made again only for other rows: rows handed
/// out again share their data, and holding them keeps that data from being reused for others.
/// The last few are kept, for designs of other lengths in turn.
class KeptItems {
  public:
    const QStringList* find(const QList<DbRow>& now) const {
        for (const Entry& e : kept_)
            if (!now.isEmpty() && now.constData() == e.rows.constData() &&
                now.size() == e.rows.size())
                return &e.items;
        return nullptr;
    }
    void keep(const QList<DbRow>& rows, const QStringList& items) {
        kept_[next_] = {rows, items};
        next_ = (next_ + 1) % kept_.size();
    }

  private:
    struct Entry {
        QList<DbRow> rows;
        QStringList items;
    };
    std::array<Entry, 8> kept_;
    size_t next_ = 0;
};

}  // namespace

QStringList NailSizeItems(Database& db) {
    thread_local KeptItems kept;
    const QList<DbRow> rows = db.queryKept(QStringLiteral("SELECT * FROM Nail_Sizes"));
    if (const QStringList* items = kept.find(rows)) return *items;
    QStringList items;
    for (const DbRow& r : rows)
        items << ItemText({r.text(QStringLiteral("Description")), r.text(QStringLiteral("Value")),
                           r.text(QStringLiteral("End_Grain"))});
    if (!items.isEmpty()) items.prepend(ItemText({QString(), QString(), QString()}));
    kept.keep(rows, items);
    return items;
}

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
