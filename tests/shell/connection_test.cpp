// The connections tab's rules and the connection test, on the real catalogue.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "presenterfixture.h"
#include "shell/mainpresenter.h"
#include "support/testsupport.h"

using namespace plx;

namespace {

const QString kSample = QStringLiteral(PLX_SOURCE_DIR "/examples/column-ibc.kpw");

class Connections : public plxtest::PresenterTest {
  protected:
    /// Opens a design, calculates it and enters the connections tab.
    void openAndCalculate(const QString& path) {
        ASSERT_TRUE(p->OpenDesign(path, true));
        p->SelectTab(kTabCalculations);
        p->calc.Calculate();
        ASSERT_EQ(s().CheckOutcome, Outcome::Pass);
        ASSERT_TRUE(p->form.tabEnabled[kTabConnections]);
        p->SelectTab(kTabConnections);
    }
    /// A sample design with the nail choice cleared.
    QString plainFile(const std::function<QByteArray(QByteArray)>& edit = {}) {
        QFile f(kSample);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        text.replace("NailType=16d Common", "NailType=");
        text.replace("NailSize=115", "NailSize=0");
        text.replace("NailQTY=4", "NailQTY=0");
        if (edit) text = edit(text);
        return plxtest::WriteFile(install.dir.filePath("Jobs/plain.kpw"), text);
    }
    int row(const QStringList& list, const QString& text) const {
        const int i = static_cast<int>(list.indexOf(text));
        EXPECT_GE(i, 0) << text.toStdString();
        return i;
    }
    void chooseNails(const QString& size, const QString& qty) {
        p->conn.ChooseNailSize(row(p->conn.form.nailSizeList, size));
        p->conn.ChooseNailQty(row(p->conn.form.nailQtyList, qty));
    }
    void chooseHardware(const QString& piece, const QString& qty) {
        if (!p->conn.form.chkSHW) p->conn.SetSupplementalHardware(true);
        p->conn.ChooseSuppHW(row(p->conn.form.suppHWList, piece));
        p->conn.ChooseSHWQty(row(p->conn.form.shwQtyList, qty));
    }
    DesignState& s() { return session.state; }
    const ConnectionsForm& f() const { return p->conn.form; }
};

}  // namespace

