/*
 * Runs the default-settings dialog over the Constants table. The constructor seeds the three
 * deflection lists. Load fills `form` from the database and marks the stored limits. The window
 * then calls SelectDeflection, OtherChanged, LeaveOther and TickWallDepth as the designer edits,
 * and these share the DeflectionChoice entries and the wall-depth lists. Save checks every value
 * before it writes them all in one transaction. It sets SettingsSaved and s_.SettingsChanged only
 * on success, and Exit reads SettingsSaved to decide whether to ask before closing.
 */
#include "settings/settingspresenter.h"

#include "catalogue/constants.h"
#include "catalogue/lookups.h"
#include "units/numbers.h"

namespace plx {

namespace {

// Both tables are indexed by DeflGroup's integer value (0 column, 1 stud, 2 header) and supply the
// group's word for the messages in LeaveOther and Save.
const char* const kGroupWord[3] = {"column", "stud", "header"};
const char* const kGroupTitle[3] = {"Column", "Stud", "Header"};

// The smallest n that LeaveOther accepts for "Other L/": 180 for headers, whose list also starts
// at 180, and 120 for columns and studs.
int Minimum(DeflGroup g) {
    return g == DeflGroup::Header ? 180 : 120;
}

// Column and stud lists get five items (120, 180, 240, 360, 600); the header list leaves out 120
// and gets four.
QStringList Limits(bool header) {
    QStringList l;
    if (!header) l << QStringLiteral("120");
    l << QStringLiteral("180") << QStringLiteral("240") << QStringLiteral("360")
      << QStringLiteral("600");
    return l;
}

DeflectionChoice Choice(bool header) {
    DeflectionChoice c;
    c.items = Limits(header);
    // Gives one false flag per item, so `selected[i]` always describes `items[i]`; lastSelected
    // stays -1 until something is chosen.
    c.selected = QList<bool>(c.items.size(), false);
    return c;
}

}  // namespace

int DeflectionChoice::selectedCount() const {
    return static_cast<int>(selected.count(true));
}

// Chooses what Save writes. With no item selected it returns the trimmed Other text. Otherwise it
// returns the last-selected item if that is still ticked, else the first ticked item. Example:
// items 120…600 with indexes 1 and 3 ticked and lastSelected 3 gives "360".
QString DeflectionChoice::value() const {
    if (selectedCount() == 0) return other.trimmed();
    if (lastSelected >= 0 && lastSelected < selected.size() && selected[lastSelected])
        return items[lastSelected];
    // This point is reached only with at least one flag true, so indexOf never returns -1 here.
    return items[static_cast<int>(selected.indexOf(true))];
}

SettingsPresenter::SettingsPresenter(Database& db, DesignState& s, Messages& msg, QString appTitle)
    : db_(db), s_(s), msg_(msg), appTitle_(std::move(appTitle)) {
    // The array index follows DeflGroup's value; only the header list is built without 120.
    form.defl[0] = Choice(false);
    form.defl[1] = Choice(false);
    form.defl[2] = Choice(true);
}

// Names of the window's "Other L/" boxes; they go into form.selectBox so the window focuses the
// box that was refused.
QString SettingsPresenter::OtherBoxName(DeflGroup g) {
    switch (g) {
        case DeflGroup::Column:
            return QStringLiteral("txtDSOther");
        case DeflGroup::Stud:
            return QStringLiteral("txtStudDeflection");
        default:
            return QStringLiteral("txtHdrDeflection");
    }
}

// Code 8 is backspace; every other key, including the minus sign and letters, is refused.
bool SettingsPresenter::KeyPasses(int key) {
    return (key >= '0' && key <= '9') || key == '.' || key == 8;
}

// Column starts preset to L/240 before the constants are read, so without a DEFL constant the
// column still has a choice; stud and header start with nothing selected.
void SettingsPresenter::Load() {
    SettingsSaved = false;
    s_.SettingsChanged = false;
    DeflectionChoice& col = form.defl[0];
    // "240" is in the non-header list built by the constructor, so indexOf finds it.
    col.selected[col.items.indexOf(QStringLiteral("240"))] = true;
    col.lastSelected = static_cast<int>(col.items.indexOf(QStringLiteral("240")));

    // Three parallel lists share one index per row: text shown, depth id, and tick flag.
    for (const DbRow& r :
         db_.query(QStringLiteral("SELECT Depth_ID, Default_Desc FROM Valid_Depths WHERE "
                                  "Default_List <> 0 ORDER BY Depth_Desc"))) {
        form.wallDepthItems << r.text(QStringLiteral("Default_Desc"));
        form.wallDepthIds << r.int16(QStringLiteral("Depth_ID"));
        form.wallDepthTicked << false;
    }

    // The callback runs once per stored constant, and its key is compared case-sensitively with
    // upper-case names in three stages: plain text boxes, deflection limits, then WALLWIDTH.
    // `done` stops a key from reaching a later stage.
    ForEachConstant(db_, [this](const QString& key, double v) {
        const QString text = NumText(v);
        const struct {
            const char* name;
            QString* box;
        } boxes[] = {{"BLC", &form.txtBLCFact},
                     {"WSF", &form.txtWSF},
                     {"TEMP", &form.txtTempFact},
                     {"KCE", &form.txtKCEFact},
                     {"KF", &form.txtKF},
                     {"FLAT", &form.txtFlatFact},
                     {"PL", &form.txtPL},
                     {"C", &form.txtC},
                     {"CURV", &form.txtCurvFact},
                     {"FORM", &form.txtFormFact},
                     {"VOL", &form.txtVolFact},
                     {"BSF", &form.txtBSF},
                     {"COLDEFLSTATIC", &form.txtDSStatic},
                     {"STUDDEFLSTATIC", &form.txtStudStatic},
                     {"HDRDEFLSTATIC", &form.txtHdrStatic}};
        bool done = false;
        for (const auto& b : boxes)
            if (key == QLatin1String(b.name)) {
                *b.box = text;
                done = true;
                break;
            }
        if (done) return;
        const struct {
            const char* name;
            DeflGroup group;
        } limits[] = {{"DEFL", DeflGroup::Column},
                      {"STUDDEFL", DeflGroup::Stud},
                      {"HDRDEFL", DeflGroup::Header}};
        for (const auto& l : limits)
            if (key == QLatin1String(l.name)) {
                DeflectionChoice& c = form.defl[static_cast<int>(l.group)];
                int found = -1;
                // Finds the last item whose numeric value equals the stored one. Example: DEFL =
                // 360 on the column list gives index 3. An item that does not parse gives an empty
                // result, which never compares equal.
                for (int i = 0; i < c.items.size(); ++i)
                    if (ParseNumber(c.items[i]) == v) found = i;
                if (found >= 0) {
                    // The stored limit replaces the preset choice.
                    c.selected.fill(false);
                    SelectDeflection(l.group, found, true);
                } else {
                    // A limit that is not in the list, such as 500, goes into the Other text, and
                    // OtherChanged clears every tick.
                    OtherChanged(l.group, text);
                }
                done = true;
            }
        // Only WALLWIDTH gets past this point; any other unmatched key is ignored.
        if (done || key != QLatin1String("WALLWIDTH")) return;
        // An id of 0 matches no row, so no depth is ticked.
        const qint16 id = GetDepthID(db_, v);
        for (int i = 0; i < form.wallDepthIds.size(); ++i)
            if (id != 0 && form.wallDepthIds[i] == id && !form.wallDepthTicked[i])
                TickWallDepth(i, true);
    });
}

void SettingsPresenter::SelectDeflection(DeflGroup g, int item, bool on) {
    DeflectionChoice& c = form.defl[static_cast<int>(g)];
    // An index outside the list is ignored without a message.
    if (item < 0 || item >= c.items.size()) return;
    // One limit per list: a new choice replaces the old one.
    if (on) c.selected.fill(false);
    c.selected[item] = on;
    if (on) c.lastSelected = item;
    // Turning an item on leaves only that item ticked, so the count is 1 and the Other text is
    // cleared. The message for more than one tick covers flags already set in `form` by other
    // means.
    const int n = c.selectedCount();
    if (n == 1) {
        c.other.clear();
    } else if (n > 1) {
        msg_.show(MsgIcon::Information, appTitle_,
                  QStringLiteral("You can only have one (1) default deflection.  Please uncheck "
                                 "the other selection before continuing."));
    }
}

void SettingsPresenter::OtherChanged(DeflGroup g, const QString& text) {
    DeflectionChoice& c = form.defl[static_cast<int>(g)];
    // Any edit to the Other text, even clearing it, drops the list ticks, so a list choice and an
    // Other value do not stand together through these methods.
    c.other = text;
    c.selected.fill(false);
}

// With Other text, only its minimum is checked. Without it, a ticked item is enough. With neither,
// the designer is told the value is missing and the box is selected.
void SettingsPresenter::LeaveOther(DeflGroup g) {
    const int i = static_cast<int>(g);
    DeflectionChoice& c = form.defl[i];
    const int min = Minimum(g);
    if (!c.other.isEmpty()) {
        // A text that is not a number (a lone period) is left for saving to refuse.
        const auto v = ParseNumber(c.other);
        // Example: header Other "150" is below 180, so it is refused and form.selectBox becomes
        // the header box; column "150" passes because its minimum is 120.
        if (v && *v < min) {
            msg_.show(MsgIcon::Critical, QStringLiteral("Invalid Entry"),
                      QStringLiteral("L/%1 is the program minimum setting for deflection.  Please "
                                     "re-enter a value equal to or larger than %1.")
                          .arg(min));
            form.selectBox = OtherBoxName(g);
        }
        return;
    }
    if (c.selectedCount() > 0) return;
    msg_.show(MsgIcon::Critical, QStringLiteral("Missing Information"),
              QStringLiteral("Please enter a value equal to or larger than %1 for the default %2 "
                             "deflection limit.")
                  .arg(min)
                  .arg(QLatin1String(kGroupWord[i])));
    form.selectBox = OtherBoxName(g);
}

// With fewer than two ticks after the change, the row's id becomes DefaultDepthID. A second tick
// is refused and undone, and DefaultDepthID keeps its earlier value.
void SettingsPresenter::TickWallDepth(int item, bool on) {
    if (item < 0 || item >= form.wallDepthTicked.size()) return;
    form.wallDepthTicked[item] = on;
    if (form.wallDepthTicked.count(true) < 2) {
        DefaultDepthID = form.wallDepthIds[item];
        return;
    }
    msg_.show(MsgIcon::Information, appTitle_,
              QStringLiteral("You can only have one (1) Default Wall Depth.  Please uncheck the "
                             "other selection befroe continuing."));
    form.wallDepthTicked[item] = false;
}

// Only shows the message; the coefficient's text is not touched.
void SettingsPresenter::BucklingInfo() {
    msg_.show(MsgIcon::Information, QStringLiteral("Information"),
              QStringLiteral("This is a proprietary value used by Corvane.  This value is based "
                             "on the fixity of the member's end bearing.  This value cannot be "
                             "modified."));
}

// Works in three phases. First, each deflection group must have a choice. Next, every value is
// parsed and range-checked into `values`. Finally, every UPDATE runs inside one transaction, the
// constants are reloaded into a copy, and the work is committed only if that reload succeeds.
bool SettingsPresenter::Save() {
    for (int i = 0; i < 3; ++i) {
        const DeflectionChoice& c = form.defl[i];
        // Example: a stud list with no tick and only blanks in Other stops the save with "Stud"
        // named.
        if (c.selectedCount() == 0 && c.other.trimmed().isEmpty()) {
            msg_.show(MsgIcon::Warning, QStringLiteral("Missing Info"),
                      QStringLiteral("You must choose a %1 Deflection Setting before saving.")
                          .arg(QLatin1String(kGroupTitle[i])));
            msg_.show(MsgIcon::Information, QStringLiteral("Data Error"),
                      QStringLiteral("Missing Info"));
            return false;
        }
    }
    struct Update {
        const char* where;
        const char* label;
        QString text;
        // What a designer could mean: above `low` (or from it, when `lowIncluded`) up to `high`.
        // A factor of 0 or a ratio beyond the standards' would fail or pass every member.
        double low, high;
        bool lowIncluded = false;
    };
    // The order matters: values[i] is written with updates[i].where, so both lists must keep the
    // same length and order.
    const Update updates[] = {
        {" WHERE Const_Name = 'BLC'", "Buckle Length Coefficient", form.txtBLCFact, 0, 2.4},
        {" WHERE Const_Name = 'BSF'", "Beam Stability", form.txtBSF, 0, 1},
        {" WHERE Const_Name = 'C'", "C", form.txtC, 0, 1},
        {" WHERE Const_Name = 'Curv'", "Curvature", form.txtCurvFact, 0, 1},
        {" WHERE Const_Name = 'Defl'", "Column Deflection", form.defl[0].value(), 60, 1200, true},
        {" WHERE Const_Name = 'StudDefl'", "Stud Deflection", form.defl[1].value(), 60, 1200, true},
        {" WHERE Const_Name = 'HdrDefl'", "Header Deflection", form.defl[2].value(), 60, 1200,
         true},
        {" WHERE Const_Name = 'Flat'", "Flat Use", form.txtFlatFact, 0, 1.5},
        {" WHERE Const_Name = 'Form'", "Form", form.txtFormFact, 0, 1.5},
        {" WHERE Const_Name = 'KCE'", "KCE", form.txtKCEFact, 0, 1},
        {" WHERE Const_Name = 'KF'", "KF", form.txtKF, 0, 1},
        {" WHERE Const_Name = 'Temp'", "Temperature", form.txtTempFact, 0, 1},
        {" WHERE Const_Name = 'PL'", "Plate Value", form.txtPL, 0, 5000},
        {" WHERE Const_Name  = 'Vol'", "Volume", form.txtVolFact, 0, 1},
        {" WHERE Const_Name = 'WSF'", "Wet Service", form.txtWSF, 0, 1},
        {" WHERE Const_Name = 'WallWidth'", "Wall Depth", QString(), 0, 0},
        {" WHERE Const_Name = 'ColDeflStatic'", "Column Static", form.txtDSStatic, 0, 24},
        {" WHERE Const_Name = 'StudDeflStatic'", "Stud Static", form.txtStudStatic, 0, 24},
        {" WHERE Const_Name = 'HdrDeflStatic'", "Header Static", form.txtHdrStatic, 0, 24},
    };
    // Every value must be a number before anything is written.
    QList<double> values;
    try {
        for (const Update& u : updates) {
            // Wall Depth has no text to parse and no range check: it writes 0 with no default
            // depth, else the description number GetDepthDesc gives for DefaultDepthID.
            if (QLatin1String(u.label) == QLatin1String("Wall Depth")) {
                values << (DefaultDepthID == 0 ? 0.0 : GetDepthDesc(db_, DefaultDepthID));
                continue;
            }
            const auto v = ParseNumber(u.text);
            if (!v) {
                msg_.show(MsgIcon::Information, QStringLiteral("Data Error"),
                          u.text.trimmed().isEmpty()
                              ? QStringLiteral("The value of %1 is missing; nothing was saved.")
                                    .arg(QLatin1String(u.label))
                              : QStringLiteral("The value \"%1\" of %2 is not a number; nothing "
                                               "was saved.")
                                    .arg(u.text.trimmed(), QLatin1String(u.label)));
                return false;
            }
            // Example: deflections include the low end, so 60 and 1200 pass and 1201 fails;
            // factors exclude it, so BLC 0 fails and 2.4 passes.
            const bool aboveLow = u.lowIncluded ? *v >= u.low : *v > u.low;
            if (!aboveLow || *v > u.high) {
                msg_.show(
                    MsgIcon::Information, QStringLiteral("Data Error"),
                    QStringLiteral("The value %1 of %2 must be %3 %4 and at most %5; "
                                   "nothing was saved.")
                        .arg(u.text.trimmed(), QLatin1String(u.label),
                             u.lowIncluded ? QStringLiteral("at least") : QStringLiteral("above"),
                             NumText(u.low), NumText(u.high)));
                return false;
            }
            values << *v;
        }
        // Every write below happens inside `t`, and nothing is committed until t.commit().
        Transaction t(db_);
        for (int i = 0; i < values.size(); ++i)
            db_.exec(QStringLiteral("UPDATE Constants SET Const_Value = ?") +
                         QLatin1String(updates[i].where) + QStringLiteral(" COLLATE NOCASE"),
                     {values[i]});
        // Constants the program cannot load would stop its next start: those stay unwritten.
        DesignState reloaded = s_;
        try {
            LoadConstants(db_, reloaded);
        } catch (const MathError& e) {
            // A MathError becomes a DbError that leaves before commit, and the outer handler shows
            // its text.
            throw DbError(QStringLiteral("A value is too large for its constant (%1); nothing was "
                                         "saved.")
                              .arg(QString::fromUtf8(e.what())));
        }
        t.commit();
        // Only after the commit does the design state take the reloaded constants.
        s_ = reloaded;
    } catch (const std::exception& e) {
        msg_.show(MsgIcon::Information, QStringLiteral("Data Error"), QString::fromUtf8(e.what()));
        return false;
    }
    // These flags are set only after a full commit; Exit reads SettingsSaved.
    SettingsSaved = true;
    s_.SettingsChanged = true;
    return true;
}

bool SettingsPresenter::Exit() {
    // SettingsChanged is cleared on every exit, before the saved check.
    s_.SettingsChanged = false;
    if (SettingsSaved) return true;
    // An unsaved dialog closes only when the designer answers Yes.
    return msg_.show(MsgIcon::Question, QStringLiteral("Exit"),
                     QStringLiteral("Are you sure you would like to exit without saving?"),
                     MsgButtons::YesNo) == MsgAnswer::Yes;
}

}  // namespace plx
