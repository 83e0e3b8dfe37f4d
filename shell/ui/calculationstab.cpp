/*
 * Builds the calculations tab. Four tick lists (product, width, plies, depth) sit over the
 * session's SelectionLists models. Below them is an inner tab pair: the solution grid, and the
 * current solution's check table. Both grids show session models through look proxies. Ticks and
 * grid clicks go through runner_ to the lists' rule methods or the presenter. mirror copies
 * presenter form state back onto the widgets, and mirroring_ keeps its own tab switches from being
 * written back into the form. Solution columns are laid out again whenever the grid's model
 * resets, gains columns or changes its headers.
 */
#include "shell/ui/calculationstab.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "shell/ui/tablestyles.h"

namespace plx {

namespace {

// Used as both the default and the minimum row height, so every row is exactly this tall and
// WholeRows can size a list from it.
constexpr int kRowHeight = 18;

void Compact(QTableView* v) {
    v->verticalHeader()->hide();
    v->verticalHeader()->setMinimumSectionSize(kRowHeight);
    v->verticalHeader()->setDefaultSectionSize(kRowHeight);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setWordWrap(false);
}

// A tick list as tall as a whole number of rows: a row cut in half reads as a row missing.
void WholeRows(QTableView* v, int rows) {
    // With 4 rows and a 1-pixel frame: 4 * 18 + 2 * 1 = 74 pixels.
    v->setFixedHeight(rows * kRowHeight + 2 * v->frameWidth());
}

// Rows the tick lists show: the product list has the frame's height to itself, the size lists
// share it with their titles.
constexpr int kProductRows = 5;
constexpr int kSizeRows = 4;

// Puts the title above the list and a stretch below it, so the list keeps its whole-row height at
// the top of its space.
QWidget* Titled(const QString& title, QTableView* w) {
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(new QLabel(title));
    WholeRows(w, kSizeRows);
    l->addWidget(w);
    l->addStretch(1);
    return box;
}

}  // namespace

// Makes one tick list. Only column 0 (the tick) and valueColumn stay visible. Each tick change
// calls `rule` on session_.lists with the changed row, through runner_; the new tick state passed
// with the signal is not used.
QTableView* CalculationsTab::tickList(const QString& name, TickList& model, int valueColumn,
                                      void (SelectionLists::*rule)(int)) {
    auto* v = new QTableView;
    v->setObjectName(name);
    v->setModel(&model);
    Compact(v);
    v->horizontalHeader()->hide();
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setShowGrid(false);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the tick and the value are shown; the other columns feed the rules.
    auto showColumns = [v, &model, valueColumn] {
        for (int c = 0; c < model.columnCount(); ++c)
            v->setColumnHidden(c, c != 0 && c != valueColumn);
        // The tick column is 22 pixels wide, and the last visible column stretches to fill the
        // rest.
        v->setColumnWidth(0, 22);
        v->horizontalHeader()->setStretchLastSection(true);
    };
    showColumns();
    // Hiding runs again after every model reset, so the visible columns follow whatever column set
    // the model now has.
    connect(&model, &QAbstractItemModel::modelReset, v, showColumns);
    connect(&model, &TickList::tickChanged, this, [this, rule](int row, bool) {
        runner_.run([this, rule, row] { (session_.lists.*rule)(row); });
    });
    return v;
}

CalculationsTab::CalculationsTab(CalculationsPresenter& p, DesignSession& session,
                                 FormRunner& runner, QWidget* parent)
    : QWidget(parent), p_(p), session_(session), runner_(runner) {
    setObjectName(QStringLiteral("tabCalculations"));
    SelectionLists& lists = session_.lists;
    // The product list shows its value from column 2, while the three size lists use column 1.
    lstProducts = tickList(QStringLiteral("lstProducts"), lists.products, 2,
                           &SelectionLists::productTickChanged);
    lstWidth =
        tickList(QStringLiteral("lstWidth"), lists.widths, 1, &SelectionLists::widthTickChanged);
    lstPlies =
        tickList(QStringLiteral("lstPlies"), lists.plies, 1, &SelectionLists::pliesTickChanged);
    lstDepth =
        tickList(QStringLiteral("lstDepth"), lists.depths, 1, &SelectionLists::depthTickChanged);

    fraProducts = new QGroupBox(QStringLiteral("Product Type:"));
    fraProducts->setObjectName(QStringLiteral("fraProducts"));
    {
        auto* l = new QVBoxLayout(fraProducts);
        l->setContentsMargins(6, 4, 6, 6);
        WholeRows(lstProducts, kProductRows);
        l->addWidget(lstProducts);
        l->addStretch(1);
    }
    fraSize = new QGroupBox(QStringLiteral("Column Size"));
    fraSize->setObjectName(QStringLiteral("fraSize"));
    {
        auto* l = new QHBoxLayout(fraSize);
        l->setContentsMargins(6, 4, 6, 6);
        l->addWidget(Titled(QStringLiteral("Width: (Inches)"), lstWidth));
        l->addWidget(Titled(QStringLiteral("Plies:"), lstPlies));
        l->addWidget(Titled(QStringLiteral("Depth: (Inches)"), lstDepth));
    }
    fraCalcs = new QFrame;
    fraCalcs->setObjectName(QStringLiteral("fraCalcs"));
    {
        auto* l = new QHBoxLayout(fraCalcs);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(fraProducts, 5);
        l->addWidget(fraSize, 6);
    }
    fraCalcs->setFixedHeight(128);

    grdSolutionList = new QTableView;
    grdSolutionList->setObjectName(QStringLiteral("grdSolutionList"));
    // The view sees session_.solutionGrid through a SolutionGridLook proxy owned by this tab. The
    // source model is set on the next line.
    grdSolutionList->setModel(new SolutionGridLook(this));
    static_cast<QIdentityProxyModel*>(grdSolutionList->model())
        ->setSourceModel(&session_.solutionGrid);
    Compact(grdSolutionList);
    grdSolutionList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSolutionList->setSelectionBehavior(QAbstractItemView::SelectItems);
    // These three signals can each change the column count or the hidden flags, so each one
    // triggers a new layout.
    connect(&session_.solutionGrid, &QAbstractItemModel::modelReset, this,
            &CalculationsTab::layOutSolutionColumns);
    connect(&session_.solutionGrid, &QAbstractItemModel::columnsInserted, this,
            &CalculationsTab::layOutSolutionColumns);
    connect(&session_.solutionGrid, &QAbstractItemModel::headerDataChanged, this,
            &CalculationsTab::layOutSolutionColumns);
    connect(grdSolutionList, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // The clicked cell's row and column go to the presenter through runner_. The proxy is used
        // as an identity proxy, so they match the source grid.
        runner_.run([this, i] { p_.ClickSolutionCell(i.row(), i.column()); });
    });

