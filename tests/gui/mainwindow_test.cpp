// The main window's start, building code, member inputs, member types, tabs and close.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include "guifixture.h"
#include "shell/config.h"
#include "shell/ui/lengthbox.h"

using namespace plxgui;

namespace {

// Whole text of the too-high message for a column height; two tests compare it exactly.
const char* kMax60 =
    "Maximum input is 60'.  Please re-enter a number less than or equal to 60'.  The value will "
    "be reset to the maximum allowed.";

}  // namespace

TEST_F(MainWindowTest, StartsOnTheBuildingCodeWithOnlyThatTab) {
    shot("01-start");
    EXPECT_EQ(window->windowTitle(), "Untitled - Corvane Pillarix Version " + plx::VersionString());
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the window has a fixed size";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);

    auto* tabs = find<QTabWidget>("SSTab1");
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->currentIndex(), 0);
    const QStringList captions{"Building Code", "Column Information", "Column Calculations",
                               "Column Connections"};
    // Of the four tabs only index 0, the building code, is enabled at start.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs->tabText(i), captions[i]);
        EXPECT_EQ(tabs->isTabEnabled(i), i == 0) << i;
    }
    EXPECT_FALSE(find<QAction>("actCalculate")->isEnabled());
    EXPECT_TRUE(find<QAction>("actColumn")->isChecked());
    EXPECT_FALSE(find<QAction>("actStud")->isChecked());
    EXPECT_FALSE(find<QAction>("actHeader")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("optIBC")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("optWBC")->isChecked());
    // These three codes exist as children, so find succeeds, but none is shown.
    for (const char* hidden : {"optUBC", "optBOCA", "optSBCCI"})
        EXPECT_FALSE(find<QRadioButton>(hidden)->isVisible()) << hidden;

    // The toolbar keeps the order of its buttons, blanks included.
    QStringList order;
    // Separators are written as "|" so the expected list pins their places too, the leading one
    // included.
    for (QAction* a : find<QToolBar>("Toolbar1")->actions())
        order << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(order, QStringList({"|", "Open", "Save As", "Print", "Defaults", "|", "Column",
                                  "Stud", "Header", "|", "Calculate"}));
    EXPECT_TRUE(msg.shown.isEmpty());
}

// No script is registered for frmASCE, so the seam only records it by name, and the IBC choice
// neither switches nor unlocks the member tab.
TEST_F(MainWindowTest, WisconsinOpensTheMemberTabAnIbcDialogLeftUnansweredDoesNot) {
    auto* ibc = find<QRadioButton>("optIBC");
    QTest::mouseClick(ibc, Qt::LeftButton);
    EXPECT_EQ(dialogSeam.shown, QStringList{"frmASCE"});
    EXPECT_TRUE(msg.shown.isEmpty());
    EXPECT_EQ(find<QTabWidget>("SSTab1")->currentIndex(), 0);
    EXPECT_FALSE(find<QTabWidget>("SSTab1")->isTabEnabled(1));

    // Wisconsin needs no dialog: tab 1 opens with the wind load at 20 and the focus in the height
    // box.
    QTest::mouseClick(find<QRadioButton>("optWBC"), Qt::LeftButton);
    shot("02-member");
    auto* tabs = find<QTabWidget>("SSTab1");
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(tabs->isTabEnabled(1));
    EXPECT_FALSE(tabs->isTabEnabled(2));
    EXPECT_EQ(box("txtWLpsf")->text(), "20");
    EXPECT_TRUE(box("txtColHeight")->hasFocus());
    EXPECT_FALSE(find<QPushButton>("cmdBCInfo")->isEnabled());
    EXPECT_EQ(session.state.BuildingCode.text(), "Wisconsin");

    // Back on the building-code tab the codes are offered afresh.
    tabs->setCurrentIndex(0);
    // Going back to tab 0 clears the chosen code and turns Calculate off again.
    EXPECT_FALSE(find<QRadioButton>("optWBC")->isChecked());
    EXPECT_FALSE(find<QAction>("actCalculate")->isEnabled());
}

