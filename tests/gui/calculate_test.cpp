// Calculate from the window: a single check, a search with its status window, a click on the
// solution list, missing selections, and the same check as the command line gives.
#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "guifixture.h"
#include "shell/ui/statuswindow.h"
#include "shell/ui/tablestyles.h"

using namespace plxgui;

namespace {

/// The cells of the solution grid marked as the current solution.
QList<QModelIndex> Marked(const QAbstractItemModel* g) {
    QList<QModelIndex> out;
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->index(r, c).data(plx::SolutionGridLook::kCurrentSolutionRole).toBool())
                out << g->index(r, c);
    return out;
}

// Reads the display text of each column of one row, in column order, so a row can be compared with
// an expected list in a single equality.
QStringList Row(const QAbstractItemModel* m, int row) {
    QStringList cells;
    for (int c = 0; c < m->columnCount(); ++c) cells << m->index(row, c).data().toString();
    return cells;
}

/// Counts the key presses any widget of `top` receives while it lives.
struct KeysTo : QObject {
    // The filter is installed on the application rather than on `top`, so presses delivered to any
    // child widget pass through it; the destructor removes it, which limits counting to this
    // object's lifetime.
    explicit KeysTo(QWidget* top) : top_(top) { qApp->installEventFilter(this); }
    ~KeysTo() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        // A press counts only when its receiver is a widget that is `top` itself or lies inside
        // it; presses to other windows and to non-widget objects are ignored.
        if (e->type() == QEvent::KeyPress && w && (w == top_ || top_->isAncestorOf(w))) ++count;
        // Returning false lets each event reach its receiver, so the filter only observes and
        // never swallows a key.
        return false;
    }
    QWidget* top_;
    int count = 0;
};

}  // namespace

