// The connections tab and the settings dialog driven through their widgets, and the
// compaction when the window closes.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "guifixture.h"
#include "settings/settingspresenter.h"
#include "shell/ui/settingsdialog.h"

using namespace plxgui;

namespace {

QByteArray Sample() {
    // Reads the example column design shipped with the sources; the tests below expect it to use
    // four 16d Common nails.
    QFile f(QStringLiteral(PLX_SOURCE_DIR "/examples/column-ibc.kpw"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QByteArray WithHardware() {
    QByteArray t = Sample();
    // Blanking the nail type and setting the count to 0 removes the nails, and the appended SHW
    // keys, ending in CRLF like the rest of the file, add two tie hardware pieces rated 538 each.
    // replace returns the array itself, so the two calls chain.
    t.replace("NailType=16d Common", "NailType=").replace("NailQTY=4", "NailQTY=0");
    return t +
           "SHWValue=538\r\nSHWNailing=(8) 10d x 1 1/2\" nails, 4 per end\r\n"
           "SHWManuf=Generic Hardware A 4 1/2\" stud-to-plate tie\r\nSHWQty=2\r\n";
}

class ConnectionsWindow : public MainWindowTest {
  protected:
    /// Opens a design; the changes made to the one before are not saved.
    void open(const QByteArray& text, const QString& name) {
        // WriteFile returns the path it wrote, which becomes the faked open dialog's answer.
        dialogs.openAnswer = plxtest::WriteFile(install.dir.filePath("Jobs/" + name), text);
        // asked holds the index the save prompt will get, or -1 when the design is unchanged and
        // no prompt should come.
        const qsizetype asked = presenter->Modified() ? msg.shown.size() : -1;
        // Prepending makes Discard answer the save prompt ahead of any answers a test has already
        // queued.
        if (asked >= 0) msg.answers.prepend(plx::MsgAnswer::Discard);
        trigger("actOpen");
        // Only a save prompt, identified by its buttons, is removed, so each test's checks of
        // msg.shown see just the messages it caused.
        if (asked >= 0 && asked < msg.shown.size() &&
            msg.shown[asked].buttons == plx::MsgButtons::SaveDiscardCancel)
            msg.shown.removeAt(asked);
    }
    void calculateAndEnterConnections() {
        auto* tabs = find<QTabWidget>("SSTab1");
        // Calculating from the calculations tab is what enables the connections tab; ASSERT_TRUE
        // stops this helper when it does not.
        tabs->setCurrentIndex(plx::kTabCalculations);
        trigger("actCalculate");
        ASSERT_TRUE(tabs->isTabEnabled(plx::kTabConnections));
        tabs->setCurrentIndex(plx::kTabConnections);
    }
    void choose(const QString& combo, const QString& text) {
        auto* c = find<QComboBox>(combo);
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->isEnabled()) << combo.toStdString();
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // it is emitted by hand to run the window's handler as a pick would.
        Q_EMIT c->activated(i);
    }
    QString label() { return find<QLabel>("lblTest")->text(); }
};

}  // namespace

TEST_F(ConnectionsWindow, NailsAndHardwareThroughTheWidgets) {
    open(Sample(), "nails.kpw");
    calculateAndEnterConnections();
    EXPECT_EQ(find<QComboBox>("cboNailSize")->currentText(), "16d Common");
    EXPECT_EQ(find<QComboBox>("cboNailQty")->currentText(), "4");
    EXPECT_FALSE(find<QFrame>("fraSHW")->isEnabled());
    EXPECT_EQ(label(), "NOT TESTED");
    // Before any test the result label shows white text.
    EXPECT_TRUE(find<QLabel>("lblTest")->styleSheet().contains("color: white"));

    QTest::mouseClick(find<QPushButton>("cmdTest"), Qt::LeftButton);
    EXPECT_EQ(label(), "PASSED");  // 115 x 4 x 3 = 1380 against 720
    // The values line shows both figures with a "≥" between capacity and demand.
    EXPECT_EQ(find<QLabel>("lblTestValues")->text(), "Capacity 1,380 lb \u2265 demand 720 lb");
    EXPECT_TRUE(find<QLabel>("lblTest")->styleSheet().contains("#00d000"));
    shot("10-connection-passed");
    // One nail gives 115 x 1 x 3 = 345, below the 720 demand.
    choose("cboNailQty", "1");  // 345
    EXPECT_EQ(label(), "FAILED");
    EXPECT_TRUE(find<QLabel>("lblTest")->styleSheet().contains("#ff2020"));

    // Ticking the hardware box enables its frame and disables and empties the nail size.
    QTest::mouseClick(find<QCheckBox>("chkSHW"), Qt::LeftButton);
    EXPECT_TRUE(find<QFrame>("fraSHW")->isEnabled());
    EXPECT_FALSE(find<QComboBox>("cboNailSize")->isEnabled());
    EXPECT_EQ(find<QComboBox>("cboNailSize")->currentText(), "");
    choose("cboSuppHW", "Generic Hardware B 7\" twist strap");
    // The twist strap offers two quantities.
    EXPECT_EQ(find<QComboBox>("cboSHWQty")->count(), 2);
    choose("cboSHWQty", "2");
    // Two straps give 717 x 2 = 1434 against the 720 demand.
    EXPECT_EQ(label(), "PASSED");  // 717 x 2
    shot("11-connection-hardware");
    QTest::mouseClick(find<QCheckBox>("chkSHW"), Qt::LeftButton);
    // Unticking clears the hardware choice; the single nail chosen earlier still fails.
    EXPECT_EQ(label(), "FAILED");
    EXPECT_EQ(find<QComboBox>("cboSuppHW")->currentText(), "");
    EXPECT_TRUE(find<QComboBox>("cboNailSize")->isEnabled());
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();

    // Another member type: the stud was never checked, so no result and no tab.
    trigger("actStud");
    // The result belongs to the column; the stud has no check yet, so its connections tab stays
    // disabled and its labels are blank.
    EXPECT_FALSE(find<QTabWidget>("SSTab1")->isTabEnabled(plx::kTabConnections));
    EXPECT_EQ(label(), "NOT TESTED");
    EXPECT_EQ(find<QLabel>("lblTestValues")->text(), "");
}

// Hardware design then plain design, and the reverse: the window shows what each file holds.
TEST_F(ConnectionsWindow, ReopenedDesignsShowOnlyTheirOwnHardware) {
    struct Step {
        QByteArray text;
        bool hardware;
    };
    // Both orders are run, so hardware left over from the design before, or nails missing after
    // it, would show up as a wrong value.
    const QList<QList<Step>> sequences = {{{WithHardware(), true}, {Sample(), false}},
                                          {{Sample(), false}, {WithHardware(), true}}};
    for (const auto& sequence : sequences) {
        for (const Step& step : sequence) {
            SCOPED_TRACE(step.hardware ? "hardware" : "plain");
            open(step.text, "design.kpw");
            calculateAndEnterConnections();
            EXPECT_EQ(find<QCheckBox>("chkSHW")->isChecked(), step.hardware);
            EXPECT_EQ(find<QFrame>("fraSHW")->isEnabled(), step.hardware);
            EXPECT_EQ(find<QComboBox>("cboSuppHW")->currentText(),
                      step.hardware ? "Generic Hardware A 4 1/2\" stud-to-plate tie" : "");
            EXPECT_EQ(find<QComboBox>("cboSHWQty")->currentText(), step.hardware ? "2" : "");
            EXPECT_EQ(find<QComboBox>("cboNailSize")->currentText(),
                      step.hardware ? "" : "16d Common");
            QTest::mouseClick(find<QPushButton>("cmdTest"), Qt::LeftButton);
            EXPECT_EQ(label(), "PASSED");
            // Hardware gives 538 x 2 = 1076 and nails give 115 x 4 x 3 = 1380.
            EXPECT_EQ(presenter->conn.lastResult->capacity, step.hardware ? 1076 : 1380);
            // Saved and reopened: the same file and the same result.
            const QByteArray written = plx::DesignFileText(session.state, presenter->conn.Extras());
            open(written, "again.kpw");
            calculateAndEnterConnections();
            QTest::mouseClick(find<QPushButton>("cmdTest"), Qt::LeftButton);
            EXPECT_EQ(label(), "PASSED");
            EXPECT_EQ(presenter->conn.lastResult->capacity, step.hardware ? 1076 : 1380);
            EXPECT_EQ(plx::DesignFileText(session.state, presenter->conn.Extras()), written);
        }
    }
}

TEST_F(MainWindowTest, SettingsDialogThroughItsWidgets) {
    // The presenter works on the session's database and state directly, so saving changes
    // session.state.
    plx::SettingsPresenter p(*session.db, session.state, msg, plx::kAppTitle);
    p.Load();
    plx::SettingsDialog dlg(p, window.get());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), "Default Settings");
    for (const char* hidden : {"txtC", "txtCurvFact", "txtFormFact", "txtVolFact", "txtBSF",
                               "txtDSStatic", "txtStudStatic", "txtHdrStatic", "lstWallDepth"}) {
        QWidget* w = dlg.findChild<QWidget*>(hidden);
        ASSERT_TRUE(w) << hidden;
        EXPECT_FALSE(w->isVisible()) << hidden;
    }
    auto* column = dlg.findChild<QListWidget*>("lstDeflSetting");
    auto* other = dlg.findChild<QLineEdit*>("txtDSOther");
    ASSERT_TRUE(column && other);
    EXPECT_EQ(column->selectedItems().value(0)->text(), "180");  // the catalogue's DEFL
    if (qEnvironmentVariableIsSet("PLX_GUI_SHOTS"))
        dlg.grab().save(QDir(qEnvironmentVariable("PLX_GUI_SHOTS")).filePath("20-settings.png"));

