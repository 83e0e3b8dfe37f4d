// The load-table dialog's rules and the cell a designer picks: random cells of tables made
// from the sample designs are checked through Calculate at their height (every row passes)
// and one inch taller (a row fails, unless the height is the maximum).
#include <gtest/gtest.h>

#include <QFile>
#include <random>

#include "presenterfixture.h"
#include "shell/mainpresenter.h"
#include "shell/session.h"
#include "support/qtprint.h"
#include "support/testsupport.h"

using namespace plx;

namespace {

using plxtest::Example;

class LoadTableDialog : public plxtest::PresenterTest {
  protected:
    void open(const QString& path) {
        ASSERT_TRUE(p->OpenDesign(path, true)) << path.toStdString();
        p->SelectTab(kTabCalculations);
        ASSERT_EQ(p->form.currentTab, kTabCalculations);
    }
    /// Every row of the check table passed, and there are rows.
    bool allPassed() const {
        const CheckTable& t = design->checkTable;
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.cell(r, 5) != QLatin1String("Passed")) return false;
        return t.rowCount() > 0;
    }
    QString failedRows() const {
        QStringList out;
        const CheckTable& t = design->checkTable;
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.cell(r, 5) != QLatin1String("Passed")) out << t.cell(r, 1);
        return out.join(", ");
    }
};

TEST_F(LoadTableDialog, RandomCellsPassAtTheirHeightAndFailOneInchTaller) {
    // A UBC header: its lateral deflection takes the code's own pressure, whatever the load.
    QFile ibc(Example("header-ibc.kpw"));
    ASSERT_TRUE(ibc.open(QIODevice::ReadOnly));
    const QString ubcHeader =
        plxtest::WriteFile(install.dir.filePath("header-ubc.kpw"),
                           ibc.readAll().replace("BuildingCode=IBC", "BuildingCode=UBC"));
    struct Case {
        QString file;
        bool wind;
        const char* values;
    } cases[] = {
        {Example("column-ibc.kpw"), true, "15, 20, 25, 30"},
        {Example("column-ubc.kpw"), false, "0, 4000, 12000"},
        {Example("column-ubc.kpw"), true, "20, 60"},
        {Example("stud-wisconsin.kpw"), false, "0, 1500"},
        {Example("stud-ibc-hurricane.kpw"), true, "20, 45"},
        {Example("header-ibc.kpw"), false, "0, 400, 900"},
        {Example("header-ibc.kpw"), true, "10, 40"},
        {ubcHeader, true, "10, 40, 80"},
    };
    std::mt19937 random(14);
    int atMaximum = 0, checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        open(c.file);
        p->tables.Load(p->s, QString());
        p->tables.ChooseWind(c.wind);
        p->tables.form.txtValues = QString::fromLatin1(c.values);
        ASSERT_TRUE(p->tables.Run());
        const LoadTable table = *p->tables.table();
        ASSERT_FALSE(table.rows.isEmpty());
        // Cells with a height, a few of them at random.
        QList<std::pair<int, int>> cells;
        for (int r = 0; r < table.rows.size(); ++r)
            for (int k = 0; k < table.rows[r].inches.size(); ++k)
                if (table.rows[r].inches[k] != LoadTable::kNoHeight) cells.append({r, k});
        ASSERT_FALSE(cells.isEmpty());
        std::shuffle(cells.begin(), cells.end(), random);
        cells = cells.mid(0, 6);
        for (const auto& [r, k] : cells) {
            ASSERT_TRUE(p->tables.ChooseCell(r, k));
            LoadTableCell cell = *p->tables.chosen();
            const QString what = cell.size.description() + " " + table.columnNames()[k] + " at " +
                                 QString::number(cell.inches);
            open(c.file);
            p->ApplyTableCell(cell);
            EXPECT_EQ(design->checkTable.caption(), design->CheckCaption()) << what.toStdString();
            EXPECT_EQ(p->s.member.Height * 12, cell.inches);
            EXPECT_TRUE(allPassed()) << what.toStdString() << ": " << failedRows().toStdString();
            ++checked;
            if (cell.inches == table.maxInches) {
                ++atMaximum;
                continue;
            }
            ++cell.inches;
            open(c.file);
            p->ApplyTableCell(cell);
            EXPECT_FALSE(allPassed()) << what.toStdString() << " + 1 inch";
        }
        // A size that fails even at the minimum is refused as a cell.
        for (int r = 0; r < table.rows.size(); ++r)
            if (table.rows[r].inches[0] == LoadTable::kNoHeight) {
                msg.clear();
                EXPECT_FALSE(p->tables.ChooseCell(r, 0));
                ASSERT_EQ(msg.shown.size(), 1);
                LoadTableCell cell{table.rows[r].size, table.minInches, table.quantity,
                                   table.values[0]};
                open(c.file);
                p->ApplyTableCell(cell);
                EXPECT_FALSE(allPassed()) << cell.size.description().toStdString();
                break;
            }
    }
    EXPECT_GE(checked, 30);
}

TEST_F(LoadTableDialog, RefusedValuesChangeNothing) {
    open(Example("column-ibc.kpw"));
    p->tables.Load(p->s, QString());
    p->tables.form.txtValues = QStringLiteral("15, 20");
    ASSERT_TRUE(p->tables.Run());
    const auto rows = p->tables.table()->rows.size();
    for (const char* bad : {"", "15, x", "3", "200", "15,15"}) {
        msg.clear();
        p->tables.form.txtValues = QString::fromLatin1(bad);
        EXPECT_FALSE(p->tables.Run()) << bad;
        ASSERT_EQ(msg.shown.size(), 1) << bad;
        EXPECT_EQ(msg.shown[0].title, QStringLiteral("Invalid Entry"));
        ASSERT_TRUE(p->tables.table().has_value());
        EXPECT_EQ(p->tables.table()->rows.size(), rows);
    }
}