TEST_F(MainWindowTest, LengthBoxesFilterKeysFormatTextsAndRefuseBadOnes) {
    QTest::mouseClick(find<QRadioButton>("optWBC"), Qt::LeftButton);
    // Digits, blanks and marks pass; letters and other signs are dropped as typed.
    typeInto("txtColHeight", "1x0 6");
    // The x is dropped as typed, leaving "10 6", which reads as 10 feet 6 inches: 10 + 6/12 =
    // 10.5.
    EXPECT_EQ(box("txtColHeight")->text(), "10' 6\"");
    EXPECT_DOUBLE_EQ(session.state.member.Height, 10.5);
    EXPECT_EQ(find<QLabel>("lblColHeight")->text(), "10' 6\"");
    EXPECT_TRUE(box("txtTribWidth")->hasFocus()) << "Tab moves on to the tributary width";
    EXPECT_TRUE(msg.shown.isEmpty());

    // Too high: the exact message, the maximum, the focus back in the box.
    typeInto("txtColHeight", "70");
    // 70 is above 60, so one Critical message is shown, the value is cut to 60 and the focus
    // returns with the whole text selected, ready to be typed over.
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Invalid Entry");
    EXPECT_EQ(msg.shown[0].icon, plx::MsgIcon::Critical);
    EXPECT_EQ(msg.shown[0].text, kMax60);
    EXPECT_EQ(box("txtColHeight")->text(), "60'");
    EXPECT_DOUBLE_EQ(session.state.member.Height, 60);
    EXPECT_TRUE(box("txtColHeight")->hasFocus());
    EXPECT_EQ(box("txtColHeight")->selectedText(), "60'");
    // Leaving the corrected box again asks nothing more.
    QTest::keyClick(box("txtColHeight"), Qt::Key_Tab);
    // 60' passes the rule, so leaving the box again adds no message.
    EXPECT_EQ(msg.shown.size(), 1);

    // Pasted text escapes the key filter; leaving the box refuses it and keeps the focus.
    msg.clear();
    QLineEdit* h = box("txtColHeight");
    h->setFocus(Qt::MouseFocusReason);
    h->setText("abc");
    QTest::keyClick(h, Qt::Key_Tab);
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Invalid Entry");
    EXPECT_TRUE(h->hasFocus());
    // 60 is the height the earlier cut left.
    EXPECT_DOUBLE_EQ(session.state.member.Height, 60) << "a refused text changes no value";

    // Enter moves on like Tab.
    msg.clear();
    h->selectAll();
    QTest::keyClicks(h, "12");
    // selectAll makes the typed 12 replace the text; Return then formats it to 12' and moves on.
    QTest::keyClick(h, Qt::Key_Return);
    EXPECT_TRUE(box("txtTribWidth")->hasFocus());
    EXPECT_EQ(h->text(), "12'");
    EXPECT_TRUE(msg.shown.isEmpty());

    // All six input boxes share the same length limit and right alignment.
    for (const char* name : {"txtColHeight", "txtTribWidth", "txtAxialComp", "txtULengthb",
                             "txtULengthd", "txtWLpsf"}) {
        EXPECT_EQ(box(name)->maxLength(), 13) << name;
        EXPECT_TRUE(box(name)->alignment() & Qt::AlignRight) << name;
    }
}

// With modal set, each message sends the focused box a focus-out and focus-in.
TEST_F(MainWindowTest, AMessageTakingTheFocusDoesNotRunTheLeaveRuleAgain) {
    QTest::mouseClick(find<QRadioButton>("optWBC"), Qt::LeftButton);
    msg.modal = true;
    // 70 is too high and 0' is refused; each must still give exactly one message, with the focus
    // events in between.
    for (const char* typed : {"70", "0'"}) {
        msg.clear();
        typeInto("txtColHeight", typed);
        EXPECT_EQ(msg.shown.size(), 1) << typed;
        EXPECT_TRUE(box("txtColHeight")->hasFocus()) << typed;
        EXPECT_TRUE(window->isActiveWindow());
    }
    // After the 0' entry the box reads 4'.
    EXPECT_EQ(box("txtColHeight")->text(), "4'");
    // One stolen activation per message, since the height box held the focus both times.
    EXPECT_EQ(msg.stolen, 2);

    // A refused text keeps the focus in its box; any later message box takes the activation
    // from that box, which must not run its rule (and its message) once more.
    msg.clear();
    QLineEdit* h = box("txtColHeight");
    h->setText("abc");
    QTest::keyClick(h, Qt::Key_Tab);
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Invalid Entry");
    ASSERT_TRUE(h->hasFocus());
    // Printing before the calculations shows a message whose focus events reach the refused box;
    // the count of two shows its rule did not run again.
    trigger("actPrint");
    ASSERT_EQ(msg.shown.size(), 2);
    EXPECT_EQ(msg.shown[1].text, "You MUST run the calculations before you can print.");
    EXPECT_TRUE(h->hasFocus());

    // Typed but not yet left: another message box is no leaving; the rule waits for Tab.
    msg.clear();
    // Text typed but not left yet: the print message must not run the rule, so 70 stays
    // unformatted until Tab.
    h->selectAll();
    QTest::keyClicks(h, "70");
    trigger("actPrint");
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(h->text(), "70");
    QTest::keyClick(h, Qt::Key_Tab);
    ASSERT_EQ(msg.shown.size(), 2);
    EXPECT_EQ(msg.shown[1].text, kMax60);
}

