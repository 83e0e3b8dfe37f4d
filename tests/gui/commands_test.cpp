// Toolbar and menu commands: open, save as, print, defaults, user guide, about; and the
// window's layout.
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpContentWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>

#include "files/designfile.h"
#include "guifixture.h"
#include "shell/ui/aboutdialog.h"
#include "shell/ui/helpwindow.h"

using namespace plxgui;

namespace {

/// Catches the links that would be handed to an outside program.
class OutsideLinks : public QObject {
    Q_OBJECT
  public:
    // Each URL handed to open() is appended here in arrival order; the help tests expect it to
    // stay empty, meaning no link left the help window.
    QList<QUrl> urls;
  public Q_SLOTS:
    // The slot name matches the "open" string passed to QDesktopServices::setUrlHandler, so any
    // URL the desktop services would give to an outside program lands here instead.
    void open(const QUrl& u) { urls << u; }
};

/// Clicks the first link of the page shown whose target is `href`; false when there is none.
bool ClickLink(QTextBrowser* b, const QString& href) {
    // Walks every block and every fragment of the shown page. The href must match exactly, so
    // "member.html#lengths" finds only an anchor written with that fragment.
    for (QTextBlock block = b->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().anchorHref() != href) continue;
            QTextCursor c(b->document());
            // One past the fragment's start puts the caret inside the link text, so the centre of
            // its cursor rectangle lies over the link.
            c.setPosition(f.position() + 1);
            // cursorRect is in viewport coordinates, which is why the click goes to the viewport
            // and not to the browser widget.
            QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, b->cursorRect(c).center());
            return true;
        }
    }
    // Callers wrap this in ASSERT_TRUE, so a missing link stops the test before it clicks anything
    // else.
    return false;
}

/// The compiled help file of the build put into the test's installation; false without one.
bool InstallHelp(const plxtest::TempInstallation& install) {
    // The help file comes from the build's install tree. When the build made none, callers skip
    // the parts of their test that need it.
    const QString built = QStringLiteral(PLX_INSTALL_TREE "/Help/PxHelp.qch");
    if (!QFile::exists(built)) return false;
    // The Help folder is made first because QFile::copy does not create folders and fails when the
    // target already exists.
    return QDir().mkpath(install.dir.filePath("Help")) &&
           QFile::copy(built, install.dir.filePath("Help/PxHelp.qch"));
}

}  // namespace

TEST_F(MainWindowTest, SaveAsWritesTheDesignAndOpenReadsItBack) {
    fillColumnAndEnterCalculations();
    const QString path = install.dir.filePath("Jobs/mine.kpw");
    // The faked save dialog returns this path in place of asking the user.
    dialogs.saveAnswer = path;
    trigger("actSaveAs");
    ASSERT_EQ(dialogs.saves.size(), 1);
    EXPECT_EQ(dialogs.saves[0].filter, "KP-Wall (*.kpw)");
    // An untitled design gets no suggested name in the save dialog.
    EXPECT_EQ(dialogs.saves[0].suggested, "");
    // value(0) yields an empty message when none was shown, so the failure text can be printed in
    // either case.
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    // The file must match, byte for byte, what DesignFileText makes from the session state and the
    // connection extras.
    EXPECT_EQ(written, plx::DesignFileText(session.state, presenter->conn.Extras()));
    // The file uses CRLF line endings, and a column design starts with MemberType=C.
    EXPECT_TRUE(written.startsWith("MemberType=C\r\n"));

    // A cancelled open changes nothing; the save dialog then proposes the last path.
    dialogs.openAnswer.clear();
    // An empty openAnswer means the faked dialog was cancelled, so the height filled in earlier
    // must still be there.
    trigger("actOpen");
    EXPECT_EQ(box("txtColHeight")->text(), "20'");
    trigger("actSaveAs");
    ASSERT_EQ(dialogs.saves.size(), 2);
    EXPECT_EQ(dialogs.saves[1].suggested, path);

    // Open the saved design in a window switched to a header: it comes back as a column, once
    // the change is let go.
    trigger("actHeader");
    EXPECT_EQ(box("txtColHeight")->text(), "20'");
    EXPECT_EQ(window->windowTitle(),
              "mine.kpw* - Corvane Pillarix Version " + plx::VersionString());
    dialogs.openAnswer = path;
    // Discard answers the save prompt, letting the unsaved header go before the file is read.
    msg.answers = {plx::MsgAnswer::Discard};
    trigger("actOpen");
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].text, "Save changes to mine.kpw?");
    // Clearing the recorded messages here makes the check at the end cover only what happens after
    // the open.
    msg.clear();
    EXPECT_EQ(window->windowTitle(), "mine.kpw - Corvane Pillarix Version " + plx::VersionString());
    EXPECT_TRUE(find<QAction>("actColumn")->isChecked());
    EXPECT_EQ(find<QTabWidget>("SSTab1")->tabText(1), "Column Information");
    EXPECT_EQ(box("txtAxialComp")->text(), "6000");
    EXPECT_EQ(box("txtTribWidth")->text(), "4'");
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();
}

