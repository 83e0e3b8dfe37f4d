/*
 * Computes and shows the load table. Load lists the member type's products, and Start parses the
 * values and reads the base design and sizes on the calling thread. Start then runs
 * ComputeLoadTable on a QThread, and Wait joins it and moves its result into table_. The worker
 * reports progress through atomics and queued calls to context_, which lives on the starting
 * thread. Its end arrives through QThread::finished, tagged with runId_ so that only the latest
 * run's end is taken. A finished table is written by SaveCsv and SavePdf, and ChooseCell hands a
 * picked cell to apply.
 */
#include "shell/loadtablepresenter.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include "catalogue/loadtablesizes.h"
#include "reports/basisofdesign.h"
#include "reports/loadtablereport.h"
#include "reports/report.h"
#include "shell/config.h"
#include "shell/session.h"
#include "tables/loadtablefiles.h"
#include "units/numbers.h"
#include "wind/gust.h"
#include "wind/windload.h"

namespace plx {

LoadTablePresenter::LoadTablePresenter(Database& db, Messages& msg)
    : db_(db), msg_(msg), context_(std::make_unique<QObject>()) {}

LoadTablePresenter::~LoadTablePresenter() {
    // Whoever listened may be gone: stop without telling anyone.
    changed = nullptr;
    finished = nullptr;
    // The worker is only cancelled and joined here, not passed through Wait, which would show
    // messages and call back while this object is being destroyed. Joining keeps the worker, which
    // captures this and writes result_, from outliving the members it writes.
    if (thread_) {
        cancel_ = true;
        thread_->wait();
    }
}

void LoadTablePresenter::Changed() {
    if (changed) changed();
}

void LoadTablePresenter::Load(const DesignState& base, const QString& baseName) {
    // Stop joins any running worker and takes its result before table_ is cleared below, so a late
    // result cannot reappear over the new base.
    Stop();
    base_ = base;
    baseName_ = baseName;
    table_.reset();
    chosen_.reset();
    form.running = false;
    form.done = form.total = 0;
    form.lblStatus.clear();
    form.cmdSaveEnabled = false;
    // The products offering sizes for the member type, ticks kept by id.
    QList<LoadTableForm::Product> products;
    // Only the first row of each run of equal productId is kept. That gives one entry per product
    // as long as a product's sizes come together.
    qint16 last = -1;
    for (const LoadTableSize& z : LoadTableSizes(db_, base.member.MemberType, {})) {
        if (z.productId == last) continue;
        last = z.productId;
        // Ticks carry over by id from the previous list. A newly offered product starts unticked,
        // and a product no longer offered drops out.
        bool ticked = false;
        for (const auto& p : form.lstTableProducts)
            if (p.id == z.productId) ticked = p.ticked;
        products.append({z.productId, z.product, ticked});
    }
    form.lstTableProducts = products;
    Changed();
}

void LoadTablePresenter::ChooseWind(bool wind) {
    // Repeating the current choice keeps whatever values were typed.
    if (wind == form.optWind) return;
    form.optWind = wind;
    // Values of one quantity mean nothing for the other.
    form.txtValues = wind ? QStringLiteral("15, 20, 25, 30")
                          : (base_.member.MemberType == MemberKind::Header
                                 ? QStringLiteral("200, 400, 600, 800")
                                 : QStringLiteral("0, 2000, 4000, 8000"));
    Changed();
}

QString LoadTablePresenter::title() const {
    return MemberTypeWord(base_.member.MemberType) + QStringLiteral(" Load Tables");
}

QStringList LoadTablePresenter::captions() const {
    QStringList c{QStringLiteral("Size")};
    // Before any table exists, only the size column has a caption.
    if (!table_) return c;
    const QString unit = table_->quantity == TableQuantity::Wind
                             ? QStringLiteral(" psf")
                             : (table_->kind == MemberKind::Header ? QStringLiteral(" plf")
                                                                   : QStringLiteral(" lbs"));
    for (double v : table_->values) c << NumText(v) + unit;
    return c;
}

std::optional<DesignState> LoadTablePresenter::TableBase(Database& db, const DesignState& s,
                                                         TableQuantity quantity, Messages& msg) {
    DesignState base = s;
    // Only a wind table on a UBC design changes the base; every other code or quantity gets an
    // unchanged copy.
    if (quantity == TableQuantity::Wind && s.BuildingCode == CodeKind::Ubc) {
        const auto p = UbcDeflectionPressure(db, s, msg);
        if (!p) return std::nullopt;  // the lookup said why
        base.DeflectionPressure = *p;
    }
    return base;
}

bool LoadTablePresenter::Start() {
    // A second Start while a worker runs is refused; it returns false without a message.
    if (form.running) return false;
    LoadTableRequest request;
    const QString name = form.optWind ? QStringLiteral("wind=") : QStringLiteral("load=");
    QString values = form.txtValues;
    // Semicolons are accepted as separators. For example, "15; 20" in the wind case becomes
    // "wind=15, 20" for ParseTableColumns.
    values.replace(QLatin1Char(';'), QLatin1Char(','));
    QString error = ParseTableColumns(name + values, request);
    if (!error.isEmpty()) {
        msg_.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"), error);
        return false;
    }
    // With nothing ticked, request.products stays empty, which the form takes to mean every
    // product.
    for (const auto& p : form.lstTableProducts)
        if (p.ticked) request.products << p.id;
    // Everything the worker needs, read here: it must not share this thread's connection.
    std::optional<DesignState> base;
    QList<LoadTableSize> sizes;
    // A database failure here is reported before any form or run state changes, so a refused Start
    // leaves the dialog as it was.
    try {
        base = TableBase(db_, base_, request.quantity, msg_);
        if (!base) return false;  // the lookup said why
        sizes = LoadTableSizes(db_, base->member.MemberType, request.products);
    } catch (const std::exception& e) {
        msg_.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - LoadTables"),
                  QString::fromUtf8(e.what()));
        return false;
    }
    // The run state is reset only once everything the worker needs has been read.
    form.running = true;
    chosen_.reset();
    form.done = form.total = 0;
    form.lblStatus = QStringLiteral("Working...");
    cancel_ = false;
    done_ = total_ = 0;
    result_.reset();
    error_.clear();
    Changed();  // before the worker starts: a Cancel from here stops it after its first cell
    thread_.reset(QThread::create(
        [this, design = std::move(*base), sizes = std::move(sizes), request = std::move(request)] {
            QElapsedTimer shown;
            shown.start();
            try {
                result_ = ComputeLoadTable(sizes, design, request, [&](int done, int total) {
                    done_ = done;
                    total_ = total;
                    // A few steps a second: painting every cell would cost more than the checks.
                    if (shown.elapsed() >= 40) {
                        shown.restart();
                        // A queued call to context_ runs Progressed on the thread that owns the
                        // presenter, through its event loop, never on the worker.
                        QMetaObject::invokeMethod(
                            context_.get(), [this] { Progressed(); }, Qt::QueuedConnection);
                    }
                    // Returning false tells ComputeLoadTable to stop, so Cancel takes effect at
                    // the worker's next progress report.
                    return !cancel_;
                });
            } catch (const std::exception& e) {
                error_ = QString::fromUtf8(e.what());
            }
        }));
    // Each run captures its own number. An end signal from an earlier run, whose Wait already ran
    // through Run or Stop, finds runId_ moved on and is ignored.
    QObject::connect(thread_.get(), &QThread::finished, context_.get(), [this, run = ++runId_] {
        if (run == runId_) Wait();
    });
    thread_->start();
    return true;
}

