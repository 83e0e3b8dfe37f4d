// The default settings dialog's rules and its writes, against a real encrypted catalogue.
#include <gtest/gtest.h>

#include "settings/settingspresenter.h"

// Defined before the SQLCipher header, which reads it to expose its codec declarations. The header
// also gives sqlite3_trace_v2 and sqlite3_expanded_sql for the catalogue's own handle.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "catalogue/constants.h"
#include "support/testsupport.h"

using namespace plx;

namespace {

// Each test gets its own catalogue copy, opened in SetUp. A test may edit the database before
// open() to change what Load reads.
class Settings : public ::testing::Test {
  protected:
    void SetUp() override { db = copy.open(); }
    // Builds a fresh presenter over the connection, the design state and the recording message
    // sink, then loads the form. Calling it again replaces p, so earlier edits are lost.
    SettingsPresenter& open() {
        p = std::make_unique<SettingsPresenter>(*db, s, msg, QStringLiteral("Corvane Pillarix"));
        p->Load();
        return *p;
    }
    // Reads one constant by name, ignoring case. It returns -1 when no row matches, so a missing
    // row shows up as a failed comparison.
    double constant(const QString& name) {
        auto r = db->first("SELECT Const_Value FROM Constants WHERE Const_Name = ? COLLATE NOCASE",
                           {name});
        return r ? r->num("Const_Value") : -1;
    }
    // Lists every constant as name=value in query order. Comparing this list before and after a
    // refused save proves that no row changed.
    QStringList constantsTable() {
        QStringList rows;
        for (const DbRow& r : db->query("SELECT Const_Name, Const_Value FROM Constants"))
            rows << r.text("Const_Name") + "=" + r.text("Const_Value");
        return rows;
    }
    // Indexes the form's deflection lists by the group's enum value, so open() must have created p
    // first.
    const DeflectionChoice& defl(DeflGroup g) { return p->form.defl[static_cast<int>(g)]; }

    plxtest::CatalogueCopy copy;
    std::unique_ptr<Database> db;
    DesignState s;
    RecordingMessages msg;
    std::unique_ptr<SettingsPresenter> p;
};

// Gives the one ticked item, or an empty string when none or several are ticked. For example,
// ticks false,true,false,false over 180,240,360,600 give 240.
QString SelectedItem(const DeflectionChoice& c) {
    return c.selectedCount() == 1 ? c.items[static_cast<int>(c.selected.indexOf(true))] : QString();
}

}  // namespace

TEST_F(Settings, OpeningFillsTheBoxesFromTheConstants) {
    // The column limit is set to a value the list offers and the stud limit to one it does not, so
    // both ways Load fills a group are seen.
    db->execScript("UPDATE Constants SET Const_Value = 240 WHERE Const_Name = 'DEFL'");
    db->execScript("UPDATE Constants SET Const_Value = 200 WHERE Const_Name = 'STUDDEFL'");
    open();
    EXPECT_EQ(p->form.txtBLCFact, "0.85");
    EXPECT_EQ(p->form.txtKCEFact, "0.418");
    EXPECT_EQ(p->form.txtPL, "435");
    EXPECT_EQ(p->form.txtC, "0.9");
    EXPECT_EQ(p->form.txtDSStatic, "2");
    EXPECT_EQ(p->form.txtHdrStatic, "1");
    EXPECT_EQ(SelectedItem(defl(DeflGroup::Column)), "240");
    EXPECT_EQ(defl(DeflGroup::Column).other, "");
    EXPECT_EQ(defl(DeflGroup::Stud).selectedCount(), 0);  // 200 is no item
    EXPECT_EQ(defl(DeflGroup::Stud).other, "200");
    EXPECT_EQ(SelectedItem(defl(DeflGroup::Header)), "240");
    EXPECT_EQ(defl(DeflGroup::Header).items, QStringList({"180", "240", "360", "600"}));
    // WALLWIDTH 5.5 ticks the 2x6 wall.
    ASSERT_EQ(p->form.wallDepthItems.size(), 3);
    EXPECT_EQ(p->form.wallDepthTicked, QList<bool>({false, true, false}));
    EXPECT_EQ(p->DefaultDepthID, 3);
    // QList::value gives an empty entry when no message was shown, so the failure text never reads
    // past the end.
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();
}