// After the five inputs both product lists hold rows and the width list is empty.
TEST_F(MainWindowTest, FilledInputsOpenTheCalculationsTabAndEmptyingOneClosesIt) {
    fillColumnAndEnterCalculations();
    shot("03-calculations");
    EXPECT_TRUE(find<QAction>("actCalculate")->isEnabled());
    EXPECT_TRUE(find<QWidget>("fraCalcs")->isEnabled());
    EXPECT_GT(find<QTableView>("lstProducts")->model()->rowCount(), 1);
    EXPECT_GT(find<QTableView>("lstPlies")->model()->rowCount(), 1);
    EXPECT_EQ(find<QTableView>("lstWidth")->model()->rowCount(), 0);
    EXPECT_EQ(find<QLabel>("lblAxialLoad")->text(), "6000 lbs");
    EXPECT_EQ(find<QLabel>("lblTribWidth")->text(), "4'");
    EXPECT_DOUBLE_EQ(session.state.member.AxialLoad, 6000);
    EXPECT_DOUBLE_EQ(session.state.UnbracedLengthDepth, 20);
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();

    auto* tabs = find<QTabWidget>("SSTab1");
    tabs->setCurrentIndex(1);
    EXPECT_FALSE(find<QAction>("actCalculate")->isEnabled());
    // With clearFirst and no keys the box is left empty, which disables the calculations tab.
    typeInto("txtAxialComp", "");
    EXPECT_FALSE(tabs->isTabEnabled(2));
    typeInto("txtAxialComp", "5000");
    EXPECT_TRUE(tabs->isTabEnabled(2));

    // A click on a tab first leaves the box: emptied, it closes the tab the click aimed at.
    QLineEdit* load = box("txtAxialComp");
    load->setFocus(Qt::MouseFocusReason);
    load->selectAll();
    QTest::keyClick(load, Qt::Key_Backspace);
    QTabBar* bar = tabs->tabBar();
    // The click first takes the focus out of the emptied box; its rule disables tab 2, so the tab
    // change fails and tab 1 stays current.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_FALSE(tabs->isTabEnabled(2));
    EXPECT_EQ(tabs->currentIndex(), 1);
    typeInto("txtAxialComp", "5000");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_TRUE(find<QAction>("actCalculate")->isEnabled());
}

// Both limits and their texts are the presenter's test; here the keys, the boxes and the tab.
TEST_F(MainWindowTest, WindLoadOutsideItsRangeSendsBackToTheMemberTab) {
    // The range check runs when the calculations tab is entered, not when the box is left.
    fillColumnAndEnterCalculations();
    auto* tabs = find<QTabWidget>("SSTab1");
    tabs->setCurrentIndex(1);
    msg.clear();
    typeInto("txtWLpsf", "120");
    EXPECT_EQ(session.state.WindLoadOverridden, -1) << "a key in the psf box overrides";
    // The plf box follows the psf box times the 4' tributary width: 120 × 4 = 480.
    EXPECT_EQ(box("txtWLplf")->text(), "480");
    tabs->setCurrentIndex(2);
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].text,
              "The maximum wind load (psf) is 114 psf.  Resetting value to maximum allowed.");
    // Entering tab 2 cut the value to 114 and sent the window back to tab 1.
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(box("txtWLpsf")->text(), "114");
    EXPECT_FALSE(find<QAction>("actCalculate")->isEnabled());
}

