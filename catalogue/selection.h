#pragma once
/// The four tick lists of the calculations tab (products, widths, depths, plies), their fills
/// from the catalogue and the rules that run when a tick changes.

#include <QHash>
#include <functional>

#include "catalogue/choices.h"
#include "catalogue/database.h"
#include "catalogue/ticklist.h"
#include "design/designstate.h"

namespace plx {

/// The 17 column names of the product list, in order ("Selected" ... "RowNumber").
const QStringList& ProductListColumns();

/// The product list's rows for each member type as first filled, kept by a run so that each
/// design it opens does not read them again. Emptied when the catalogue is read afresh.
using ProductListCache = QHash<int, QList<QStringList>>;

class SelectionLists {
  public:
    SelectionLists(Database& db, DesignState& s);

    TickList products;  // Selected, Product_ID, Product_Desc, ... RowNumber
    TickList widths;    // Selected, Width_Val, Width_ID
    TickList depths;    // Selected, Depth_Val, Depth_ID
    TickList plies;     // Selected, Ply_Val

    /// Runs whenever a tick change makes results stale (check table, solution list).
    std::function<void()> onResultsInvalidated;
    /// Where FillProductList keeps and finds its rows; none: read every time.
    ProductListCache* productCache = nullptr;

    void FillProductList();
    /// Fills the product list again (after the defaults changed) and ticks again every
    /// product, width, ply count and depth that was ticked and is still offered.
    void RefillKeepingTicks();
    void FillPliesList();
    void FillWidthList(int changedRow = 0);
    void FillDepthList();
    QString ProductIdList() const;  // "PS.Product_ID IN (...)" or ""
    bool ProductHasSizes(qint16 productId);

    // Tick changes made by the designer (the tick is already set on the row).
    void productTickChanged(int row);
    void widthTickChanged(int row);
    void depthTickChanged(int row);
    void pliesTickChanged(int row);
    /// Sets a tick and runs the list's rule, as a click does.
    void tick(TickList& list, int row, bool on);

    /// The ticked rows as data: products that are not "ALL" with their values, and sizes whose
    /// value is not "ALL", each in list order. Throws MathError for an id beyond 16 bits.
    SearchChoices choices() const;

    static int CountSelected(TickList& list);
    double SelectedWidth();
    double SelectedDepth();
    double SelectedPlies();

  private:
    QString memberTest(const QString& prefix) const;
    Database& db_;
    DesignState& s_;
};

/// True when the value cell of a list's first row reads "ALL" in any case.
bool IsAllValue(const QString& v);

}  // namespace plx