TEST_F(Settings, TwoWallWidthRowsKeepTheFirst) {
    // The mixed-case name matches WALLWIDTH once names are compared without case, so the catalogue
    // now holds two default wall widths.
    db->execScript("INSERT INTO Constants VALUES ('WallWidth', 7.25)");
    open();
    // The first row's 5.5 still decides the tick and the ID; the added 7.25 only causes the
    // message.
    EXPECT_EQ(p->form.wallDepthTicked, QList<bool>({false, true, false}));
    EXPECT_EQ(p->DefaultDepthID, 3);
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].text,
              "You can only have one (1) Default Wall Depth.  Please uncheck the other selection "
              "befroe continuing.");
    EXPECT_EQ(msg.shown[0].title, "Corvane Pillarix");
}

TEST_F(Settings, DeflectionListsAndOtherBoxes) {
    open();
    // An item clears Other; typing in Other clears the item.
    p->OtherChanged(DeflGroup::Column, "300");
    EXPECT_EQ(defl(DeflGroup::Column).selectedCount(), 0);
    // Indices count from 0 within the group's items: here 3 is 360, and 0 below is 120.
    p->SelectDeflection(DeflGroup::Column, 3, true);
    EXPECT_EQ(defl(DeflGroup::Column).other, "");
    EXPECT_EQ(SelectedItem(defl(DeflGroup::Column)), "360");
    // A second choice replaces the first: one limit per list, nothing to complain about.
    p->SelectDeflection(DeflGroup::Column, 0, true);
    EXPECT_TRUE(msg.shown.isEmpty());
    EXPECT_EQ(SelectedItem(defl(DeflGroup::Column)), "120");

    // Each case types into one group's Other box and then leaves it. The minimum differs by group:
    // 120 for columns and studs, 180 for headers.
    struct Case {
        DeflGroup g;
        QString other;
        QString title, text;  // "" no message
    } cases[] = {
        {DeflGroup::Column, "90", "Invalid Entry",
         "L/120 is the program minimum setting for deflection.  Please re-enter a value equal to "
         "or larger than 120."},
        {DeflGroup::Header, "179", "Invalid Entry",
         "L/180 is the program minimum setting for deflection.  Please re-enter a value equal to "
         "or larger than 180."},
        {DeflGroup::Stud, "120", "", ""},
        {DeflGroup::Stud, ".", "", ""},  // not a number: saving refuses it
        {DeflGroup::Stud, "", "Missing Information",
         "Please enter a value equal to or larger than 120 for the default stud deflection "
         "limit."},
        {DeflGroup::Header, "", "Missing Information",
         "Please enter a value equal to or larger than 180 for the default header deflection "
         "limit."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other.toStdString());
        msg.clear();
        // LeaveOther checks the text that OtherChanged stored, so the typing must come first.
        p->OtherChanged(c.g, c.other);
        p->LeaveOther(c.g);
        if (c.title.isEmpty()) {
            EXPECT_TRUE(msg.shown.isEmpty());
            continue;
        }
        ASSERT_EQ(msg.shown.size(), 1);
        EXPECT_EQ(msg.shown[0].title, c.title);
        EXPECT_EQ(msg.shown[0].text, c.text);
        EXPECT_EQ(msg.shown[0].icon, MsgIcon::Critical);
        // On a complaint the presenter names that group's Other box in selectBox and leaves the
        // rejected text in place.
        EXPECT_EQ(p->form.selectBox, SettingsPresenter::OtherBoxName(c.g));
        EXPECT_EQ(defl(c.g).other, c.other);  // the value is not changed
    }
    // Leaving an empty Other while the list has a choice says nothing.
    msg.clear();
    // Ticking item 1 gives the stud list a choice, so the empty stud Other left by the cases no
    // longer needs a value.
    p->SelectDeflection(DeflGroup::Stud, 1, true);
    p->LeaveOther(DeflGroup::Stud);
    EXPECT_TRUE(msg.shown.isEmpty());

    // Every ASCII code is tried. Only backspace (8), the period and the ten digits pass the key
    // filter.
    for (int key = 0; key < 128; ++key)
        EXPECT_EQ(SettingsPresenter::KeyPasses(key),
                  key == 8 || key == '.' || (key >= '0' && key <= '9'))
            << key;
}

