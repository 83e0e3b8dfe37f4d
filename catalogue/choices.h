#pragma once
/// What the tick lists hold ticked, as plain data: the products (with their values) and the
/// widths, ply counts and depths a search combines.

#include <QList>
#include <QString>

#include "design/designstate.h"
#include "units/numbers.h"

namespace plx {

struct SizeChoice {
    double value = 0;
    qint16 id = 0;  // Width_ID or Depth_ID; 0 for plies
    QString text;   // the list's value cell
};

struct ProductChoice {
    qint16 id = 0;
    ProductSpec spec;  // the list row's values
};

struct SearchChoices {
    QList<ProductChoice> products;  // in list order
    QList<SizeChoice> widths, plies, depths;
};

/// One combination of a search, as the table "Solution_List" keeps it.
struct SolutionRow {
    qint16 productId = 0;
    double width = 0;
    qint16 plies = 0;
    double depth = 0;
    double totalWidth = 0;
    double sectionSize = 0;
    Money cost;
    bool passed = false;
    QString code;  // "Y" passed, "X" failed, "NA" not offered
};

/// One size a product offers: product, ply width, ply count, depth.
struct LoadTableSize {
    qint16 productId = 0;
    QString product;
    double width = 0;  // inches, one ply
    qint16 plies = 0;
    double depth = 0;  // inches
    ProductSpec spec;  // the product's values as the product list holds them
    /// 1.75" x 9.25" 2.0E LVL (Plies: 3)
    QString description() const;
};

}  // namespace plx