// Switching member type renames tabs, frames and labels and changes the unbraced-length boxes.
TEST_F(MainWindowTest, MemberTypeSwitchChangesCaptionsAndUnbracedBoxes) {
    fillColumnAndEnterCalculations();
    auto* tabs = find<QTabWidget>("SSTab1");
    tabs->setCurrentIndex(1);

    trigger("actStud");
    EXPECT_TRUE(find<QAction>("actStud")->isChecked());
    EXPECT_FALSE(find<QAction>("actColumn")->isChecked());
    EXPECT_EQ(tabs->tabText(1), "Stud Information");
    EXPECT_EQ(box("txtULengthb")->text(), "1'");
    EXPECT_EQ(find<QLabel>("lblRCH")->text(), "Stud Height");
    EXPECT_EQ(find<QGroupBox>("fraHeight")->title(), "Stud Height:");

    trigger("actHeader");
    shot("08-header");
    EXPECT_TRUE(find<QAction>("actHeader")->isChecked());
    EXPECT_EQ(tabs->tabText(1), "Header Information");
    EXPECT_EQ(tabs->tabText(2), "Header Calculations");
    EXPECT_EQ(tabs->tabText(3), "Header Connections");
    EXPECT_EQ(find<QGroupBox>("fraAxialComp")->title(), "Vertical PLF:");
    EXPECT_EQ(find<QGroupBox>("fraHeight")->title(), "Header Rough Opening:");
    EXPECT_EQ(find<QLabel>("lblLoadUnit")->text(), "plf");
    EXPECT_EQ(find<QLabel>("lblRAL")->text(), "Vertical PLF");
    // For a header both unbraced boxes are disabled, and the first one copies the height box.
    EXPECT_FALSE(box("txtULengthb")->isEnabled());
    EXPECT_FALSE(box("txtULengthd")->isEnabled());
    EXPECT_EQ(box("txtULengthb")->text(), box("txtColHeight")->text());

    // The tab-1 rules of a header (entered anew) rename the duration factors.
    tabs->setCurrentIndex(0);
    // Choosing the code again reruns the tab-1 rules for the header.
    QTest::mouseClick(find<QRadioButton>("optWBC"), Qt::LeftButton);
    EXPECT_EQ(find<QGroupBox>("Frame15")->title(), "Cd Vertical Bending");
    EXPECT_EQ(find<QGroupBox>("Frame14")->title(), "Cd Lateral Bending");
    EXPECT_FALSE(find<QComboBox>("cboCDBend")->isEnabled());
    // A header rough opening above 30' is cut to 30'.
    typeInto("txtColHeight", "35");
    ASSERT_FALSE(msg.shown.isEmpty());
    EXPECT_TRUE(msg.shown.last().text.startsWith("Maximum input is 30'."));
    EXPECT_EQ(box("txtColHeight")->text(), "30'");

    trigger("actColumn");
    EXPECT_TRUE(box("txtULengthb")->isEnabled());
    EXPECT_EQ(find<QGroupBox>("fraAxialComp")->title(), "Axial Load:");
}

// The list is fixed at six values, defaulting to 1.60.
TEST_F(MainWindowTest, DurationFactorsArePickedFromTheirLists) {
    QTest::mouseClick(find<QRadioButton>("optWBC"), Qt::LeftButton);
    auto* comp = find<QComboBox>("cboCDComp");
    QStringList items;
    for (int i = 0; i < comp->count(); ++i) items << comp->itemText(i);
    EXPECT_EQ(items, QStringList({"0.90", "1.00", "1.15", "1.25", "1.33", "1.60"}));
    EXPECT_FALSE(comp->isEditable());
    EXPECT_EQ(comp->currentText(), "1.60");
    comp->setFocus();
    comp->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the test
    // emits it by hand.
    Q_EMIT comp->activated(2);
    EXPECT_DOUBLE_EQ(session.state.CompressionDurationFactor, 1.15);
    EXPECT_EQ(presenter->member.form.cboCDComp, "1.15");
}

// The recorder answers from the queue: No makes close() return false and the window stays.
TEST_F(MainWindowTest, CloseAsksAndNoKeepsTheWindow) {
    msg.answers = {plx::MsgAnswer::No};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].icon, plx::MsgIcon::Question);
    EXPECT_EQ(msg.shown[0].buttons, plx::MsgButtons::YesNo);
    EXPECT_EQ(msg.shown[0].title, "Confirm Program Close");
    EXPECT_EQ(msg.shown[0].text, "Are you sure you want to close Corvane Pillarix?");

    msg.answers = {plx::MsgAnswer::Yes};
    // Yes lets the Exit action close the window, with a second message recorded.
    trigger("mnuExit");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(msg.shown.size(), 2);
}

