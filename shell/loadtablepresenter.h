#pragma once
/// The load-table dialog frmLoadTables: the varied quantity and its values, the products, the
/// run with its progress and cancel, the table, its CSV and PDF files, and the cell the
/// designer picks to check in full. The table is computed on a worker thread from plain data
/// read beforehand; progress and the end come back through the caller's event loop.

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "catalogue/database.h"
#include "design/designstate.h"
#include "design/dialogs.h"
#include "design/messages.h"
#include "engine/loadtable.h"
#include "files/outputfile.h"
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
    /// Stops a running table and waits for its worker.
    ~LoadTablePresenter() override;
    LoadTablePresenter(const LoadTablePresenter&) = delete;
    LoadTablePresenter& operator=(const LoadTablePresenter&) = delete;
    QString dialogName() const override { return QStringLiteral("frmLoadTables"); }

    LoadTableForm form;
    std::function<void()> changed;
    /// A started table has ended (complete, cancelled part way, or failed); on the thread that
    /// started it.
    std::function<void()> finished;
    /// The files the saves must never replace (the catalogue, the configuration, the designs).
    QList<KeptFile> kept;

    /// Opening over the design in the window: its products for its member type; the values and
    /// ticks of the last opening stay, the table of the last opening does not.
    void Load(const DesignState& base, const QString& baseName);
    void ChooseWind(bool wind);
    /// Starts the table on a worker thread and returns at once; refused values are reported
    /// ("Invalid Entry") and change nothing. The sizes and the base design are read here, so
    /// the worker touches neither the database nor any window. Progress and the end arrive as
    /// queued calls, so the caller's event loop must run. Returns whether it started.
    bool Start();
    /// Waits for a started table and takes its end at once. Returns whether a table (perhaps
    /// cancelled part way) is shown.
    bool Wait();
    /// Start, then Wait.
    bool Run();
    /// Asks a running table to stop after the cell it is at.
    void Cancel();
    /// Cancel, then Wait: nothing runs any more on return.
    void Stop();
    /// Writes the table; a failure is reported.
    bool SaveCsv(const QString& path);
    bool SavePdf(const QString& path);
    /// A height cell (column 0 is the first value): remembers it and returns true; a cell
    /// without a height is refused with a message. With `apply` set, first asks whether the
    /// cell may replace the design's size, height and load, and hands it to `apply` on Yes
    /// (false on No); the dialog stays open for the next cell.
    bool ChooseCell(int row, int column);
    /// Puts a chosen cell into the design in the window and checks it there.
    std::function<void(const LoadTableCell&)> apply;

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
    void Progressed();

    Database& db_;
    Messages& msg_;
    DesignState base_;
    QString baseName_;
    std::optional<LoadTable> table_;
    std::optional<LoadTableCell> chosen_;

    // The worker. It writes only the atomics and, before it ends, result_ or error_; these are
    // read on this thread after joining it.
    std::unique_ptr<QObject> context_;  // receives the worker's queued calls on this thread
    std::unique_ptr<QThread> thread_;
    quint64 runId_ = 0;  // tells a stale end signal from the current run's
    std::atomic<bool> cancel_{false};
    std::atomic<int> done_{0}, total_{0};
    std::optional<LoadTable> result_;
    QString error_;
};

}  // namespace plx
