// The load-table dialog through its widgets: from the Tools menu over the design in the window,
// a table saved as CSV and PDF and a clicked height checked in full; a large table computed
// while the dialog answers, cancelled, and stopped by closing the dialog; and the window's
// saves that must not replace what the program reads.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <memory>

#include "guifixture.h"
#include "shell/ui/loadtabledialog.h"
#include "shell/ui/previewwindow.h"
#include "support/qtprint.h"
#include "support/testsupport.h"

using namespace plxgui;

namespace {

using plxtest::PdfText;

QString Cell(QTableWidget* g, int r, int c) {
    QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

}  // namespace

TEST_F(MainWindowTest, LoadTablesFromTheToolsMenu) {
    fillColumnAndEnterCalculations();
    const QString csv = install.dir.filePath("table.csv");
    const QString pdf = install.dir.filePath("table.pdf");
    QString clicked;
    dialogSeam.scripts["frmLoadTables"] = [&](plx::DialogPresenter& d) {
        plx::LoadTableDialog dlg(static_cast<plx::LoadTablePresenter&>(d), window.get(), &dialogs);
        dlg.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        EXPECT_EQ(dlg.windowTitle(), "Column Load Tables");
        auto* grid = dlg.findChild<QTableWidget*>("grdLoadTable");
        auto* values = dlg.findChild<QLineEdit*>("txtValues");
        auto* run = dlg.findChild<QPushButton*>("cmdRun");
        auto* cancel = dlg.findChild<QPushButton*>("cmdCancel");
        auto* saveCsv = dlg.findChild<QPushButton*>("cmdSaveCsv");
        auto* progress = dlg.findChild<QProgressBar*>("prgTable");
        EXPECT_TRUE(grid && values && run && cancel && saveCsv && progress);
        if (!(grid && values && run && cancel && saveCsv && progress))
            return plx::DialogResult::Cancelled;
        EXPECT_FALSE(saveCsv->isEnabled());
        EXPECT_FALSE(cancel->isEnabled());

        values->setText("20; 30");
        QTest::mouseClick(run, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return run->isEnabled(); }, 60000));
        EXPECT_EQ(dlg.findChild<QLabel*>("lblStatus")->text(),
                  QString("%1 sizes.").arg(grid->rowCount()));
        EXPECT_EQ(grid->columnCount(), 3);
        EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "20 psf");
        EXPECT_EQ(progress->value(), progress->maximum());
        EXPECT_TRUE(saveCsv->isEnabled());
        if (qEnvironmentVariableIsSet("PLX_GUI_SHOTS"))
            dlg.grab().save(
                QDir(qEnvironmentVariable("PLX_GUI_SHOTS")).filePath("30-load-tables.png"));

        dialogs.saveAnswer = csv;
        QTest::mouseClick(saveCsv, Qt::LeftButton);
        EXPECT_EQ(dialogs.saves.value(0).filter, "CSV files (*.csv)");
        dialogs.saveAnswer = pdf;
        QTest::mouseClick(dlg.findChild<QPushButton*>("cmdSavePdf"), Qt::LeftButton);

        // The first height of a two-ply size, agreed to: checked in the window, the table
        // stays open.
        msg.clear();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (Cell(grid, r, 0).endsWith("(Plies: 2)") && Cell(grid, r, 1).contains('\'')) {
                clicked = Cell(grid, r, 1);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualItemRect(grid->item(r, 1)).center());
                break;
            }
        EXPECT_EQ(msg.shown.value(0).title, "Load Tables");
        EXPECT_TRUE(dlg.isVisible());
        QTest::mouseClick(dlg.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
        return plx::DialogResult::Cancelled;
    };
    trigger("mnuLoadTables");
    ASSERT_EQ(dialogSeam.shown, QStringList{"frmLoadTables"});
    ASSERT_FALSE(clicked.isEmpty());

    // The clicked size at its height, checked in full.
    EXPECT_EQ(box("txtColHeight")->text(), clicked);
    EXPECT_EQ(box("txtWLpsf")->text(), "20");
    EXPECT_EQ(find<QTabWidget>("SSTab1")->currentIndex(), plx::kTabCalculations);
    const plx::CheckTable& t = design->checkTable;
    ASSERT_EQ(t.rowCount(), 6);
    for (int r = 0; r < t.rowCount(); ++r) EXPECT_EQ(t.cell(r, 5), "Passed") << r;

    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        f.readLine().startsWith("\xEF\xBB\xBFSize,wind=20,wind=30,wind=20 (in),wind=30 (in)"));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Column Load Table: Heights by Wind Load (psf)"));
    EXPECT_TRUE(text.contains("Building code: Wisconsin")) << text.left(600).toStdString();
    // The header row on every page.
    const int pages = static_cast<int>(text.count('\f'));
    EXPECT_GE(pages, 2);
    EXPECT_GE(static_cast<int>(text.count("20 psf")), pages);
}