// Six cases cover short and long values for each member type.
TEST_F(MainWindowTest, DiagramLabelsStayApartForShortAndLongValues) {
    QTest::mouseClick(find<QRadioButton>("optWBC"), Qt::LeftButton);
    struct Case {
        const char *type, *height, *trib, *load, *shot;
    } cases[] = {
        {"actColumn", "20", "4", "6000", "12-column-short"},
        {"actColumn", "59' 11 15/16\"", "5' 11 15/16\"", "123456", "12-column-long"},
        {"actStud", "9", "1", "900", "13-stud-short"},
        {"actStud", "23' 11 15/16\"", "1' 11 15/16\"", "123456", "13-stud-long"},
        {"actHeader", "4", "2", "50", "14-header-short"},
        {"actHeader", "29' 11 15/16\"", "10' 11 15/16\"", "123456", "14-header-long"},
    };
    auto* panel = find<QWidget>("picDiagram");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        trigger(c.type);
        // The information tab is made current before each case's inputs are typed.
        find<QTabWidget>("SSTab1")->setCurrentIndex(plx::kTabInformation);
        typeInto("txtColHeight", c.height);
        typeInto("txtTribWidth", c.trib);
        typeInto("txtAxialComp", c.load);
        shot(c.shot);
        QList<QLabel*> labels;
        for (QLabel* l : panel->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty()) labels << l;
        EXPECT_GE(labels.size(), 8);  // three captions, three values, two headings
        // Each visible, non-empty label must lie inside the panel, and each pair is checked once
        // for overlap (j > i).
        for (int i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(panel->rect().contains(labels[i]->geometry()))
                << labels[i]->text().toStdString();
            for (int j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i]->geometry().intersects(labels[j]->geometry()))
                    << labels[i]->text().toStdString() << " / " << labels[j]->text().toStdString();
        }
    }
}

// Key 8 is Backspace. The number filter passes it with space, both quote marks, the dot and
// digits, and returns 0 for any other key; the length filter also passes '/'.
TEST(LengthKeys, LengthBoxesTakeFractionsNumberBoxesDoNot) {
    for (int key = 0; key < 256; ++key) {
        const bool number = key == 8 || key == ' ' || key == '"' || key == '\'' || key == '.' ||
                            (key >= '0' && key <= '9');
        EXPECT_EQ(plx::FilterNumberKey(key), number ? key : 0) << key;
        EXPECT_EQ(plx::FilterLengthKey(key), number || key == '/' ? key : 0) << key;
    }
}

TEST_F(MainWindowTest, FractionsCanBeTypedIntoLengthBoxesButNotIntoNumberBoxes) {
    QTest::mouseClick(find<QRadioButton>("optWBC"), Qt::LeftButton);
    typeInto("txtColHeight", "20' 6 1/2\"");
    EXPECT_EQ(box("txtColHeight")->text(), "20' 6 1/2\"");
    // 20' 6 1/2" is 20 × 12 + 6.5 = 246.5 inches, divided by 12 for feet.
    EXPECT_DOUBLE_EQ(session.state.member.Height, 246.5 / 12);
    typeInto("txtColHeight", "5 1/2'");
    // 5 1/2' is 5.5 feet, shown as 5' 6".
    EXPECT_EQ(box("txtColHeight")->text(), "5' 6\"");
    EXPECT_DOUBLE_EQ(session.state.member.Height, 5.5);
    typeInto("txtTribWidth", "1/2");
    // A bare 1/2 is half a foot, shown as 6".
    EXPECT_EQ(box("txtTribWidth")->text(), "6\"");
    EXPECT_TRUE(msg.shown.isEmpty()) << texts().join('\n').toStdString();

    // A load or a pressure is a plain number: the slash is dropped as typed.
    QLineEdit* axial = box("txtAxialComp");
    axial->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(axial, "6/00");
    // The slash never reaches the text: "6/00" becomes "600".
    EXPECT_EQ(axial->text(), "600");
    QLineEdit* psf = box("txtWLpsf");
    psf->setFocus(Qt::MouseFocusReason);
    // The default 20 is selected so the typed keys replace it.
    psf->selectAll();
    QTest::keyClicks(psf, "2/5");
    EXPECT_EQ(psf->text(), "25");
}