TEST_F(Settings, SavingWritesNineteenStatementsInOneTransaction) {
    // The rows are spelt in capitals; the statements' names match them without regard to case.
    QStringList trace;
    // The callback records each statement with its bound values expanded, showing the names
    // written and where BEGIN and COMMIT fall. The expanded text must be freed with sqlite3_free,
    // and the callback returns 0.
    sqlite3_trace_v2(
        db->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* stmt, void*) {
            char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
            static_cast<QStringList*>(ctx)->append(QString::fromUtf8(sql));
            sqlite3_free(sql);
            return 0;
        },
        &trace);
    open();
    // The edits mix a plain value, a padded one that saving trims to 500, a column limit under the
    // 120 minimum, and a stud choice moved from item 1 to item 3.
    p->form.txtWSF = "0.9";
    p->form.txtPL = " 500 ";
    p->OtherChanged(DeflGroup::Column, "90");  // saving does not test the minimum again
    p->SelectDeflection(DeflGroup::Stud, 1, false);
    p->SelectDeflection(DeflGroup::Stud, 3, true);
    // Clearing here drops what Load traced, so only the saving statements remain.
    trace.clear();
    ASSERT_TRUE(p->Save());
    EXPECT_TRUE(msg.shown.isEmpty()) << msg.shown.value(0).text.toStdString();

    QStringList updates;
    for (const QString& t : trace)
        if (t.startsWith("UPDATE")) updates << t;
    const char* names[] = {"'BLC'",
                           "'BSF'",
                           "'C'",
                           "'Curv'",
                           "'Defl'",
                           "'StudDefl'",
                           "'HdrDefl'",
                           "'Flat'",
                           "'Form'",
                           "'KCE'",
                           "'KF'",
                           "'Temp'",
                           "'PL'",
                           "'Vol'",
                           "'WSF'",
                           "'WallWidth'",
                           "'ColDeflStatic'",
                           "'StudDeflStatic'",
                           "'HdrDeflStatic'"};
    // There must be nineteen updates, in this fixed order, one per constant. Each one names its
    // row in the mixed case shown, which the database matches without case.
    ASSERT_EQ(updates.size(), 19) << updates.join("\n").toStdString();
    for (int i = 0; i < 19; ++i) {
        EXPECT_TRUE(updates[i].startsWith("UPDATE Constants SET Const_Value = ")) << i;
        EXPECT_TRUE(updates[i].contains(QLatin1String(names[i]))) << updates[i].toStdString();
    }
    // BEGIN must directly precede the first update. COMMIT at last + 2 leaves room for exactly one
    // statement between the last update and the commit.
    const qsizetype first = trace.indexOf(updates.first()), last = trace.indexOf(updates.last());
    ASSERT_GT(first, 0);
    EXPECT_EQ(trace[first - 1], "BEGIN");
    EXPECT_EQ(trace.indexOf("COMMIT", last), last + 2);  // after the constants are read back

    // WSF and PL show the edits, DEFL 90 shows the minimum was not checked again, and STUDDEFL 360
    // is item 3. HDRDEFL, CURV and WALLWIDTH are the loaded values written back unchanged.
    EXPECT_EQ(constant("WSF"), 0.9);
    EXPECT_EQ(constant("PL"), 500);
    EXPECT_EQ(constant("DEFL"), 90);
    EXPECT_EQ(constant("STUDDEFL"), 360);
    EXPECT_EQ(constant("HDRDEFL"), 240);
    EXPECT_EQ(constant("CURV"), 1);
    EXPECT_EQ(constant("WALLWIDTH"), 5.5);
    // Reloaded into the design state.
    EXPECT_EQ(s.PlateValue, 500);
    EXPECT_EQ(s.ColumnDeflectionLimit, 90);
    EXPECT_EQ(s.StudDeflectionLimit, 360);
    EXPECT_TRUE(p->SettingsSaved);
    EXPECT_TRUE(s.SettingsChanged);
    EXPECT_TRUE(p->Exit());  // saved: no question
    EXPECT_TRUE(msg.shown.isEmpty());
    // Removing the trace before the test ends stops the callback from writing into trace, a local
    // that is about to go out of scope.
    sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
}