// The File menu with the desktop's shortcuts beside the toolbar's buttons; the title names
// the design and marks its changes; Exit, New and the recent designs.
TEST_F(MainWindowTest, FileMenuSavesNamesAndRemembersTheDesign) {
    // Pairs each menu action with the platform's standard key. QKeySequence(StandardKey) gives
    // that key's first binding on the platform in use.
    const struct {
        const char* name;
        QKeySequence::StandardKey key;
    } entries[] = {{"mnuNew", QKeySequence::New},     {"mnuOpen", QKeySequence::Open},
                   {"mnuSave", QKeySequence::Save},   {"mnuSaveAs", QKeySequence::SaveAs},
                   {"mnuPrint", QKeySequence::Print}, {"mnuExit", QKeySequence::Quit}};
    for (const auto& e : entries) {
        QAction* a = find<QAction>(e.name);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->shortcut(), QKeySequence(e.key)) << e.name;
    }
    // The toolbar's buttons are separate actions from the menu entries.
    for (const char* button : {"actOpen", "actSaveAs", "actPrint", "actDefaults", "actCalculate"})
        EXPECT_TRUE(find<QAction>(button));

    const QString version = " - Corvane Pillarix Version " + plx::VersionString();
    fillColumnAndEnterCalculations();
    // A filled-in design that was never saved is titled "Untitled", with '*' marking unsaved
    // changes.
    EXPECT_EQ(window->windowTitle(), "Untitled*" + version);
    msg.answers = {plx::MsgAnswer::Cancel};
    // Cancel on the save prompt makes close() return false and leaves the window shown.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].text, "Save changes to Untitled?");
    EXPECT_EQ(msg.shown[0].buttons, plx::MsgButtons::SaveDiscardCancel);

    // Ctrl+S on a design without a file is Save As.
    const QString path = install.dir.filePath("Jobs/menu.kpw");
    dialogs.saveAnswer = path;
    // The key sequence goes to the window, so it reaches the menu shortcut. With no file yet, Save
    // behaves as Save As and uses the faked save dialog.
    QTest::keySequence(window.get(), QKeySequence::Save);
    ASSERT_EQ(dialogs.saves.size(), 1);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(window->windowTitle(), "menu.kpw" + version);
    QAction* first = find<QAction>("mnuRecent1");
    ASSERT_TRUE(first);
    // Recent entries are numbered, and the "&1" prefix gives the first entry its mnemonic.
    EXPECT_EQ(first->text(), "&1 menu.kpw");

    // New empties the form, goes back to the building code tab and disables the information tab
    // until the form is filled again.
    trigger("mnuNew");
    EXPECT_EQ(window->windowTitle(), "Untitled" + version);
    EXPECT_EQ(box("txtColHeight")->text(), "");
    EXPECT_EQ(find<QTabWidget>("SSTab1")->currentIndex(), plx::kTabBuildingCode);
    EXPECT_FALSE(find<QTabWidget>("SSTab1")->isTabEnabled(plx::kTabInformation));

    trigger("mnuRecent1");
    EXPECT_EQ(window->windowTitle(), "menu.kpw" + version);
    EXPECT_EQ(box("txtAxialComp")->text(), "6000");
    // Still one message: New left the design unchanged, so opening the recent file shows no save
    // prompt.
    EXPECT_EQ(msg.shown.size(), 1);

    QFile::remove(path);
    // Once its file is gone, the recent entry reports File Not Found and drops out of the menu.
    trigger("mnuRecent1");
    ASSERT_EQ(msg.shown.size(), 2);
    EXPECT_EQ(msg.shown[1].title, "File Not Found");
    EXPECT_FALSE(window->findChild<QAction*>("mnuRecent1"));
}