// One row is ticked in each of the four lists, and the test expects Calculate to check that one
// combination, not to search.
TEST_F(MainWindowTest, SingleCombinationIsCheckedAndFailedRowsStandOut) {
    fillColumnAndEnterCalculations();
    tick("lstProducts", rowOf("lstProducts", 2, "2.0E LVL"));
    tick("lstWidth", rowOf("lstWidth", 1, "1.5"));
    tick("lstPlies", rowOf("lstPlies", 1, "3"));
    tick("lstDepth", rowOf("lstDepth", 1, "3.5"));
    shot("04-ticks");
    trigger("actCalculate");
    shot("05-single-check");

    auto* grid = find<QTableView>("grdSCheck");
    const QAbstractItemModel* m = grid->model();
    ASSERT_EQ(m->rowCount(), 6);
    EXPECT_EQ(find<QLabel>("lblCheckCaption")->text(),
              "Structural Check (1.5\" x 3.5\" 2.0E LVL (Plies: 3))");
    // After a single check the current-solution tab is shown, and the solution-list tab stays
    // disabled.
    EXPECT_EQ(find<QTabWidget>("tabCalcs")->currentIndex(), plx::kCalcCurrentSolution);
    EXPECT_FALSE(find<QTabWidget>("tabCalcs")->isTabEnabled(plx::kCalcSolutionList));
    EXPECT_TRUE(find<QTabWidget>("SSTab1")->isTabEnabled(plx::kTabConnections));
    EXPECT_EQ(Row(m, 0).first(), "Bending (ft. pounds)");
    // Guards against the loop passing vacuously: if no row read "Failed", the colour checks below
    // would never run.
    bool sawFailed = false;
    for (int r = 0; r < m->rowCount(); ++r) {
        // Column 4 holds each row's verdict text.
        const QModelIndex verdict = m->index(r, 4);
        if (verdict.data().toString() != "Failed") continue;
        sawFailed = true;
        // Red with white bold text, the plain rows have no background of their own.
        EXPECT_EQ(verdict.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(192, 0, 0));
        EXPECT_EQ(verdict.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
        EXPECT_TRUE(verdict.data(Qt::FontRole).value<QFont>().bold());
    }
    EXPECT_TRUE(sawFailed) << "a 3.5\" deep column of 20' fails its deflection";
    EXPECT_TRUE(find<QLabel>("lblColDepth")->isVisible());
    EXPECT_EQ(find<QLabel>("lblColDepth")->text(), "3.5\"");
    EXPECT_EQ(find<QLabel>("lblColWidth")->text(), "4.5\"");
    EXPECT_FALSE(find<QLabel>("imgXSection")->pixmap().isNull()) << "cross section shown";

    // Print is possible now: the report dialog opens.
    trigger("actPrint");
    EXPECT_EQ(dialogSeam.shown, QStringList{"frmPrintInfo"});

    // The connection tab opens after a checked combination.
    auto* tabs = find<QTabWidget>("SSTab1");
    tabs->setCurrentIndex(plx::kTabConnections);
    shot("09-connections");
    EXPECT_EQ(tabs->currentIndex(), plx::kTabConnections);
    // While the connections tab is current, the Calculate action is disabled.
    EXPECT_FALSE(find<QAction>("actCalculate")->isEnabled());
    EXPECT_EQ(find<QPushButton>("cmdTest")->text(), "Test Column Connections");
    EXPECT_EQ(find<QLabel>("lblSuppInfo")->text(), "( Supplemental Hardware is per Column. )");
    EXPECT_EQ(find<QLabel>("lblTest")->text(), "NOT TESTED");
    tabs->setCurrentIndex(plx::kTabCalculations);

    // A tick change makes the results stale.
    tick("lstPlies", rowOf("lstPlies", 1, "3"), false);
    // `m` is the model fetched before the untick, so this expects that same model to have been
    // emptied.
    EXPECT_EQ(m->rowCount(), 0);
}

// Which list is named in which order is the presenter's test; here the toolbar and a tick
// reach it.
TEST_F(MainWindowTest, MissingSelectionsAreNamedInOrder) {
    fillColumnAndEnterCalculations();
    // A null `list` means nothing is ticked in that step. Ticks are never undone, so the second
    // step runs with the product still ticked, and the message moves on to the next missing list.
    struct Step {
        const char* list;
        int column;
        const char* value;
        const char* missing;
    } steps[] = {{nullptr, 0, nullptr, "Product Type is MISSING."},
                 {"lstProducts", 2, "2.0E LVL", "Width is MISSING."}};
    for (const Step& s : steps) {
        if (s.list) tick(s.list, rowOf(s.list, s.column, s.value));
        // Cleared on each round so that the size check counts only the message from this
        // Calculate.
        msg.clear();
        trigger("actCalculate");
        ASSERT_EQ(msg.shown.size(), 1) << s.missing;
        EXPECT_EQ(msg.shown[0].title, "Missing Data VerifyCalcInfo");
        EXPECT_EQ(msg.shown[0].icon, plx::MsgIcon::Critical);
        EXPECT_EQ(msg.shown[0].text, s.missing);
        // A failed verification leaves the check grid empty.
        EXPECT_EQ(find<QTableView>("grdSCheck")->model()->rowCount(), 0);
    }
    msg.clear();
    // With no calculation run, Print is refused with a message instead of opening the report
    // dialog.
    trigger("actPrint");
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].text, "You MUST run the calculations before you can print.");
}

