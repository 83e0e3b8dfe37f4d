// Toolbar and menu commands: open, save as, print, defaults, user guide, about; and the
// window's layout.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "files/designfile.h"
#include "guifixture.h"
#include "shell/ui/aboutdialog.h"
#include "shell/ui/helpwindow.h"

using namespace plxgui;

TEST_F(MainWindowTest, SaveAsWritesTheDesignAndOpenReadsItBack) {
    fillColumnAndEnterCalculations();
    const QString path = install.dir.filePath("Jobs/mine.kpw");
    dialogs.saveAnswer = path;
    trigger("actSaveAs");
    ASSERT_EQ(dialogs.saves.size(), 1);
    EXPECT_EQ(dialogs.saves[0].filter, "KP-Wall (*.kpw)");
    EXPECT_EQ(dialogs.saves[0].suggested, "");
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    EXPECT_EQ(written, plx::DesignFileText(session.state, presenter->conn.Extras()));
    EXPECT_TRUE(written.startsWith("MemberType=C\r\n"));

    // A cancelled open changes nothing; the save dialog then proposes the last path.
    dialogs.openAnswer.clear();
    trigger("actOpen");
    EXPECT_EQ(box("txtColHeight")->text(), "20'");
    trigger("actSaveAs");
    ASSERT_EQ(dialogs.saves.size(), 2);
    EXPECT_EQ(dialogs.saves[1].suggested, path);

    // Open the saved design in a window switched to a header: it comes back as a column.
    trigger("actHeader");
    EXPECT_EQ(box("txtColHeight")->text(), "20'");
    dialogs.openAnswer = path;
    trigger("actOpen");
    EXPECT_TRUE(find<QAction>("actColumn")->isChecked());
    EXPECT_EQ(find<QTabWidget>("SSTab1")->tabText(1), "Column Information");
    EXPECT_EQ(box("txtAxialComp")->text(), "6000");
    EXPECT_EQ(box("txtTribWidth")->text(), "4'");
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();
}

TEST_F(MainWindowTest, SaveAsFailureIsReportedAndNothingIsHalfWritten) {
    fillColumnAndEnterCalculations();
    // A folder in place of the file: the writer cannot rename over it.
    const QString path = install.dir.filePath("Jobs/taken.kpw");
    ASSERT_TRUE(QDir().mkpath(path));
    dialogs.saveAnswer = path;
    trigger("actSaveAs");
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Unexpected Error - SaveFile");
    EXPECT_EQ(msg.shown[0].icon, plx::MsgIcon::Critical);
    EXPECT_FALSE(msg.shown[0].text.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(QDir(install.dir.filePath("Jobs")).entryList({"*.kpw"}, QDir::Files).isEmpty());

    // Missing file named in the open dialog.
    msg.clear();
    dialogs.openAnswer = install.dir.filePath("Jobs/none.kpw");
    trigger("actOpen");
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "File Not Found");
    EXPECT_EQ(msg.shown[0].text, "File does not exist.");
    EXPECT_EQ(box("txtColHeight")->text(), "20'");
}

TEST_F(MainWindowTest, PrintAndDefaultsSayWhatComesLater) {
    trigger("actPrint");
    trigger("actDefaults");
    trigger("mnuSettings");
    ASSERT_EQ(msg.shown.size(), 3);
    EXPECT_EQ(msg.shown[0].title, "Corvane Pillarix");
    EXPECT_EQ(msg.shown[0].text, "You MUST run the calculations before you can print.");
    EXPECT_EQ(msg.shown[1].text, "The default settings dialog comes with a later release.");
    EXPECT_EQ(msg.shown[1].icon, plx::MsgIcon::Information);
    EXPECT_EQ(msg.shown[2].text, msg.shown[1].text);
    // The product list was filled again after the settings.
    EXPECT_GT(find<QTableView>("lstProducts")->model()->rowCount(), 1);
}