TEST_F(MainWindowTest, SaveAsFailureIsReportedAndNothingIsHalfWritten) {
    fillColumnAndEnterCalculations();
    // A folder in place of the file: the writer cannot rename over it.
    const QString path = install.dir.filePath("Jobs/taken.kpw");
    // A folder created at the target path makes the save fail.
    ASSERT_TRUE(QDir().mkpath(path));
    dialogs.saveAnswer = path;
    trigger("actSaveAs");
    ASSERT_EQ(msg.shown.size(), 1);
    // The error title names the failing routine.
    EXPECT_EQ(msg.shown[0].title, "Unexpected Error - SaveFile");
    EXPECT_EQ(msg.shown[0].icon, plx::MsgIcon::Critical);
    EXPECT_FALSE(msg.shown[0].text.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
    // The Files filter leaves out the taken.kpw folder, so any .kpw listed would be a file written
    // partway.
    EXPECT_TRUE(QDir(install.dir.filePath("Jobs")).entryList({"*.kpw"}, QDir::Files).isEmpty());

    // Missing file named in the open dialog, the unsaved design let go.
    msg.clear();
    msg.answers = {plx::MsgAnswer::Discard};
    // The open dialog names a file that does not exist. The save prompt comes first, then the
    // error, and the design in the window stays as it was.
    dialogs.openAnswer = install.dir.filePath("Jobs/none.kpw");
    trigger("actOpen");
    ASSERT_EQ(msg.shown.size(), 2);
    EXPECT_EQ(msg.shown[0].text, "Save changes to Untitled?");
    EXPECT_EQ(msg.shown[1].title, "File Not Found");
    EXPECT_EQ(msg.shown[1].text, "File does not exist.");
    EXPECT_EQ(box("txtColHeight")->text(), "20'");
}

TEST_F(MainWindowTest, PrintNeedsResultsAndDefaultsOpensTheSettings) {
    // Print before any calculation only shows a warning. Defaults and mnuSettings each open the
    // settings dialog, which dialogSeam records by object name.
    trigger("actPrint");
    trigger("actDefaults");
    trigger("mnuSettings");
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Corvane Pillarix");
    EXPECT_EQ(msg.shown[0].text, "You MUST run the calculations before you can print.");
    EXPECT_EQ(dialogSeam.shown, QStringList({"frmSettings", "frmSettings"}));
    // The product list was filled again after the settings.
    EXPECT_GT(find<QTableView>("lstProducts")->model()->rowCount(), 1);
}

TEST_F(MainWindowTest, UserGuideNeedsItsHelpFile) {
    trigger("mnuUserGuide");
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Help file missing");
    EXPECT_EQ(msg.shown[0].text, "Help file is missing.");
    EXPECT_EQ(msg.shown[0].icon, plx::MsgIcon::Information);
    // When the help file is missing, no help window is created.
    EXPECT_EQ(window->helpWindow(), nullptr);

    // The missing-file half of the test has already run; only the part that needs a built help
    // file is skipped.
    if (!InstallHelp(install)) GTEST_SKIP() << "the build made no help file";
    msg.clear();
    trigger("mnuUserGuide");
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();
    plx::HelpWindow* help = window->helpWindow();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Corvane Pillarix User Guide");
    EXPECT_TRUE(help->homePage().path().endsWith("/index.html"));
    // A non-empty page shows that the help engine loaded the home page's content.
    EXPECT_FALSE(help->browser()->toPlainText().trimmed().isEmpty());
    // Screenshots are saved only when PLX_GUI_SHOTS names a folder.
    if (qEnvironmentVariableIsSet("PLX_GUI_SHOTS"))
        help->grab().save(QDir(qEnvironmentVariable("PLX_GUI_SHOTS")).filePath("11-help.png"));
}

TEST_F(MainWindowTest, CatalogueStillReadsAndWritesAfterTheHelpOpened) {
    // The help engine loads Qt's own SQLite plugin into this process beside SQLCipher; the
    // encrypted catalogue must still be read and written through SQLCipher afterwards.
    if (!InstallHelp(install)) GTEST_SKIP() << "the build made no help file";
    trigger("mnuUserGuide");
    ASSERT_TRUE(window->helpWindow());
    ASSERT_FALSE(window->helpWindow()->browser()->toPlainText().trimmed().isEmpty());
    // The help window is closed and the main window made active again, so the clicks and key
    // presses that follow go to the main window.
    window->helpWindow()->close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    fillColumnAndEnterCalculations();
    // The first row of each of the four lists is ticked before searching.
    tick("lstProducts", 0);
    tick("lstWidth", 0);
    tick("lstPlies", 0);
    tick("lstDepth", 0);
    trigger("actCalculate");  // a search: reads sizes and prices, writes Solution_List
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();
    EXPECT_GT(find<QTableView>("grdSolutionList")->model()->rowCount(), 0);
    // The search must still finish with a passing check, which needs the catalogue's data read
    // through SQLCipher.
    EXPECT_EQ(session.state.CheckOutcome, plx::Outcome::Pass);
}

TEST_F(MainWindowTest, HelpLinksAndContentsOpenInsideTheHelpWindow) {
    if (!InstallHelp(install)) GTEST_SKIP() << "the build made no help file";
    OutsideLinks outside;
    // Each link scheme is routed to the catcher. Any link sent out of the help window is then
    // recorded rather than opened elsewhere.
    for (const char* scheme : {"qthelp", "http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &outside, "open");
    trigger("mnuUserGuide");
    plx::HelpWindow* help = window->helpWindow();
    ASSERT_TRUE(help);
    QTextBrowser* page = help->browser();

    // Links to other pages, to a place on another page, and back to the contents.
    ASSERT_TRUE(ClickLink(page, "buildingcode.html"));
    EXPECT_TRUE(page->source().path().endsWith("/buildingcode.html"))
        << page->source().toString().toStdString();
    ASSERT_TRUE(ClickLink(page, "ibcwind.html"));
    // A link with a fragment opens the other page and keeps "lengths" as the URL fragment.
    ASSERT_TRUE(ClickLink(page, "member.html#lengths"));
    EXPECT_TRUE(page->source().path().endsWith("/member.html"));
    EXPECT_EQ(page->source().fragment(), "lengths");
    ASSERT_TRUE(ClickLink(page, "index.html"));
    // The contents link leads back to the exact home page URL.
    EXPECT_EQ(page->source(), help->homePage());
    EXPECT_TRUE(outside.urls.isEmpty()) << outside.urls.value(0).toString().toStdString();

    // One click on a contents entry opens its page.
    auto* contents = help->findChild<QHelpContentWidget*>("helpContents");
    ASSERT_TRUE(contents);
    QAbstractItemModel* toc = contents->model();
    // QTRY_VERIFY polls until the contents model has rows, because the help engine fills it after
    // the window opens.
    QTRY_VERIFY(toc->rowCount() > 0);
    // The tree is expanded so that the child entries have visible rectangles to click.
    contents->expandAll();
    QModelIndex entry;
    const QModelIndex top = toc->index(0, 0);
    // Only the children of the first top-level entry are searched for "Design files".
    for (int r = 0; r < toc->rowCount(top); ++r)
        if (toc->index(r, 0, top).data().toString() == "Design files")
            entry = toc->index(r, 0, top);
    ASSERT_TRUE(entry.isValid());
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                      contents->visualRect(entry).center());
    EXPECT_TRUE(page->source().path().endsWith("/files.html"))
        << page->source().toString().toStdString();
    EXPECT_TRUE(outside.urls.isEmpty());

    // Opened beside the main window, not wherever a new window lands.
    const QRect area = window->screen()->availableGeometry();
    // The help window's top-left corner must be the spot PlaceBeside works out from the main
    // window's frame, the help window's size and the screen's free area.
    EXPECT_EQ(help->frameGeometry().topLeft(),
              plx::PlaceBeside(window->frameGeometry(), help->frameGeometry().size(), area));
    for (const char* scheme : {"qthelp", "http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// Help is 860 wide and the screen is 1920. An owner at x 100, 800 wide, ends at 900, so help goes
// at 908, leaving a gap of 8. An owner ending at 1800 leaves no room on the right, so help goes
// left at 1000-8-860=132. For an owner spanning 500 to 1400, neither side fits, and the right side
// (520) is roomier than the left (500), so help goes at 1920-860=1060. Heights are clamped:
// 700+620 passes 1080, giving 460, and a top of -20 becomes 0.
TEST(HelpPlace, BesideTheOwnerWhereTheScreenAllows) {
    const QRect screen(0, 0, 1920, 1080);
    const QSize help(860, 620);
    struct Case {
        QRect owner;
        QPoint want;
    } cases[] = {
        {{100, 100, 800, 600}, {908, 100}},   // room on the right
        {{1000, 100, 800, 600}, {132, 100}},  // only on the left
        {{500, 100, 900, 600}, {1060, 100}},  // neither: the roomier side, on the screen
        {{500, 100, 1200, 600}, {0, 100}},    // neither, more room left
        {{100, 700, 800, 300}, {908, 460}},   // kept above the screen's bottom
        {{-50, -20, 800, 600}, {758, 0}},     // kept below the screen's top
    };
    for (const auto& c : cases)
        EXPECT_EQ(plx::PlaceBeside(c.owner, help, screen), c.want)
            << c.owner.x() << "," << c.owner.y();
}

TEST_F(MainWindowTest, AboutShowsTitleVersionAndNotices) {
    trigger("mnuAbout");
    plx::AboutDialog* about = window->aboutDialog();
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    // The About box is modeless, so the main window stays usable while it is open.
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->objectName(), "frmAbout");
    EXPECT_EQ(about->windowTitle(), "About Corvane Pillarix");
    EXPECT_EQ(about->findChild<QLabel*>("lblTitle")->text(), "Corvane Pillarix");
    EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text(),
              "Version " + session.inst.VersionString);
    EXPECT_FALSE(about->findChild<QLabel*>("imgAbout")->pixmap().isNull());
    const auto notices = about->findChildren<QPlainTextEdit*>();
    // Exactly two read-only notice boxes are expected, and each must hold text.
    ASSERT_EQ(notices.size(), 2);
    for (auto* n : notices) {
        EXPECT_TRUE(n->isReadOnly());
        EXPECT_FALSE(n->toPlainText().isEmpty());
    }
    if (qEnvironmentVariableIsSet("PLX_GUI_SHOTS"))
        about->grab().save(QDir(qEnvironmentVariable("PLX_GUI_SHOTS")).filePath("10-about.png"));
    // OK hides the dialog.
    QTest::mouseClick(about->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
}

TEST_F(MainWindowTest, EveryControlFitsInsideItsParent) {
    // Walk every tab and member type: a control pushed out of its frame shows as clipped.
    auto* tabs = find<QTabWidget>("SSTab1");
    // Calculating first enables and fills the result tabs, so their controls are measured too.
    fillColumnAndEnterCalculations();
    tick("lstProducts", 1);
    tick("lstWidth", 1);
    tick("lstPlies", 3);
    tick("lstDepth", 1);
    trigger("actCalculate");
    for (const char* type : {"actColumn", "actStud", "actHeader"}) {
        trigger(type);
        // The loop covers tab indices 0 to 3 and skips any tab that is disabled for the current
        // member type.
        for (int t = 0; t < 4; ++t) {
            if (!tabs->isTabEnabled(t)) continue;
            tabs->setCurrentIndex(t);
            for (QWidget* w : window->findChildren<QWidget*>()) {
                QWidget* parent = w->parentWidget();
                // Hidden widgets, top-level windows and the direct children of windows are left
                // out of the check.
                if (!w->isVisible() || !parent || w->isWindow() || parent->isWindow()) continue;
                if (w->inherits("QScrollBar") || w->inherits("QTabBar")) continue;
                // parent->rect() and the child's geometry() are both in the parent's coordinates,
                // so containment compares like with like.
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

TEST_F(MainWindowTest, TickListsShowWholeRows) {
    fillColumnAndEnterCalculations();
    for (const char* name : {"lstProducts", "lstWidth", "lstPlies", "lstDepth"}) {
        auto* v = find<QTableView>(name);
        const int row = v->verticalHeader()->defaultSectionSize();
        // A viewport height that is a whole multiple of the row height shows no cut-off row. With
        // rows 20 high, a height of 100 gives remainder 0 and 5 rows.
        EXPECT_EQ(v->viewport()->height() % row, 0) << name << " " << v->viewport()->height();
        // At least four whole rows must be visible in each list.
        EXPECT_GE(v->viewport()->height() / row, 4) << name;
    }
}

#include "commands_test.moc"