// A large table runs off the window's thread: the click on Make Table returns at once, the
// progress bar moves, a box takes typing (and a progress step does not undo it), and Cancel
// stops the table part way. Closing the dialog, or its going away, while a table runs stops the
// table first.
TEST_F(MainWindowTest, LargeLoadTableRunsWhileTheDialogAnswers) {
    // Fifty times the ply counts: some 400,000 cells, seconds of work.
    session.db->exec(
        "UPDATE Product_Sizes SET Max_Ply_ID_Column = Max_Ply_ID_Column * 50 WHERE [Column] <> 0");
    fillColumnAndEnterCalculations();
    dialogSeam.scripts["frmLoadTables"] = [&](plx::DialogPresenter& d) {
        auto& t = static_cast<plx::LoadTablePresenter&>(d);
        auto dlg = std::make_unique<plx::LoadTableDialog>(t, window.get(), &dialogs);
        dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        auto* values = dlg->findChild<QLineEdit*>("txtValues");
        auto* run = dlg->findChild<QPushButton*>("cmdRun");
        auto* cancel = dlg->findChild<QPushButton*>("cmdCancel");
        auto* close = dlg->findChild<QPushButton*>("cmdClose");
        auto* progress = dlg->findChild<QProgressBar*>("prgTable");
        auto* status = dlg->findChild<QLabel*>("lblStatus");
        auto* grid = dlg->findChild<QTableWidget*>("grdLoadTable");
        EXPECT_TRUE(values && run && cancel && close && progress && status && grid);
        if (!(values && run && cancel && close && progress && status && grid))
            return plx::DialogResult::Cancelled;

        QStringList psf;
        for (int v = 6; v <= 94; v += 4) psf << QString::number(v);  // 23 values
        values->setText(psf.join(", "));
        QTest::mouseClick(run, Qt::LeftButton);
        EXPECT_TRUE(t.form.running);
        EXPECT_FALSE(run->isEnabled());
        EXPECT_TRUE(cancel->isEnabled());
        EXPECT_TRUE(close->isEnabled());
        EXPECT_EQ(status->text(), "Working...");

        EXPECT_TRUE(QTest::qWaitFor([&] { return progress->value() > 0; }, 30000));
        QTest::mouseClick(values, Qt::LeftButton);
        QTest::keyClick(values, Qt::Key_End);
        QTest::keyClicks(values, ", 7");
        const QString typed = psf.join(", ") + ", 7";
        const int before = progress->value();
        EXPECT_TRUE(QTest::qWaitFor([&] { return progress->value() > before; }, 30000));
        EXPECT_TRUE(t.form.running);
        EXPECT_EQ(values->text(), typed);
        EXPECT_EQ(t.form.txtValues, typed);

        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !t.form.running; }, 30000));
        EXPECT_TRUE(status->text().startsWith("Cancelled after ")) << status->text().toStdString();
        EXPECT_TRUE(t.table() && t.table()->cancelled);
        EXPECT_LT(progress->value(), progress->maximum());
        EXPECT_GT(grid->rowCount(), 0);
        EXPECT_EQ(grid->columnCount(), 24);  // the values the table started with
        EXPECT_TRUE(run->isEnabled());
        EXPECT_FALSE(cancel->isEnabled());

        // The typed values make the next table; Close while it runs stops it, then closes.
        QTest::mouseClick(run, Qt::LeftButton);
        EXPECT_TRUE(t.form.running);
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_FALSE(t.form.running);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_TRUE(t.table() && t.table()->cancelled);
        EXPECT_EQ(t.table()->values.size(), 24);

        // The dialog gone while a table runs (its parent closing): the table stops with it, and
        // what the worker had queued finds no dialog.
        dlg->show();
        QTest::mouseClick(run, Qt::LeftButton);
        EXPECT_TRUE(t.form.running);
        dlg.reset();
        EXPECT_FALSE(t.form.running);
        QTest::qWait(100);
        EXPECT_TRUE(t.table() && t.table()->cancelled);
        return plx::DialogResult::Cancelled;
    };
    msg.clear();
    trigger("mnuLoadTables");
    ASSERT_EQ(dialogSeam.shown, QStringList{"frmLoadTables"});
    EXPECT_TRUE(msg.shown.isEmpty());
}

// The window's saves never replace a file the program reads: the load table's CSV onto the
// catalogue, the preview's PDF onto the design the window opened.
TEST_F(MainWindowTest, WindowSavesLeaveTheFilesTheProgramReads) {
    QFile example(QStringLiteral(PLX_SOURCE_DIR "/examples/column-ibc.kpw"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    const QByteArray design = example.readAll();
    dialogs.openAnswer = plxtest::WriteFile(install.dir.filePath("Jobs/mine.kpw"), design);
    trigger("actOpen");
    auto* tabs = find<QTabWidget>("SSTab1");
    tabs->setCurrentIndex(plx::kTabCalculations);
    trigger("actCalculate");

    QFile catalogue(install.db());
    ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
    const QByteArray db = catalogue.readAll();
    catalogue.close();
    dialogSeam.scripts["frmLoadTables"] = [&](plx::DialogPresenter& d) {
        auto& t = static_cast<plx::LoadTablePresenter&>(d);
        t.form.txtValues = "20";
        EXPECT_TRUE(t.Run());
        EXPECT_FALSE(t.SaveCsv(install.db()));
        return plx::DialogResult::Cancelled;
    };
    msg.clear();
    trigger("mnuLoadTables");
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Unexpected Error - SaveTable");
    EXPECT_TRUE(msg.shown[0].text.contains("the product database"))
        << msg.shown[0].text.toStdString();
    ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
    EXPECT_EQ(catalogue.readAll(), db);

    dialogSeam.scripts["frmPrintInfo"] = [](plx::DialogPresenter& d) {
        static_cast<plx::PrintInfoPresenter&>(d).PrintPreview();
        return plx::DialogResult::Accepted;
    };
    trigger("actPrint");
    ASSERT_TRUE(window->previewWindow());
    msg.clear();
    dialogs.saveAnswer = dialogs.openAnswer;
    window->previewWindow()->saveAsPdf();
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Report not written");
    EXPECT_TRUE(msg.shown[0].text.contains("a design file read in this run"))
        << msg.shown[0].text.toStdString();
    QFile again(dialogs.openAnswer);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), design);
}
