// The File commands without a window: what changed since the design was opened, saved or
// started, the "Save changes?" question before Open, New and Exit, the title and the recent
// designs.
#include <gtest/gtest.h>

#include <QFile>

#include "presenterfixture.h"
#include "shell/mainpresenter.h"
#include "shell/recentdesigns.h"
#include "support/testsupport.h"

using namespace plx;

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class FileCommands : public plxtest::PresenterTest {
  protected:
    void SetUp() override {
        PresenterTest::SetUp();
        recent = std::make_unique<RecentDesigns>(install.dir.filePath("recent.ini"));
        p->recent = recent.get();
        p->hooks.chooseOpenPath = [this] {
            ++opens;
            return openAnswer;
        };
        p->hooks.chooseSavePath = [this](const QString& suggested) {
            suggestions << suggested;
            return saveAnswer;
        };
    }
    /// A copy of an example in the installation's job folder.
    QString copy(const char* example, const QString& name) {
        return plxtest::WriteFile(install.dir.filePath("Jobs/" + name),
                                  Bytes(QStringLiteral(PLX_SOURCE_DIR "/examples/") + example));
    }
    /// A change a designer makes on the member tab: the axial load.
    void changeLoad(const QString& text) {
        p->member.EnterBox(Box::AxialComp);
        p->member.form.txtAxialComp = text;
        p->member.TextEdited();
        p->member.LeaveAxialComp();
    }
    QString title(const QString& name) const {
        return name + " - Corvane Pillarix Version " + session.inst.VersionString;
    }

    std::unique_ptr<RecentDesigns> recent;
    QString openAnswer, saveAnswer;
    int opens = 0;
    QStringList suggestions;
};

}  // namespace

TEST_F(FileCommands, ChangesShowInTheTitleUntilSaved) {
    EXPECT_FALSE(p->Modified());
    EXPECT_EQ(p->Caption(), title("Untitled"));

    const QString path = copy("column-ibc.kpw", "mine.kpw");
    ASSERT_TRUE(p->OpenDesign(path, true));
    EXPECT_FALSE(p->Modified());
    EXPECT_EQ(p->Caption(), title("mine.kpw"));
    // Going through the tabs changes nothing a save would write.
    p->SelectTab(kTabCalculations);
    p->SelectTab(kTabInformation);
    EXPECT_FALSE(p->Modified());

    changeLoad("7000");
    EXPECT_TRUE(p->Modified());
    EXPECT_EQ(p->Caption(), title("mine.kpw*"));
    changeLoad("6000");  // back to what the file holds
    EXPECT_FALSE(p->Modified());
    changeLoad("7000");

    // Save writes to the design's own file, without a dialog.
    ASSERT_TRUE(p->SaveCommand());
    EXPECT_TRUE(suggestions.isEmpty());
    EXPECT_FALSE(p->Modified());
    EXPECT_TRUE(Bytes(path).contains("AxialLoad=7000\r\n"));

    // A read that stops part way leaves a changed design that is no file's.
    QByteArray broken = Bytes(QStringLiteral(PLX_SOURCE_DIR "/examples/header-ibc.kpw"));
    broken.truncate(broken.indexOf("Depth="));
    const QString bad = plxtest::WriteFile(install.dir.filePath("Jobs/broken.kpw"), broken);
    msg.clear();
    EXPECT_FALSE(p->OpenDesign(bad, true));
    EXPECT_EQ(p->Caption(), title("Untitled*"));
    // A file that is not there changes nothing at all.
    ASSERT_TRUE(p->OpenDesign(path, true));
    EXPECT_FALSE(p->OpenDesign(install.dir.filePath("Jobs/none.kpw"), true));
    EXPECT_EQ(p->Caption(), title("mine.kpw"));
}

// Open, New and Exit on a changed design, for each answer: Save writes the design to its file
// and goes on, Don't Save goes on and writes nothing, Cancel keeps everything as it was.
TEST_F(FileCommands, OpenNewAndExitAskToSaveChangesFirst) {
    const QString other = copy("header-ibc.kpw", "other.kpw");
    const struct {
        const char* command;
        std::function<bool()> run;
        std::function<bool()> wentOn;  // the command did what it does
    } commands[] = {
        {"Open", [&] { return p->OpenCommand(); },
         [&] {
             return p->designPath == other && session.state.member.MemberType == MemberKind::Header;
         }},
        {"New", [&] { return p->NewDesign(); },
         [&] {
             return p->designPath.isEmpty() && session.state.member.Height == 0 &&
                    p->form.currentTab == kTabBuildingCode;
         }},
        {"Exit", [&] { return p->MayClose(); }, [] { return true; }},
    };
    const struct {
        MsgAnswer answer;
        bool goesOn, written;
    } answers[] = {
        {MsgAnswer::Save, true, true},
        {MsgAnswer::Discard, true, false},
        {MsgAnswer::Cancel, false, false},
    };
    for (const auto& c : commands)
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(c.command) + " answered " +
                         std::to_string(static_cast<int>(a.answer)));
            const QString path = copy("column-ibc.kpw", "mine.kpw");
            const QByteArray before = Bytes(path);
            ASSERT_TRUE(p->OpenDesign(path, true));
            changeLoad("7000");
            openAnswer = other;
            msg.clear();
            msg.answers = {a.answer};
            const bool went = c.run();
            ASSERT_GE(msg.shown.size(), 1);
            EXPECT_EQ(msg.shown[0].text, "Save changes to mine.kpw?");
            EXPECT_EQ(msg.shown[0].buttons, MsgButtons::SaveDiscardCancel);
            EXPECT_EQ(msg.shown[0].title, "Corvane Pillarix");
            EXPECT_EQ(went, a.goesOn);
            EXPECT_EQ(a.goesOn && c.wentOn(), a.goesOn);
            EXPECT_EQ(Bytes(path).contains("AxialLoad=7000\r\n"), a.written);
            if (!a.written) {
                EXPECT_EQ(Bytes(path), before);
            }
            if (!a.goesOn) {
                EXPECT_TRUE(p->Modified());
                EXPECT_EQ(p->designPath, path);
                EXPECT_EQ(session.state.member.AxialLoad, 7000);
            }
        }
}