    grdSCheck = new QTableView;
    grdSCheck->setObjectName(QStringLiteral("grdSCheck"));
    grdSCheck->setModel(new CheckTableLook(this));
    static_cast<QIdentityProxyModel*>(grdSCheck->model())->setSourceModel(&session_.checkTable);
    Compact(grdSCheck);
    grdSCheck->setSelectionMode(QAbstractItemView::NoSelection);
    grdSCheck->setFocusPolicy(Qt::NoFocus);
    QHeaderView* h = grdSCheck->horizontalHeader();
    // Column 0 takes the spare width, and columns 1 to 4 are fixed: column 3 at 70 pixels, the
    // others at 84.
    h->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 5; ++c) {
        h->setSectionResizeMode(c, QHeaderView::Fixed);
        grdSCheck->setColumnWidth(c, c == 3 ? 70 : 84);
    }
    lblCheckCaption = new QLabel;
    lblCheckCaption->setObjectName(QStringLiteral("lblCheckCaption"));
    {
        QFont f = lblCheckCaption->font();
        f.setBold(true);
        lblCheckCaption->setFont(f);
    }
    lblCheckCaption->setAlignment(Qt::AlignCenter);
    // The caption follows every caption change the check table signals; mirror also brings it in
    // line.
    connect(&session_.checkTable, &CheckTable::captionChanged, lblCheckCaption, &QLabel::setText);

    auto* solutionPage = new QWidget;
    {
        auto* l = new QVBoxLayout(solutionPage);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(grdSolutionList);
    }
    auto* checkPage = new QWidget;
    {
        auto* l = new QVBoxLayout(checkPage);
        l->setContentsMargins(2, 2, 2, 2);
        l->setSpacing(2);
        l->addWidget(lblCheckCaption);
        l->addWidget(grdSCheck, 1);
    }
    tabCalcs = new QTabWidget;
    tabCalcs->setObjectName(QStringLiteral("tabCalcs"));
    tabCalcs->addTab(solutionPage, QStringLiteral("Solution List"));
    tabCalcs->addTab(checkPage, QStringLiteral("Current Solution"));
    connect(tabCalcs, &QTabWidget::currentChanged, this, [this](int index) {
        // Tab switches made by mirror, and index -1 (no tab), are not written into the form.
        if (!mirroring_ && index >= 0) p_.form.currentCalcTab = index;
    });

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    l->setSpacing(4);
    l->addWidget(fraCalcs);
    l->addWidget(tabCalcs, 1);
}

// Column 0 is always hidden, and every other column follows its own hidden flag. Column 1 gets the
// description width, and columns from 2 on get the depth width.
void CalculationsTab::layOutSolutionColumns() {
    const SolutionGrid& g = session_.solutionGrid;
    for (int c = 0; c < g.columnCount(); ++c) {
        grdSolutionList->setColumnHidden(c, c == 0 || g.column(c).hidden);
        if (c >= 1)
            grdSolutionList->setColumnWidth(
                c, c == 1 ? kSolutionDescriptionWidth : kSolutionDepthWidth);
    }
}

void CalculationsTab::mirror(const CalculationsForm& f) {
    mirroring_ = true;
    fraCalcs->setEnabled(f.fraCalcsEnabled);
    fraSize->setTitle(f.fraSizeCaption);
    // Tabs are enabled before the current tab is set and disabled only after. For example, if tab
    // 0 is current and the form enables only tab 1 with current 1: enable 1, switch to 1, then
    // disable 0.
    for (int i = 0; i < 2; ++i)
        if (f.calcTabEnabled[i]) tabCalcs->setTabEnabled(i, true);
    if (tabCalcs->currentIndex() != f.currentCalcTab) tabCalcs->setCurrentIndex(f.currentCalcTab);
    for (int i = 0; i < 2; ++i)
        if (!f.calcTabEnabled[i]) tabCalcs->setTabEnabled(i, false);
    // The text is set only when it differs, which avoids a redundant update.
    if (lblCheckCaption->text() != session_.checkTable.caption())
        lblCheckCaption->setText(session_.checkTable.caption());
    // Hands the form's current solution cell to the look proxy.
    static_cast<SolutionGridLook*>(grdSolutionList->model())
        ->setCurrentSolution(f.currentSolutionRow, f.currentSolutionColumn);
    // A highlighted row of -1, or one past the end of the products list, clears the selection
    // instead of selecting a row.
    const int hl = f.highlightedProductRow;
    if (hl >= 0 && hl < session_.lists.products.rowCount())
        lstProducts->selectRow(hl);
    else
        lstProducts->clearSelection();
    mirroring_ = false;
}

}  // namespace plx