TEST_F(Settings, RefusedSavesWriteNothing) {
    // Taken once, before any case, because every refused save must leave the table exactly as it
    // is here.
    const QStringList before = constantsTable();
    struct Case {
        const char* name;
        std::function<void(SettingsPresenter&)> edit;
        QStringList titles;
        QString text;  // of the first message
    } cases[] = {
        {"no column deflection",
         [](SettingsPresenter& p) {
             p.SelectDeflection(DeflGroup::Column, 2, false);
             // Blanks alone count as no value, so the column group ends with neither an item nor
             // an Other.
             p.OtherChanged(DeflGroup::Column, "   ");
         },
         {"Missing Info", "Data Error"},
         "You must choose a Column Deflection Setting before saving."},
        {"no header deflection",
         [](SettingsPresenter& p) { p.OtherChanged(DeflGroup::Header, ""); },
         {"Missing Info", "Data Error"},
         "You must choose a Header Deflection Setting before saving."},
        {"injection",
         [](SettingsPresenter& p) { p.form.txtKF = "1; DROP TABLE Constants"; },
         {"Data Error"},
         "The value \"1; DROP TABLE Constants\" of KF is not a number; nothing was saved."},
        {"empty hidden box",
         [](SettingsPresenter& p) { p.form.txtStudStatic = ""; },
         {"Data Error"},
         "The value of Stud Static is missing; nothing was saved."},
        {"lone period",
         [](SettingsPresenter& p) { p.OtherChanged(DeflGroup::Stud, "."); },
         {"Data Error"},
         "The value \".\" of Stud Deflection is not a number; nothing was saved."},
        // Values no design can use: every later Calculate would fail on formula errors, or pass
        // members a standard factor would fail.
        {"wet service zero",
         [](SettingsPresenter& p) { p.form.txtWSF = "0"; },
         {"Data Error"},
         "The value 0 of Wet Service must be above 0 and at most 1; nothing was saved."},
        {"temperature above one",
         [](SettingsPresenter& p) { p.form.txtTempFact = "1.5"; },
         {"Data Error"},
         "The value 1.5 of Temperature must be above 0 and at most 1; nothing was saved."},
        {"deflection ratio beyond L/1200",
         [](SettingsPresenter& p) { p.OtherChanged(DeflGroup::Stud, "5000"); },
         {"Data Error"},
         "The value 5000 of Stud Deflection must be at least 60 and at most 1200; nothing was "
         "saved."},
        {"plate value zero",
         [](SettingsPresenter& p) { p.form.txtPL = "0"; },
         {"Data Error"},
         "The value 0 of Plate Value must be above 0 and at most 5000; nothing was saved."},
    };
    // Each case opens a fresh presenter, so edits from one case never carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msg.clear();
        open();
        c.edit(*p);
        EXPECT_FALSE(p->Save());
        QStringList titles;
        for (const auto& m : msg.shown) titles << m.title;
        EXPECT_EQ(titles, c.titles);
        ASSERT_FALSE(msg.shown.isEmpty());
        EXPECT_EQ(msg.shown[0].text, c.text);
        // Two titles mean a warning about the missing choice, followed by a second message whose
        // text is the first one's title.
        if (c.titles.size() == 2) {
            EXPECT_EQ(msg.shown[0].icon, MsgIcon::Warning);
            EXPECT_EQ(msg.shown[1].text, "Missing Info");
        }
        EXPECT_FALSE(p->SettingsSaved);
        EXPECT_EQ(constantsTable(), before);
    }

    // A statement the database refuses half-way: the earlier ones are rolled back too.
    db->execScript(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Constants WHEN NEW.Const_Name = 'PL' "
        "BEGIN SELECT RAISE(ABORT, 'the plate value is locked'); END");
    msg.clear();
    open();
    // A valid edit to BSF, the second constant written, which the rollback must undo.
    p->form.txtBSF = "0.9";
    EXPECT_FALSE(p->Save());
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Data Error");
    EXPECT_TRUE(msg.shown[0].text.contains("the plate value is locked"));
    EXPECT_EQ(constantsTable(), before);
}

TEST_F(Settings, ExitAsksUnlessSaved) {
    open();
    // Marks unsaved changes so that Exit has to ask.
    s.SettingsChanged = true;
    msg.answers = {MsgAnswer::No};
    EXPECT_FALSE(p->Exit());
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Exit");
    EXPECT_EQ(msg.shown[0].text, "Are you sure you would like to exit without saving?");
    EXPECT_EQ(msg.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(msg.shown[0].icon, MsgIcon::Question);
    // Answering No keeps the dialog open but still clears the changed flag.
    EXPECT_FALSE(s.SettingsChanged);
    msg.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(p->Exit());

    msg.clear();
    // Only one information message is expected, opening with the line checked below.
    p->BucklingInfo();
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, "Information");
    EXPECT_TRUE(msg.shown[0].text.startsWith("This is a proprietary value used by Corvane."));
}