void LoadTablePresenter::Progressed() {
    // Queued progress can arrive after Wait has run, for example when Run waited directly.
    if (!form.running) return;  // a step of a run already taken
    form.done = done_;
    form.total = total_;
    Changed();
}

bool LoadTablePresenter::Wait() {
    if (!thread_) return false;
    // This blocks until the worker has returned, so result_ and error_ are complete when they are
    // read below.
    thread_->wait();
    thread_.reset();
    form.running = false;
    form.done = done_;
    form.total = total_;
    // Without a result, the worker ended without a table and error_ holds any exception's text.
    // The previous table_ stays shown.
    if (!result_) {
        form.lblStatus.clear();
        msg_.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - LoadTables"), error_);
        Changed();
        if (finished) finished();
        return false;
    }
    table_ = std::move(result_);
    result_.reset();
    form.cmdSaveEnabled = true;
    // A cancelled run still keeps its partial table. For example, a stop at 12 of 40 cells reads
    // "Cancelled after 12 of 40 cells."
    form.lblStatus =
        table_->cancelled
            ? QStringLiteral("Cancelled after %1 of %2 cells.").arg(form.done).arg(form.total)
            : QStringLiteral("%1 sizes.").arg(table_->rows.size());
    Changed();
    if (finished) finished();
    return true;
}