TEST_F(FileCommands, UnchangedDesignsAreNotAskedAbout) {
    // Exit asks only whether to close; Open and New go straight on.
    msg.answers = {MsgAnswer::No};
    EXPECT_FALSE(p->MayClose());
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Confirm Program Close");
    msg.clear();
    openAnswer = copy("stud-wisconsin.kpw", "stud.kpw");
    EXPECT_TRUE(p->OpenCommand());
    EXPECT_TRUE(p->NewDesign());
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();
    // A cancelled open dialog leaves the design in the window.
    openAnswer.clear();
    EXPECT_FALSE(p->OpenCommand());
    EXPECT_EQ(opens, 2);
}

// Save of a design without a file is Save As; a cancelled or failed save keeps the question's
// command from going on.
TEST_F(FileCommands, SavingANewDesignAsksForAFile) {
    changeLoad("5000");
    ASSERT_TRUE(p->Modified());
    saveAnswer.clear();
    msg.answers = {MsgAnswer::Save};
    EXPECT_FALSE(p->NewDesign());
    EXPECT_EQ(suggestions, QStringList{QString()});
    EXPECT_EQ(session.state.member.AxialLoad, 5000);

    // A target that cannot be written: reported, and still nothing lost.
    saveAnswer = install.dir.filePath("Jobs");
    msg.clear();
    msg.answers = {MsgAnswer::Save};
    EXPECT_FALSE(p->MayClose());
    ASSERT_EQ(msg.shown.size(), 2);
    EXPECT_EQ(msg.shown[1].title, "Unexpected Error - SaveFile");
    EXPECT_TRUE(p->Modified());

    // Nor is the catalogue ever a design's file.
    saveAnswer = install.db();
    msg.clear();
    EXPECT_FALSE(p->SaveCommand());
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_TRUE(msg.shown[0].text.endsWith("it is the product database, which is never replaced."))
        << msg.shown[0].text.toStdString();

    saveAnswer = install.dir.filePath("Jobs/new.kpw");
    EXPECT_TRUE(p->SaveCommand());
    EXPECT_EQ(p->Caption(), title("new.kpw"));
    EXPECT_TRUE(Bytes(saveAnswer).contains("AxialLoad=5000\r\n"));
    // Save As proposes the path last chosen.
    EXPECT_TRUE(p->SaveAsCommand());
    EXPECT_EQ(suggestions.last(), saveAnswer);
}

TEST_F(FileCommands, RecentDesignsKeepTheLastEightAndDropTheMissing) {
    QStringList paths;
    for (int i = 0; i < 9; ++i) {
        paths << copy("column-ibc.kpw", QStringLiteral("d%1.kpw").arg(i));
        ASSERT_TRUE(p->OpenDesign(paths.last(), true));
    }
    ASSERT_TRUE(p->OpenDesign(paths[4], true));  // again: moves up, not in twice
    const QStringList want{paths[4], paths[8], paths[7], paths[6],
                           paths[5], paths[3], paths[2], paths[1]};
    EXPECT_EQ(recent->paths(), want);
    // Saved designs count too, and the list outlasts the run.
    saveAnswer = install.dir.filePath("Jobs/saved.kpw");
    ASSERT_TRUE(p->SaveAsCommand());
    EXPECT_EQ(RecentDesigns(install.dir.filePath("recent.ini")).paths().value(0), saveAnswer);

    QFile::remove(paths[8]);
    msg.clear();
    EXPECT_FALSE(p->OpenRecent(paths[8]));
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "File Not Found");
    EXPECT_EQ(msg.shown[0].text, "\"" + paths[8] +
                                     "\" does not exist any more; it is taken off the list of "
                                     "recent designs.");
    EXPECT_FALSE(recent->paths().contains(paths[8]));
    EXPECT_EQ(p->designPath, saveAnswer);

    EXPECT_TRUE(p->OpenRecent(paths[2]));
    EXPECT_EQ(p->designPath, paths[2]);
    EXPECT_EQ(recent->paths().value(0), paths[2]);
}