    // Letters do not pass the key filter; typing clears the list's choice.
    other->setFocus();
    // The key filter drops the 'a' and the ';', leaving "250", and typing in Other clears the
    // list's selection.
    QTest::keyClicks(other, "2a5;0");
    EXPECT_EQ(other->text(), "250");
    EXPECT_TRUE(column->selectedItems().isEmpty());
    // Choosing an item empties Other again.
    QTest::mouseClick(column->viewport(), Qt::LeftButton, {},
                      column->visualItemRect(column->item(2)).center());
    EXPECT_EQ(other->text(), "");
    EXPECT_EQ(column->selectedItems().value(0)->text(), "240");
    // A choice replaces the one before it, above it or below it in the list.
    for (const int item : {3, 1, 2}) {
        QTest::mouseClick(column->viewport(), Qt::LeftButton, {},
                          column->visualItemRect(column->item(item)).center());
        ASSERT_EQ(column->selectedItems().size(), 1) << item;
        EXPECT_EQ(column->selectedItems().value(0), column->item(item));
    }

    // A double-click on this field shows an Information message.
    QTest::mouseDClick(dlg.findChild<QLineEdit*>("txtBLCFact"), Qt::LeftButton);
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Information");

    // Exit asks; No keeps the dialog.
    msg.clear();
    msg.answers = {plx::MsgAnswer::No};
    // Exit asks first; answering No keeps the dialog open.
    QTest::mouseClick(dlg.findChild<QPushButton*>("btnExit"), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(msg.shown.value(0).title, "Exit");

    auto* pl = dlg.findChild<QLineEdit*>("txtPL");
    // Save writes 500 to PlateValue. The deflection limit is 240 because item 2 was picked last in
    // the loop above.
    pl->setText("500");
    QTest::mouseClick(dlg.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(session.state.PlateValue, 500);
    EXPECT_EQ(session.state.ColumnDeflectionLimit, 240);
    EXPECT_TRUE(session.state.SettingsChanged);
}

TEST_F(MainWindowTest, DefaultsOpensTheSettingsAndStaleResultsGo) {
    fillColumnAndEnterCalculations();
    // rowOf finds the row whose given column holds the text, so the test does not depend on the
    // catalogue's row order.
    tick("lstProducts", rowOf("lstProducts", 2, "2.0E LVL"));
    tick("lstWidth", rowOf("lstWidth", 1, "1.75"));
    tick("lstPlies", rowOf("lstPlies", 1, "3"));
    tick("lstDepth", rowOf("lstDepth", 1, "9.25"));
    trigger("actCalculate");
    ASSERT_GT(find<QTableView>("grdSCheck")->model()->rowCount(), 0);

    // Leaving without saving keeps the results.
    trigger("mnuSettings");
    EXPECT_EQ(dialogSeam.shown, QStringList({"frmSettings"}));
    EXPECT_GT(find<QTableView>("grdSCheck")->model()->rowCount(), 0);

    // The script plays the dialog: it sets the KCE factor, saves, and reports Accepted only when
    // Save succeeds.
    dialogSeam.scripts["frmSettings"] = [](plx::DialogPresenter& d) {
        auto& p = static_cast<plx::SettingsPresenter&>(d);
        p.form.txtKCEFact = "0.5";
        return p.Save() ? plx::DialogResult::Accepted : plx::DialogResult::Cancelled;
    };
    trigger("actDefaults");
    // The accepted settings clear the old check results, copy 0.5 into the KCE box, and fill the
    // product list again.
    EXPECT_EQ(find<QTableView>("grdSCheck")->model()->rowCount(), 0);
    EXPECT_EQ(session.state.KCE, 0.5);
    EXPECT_EQ(box("txtKCE")->text(), "0.5");
    EXPECT_GT(find<QTableView>("lstProducts")->model()->rowCount(), 1);
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();
}

TEST_F(MainWindowTest, ClosingCompactsTheCatalogue) {
    // Rows left in Solution_List and a Temp.mdb from an earlier crash must both be gone after
    // closing.
    session.db->execScript(
        "INSERT INTO Solution_List (Product_ID, Width) VALUES (1, 1.75), (2, 3.5)");
    plxtest::WriteFile(install.dir.filePath("BIN/Temp.mdb"), "left by a crash");
    // Yes answers the one question asked on closing.
    msg.answers = {plx::MsgAnswer::Yes};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(msg.shown.size(), 1) << msg.shown.value(1).text.toStdString();
    // Closing releases the session's database before it is compacted.
    EXPECT_FALSE(session.db);
    EXPECT_FALSE(QFile::exists(install.dir.filePath("BIN/Temp.mdb")));
    auto db = plx::Database::open(install.db(), plxtest::kPassword);
    // The catalogue is reopened with the test password, and Solution_List must be empty.
    EXPECT_EQ(db->first("SELECT count(*) AS n FROM Solution_List")->num("n"), 0);
}

TEST_F(MainWindowTest, AFailedCompactionIsReportedAndTheWindowStillCloses) {
    // A non-empty folder where Temp.mdb would go makes the compaction fail.
    ASSERT_TRUE(QDir().mkpath(install.dir.filePath("BIN/Temp.mdb/in-the-way")));
    msg.answers = {plx::MsgAnswer::Yes};
    EXPECT_TRUE(window->close());
    ASSERT_EQ(msg.shown.size(), 2);
    // The failure is shown as a second message, titled with the routine's name, and the window
    // still closes.
    EXPECT_EQ(msg.shown[1].title, "Unexpected Error - CompactDB");
    EXPECT_EQ(msg.shown[1].icon, plx::MsgIcon::Information);
    // The catalogue can still be opened after the failed compaction.
    EXPECT_NO_THROW(plx::Database::open(install.db(), plxtest::kPassword));
}