TEST_F(Connections, NailsPassAtEqualDemandAndFailBelowIt) {
    openAndCalculate(plainFile());
    EXPECT_EQ(f().lblTest, "NOT TESTED");
    EXPECT_EQ(f().nailSizeList.value(0), "");
    EXPECT_TRUE(f().nailQtyList.isEmpty());  // no size chosen yet
    EXPECT_EQ(f().lblSuppInfo, "( Supplemental Hardware is per Column. )");
    EXPECT_FALSE(f().endGrainVisible);

    // 1.75" x 9.25", 3 plies, 20' under 72 plf: 720 lb at each end.
    p->conn.ChooseNailSize(row(f().nailSizeList, "8d Common"));
    EXPECT_EQ(s().NailSize, 75);
    EXPECT_EQ(f().nailQtyList, QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(f().lblTest, "NOT TESTED");  // no quantity yet: no test
    p->conn.ChooseNailQty(row(f().nailQtyList, "3"));
    EXPECT_EQ(f().lblTest, "FAILED");  // 75 x 3 x 3 = 675
    ASSERT_TRUE(p->conn.lastResult);
    EXPECT_EQ(p->conn.lastResult->capacity, 675);
    EXPECT_EQ(p->conn.lastResult->demand, 720);
    EXPECT_EQ(s().CheckOutcome, Outcome::Fail);

    s().WindLoadPLF = 67.5;  // demand 675, equal to the capacity
    p->conn.Test();
    EXPECT_EQ(f().lblTest, "PASSED");
    EXPECT_EQ(s().CheckOutcome, Outcome::Pass);

    // A new size tests again at once, since a quantity is set.
    p->conn.ChooseNailSize(row(f().nailSizeList, "16d Common"));
    EXPECT_EQ(f().lblTest, "PASSED");
    EXPECT_EQ(p->conn.lastResult->capacity, 115 * 3 * 3);
    p->conn.SetNailLocation(1);
    EXPECT_EQ(f().lblTest, "NOT TESTED");
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();

    // Calculate makes the result stale.
    p->SelectTab(kTabCalculations);
    p->conn.Test();
    p->calc.Calculate();
    EXPECT_EQ(f().lblTest, "NOT TESTED");
}

TEST_F(Connections, QuantityBeforeSizeIsRefused) {
    openAndCalculate(plainFile());
    p->conn.SetSupplementalHardware(true);  // empties the nail size
    p->conn.SetSupplementalHardware(false);
    // A list left from before cannot be used without a size.
    p->conn.form.nailQtyList = QStringList({"1", "2"});
    msg.clear();
    p->conn.ChooseNailQty(1);
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Error");
    EXPECT_EQ(msg.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(msg.shown[0].text, "You must chose a NAIL SIZE before choosing NAIL QUANTITY.");
    EXPECT_EQ(f().cboNailQty, "");
    EXPECT_EQ(s().NailQTY, 0);
}

TEST_F(Connections, HardwareOnlyAndItsDurationConversion) {
    openAndCalculate(plainFile([](QByteArray t) {
        t.replace("BendingDurationFactor=1.60", "BendingDurationFactor=1.33");
        return t;
    }));
    chooseNails("16d Common", "5");
    p->conn.SetSupplementalHardware(true);
    EXPECT_TRUE(f().fraSHWEnabled);
    EXPECT_FALSE(f().nailBoxesEnabled);
    EXPECT_EQ(f().cboNailSize, "");
    EXPECT_EQ(f().cboNailQty, "");
    EXPECT_EQ(s().NailSize, 0);
    EXPECT_EQ(s().NailQTY, 0);
    EXPECT_EQ(f().lblTest, "FAILED");  // nothing holds the member yet

    // Pieces up to the 9.25" depth; two faces of floor(9.25 / 7) pieces.
    EXPECT_TRUE(f().suppHWList.contains("Generic Hardware C 9\" heavy strap tie"));
    p->conn.ChooseSuppHW(row(f().suppHWList, "Generic Hardware B 7\" twist strap"));
    EXPECT_EQ(s().SHWValue, 596);  // 717 for a load duration of 1.33
    EXPECT_EQ(s().SHWNailing, "(12) 10d common nails, 6 per end");
    EXPECT_EQ(f().shwQtyList, QStringList({"1", "2"}));
    p->conn.ChooseSHWQty(row(f().shwQtyList, "1"));
    EXPECT_EQ(f().lblTest, "FAILED");  // 596 < 720
    p->conn.ChooseSHWQty(row(f().shwQtyList, "2"));
    EXPECT_EQ(f().lblTest, "PASSED");
    p->conn.Test();  // a second test keeps 596
    EXPECT_EQ(s().SHWValue, 596);
    EXPECT_EQ(p->conn.lastResult->capacity, 1192);

    // Clearing the tick: no fasteners are left and the test says so.
    p->conn.SetSupplementalHardware(false);
    EXPECT_EQ(f().lblTest, "FAILED");
    EXPECT_EQ(p->conn.lastResult->capacity, 0);
    EXPECT_EQ(f().cboSuppHW, "");
    EXPECT_EQ(f().cboSHWQty, "");
    EXPECT_FALSE(f().fraSHWEnabled);
    EXPECT_TRUE(f().nailBoxesEnabled);
    EXPECT_EQ(s().SHWValue, 0);
    EXPECT_EQ(s().SHWQty, 0);
}

TEST_F(Connections, DeepMembersOfferNoNailsAndStaleQuantitiesAreDropped) {
    openAndCalculate(kSample);
    EXPECT_EQ(f().cboNailSize, "16d Common");
    EXPECT_EQ(f().cboNailQty, "4");
    p->conn.Test();
    EXPECT_EQ(f().lblTest, "PASSED");  // 115 x 4 x 3 = 1380

    // The same column 11.875" deep takes no nails: the 4 from before must not count.
    p->SelectTab(kTabCalculations);
    SelectionLists& l = design->lists;
    l.tick(l.depths, l.depths.find("Depth_Val", "9.25"), false);
    const int deep = l.depths.find("Depth_Val", "11.875");
    ASSERT_GE(deep, 0);
    l.tick(l.depths, deep, true);
    p->calc.Calculate();
    ASSERT_EQ(s().CheckOutcome, Outcome::Pass);
    p->SelectTab(kTabConnections);
    EXPECT_TRUE(f().nailQtyList.isEmpty());
    EXPECT_EQ(f().cboNailQty, "");
    EXPECT_EQ(f().lblNailQtyNote,
              "A 11.875\" deep column takes no nails per ply: use supplemental hardware.");
    p->conn.Test();
    EXPECT_EQ(f().lblTest, "FAILED");
    EXPECT_EQ(p->conn.lastResult->capacity, 0);
    EXPECT_EQ(f().lblTestValues, "Capacity 0 lb < demand 720 lb");
}

TEST_F(Connections, NoResultOutlivesTheMemberItWasFor) {
    // Each of these changes the member the last test was for: the tab closes, NOT TESTED.
    const struct {
        const char* name;
        std::function<void(plx::MainPresenter&)> change;
    } cases[] = {
        {"member switch", [](plx::MainPresenter& m) { m.ChooseMemberType(MemberKind::Stud); }},
        {"design opened", [](plx::MainPresenter& m) { m.OpenDesign(kSample, true); }},
        {"back to the inputs", [](plx::MainPresenter& m) { m.SelectTab(kTabInformation); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openAndCalculate(kSample);
        p->conn.Test();
        ASSERT_EQ(f().lblTest, "PASSED");
        EXPECT_EQ(f().lblTestValues, "Capacity 1,380 lb \u2265 demand 720 lb");
        c.change(*p);
        EXPECT_EQ(f().lblTest, "NOT TESTED");
        EXPECT_EQ(f().lblTestValues, "");
        EXPECT_FALSE(p->form.tabEnabled[kTabConnections]);
        EXPECT_FALSE(p->conn.lastResult.has_value());
    }
}

TEST_F(Connections, FailuresAreReportedAndKeepTheLabel) {
    session.db->execScript(
        "UPDATE Nail_Sizes SET End_Grain = 40000 WHERE Description = '8d Common'");
    session.db->execScript("INSERT INTO Nail_Sizes VALUES ('Big', 30000, 30000)");
    p->conn.FillNailSizes();
    QByteArray stud;
    {
        QFile in(QStringLiteral(PLX_SOURCE_DIR "/examples/stud-wisconsin.kpw"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        stud = in.readAll();
    }
    openAndCalculate(plxtest::WriteFile(install.dir.filePath("Jobs/stud.kpw"), stud));
    EXPECT_TRUE(f().endGrainVisible);
    if (f().chkSHW) p->conn.SetSupplementalHardware(false);
    chooseNails("8d Common", "1");
    const QString before = f().lblTest;
    ASSERT_NE(before, "NOT TESTED");
    p->conn.SetNailLocation(1);  // end grain: 40000 lb a nail does not fit 16 bits
    msg.clear();
    p->conn.Test();
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Unexpected Error - cmdTestClick");
    EXPECT_EQ(msg.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(f().lblTest, "NOT TESTED");  // the label keeps its text
    EXPECT_EQ(s().NailSize, 75);

    // 30000 lb nails: the capacity passes 32767 and is still counted exactly.
    p->conn.ChooseNailSize(row(f().nailSizeList, "Big"));
    p->conn.SetNailLocation(0);
    p->conn.ChooseNailQty(row(f().nailQtyList, "3"));
    EXPECT_EQ(f().lblTest, "PASSED");
    EXPECT_EQ(p->conn.lastResult->capacity, 30000LL * 3 * s().member.Plies);
}

// A reopened design shows the hardware it was saved with and never another design's.
TEST_F(Connections, ReopeningFollowsTheFilesHardware) {
    openAndCalculate(plainFile());
    chooseHardware("Generic Hardware A 4 1/2\" stud-to-plate tie", "2");
    ASSERT_EQ(f().lblTest, "PASSED");  // 538 x 2 = 1076
    const QString saved = install.dir.filePath("Jobs/hardware.kpw");
    ASSERT_TRUE(p->SaveDesign(saved));
    const QByteArray written = DesignFileText(s(), p->conn.Extras());
    ASSERT_TRUE(written.contains("SHWManuf=Generic Hardware A 4 1/2\" stud-to-plate tie"));

    // A plain design opened next holds none of it.
    openAndCalculate(plainFile());
    EXPECT_FALSE(f().chkSHW);
    EXPECT_FALSE(f().fraSHWEnabled);
    EXPECT_TRUE(f().nailBoxesEnabled);
    EXPECT_EQ(f().cboSuppHW, "");
    EXPECT_EQ(f().cboSHWQty, "");
    EXPECT_EQ(s().SHWValue, 0);
    EXPECT_EQ(s().SHWQty, 0);
    p->conn.Test();
    EXPECT_EQ(f().lblTest, "FAILED");
    EXPECT_EQ(p->conn.lastResult->capacity, 0);

    // The hardware design again: ticked, restored, the same result and the same file.
    msg.clear();
    ASSERT_TRUE(p->OpenDesign(saved, true));
    EXPECT_TRUE(f().chkSHW);
    EXPECT_TRUE(f().fraSHWEnabled);
    EXPECT_FALSE(f().nailBoxesEnabled);
    EXPECT_EQ(f().cboSuppHW, "Generic Hardware A 4 1/2\" stud-to-plate tie");
    EXPECT_EQ(f().cboSHWQty, "2");
    EXPECT_FALSE(p->form.tabEnabled[kTabConnections]);  // until calculated again
    p->SelectTab(kTabCalculations);
    p->calc.Calculate();
    EXPECT_EQ(f().lblTest, "NOT TESTED");  // restoring ran no test by itself
    p->SelectTab(kTabConnections);
    EXPECT_EQ(f().shwQtyList, QStringList({"1", "2", "3", "4"}));
    p->conn.Test();
    EXPECT_EQ(f().lblTest, "PASSED");
    EXPECT_EQ(p->conn.lastResult->capacity, 1076);
    EXPECT_EQ(DesignFileText(s(), p->conn.Extras()), written);
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();
}

TEST_F(Connections, AHardwareChoiceTheCatalogueCannotTestIsNeverPassed) {
    // A piece the catalogue lacks, and a listed piece whose value in the file is not the
    // catalogue's: both are shown as saved, said to be untestable and never tested, also after
    // the designer picks the file's own text again.
    const struct {
        const char* name;
        QByteArray lines;
        const char* said;
    } cases[] = {
        {"lacking",
         "SHWValue=700\r\nSHWNailing=(6) 10d\r\nSHWManuf=Old Maker 6\" tie\r\nSHWQty=2\r\n",
         "is not offered"},
        {"another value",
         "SHWValue=5380\r\nSHWNailing=(8) 10d\r\nSHWManuf=Generic Hardware A 4 1/2\" "
         "stud-to-plate tie\r\nSHWQty=2\r\n",
         "holds 5380 lb, not the catalogue's 538 lb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msg.clear();
        openAndCalculate(plainFile([&c](QByteArray t) { return t + c.lines; }));
        EXPECT_EQ(f().cboSHWQty, "2");
        ASSERT_FALSE(p->conn.refusedChoices.isEmpty());
        EXPECT_TRUE(p->conn.refusedChoices.first().contains(c.said))
            << p->conn.refusedChoices.first().toStdString();
        // The window offers the shown texts beyond the lists; choosing them changes nothing.
        p->conn.ChooseSuppHW(static_cast<int>(f().suppHWList.size()));
        p->conn.ChooseSHWQty(static_cast<int>(f().shwQtyList.size()));
        p->conn.Test();
        EXPECT_EQ(f().lblTest, "NOT TESTED");
        EXPECT_FALSE(p->conn.lastResult.has_value());
    }
    // The value a test at the 1.33 load duration leaves in a design is the catalogue's too.
    openAndCalculate(plainFile([](QByteArray t) {
        return t +
               "SHWValue=451\r\nSHWNailing=(8) 10d\r\nSHWManuf=Generic Hardware A 4 1/2\" "
               "stud-to-plate tie\r\nSHWQty=2\r\n";
    }));
    EXPECT_TRUE(p->conn.refusedChoices.isEmpty()) << p->conn.refusedChoices.value(0).toStdString();
}

TEST_F(Connections, AReopenedStudKeepsItsEndGrainNailing) {
    // The file holds the nail's value, not where it was driven; testing a reopened end-grain
    // design as toenailed would count the higher toenail value.
    openAndCalculate(PLX_SOURCE_DIR "/examples/stud-ibc-hurricane.kpw");
    ASSERT_TRUE(f().endGrainVisible);
    p->conn.SetNailLocation(1);
    chooseNails("16d Common", "2");
    ASSERT_TRUE(p->conn.lastResult);
    const auto endGrain = p->conn.lastResult->capacity;
    EXPECT_EQ(s().NailSize, 92);
    const QString saved = install.dir.filePath("Jobs/endgrain.kpw");
    ASSERT_TRUE(p->SaveDesign(saved));

    for (const bool reopenEndGrain : {true, false}) {
        SCOPED_TRACE(reopenEndGrain);
        QString path = saved;
        if (!reopenEndGrain) {
            QFile in(saved);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            path = plxtest::WriteFile(install.dir.filePath("Jobs/toenail.kpw"),
                                      in.readAll().replace("NailSize=92", "NailSize=115"));
        }
        openAndCalculate(path);
        EXPECT_EQ(f().nailLocation, reopenEndGrain ? 1 : 0);
        p->conn.Test();
        ASSERT_TRUE(p->conn.lastResult);
        EXPECT_EQ(s().NailSize, reopenEndGrain ? 92 : 115);
        if (reopenEndGrain) EXPECT_EQ(p->conn.lastResult->capacity, endGrain);
        // Entering the tab again offers toenailing, as for any design.
        p->SelectTab(kTabCalculations);
        p->SelectTab(kTabConnections);
        EXPECT_EQ(f().nailLocation, 0);
    }
}
