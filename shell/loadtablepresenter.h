#pragma once
/// The load-table dialog frmLoadTables: the varied quantity and its values, the products, the
/// run with its progress and cancel, the table, its CSV and PDF files, and the cell the
/// designer picks to check in full.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "catalogue/database.h"
#include "design/designstate.h"
#include "design/dialogs.h"
#include "design/messages.h"
#include "engine/loadtable.h"
#include "reports/loadtablereport.h"

namespace plx {

struct LoadTableForm {
    bool optWind = true;  // else the axial (a header's vertical) load
    QString txtValues = QStringLiteral("15, 20, 25, 30");
    struct Product {
        qint16 id = 0;
        QString desc;
        bool ticked = false;
    };
    QList<Product> lstTableProducts;  // none ticked: every product
    bool running = false;
    int done = 0, total = 0;
    QString lblStatus;
    bool cmdSaveEnabled = false;
};

/// The cell the designer picked.
struct LoadTableCell {
    LoadTableSize size;
    int inches = 0;
    TableQuantity quantity = TableQuantity::Wind;
    double value = 0;
};

class LoadTablePresenter : public DialogPresenter {
  public:
    LoadTablePresenter(Database& db, Messages& msg);
    QString dialogName() const override { return QStringLiteral("frmLoadTables"); }

    LoadTableForm form;
    /// Let pending window events run (a click on Cancel among them); a progress step.
    std::function<void()> processEvents;
    std::function<void()> changed;

    /// Opening over the design in the window: its products for its member type; the values and
    /// ticks of the last opening stay, the table of the last opening does not.
    void Load(const DesignState& base, const QString& baseName);
    void ChooseWind(bool wind);
    /// Computes the table; refused values are reported ("Invalid Entry") and change nothing.
    /// Returns whether a table (perhaps cancelled part way) is shown.
    bool Run();
    /// Asks a running table to stop after the cell it is at.
    void Cancel();
    /// Writes the table; a failure is reported.
    bool SaveCsv(const QString& path);
    bool SavePdf(const QString& path);
    /// A height cell (column 0 is the first value): remembers it for the caller and returns true;
    /// a cell without a height is refused with a message.
    bool ChooseCell(int row, int column);

    /// The design a table of `quantity` starts from: `s` itself, except that a UBC design whose
    /// wind load varies takes the deflection pressure the wind-load box gives it on every
    /// change (the code's own, whatever the load). Nothing when that pressure cannot be found.
    static std::optional<DesignState> TableBase(Database& db, const DesignState& s,
                                                TableQuantity quantity, Messages& msg);
    /// The program, the time and the catalogue a table on paper names.
    static LoadTableSources PaperSources(Database& db);

    const std::optional<LoadTable>& table() const { return table_; }
    const std::optional<LoadTableCell>& chosen() const { return chosen_; }
    /// The column captions: "Size", then "15 psf" ... or "2000 lbs" ...
    QStringList captions() const;
    /// A dialog title naming the member type.
    QString title() const;

  private:
    void Changed();

    Database& db_;
    Messages& msg_;
    DesignState base_;
    QString baseName_;
    std::optional<LoadTable> table_;
    std::optional<LoadTableCell> chosen_;
    bool cancel_ = false;
};

}  // namespace plx