TEST_F(MainWindowTest, SearchShowsItsStatusListsTheCostsAndAClickChecksACombination) {
    fillColumnAndEnterCalculations();
    // Watch the window while the search runs on its worker: status window up, Calculate
    // locked, and the window's own thread free to answer.
    std::atomic<int> progressCalls{0}, lastTotal{0};
    int nestedSearches = 0, watched = 0;
    // Both flags start true and are ANDed at every timer tick, so one tick that sees the status
    // window hidden or Calculate enabled leaves them false for good.
    bool statusShown = true, calculateLocked = true, running = false;
    // The window's own observer callbacks are saved so the wrappers below can still call them,
    // keeping the window's normal handling of start, progress and end.
    auto progress = presenter->session.observer.searchProgress;
    auto started = presenter->session.observer.searchStarted;
    auto finished = presenter->session.observer.searchFinished;
    QTimer watch;
    // With an interval of zero the timer fires whenever the event loop gets round to it, so
    // `watched` grows only if the window's thread keeps processing events during the search.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!running) return;
        ++watched;
        auto* status = window->findChild<plx::StatusWindow*>("frmStatus");
        statusShown = statusShown && status && status->isVisible();
        calculateLocked = calculateLocked && !find<QAction>("actCalculate")->isEnabled();
        window->calculate();  // a second Calculate while searching does nothing
    });
    presenter->session.observer.searchStarted = [&] {
        ++nestedSearches;
        // `started()` runs before `running` is set, so the timer's first check sees the window
        // after its own start handling.
        started();
        running = true;
        watch.start();
    };
    presenter->session.observer.searchFinished = [&] {
        // `running` is cleared before `finished()`, so a timeout that is still pending returns at
        // once instead of checking a window that is closing its status.
        running = false;
        watch.stop();
        finished();
    };
    presenter->session.observer.searchProgress = [&](int done, int total) {
        progress(done, total);
        ++progressCalls;
        lastTotal = total;
        // Hold the worker until the window's thread has looked once: it must be free.
        for (int i = 0; i < 500 && watched == 0; ++i) QThread::msleep(10);
    };
    tick("lstProducts", 0);
    tick("lstWidth", 0);
    tick("lstPlies", rowOf("lstPlies", 1, "3"));
    tick("lstDepth", 0);
    trigger("actCalculate");
    shot("06-search");
    EXPECT_GT(progressCalls.load(), 0);
    EXPECT_GT(watched, 0);
    EXPECT_TRUE(statusShown);
    EXPECT_TRUE(calculateLocked);
    // The calls to `calculate()` from the timer must not start another search, so `searchStarted`
    // fires exactly once.
    EXPECT_EQ(nestedSearches, 1);
    auto* status = window->findChild<plx::StatusWindow*>("frmStatus");
    ASSERT_TRUE(status);
    // After the search the bar's maximum and value both equal the last total reported, so it shows
    // the work as complete.
    EXPECT_EQ(status->bar()->maximum(), lastTotal.load());
    EXPECT_EQ(status->bar()->value(), lastTotal.load());
    EXPECT_FALSE(status->isVisible());
    EXPECT_EQ(status->windowTitle(), "Calculations Status");
    EXPECT_TRUE(find<QAction>("actCalculate")->isEnabled());
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();

    auto* list = find<QTableView>("grdSolutionList");
    const QAbstractItemModel* g = list->model();
    ASSERT_GT(g->rowCount(), 0);
    EXPECT_TRUE(list->isColumnHidden(0));
    // Integer division gives widths of 283 and 66.
    EXPECT_EQ(list->columnWidth(1), 4259 / 15);
    EXPECT_EQ(list->columnWidth(2), 1000 / 15);
    EXPECT_EQ(find<QTabWidget>("tabCalcs")->currentIndex(), plx::kCalcCurrentSolution);
    EXPECT_TRUE(find<QLabel>("lblCheckCaption")->text().startsWith("Structural Check ("));
    // The diagram shows the size the search chose.
    const QString chosen = find<QLabel>("lblCheckCaption")->text();
    // The depth label's text, framed by " x " and a space, must appear in the caption, which ties
    // the diagram to the size that was checked.
    EXPECT_TRUE(chosen.contains(" x " + find<QLabel>("lblColDepth")->text() + " "))
        << chosen.toStdString();

    // The cheapest combination's cell is marked: the one named in the caption.
    {
        const QList<QModelIndex> marked = Marked(g);
        ASSERT_EQ(marked.size(), 1);
        // The width is the first space-separated word of the column-1 description, and the depth
        // is the column header. For example, a description of `1.5" 2.0E LVL` yields `1.5"`.
        const QString width = g->index(marked[0].row(), 1).data().toString().section(' ', 0, 0);
        const QString depth = g->headerData(marked[0].column(), Qt::Horizontal).toString();
        EXPECT_TRUE(chosen.startsWith("Structural Check (" + width + " x " + depth + " "))
            << chosen.toStdString() << " marked " << width.toStdString() << depth.toStdString();
        EXPECT_TRUE(marked[0].data(Qt::FontRole).value<QFont>().bold());
        EXPECT_TRUE(marked[0].data(Qt::BackgroundRole).value<QBrush>().style() != Qt::NoBrush);
    }

    // A click on the cost of a combination other than the cheapest checks that one.
    find<QTabWidget>("tabCalcs")->setCurrentIndex(plx::kCalcSolutionList);
    shot("07-solution-list");
    int row = -1, col = -1;
    // Rows go top down and cost columns right to left, down to column 2. A cell with a '.' is
    // taken as a cost, which "NA" never is. The first cell whose size differs from the chosen one
    // wins: `break` leaves the inner loop, and `row >= 0` stops the outer one.
    for (int r = 0; r < g->rowCount() && row < 0; ++r)
        for (int c = g->columnCount() - 1; c >= 2; --c)
            if (g->index(r, c).data().toString().contains('.')) {
                const QString desc = g->index(r, 1).data().toString();
                const QString depth = g->headerData(c, Qt::Horizontal).toString();
                const QString width = desc.section(' ', 0, 0);
                if (!chosen.contains(width + " x " + depth)) {
                    row = r;
                    col = c;
                    break;
                }
            }
    ASSERT_GE(row, 0) << "a second passing combination";
    const QString desc = g->index(row, 1).data().toString();
    const QString depth = g->headerData(col, Qt::Horizontal).toString();
    // Scrolling first keeps the cell inside the viewport; otherwise its visual rect could lie
    // outside the view and the click would miss.
    list->scrollTo(g->index(row, col));
    const QRect cell = list->visualRect(g->index(row, col));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(find<QTabWidget>("tabCalcs")->currentIndex(), plx::kCalcCurrentSolution);
    const QString caption = find<QLabel>("lblCheckCaption")->text();
    EXPECT_TRUE(caption.startsWith("Structural Check (" + desc.section(' ', 0, 0) + " x " + depth))
        << caption.toStdString() << " after clicking " << desc.toStdString() << " / "
        << depth.toStdString();
    EXPECT_EQ(find<QTableView>("grdSCheck")->model()->rowCount(), 6);
    // Exactly one cell is marked afterwards, and it is the clicked one.
    EXPECT_EQ(Marked(g), QList<QModelIndex>{g->index(row, col)}) << "the mark moves to the click";
    find<QTabWidget>("tabCalcs")->setCurrentIndex(plx::kCalcSolutionList);
    // The selection is cleared so the screenshot shows only the mark.
    list->clearSelection();
    shot("07b-solution-list-marked");

    // The "NA" cell of a size the product does not offer says so.
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 2; c < g->columnCount(); ++c)
            if (g->index(r, c).data().toString() == "NA") {
                msg.clear();
                // The member is copied before the click so its size can be compared after it.
                const plx::MemberData before = session.state.member;
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(g->index(r, c)).center());
                ASSERT_EQ(msg.shown.size(), 1);
                EXPECT_EQ(msg.shown[0].title, "No Solution Available");
                EXPECT_EQ(msg.shown[0].text,
                          "There is no solution available for this configuration.");
                // The design keeps the size the check table shows.
                EXPECT_EQ(session.state.member.Width, before.Width);
                EXPECT_EQ(session.state.member.Depth, before.Depth);
                EXPECT_EQ(session.state.member.Plies, before.Plies);
                EXPECT_EQ(find<QLabel>("lblCheckCaption")->text(), caption);
                return;
            }
}

