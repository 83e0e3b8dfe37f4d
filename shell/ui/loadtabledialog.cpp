/*
 * Shows the load-table form of a LoadTablePresenter and feeds the designer's input back into it.
 * Edits reach `p_.form` at once, through `textEdited`, `itemChanged` and `syncToForm`. The
 * presenter's `changed` callback runs `mirror()` to copy the form into the widgets, and its
 * `finished` callback runs `fillTable()` to redraw the grid. `mirroring_` keeps the check-state
 * changes made by `mirror()` from being written back as if the designer made them. The destructor
 * detaches both callbacks and stops the worker.
 */
#include "shell/ui/loadtabledialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace plx {

// `ownFiles_` is declared before `files_`, so it exists when `files_` binds to it if no dialogs
// were passed in.
LoadTableDialog::LoadTableDialog(LoadTablePresenter& presenter, QWidget* parent, FileDialogs* files)
    : QDialog(parent),
      p_(presenter),
      ownFiles_(files ? nullptr : std::make_unique<QtFileDialogs>()),
      files_(files ? *files : *ownFiles_) {
    setObjectName(QStringLiteral("frmLoadTables"));
    setWindowTitle(p_.title());
    resize(900, 640);

    optWind_ = new QRadioButton(QStringLiteral("Wind load (psf)"));
    optWind_->setObjectName(QStringLiteral("optWind"));
    optLoad_ = new QRadioButton;
    optLoad_->setObjectName(QStringLiteral("optLoad"));
    auto* group = new QButtonGroup(this);
    group->addButton(optWind_);
    group->addButton(optLoad_);
    values_ = new QLineEdit;
    values_->setObjectName(QStringLiteral("txtValues"));
    values_->setToolTip(QStringLiteral("Values separated by commas, one column each"));
    products_ = new QListWidget;
    products_->setObjectName(QStringLiteral("lstTableProducts"));
    products_->setMaximumHeight(120);

    run_ = new QPushButton(QStringLiteral("&Make Table"));
    run_->setObjectName(QStringLiteral("cmdRun"));
    run_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("prgTable"));
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("lblStatus"));

    grid_ = new QTableWidget;
    grid_->setObjectName(QStringLiteral("grdLoadTable"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setVisible(false);
    // Rows are the font height plus 6 pixels high.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->setToolTip(QStringLiteral("Click a height to check that size at that height in full"));

    saveCsv_ = new QPushButton(QStringLiteral("Save &CSV..."));
    saveCsv_->setObjectName(QStringLiteral("cmdSaveCsv"));
    savePdf_ = new QPushButton(QStringLiteral("Save &PDF..."));
    savePdf_->setObjectName(QStringLiteral("cmdSavePdf"));
    close_ = new QPushButton(QStringLiteral("Close"));
    close_->setObjectName(QStringLiteral("cmdClose"));

    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("Columns vary:")), 0, 0);
    inputs->addWidget(optWind_, 0, 1);
    inputs->addWidget(optLoad_, 0, 2);
    inputs->addWidget(new QLabel(QStringLiteral("Values:")), 1, 0);
    inputs->addWidget(values_, 1, 1, 1, 2);
    inputs->addWidget(new QLabel(QStringLiteral("Products (none ticked: all):")), 2, 0,
                      Qt::AlignTop);
    inputs->addWidget(products_, 2, 1, 1, 2);
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(run_);
    runRow->addWidget(cancel_);
    runRow->addWidget(progress_, 1);
    runRow->addWidget(status_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(saveCsv_);
    bottom->addWidget(savePdf_);
    bottom->addStretch(1);
    bottom->addWidget(close_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(inputs);
    l->addLayout(runRow);
    l->addWidget(grid_, 1);
    l->addLayout(bottom);

    // Typing and ticking go into the form at once, so a progress step does not undo them.
    connect(values_, &QLineEdit::textEdited, this,
            [this](const QString& text) { p_.form.txtValues = text; });
    // `mirror()` sets check states, which also fires `itemChanged`. The guard stops those from
    // overwriting the form with what is being copied from it.
    connect(products_, &QListWidget::itemChanged, this, [this] {
        if (!mirroring_) syncToForm();
    });
    // The current text and ticks are stored first, so a `changed` mirror during `ChooseWind` does
    // not put back older inputs.
    connect(optWind_, &QRadioButton::clicked, this, [this] {
        syncToForm();
        p_.ChooseWind(true);
    });
    connect(optLoad_, &QRadioButton::clicked, this, [this] {
        syncToForm();
        p_.ChooseWind(false);
    });
    connect(run_, &QPushButton::clicked, this, &LoadTableDialog::run);
    connect(cancel_, &QPushButton::clicked, this, [this] { p_.Cancel(); });
    connect(saveCsv_, &QPushButton::clicked, this, [this] { save(false); });
    connect(savePdf_, &QPushButton::clicked, this, [this] { save(true); });
    connect(close_, &QPushButton::clicked, this, &LoadTableDialog::reject);
    connect(grid_, &QTableWidget::cellClicked, this, &LoadTableDialog::cellClicked);

    // These callbacks capture `this`, so the destructor must clear them. They are set before the
    // first mirror so later presenter changes reach the widgets.
    p_.changed = [this] { mirror(); };
    p_.finished = [this] { fillTable(); };
    mirror();
    fillTable();
}

LoadTableDialog::~LoadTableDialog() {
    // The callbacks are cleared before `Stop`, so nothing `Stop` reports can reach this dialog's
    // widgets.
    p_.changed = nullptr;
    p_.finished = nullptr;
    p_.Stop();  // nothing may run on for a dialog that is gone
}

void LoadTableDialog::reject() {
    // Closing while the table runs stops it first: the worker ends after the cell it is at.
    p_.Stop();
    QDialog::reject();
}

void LoadTableDialog::syncToForm() {
    // Both counts bound the loop, so a list out of step with the form never indexes past either
    // one.
    p_.form.txtValues = values_->text();
    for (int i = 0; i < products_->count() && i < p_.form.lstTableProducts.size(); ++i)
        p_.form.lstTableProducts[i].ticked = products_->item(i)->checkState() == Qt::Checked;
}

void LoadTableDialog::mirror() {
    // `mirror()` can be re-entered through widget signals it triggers itself; the nested call does
    // nothing.
    if (mirroring_) return;
    mirroring_ = true;
    const LoadTableForm& f = p_.form;
    optWind_->setChecked(f.optWind);
    optLoad_->setChecked(!f.optWind);
    // The second option's caption follows the presenter's title: a title starting with "Header"
    // gives "Vertical load (plf)", any other title "Axial load (lbs)".
    optLoad_->setText(p_.title().startsWith(QLatin1String("Header"))
                          ? QStringLiteral("Vertical load (plf)")
                          : QStringLiteral("Axial load (lbs)"));
    // The text is replaced only when it differs, so mirroring while the designer types leaves the
    // cursor and selection alone.
    if (values_->text() != f.txtValues) values_->setText(f.txtValues);
    // The list is rebuilt only when the number of products changes; otherwise only the check
    // states below are refreshed.
    if (products_->count() != f.lstTableProducts.size()) {
        products_->clear();
        for (const auto& pr : f.lstTableProducts) {
            auto* item = new QListWidgetItem(pr.desc, products_);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setData(Qt::UserRole, pr.id);
        }
    }
    for (int i = 0; i < products_->count(); ++i)
        products_->item(i)->setCheckState(f.lstTableProducts[i].ticked ? Qt::Checked
                                                                       : Qt::Unchecked);
    // The inputs stay open while a table runs: they are for the next one.
    const bool idle = !f.running;
    run_->setEnabled(idle);
    grid_->setEnabled(idle);
    cancel_->setEnabled(f.running);
    if (f.running)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
    saveCsv_->setEnabled(idle && f.cmdSaveEnabled);
    savePdf_->setEnabled(idle && f.cmdSaveEnabled);
    // A maximum of 0 would turn the bar into a busy indicator. With `total` 0 the bar gets maximum
    // 1 and value 0, and so shows empty.
    progress_->setMaximum(std::max(1, f.total));
    progress_->setValue(f.total > 0 ? f.done : 0);
    status_->setText(f.lblStatus);
    mirroring_ = false;
}

void LoadTableDialog::fillTable() {
    // `clear()` drops the items and header labels but keeps the row and column counts, so both are
    // set again below.
    grid_->clear();
    const auto& table = p_.table();
    const QStringList captions = p_.captions();
    grid_->setColumnCount(static_cast<int>(captions.size()));
    grid_->setHorizontalHeaderLabels(captions);
    // With no table the grid keeps its captions and shows zero rows.
    grid_->setRowCount(table ? static_cast<int>(table->rows.size()) : 0);
    if (!table) return;
    for (int r = 0; r < table->rows.size(); ++r) {
        const LoadTableRow& row = table->rows[r];
        // Column 0 holds the size; height k goes into column k+1.
        grid_->setItem(r, 0, new QTableWidgetItem(row.size.description()));
        for (int k = 0; k < row.inches.size(); ++k) {
            auto* item = new QTableWidgetItem(LoadTableHeightText(row.inches[k]));
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, k + 1, item);
        }
    }
    grid_->resizeColumnsToContents();
    // Value columns are kept at least 80 pixels wide even when their contents are narrower.
    for (int c = 1; c < grid_->columnCount(); ++c)
        grid_->setColumnWidth(c, std::max(grid_->columnWidth(c), 80));
}

void LoadTableDialog::run() {
    // The inputs are stored first, so the run uses exactly what is on screen.
    syncToForm();
    p_.Start();
}

void LoadTableDialog::save(bool pdf) {
    // Without a finished table there is nothing to write.
    if (!p_.table()) return;
    const QString path = pdf ? files_.saveFile(this, QString(), QStringLiteral("PDF files (*.pdf)"),
                                               QStringLiteral("LoadTable.pdf"))
                             : files_.saveFile(this, QString(), QStringLiteral("CSV files (*.csv)"),
                                               QStringLiteral("LoadTable.csv"));
    // An empty path means the designer cancelled the file dialog.
    if (path.isEmpty()) return;
    if (pdf)
        p_.SavePdf(path);
    else
        p_.SaveCsv(path);
}

void LoadTableDialog::cellClicked(int row, int column) {
    // Column 0 is the size caption, so a click there does nothing. Column c maps to value index
    // c-1; for example column 3 is value 2.
    if (column < 1 || p_.form.running) return;
    // The dialog stays open: the designer may try another cell after this one.
    p_.ChooseCell(row, column - 1);
}

}  // namespace plx