TEST_F(MainWindowTest, UserGuideNeedsItsHelpFile) {
    trigger("mnuUserGuide");
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Help file missing");
    EXPECT_EQ(msg.shown[0].text, "Help file is missing.");
    EXPECT_EQ(msg.shown[0].icon, plx::MsgIcon::Information);
    EXPECT_EQ(window->helpWindow(), nullptr);

    const QString built = QStringLiteral(PLX_INSTALL_TREE "/Help/PxHelp.qch");
    if (!QFile::exists(built)) GTEST_SKIP() << "the build made no help file";
    ASSERT_TRUE(QDir().mkpath(install.dir.filePath("Help")));
    ASSERT_TRUE(QFile::copy(built, install.dir.filePath("Help/PxHelp.qch")));
    msg.clear();
    trigger("mnuUserGuide");
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();
    plx::HelpWindow* help = window->helpWindow();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Corvane Pillarix User Guide");
    EXPECT_TRUE(help->homePage().path().endsWith("/index.html"));
    EXPECT_FALSE(help->browser()->toPlainText().trimmed().isEmpty());
    if (qEnvironmentVariableIsSet("PLX_GUI_SHOTS"))
        help->grab().save(QDir(qEnvironmentVariable("PLX_GUI_SHOTS")).filePath("11-help.png"));
}

TEST_F(MainWindowTest, CatalogueStillReadsAndWritesAfterTheHelpOpened) {
    // The help engine loads Qt's own SQLite plugin into this process beside SQLCipher; the
    // encrypted catalogue must still be read and written through SQLCipher afterwards.
    const QString built = QStringLiteral(PLX_INSTALL_TREE "/Help/PxHelp.qch");
    if (!QFile::exists(built)) GTEST_SKIP() << "the build made no help file";
    ASSERT_TRUE(QDir().mkpath(install.dir.filePath("Help")));
    ASSERT_TRUE(QFile::copy(built, install.dir.filePath("Help/PxHelp.qch")));
    trigger("mnuUserGuide");
    ASSERT_TRUE(window->helpWindow());
    ASSERT_FALSE(window->helpWindow()->browser()->toPlainText().trimmed().isEmpty());
    window->helpWindow()->close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    fillColumnAndEnterCalculations();
    tick("lstProducts", 0);
    tick("lstWidth", 0);
    tick("lstPlies", 0);
    tick("lstDepth", 0);
    trigger("actCalculate");  // a search: reads sizes and prices, writes Solution_List
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();
    EXPECT_GT(find<QTableView>("grdSolutionList")->model()->rowCount(), 0);
    EXPECT_EQ(session.state.CheckOutcome, plx::Outcome::Pass);
}

TEST_F(MainWindowTest, AboutShowsTitleVersionAndNotices) {
    trigger("mnuAbout");
    plx::AboutDialog* about = window->aboutDialog();
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->objectName(), "frmAbout");
    EXPECT_EQ(about->windowTitle(), "About Corvane Pillarix");
    EXPECT_EQ(about->findChild<QLabel*>("lblTitle")->text(), "Corvane Pillarix");
    EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text(),
              "Version " + session.inst.VersionString);
    EXPECT_FALSE(about->findChild<QLabel*>("imgAbout")->pixmap().isNull());
    const auto notices = about->findChildren<QPlainTextEdit*>();
    ASSERT_EQ(notices.size(), 2);
    for (auto* n : notices) {
        EXPECT_TRUE(n->isReadOnly());
        EXPECT_FALSE(n->toPlainText().isEmpty());
    }
    if (qEnvironmentVariableIsSet("PLX_GUI_SHOTS"))
        about->grab().save(QDir(qEnvironmentVariable("PLX_GUI_SHOTS")).filePath("10-about.png"));
    QTest::mouseClick(about->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
}

TEST_F(MainWindowTest, EveryControlFitsInsideItsParent) {
    // Walk every tab and member type: a control pushed out of its frame shows as clipped.
    auto* tabs = find<QTabWidget>("SSTab1");
    fillColumnAndEnterCalculations();
    tick("lstProducts", 1);
    tick("lstWidth", 1);
    tick("lstPlies", 3);
    tick("lstDepth", 1);
    trigger("actCalculate");
    for (const char* type : {"actColumn", "actStud", "actHeader"}) {
        trigger(type);
        for (int t = 0; t < 4; ++t) {
            if (!tabs->isTabEnabled(t)) continue;
            tabs->setCurrentIndex(t);
            for (QWidget* w : window->findChildren<QWidget*>()) {
                QWidget* parent = w->parentWidget();
                if (!w->isVisible() || !parent || w->isWindow() || parent->isWindow()) continue;
                if (w->inherits("QScrollBar") || w->inherits("QTabBar")) continue;
                const QRect inside = parent->rect();
                EXPECT_TRUE(inside.contains(w->geometry()))
                    << type << " tab " << t << ": " << w->metaObject()->className() << " "
                    << w->objectName().toStdString() << " at " << w->geometry().x() << ","
                    << w->geometry().y() << " " << w->width() << "x" << w->height() << " outside "
                    << parent->objectName().toStdString();
            }
        }
    }
}