TEST_F(MainWindowTest, OpenedDesignChecksAsTheCommandLineDoes) {
    const QString file = QStringLiteral(PLX_SOURCE_DIR "/examples/column-ibc.kpw");
    // The stubbed open dialog will answer with this path when Open asks for a file.
    dialogs.openAnswer = file;
    trigger("actOpen");
    ASSERT_EQ(dialogs.opens.size(), 1);
    EXPECT_EQ(dialogs.opens[0].filter, "KP-Wall (*.kpw)");
    // Both paths are compared in canonical form, so different spellings of the same Jobs folder
    // still match.
    EXPECT_EQ(QDir(dialogs.opens[0].startDir).canonicalPath(),
              QDir(install.dir.filePath("Jobs")).canonicalPath());
    auto* tabs = find<QTabWidget>("SSTab1");
    EXPECT_EQ(tabs->currentIndex(), plx::kTabInformation);
    EXPECT_EQ(box("txtColHeight")->text(), "20'");
    EXPECT_EQ(find<QLabel>("lblColHeight")->text(), "20'");
    EXPECT_EQ(find<QLabel>("lblTribWidth")->text(), "4'");
    EXPECT_EQ(find<QLabel>("lblAxialLoad")->text(), "6000 lbs");
    ASSERT_TRUE(tabs->isTabEnabled(plx::kTabCalculations));
    tabs->setCurrentIndex(plx::kTabCalculations);
    trigger("actCalculate");
    shot("05b-opened-design");

    QProcess run;
    // Runs the command-line build on the same file with the same ini. The wait is 60000 ms (one
    // minute) and returns false on timeout, which fails the test.
    run.start(PLX_CRVPLX, {"--check", file, "--json", "--ini", install.ini});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QByteArray out = run.readAllStandardOutput();
    QJsonParseError error;
    // Trailing whitespace is trimmed before parsing. `object()` of a failed parse is an empty
    // object, so the parse error is checked before any field is read.
    const QJsonObject json = QJsonDocument::fromJson(out.trimmed(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << out.toStdString();

    EXPECT_EQ(find<QLabel>("lblCheckCaption")->text(), json["caption"].toString());
    const QAbstractItemModel* m = find<QTableView>("grdSCheck")->model();
    const QJsonArray rows = json["rows"].toArray();
    ASSERT_GT(rows.size(), 0);
    ASSERT_EQ(m->rowCount(), rows.size());
    // Each JSON row is an array of strings, compared cell for cell with the grid's display text.
    for (int r = 0; r < rows.size(); ++r) {
        QStringList expected;
        for (const QJsonValue& v : rows[r].toArray()) expected << v.toString();
        EXPECT_EQ(Row(m, r), expected) << "row " << r;
    }
    QStringList cliMessages;
    for (const QJsonValue& v : json["messages"].toArray())
        cliMessages << v.toObject()["title"].toString() + ": " + v.toObject()["text"].toString();
    QStringList shown;
    for (const auto& e : msg.shown) shown << e.title + ": " + e.text;
    EXPECT_EQ(shown, cliMessages);
}

TEST_F(MainWindowTest, CancelStopsASearchAndShowsNothingOfItWhileOtherWindowsTakeTyping) {
    fillColumnAndEnterCalculations();
    // A window of the program beside the main one (as the user guide is): the status window is
    // modal to the main window only, so typing there goes on while the search runs.
    QLineEdit other;
    other.setObjectName(QStringLiteral("txtOther"));
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.setFocus();
    auto progress = presenter->session.observer.searchProgress;
    std::atomic<bool> clicked{false};
    std::atomic<int> heldAt{0}, total{0};
    QString typed;
    int keysToMain = -1;
    presenter->session.observer.searchProgress = [&](int done, int all) {
        progress(done, all);
        // `exchange` returns the earlier value, so only the first progress call sets up the typing
        // and the Cancel; later calls only forward to the window.
        if (clicked.exchange(true)) return;
        heldAt = done;
        total = all;
        // Keys typed into the other window and Cancel pressed on the status window while the
        // worker waits: the window's thread answers both during the search.
        QMetaObject::invokeMethod(
            &other,
            [&] {
                for (char c : {'4', '2'}) QTest::keyClick(other.windowHandle(), c);
                typed = other.text();
                // The main window takes no key meanwhile: nothing may change the design.
                KeysTo intoMain(window.get());
                QTest::keyClick(window->windowHandle(), 'x');
                keysToMain = intoMain.count;
            },
            Qt::QueuedConnection);
        auto* status = window->findChild<plx::StatusWindow*>("frmStatus");
        auto* cancel = status->findChild<QPushButton*>("cmdCancel");
        // The click is queued as well, so the button is pressed on the window's thread, not on the
        // worker.
        QMetaObject::invokeMethod(cancel, "click", Qt::QueuedConnection);
        // The worker waits up to 500 × 10 ms (five seconds) for the status window to record the
        // cancel before the search goes on.
        for (int i = 0; i < 500 && !status->cancelRequested(); ++i) QThread::msleep(10);
    };
    // The first row is ticked in every list before Calculate is triggered.
    tick("lstProducts", 0);
    tick("lstWidth", 0);
    tick("lstPlies", 0);
    tick("lstDepth", 0);
    trigger("actCalculate");
    EXPECT_TRUE(clicked.load());
    // The progress value at which the worker was held must be below the total, so the search ended
    // early.
    EXPECT_LT(heldAt.load(), total.load()) << "the search was stopped before its end";
    EXPECT_EQ(typed, "42");
    EXPECT_EQ(keysToMain, 0);
    auto* status = window->findChild<plx::StatusWindow*>("frmStatus");
    EXPECT_TRUE(status->cancelRequested());
    EXPECT_FALSE(status->isVisible());
    EXPECT_EQ(find<QTableView>("grdSolutionList")->model()->rowCount(), 0);
    EXPECT_EQ(find<QTableView>("grdSCheck")->model()->rowCount(), 0);
    EXPECT_TRUE(find<QAction>("actCalculate")->isEnabled());
    // A cancelled search leaves the outcome at Fail, with both grids empty and no message shown.
    EXPECT_EQ(session.state.CheckOutcome, plx::Outcome::Fail);
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();
}