// Cancel stops the table after the cell it is at; the part made still shows and saves. One
// table runs at a time, and reopening the dialog or ending the presenter stops a running one.
TEST_F(LoadTableDialog, CancelWhileRunning) {
    open(Example("column-ibc.kpw"));
    p->tables.Load(p->s, QString());
    // Cancelled as soon as the dialog shows the run, before the worker has begun.
    p->tables.changed = [&] {
        if (p->tables.form.running) p->tables.Cancel();
    };
    ASSERT_TRUE(p->tables.Start());
    p->tables.changed = nullptr;
    EXPECT_TRUE(p->tables.form.running);
    EXPECT_EQ(p->tables.form.lblStatus, "Working...");
    EXPECT_FALSE(p->tables.Start());
    ASSERT_TRUE(p->tables.Wait());
    EXPECT_TRUE(p->tables.table()->cancelled);
    EXPECT_FALSE(p->tables.form.running);
    EXPECT_EQ(p->tables.table()->rows.size(), 1);
    EXPECT_TRUE(p->tables.form.lblStatus.startsWith("Cancelled after 1 of "))
        << p->tables.form.lblStatus.toStdString();
    const QString csv = install.dir.filePath("part.csv");
    EXPECT_TRUE(p->tables.SaveCsv(csv));

    ASSERT_TRUE(p->tables.Start());
    p->tables.Load(p->s, QString());
    EXPECT_FALSE(p->tables.form.running);
    EXPECT_FALSE(p->tables.table().has_value());
    int changes = 0;
    {
        LoadTablePresenter own(*session.db, msg);
        own.Load(p->s, QString());
        own.form.txtValues = QStringLiteral("10, 20, 30, 40, 50, 60, 70, 80, 90, 100");
        own.changed = [&] { ++changes; };
        ASSERT_TRUE(own.Start());
    }  // gone mid-run: it waits for its worker and tells no one
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(msg.shown.isEmpty());
}

// Only products ticked in the dialog; none ticked is every product. Ticks survive reopening.
TEST_F(LoadTableDialog, ProductsTicked) {
    open(Example("column-ibc.kpw"));
    p->tables.Load(p->s, QString());
    ASSERT_GE(p->tables.form.lstTableProducts.size(), 2);
    const qint16 id = p->tables.form.lstTableProducts[1].id;
    p->tables.form.lstTableProducts[1].ticked = true;
    p->tables.form.txtValues = QStringLiteral("20");
    ASSERT_TRUE(p->tables.Run());
    for (const LoadTableRow& r : p->tables.table()->rows) EXPECT_EQ(r.size.productId, id);
    p->tables.Load(p->s, QString());
    EXPECT_TRUE(p->tables.form.lstTableProducts[1].ticked);
    EXPECT_FALSE(p->tables.table().has_value());
}

// The menu command: refused without the member's inputs. A picked cell asks before it
// replaces the design's size, height and load; on Yes it is checked in full in the window while
// the table stays open for the next cell.
TEST_F(LoadTableDialog, MenuCommandAsksThenChecksEachPickedCell) {
    p->LoadTables();
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    open(Example("column-ibc.kpw"));
    const double height = p->s.member.Height;
    QList<LoadTableCell> applied;
    dialogs.scripts["frmLoadTables"] = [&](DialogPresenter& d) {
        auto& t = static_cast<LoadTablePresenter&>(d);
        t.form.txtValues = QStringLiteral("25");
        if (!t.Run()) return DialogResult::Cancelled;
        QList<int> twoPly;
        for (int r = 0; r < t.table()->rows.size(); ++r)
            if (t.table()->rows[r].size.plies == 2 &&
                t.table()->rows[r].inches[0] != LoadTable::kNoHeight)
                twoPly << r;
        if (twoPly.size() < 2) return DialogResult::Cancelled;
        msg.clear();
        msg.answers = {MsgAnswer::No};
        EXPECT_FALSE(t.ChooseCell(twoPly[0], 0));
        EXPECT_EQ(p->s.member.Height, height);  // No: the design stays as it was
        EXPECT_FALSE(p->Modified());
        for (int r : {twoPly[0], twoPly[1]}) {
            msg.answers = {MsgAnswer::Yes};
            EXPECT_TRUE(t.ChooseCell(r, 0));
            applied << *t.chosen();
            EXPECT_EQ(p->s.member.Height * 12, applied.last().inches);
            EXPECT_TRUE(allPassed()) << failedRows().toStdString();
        }
        return DialogResult::Cancelled;  // closed by the designer
    };
    p->LoadTables();
    ASSERT_EQ(applied.size(), 2);
    ASSERT_GE(msg.shown.size(), 3);
    EXPECT_EQ(msg.shown[0].title, "Load Tables");
    EXPECT_EQ(msg.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(msg.shown[0].text,
              "Check " + applied[0].size.description() + " at " +
                  LoadTableHeightText(applied[0].inches) +
                  " with 25 psf in the window?  This replaces the size, the height and the wind "
                  "load of the design there.");
    // The last cell picked is the design in the window, changed from its file.
    EXPECT_EQ(p->s.WindLoad, 25);
    EXPECT_EQ(p->s.member.Plies, 2);
    EXPECT_EQ(p->s.member.Height * 12, applied[1].inches);
    EXPECT_EQ(p->form.currentTab, kTabCalculations);
    EXPECT_TRUE(p->Modified());
    EXPECT_TRUE(p->tables.form.lblStatus.startsWith("Checked in the window: "));
}

}  // namespace
