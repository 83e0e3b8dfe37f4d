#pragma once
/// What the checks and the search need from the catalogue, read once: each product's name
/// and price, the sizes the product range offers per member type, so that a search asks the
/// database nothing per combination. Loaded once per run and again after the defaults are
/// saved.

#include <QHash>
#include <QString>
#include <array>

#include "design/designstate.h"
#include "units/numbers.h"

namespace plx {

class Database;

class CatalogueSnapshot {
  public:
    /// Reads the products and sizes. Throws DbError when the catalogue fails.
    static CatalogueSnapshot Load(Database& db);

    bool hasProduct(qint16 productId) const { return desc_.contains(productId); }
    /// The product's description; "" for none.
    QString productDesc(qint16 productId) const { return desc_.value(productId); }
    /// Section size x the product's price, rounded to 4 places (halves to even); 0 for none.
    Money price(qint16 productId, double sectionSize) const;
    /// Whether the product offers that width and depth for the member type with at least that
    /// many plies; never for another member kind.
    bool isValidSize(MemberKind kind, qint16 productId, qint16 widthId, qint16 depthId,
                     qint16 plies) const;

  private:
    struct SizeKey {
        qint16 product, width, depth;
        friend bool operator==(SizeKey a, SizeKey b) {
            return a.product == b.product && a.width == b.width && a.depth == b.depth;
        }
        friend size_t qHash(SizeKey k, size_t seed = 0) {
            return ::qHash((quint64(quint16(k.product)) << 32) | (quint64(quint16(k.width)) << 16) |
                               quint16(k.depth),
                           seed);
        }
    };
    QHash<qint16, QString> desc_;
    QHash<qint16, double> price_;
    // The most plies offered per member kind (column, stud, header); -1 when none.
    QHash<SizeKey, std::array<double, 3>> sizes_;
};

}  // namespace plx
