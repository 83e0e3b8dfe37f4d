// The load-table dialog through its widgets: from the Tools menu over the design in the window,
// a table with progress and cancel, saved as CSV and PDF, and a clicked height checked in full.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include "guifixture.h"
#include "shell/ui/loadtabledialog.h"

using namespace plxgui;

namespace {

QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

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

        // Cancel clicked while the table runs: the click gets through, the part made shows.
        bool cancelEnabledWhileRunning = false;
        QTimer::singleShot(0, cancel, [&] {
            cancelEnabledWhileRunning = cancel->isEnabled();
            cancel->click();
        });
        QTest::mouseClick(run, Qt::LeftButton);
        EXPECT_TRUE(cancelEnabledWhileRunning);
        EXPECT_TRUE(dlg.findChild<QLabel*>("lblStatus")->text().startsWith("Cancelled"));
        EXPECT_GT(grid->rowCount(), 0);

        values->setText("20; 30");
        QTest::mouseClick(run, Qt::LeftButton);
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

        // The first height of a two-ply size.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (Cell(grid, r, 0).endsWith("(Plies: 2)") && Cell(grid, r, 1).contains('\'')) {
                clicked = Cell(grid, r, 1);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualItemRect(grid->item(r, 1)).center());
                break;
            }
        EXPECT_FALSE(dlg.isVisible());
        return dlg.result() == QDialog::Accepted ? plx::DialogResult::Accepted
                                                 : plx::DialogResult::Cancelled;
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