bool LoadTablePresenter::Run() {
    // Wait is reached only when Start succeeded. It blocks, so the caller sees no progress until
    // the end.
    return Start() && Wait();
}

void LoadTablePresenter::Cancel() {
    // Cancel only sets the flag; the worker stops at its next progress report.
    if (form.running) cancel_ = true;
}

void LoadTablePresenter::Stop() {
    // When nothing runs, Wait returns at once, so Stop can be called at any time.
    Cancel();
    Wait();
}

bool LoadTablePresenter::SaveCsv(const QString& path) {
    if (!table_) return false;
    // kept lets the writer refuse any of the protected files as the target.
    const QString error = WriteLoadTableText(path, LoadTableCsv(*table_), kept);
    if (error.isEmpty()) return true;
    msg_.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - SaveTable"), error);
    return false;
}

bool LoadTablePresenter::SavePdf(const QString& path) {
    if (!table_) return false;
    const QString error =
        WritePdf(ComposeLoadTableReport(*table_, base_, baseName_, PaperSources(db_)), path,
                 LoadTableTitle(*table_), kept);
    if (error.isEmpty()) return true;
    msg_.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - SaveTable"), error);
    return false;
}

LoadTableSources LoadTablePresenter::PaperSources(Database& db) {
    LoadTableSources src{kAppTitle + QLatin1Char(' ') + VersionString(), PrintTime(),
                         QFileInfo(db.path()).fileName()};
    try {
        // A failure to read the catalogue text leaves that field as constructed.
        src.catalogue = CatalogueText(db);
    } catch (const std::exception&) {
        // The file's name still says which catalogue it is.
    }
    return src;
}

bool LoadTablePresenter::ChooseCell(int row, int column) {
    // The column indexes inches, whose column 0 is the first value, while captions are offset by
    // one for "Size".
    if (!table_ || row < 0 || row >= table_->rows.size() || column < 0 ||
        column >= table_->rows[row].inches.size())
        return false;
    const LoadTableRow& r = table_->rows[row];
    // A cell marked kNoHeight has no passing height to carry into the design.
    if (r.inches[column] == LoadTable::kNoHeight) {
        msg_.show(MsgIcon::Information, QStringLiteral("Load Tables"),
                  QStringLiteral("This size fails even at ") +
                      LoadTableHeightText(table_->minInches) +
                      QStringLiteral("; there is no height to check."));
        return false;
    }
    const LoadTableCell cell{r.size, r.inches[column], table_->quantity, table_->values[column]};
    if (apply) {
        const QString load = table_->quantity == TableQuantity::Wind ? QStringLiteral("wind load")
                             : table_->kind == MemberKind::Header ? QStringLiteral("vertical load")
                                                                  : QStringLiteral("axial load");
        const QString text =
            QStringLiteral(
                "Check %1 at %2 with %3 in the window?  This replaces the size, the "
                "height and the %4 of the design there.")
                .arg(r.size.description(), LoadTableHeightText(cell.inches),
                     captions().value(column + 1), load);
        if (msg_.show(MsgIcon::Question, QStringLiteral("Load Tables"), text, MsgButtons::YesNo) !=
            MsgAnswer::Yes)
            return false;
    }
    // The cell is remembered even without apply, so a caller can read it through chosen().
    chosen_ = cell;
    if (apply) {
        apply(cell);
        form.lblStatus = QStringLiteral("Checked in the window: %1 at %2.")
                             .arg(r.size.description(), LoadTableHeightText(cell.inches));
        Changed();
    }
    return true;
}

}  // namespace plx
