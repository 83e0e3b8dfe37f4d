#include "shell/headless.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "shell/mainpresenter.h"
#include "shell/session.h"
#include "units/numbers.h"

namespace plx {

namespace {

void Out(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

void Err(const QString& line) {
    std::fputs(line.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

/// Records the messages for the JSON output and, in text mode, also writes them to stderr,
/// each after the name of the file it is about.
class HeadlessMessages : public RecordingMessages {
  public:
    HeadlessMessages(bool echo, QString file) : echo_(echo), file_(std::move(file)) {}
    MsgAnswer show(MsgIcon icon, const QString& title, const QString& text,
                   MsgButtons buttons) override {
        if (echo_) Err(file_ + QStringLiteral(": ") + title + QStringLiteral(": ") + text);
        return RecordingMessages::show(icon, title, text, buttons);
    }

  private:
    bool echo_;
    QString file_;
};

QJsonArray MessagesJson(const RecordingMessages& m) {
    QJsonArray a;
    for (const auto& e : m.shown) a.append(QJsonObject{{"title", e.title}, {"text", e.text}});
    return a;
}

QJsonArray RowsJson(const CheckTable& t) {
    QJsonArray rows;
    for (int r = 0; r < t.rowCount(); ++r) {
        QJsonArray cells;
        for (int c = 1; c <= 5; ++c) cells.append(t.cell(r, c));
        rows.append(cells);
    }
    return rows;
}

/// Every row passed, and there is at least one.
bool AllRowsPassed(const CheckTable& t) {
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.cell(r, 5).toUpper() != QLatin1String("PASSED")) return false;
    return t.rowCount() > 0;
}

void PrintTable(const CheckTable& t) {
    Out(QStringLiteral("Caption: ") + t.caption());
    Out(CheckTable::ColumnCaptions().join(QLatin1Char('\t')));
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 5; ++c) cells << t.cell(r, c);
        Out(cells.join(QLatin1Char('\t')));
    }
}

struct Opened {
    Session session;
    std::optional<StartupFailure> failure;
};

/// Configuration and catalogue, without the window. The check only reads the catalogue, so
/// it does not take the single-instance lock; the search writes its table and does.
std::unique_ptr<Opened> OpenHeadless(const QString& iniPath, bool lock) {
    auto o = std::make_unique<Opened>();
    o->failure = o->session.readInstallation(iniPath.isEmpty() ? DefaultIniPath() : iniPath);
    if (!o->failure && lock) o->failure = o->session.acquireLock();
    if (!o->failure) o->failure = o->session.openCatalogue();
    if (o->failure) Err(o->failure->title + QStringLiteral(": ") + o->failure->text);
    return o;
}

/// Opens a design as the toolbar's Open does and enters the calculations tab.
bool OpenForCalculation(MainPresenter& p, Messages& msg, const QString& file) {
    try {
        p.Load();
        if (!p.OpenDesign(file, true)) return false;
        // A wind load outside its limits sends the window back once; the designer then
        // enters the calculations tab again.
        p.SelectTab(kTabCalculations);
        if (p.form.currentTab != kTabCalculations) p.SelectTab(kTabCalculations);
        return true;
    } catch (const std::exception& e) {
        msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - OpenFile"),
                 QString::fromUtf8(e.what()), MsgButtons::Ok);
        return false;
    }
}

/// A file that could not be read: its messages on standard error (in text mode they are
/// there already) and, with --json, an object that says so.
void ReportUnreadable(const HeadlessOptions& o, const QString& file, const RecordingMessages& msg) {
    if (!o.json) return;
    for (const auto& m : msg.shown)
        Err(file + QStringLiteral(": ") + m.title + QStringLiteral(": ") + m.text);
    Out(QString::fromUtf8(
        QJsonDocument(QJsonObject{{"file", file}, {"error", true}, {"messages", MessagesJson(msg)}})
            .toJson(QJsonDocument::Compact)));
}

using DesignBody = std::function<int(MainPresenter&, RecordingMessages&, const QString& file)>;

/// Opens the catalogue, then each design on a fresh design state as the toolbar's Open does,
/// up to the calculations tab; `body` calculates and prints it and gives its status (0, 1 or
/// 2). The worst status of all files is the result.
int ForEachDesign(const HeadlessOptions& o, bool lock, const DesignBody& body) {
    auto opened = OpenHeadless(o.iniPath, lock);
    if (opened->failure) return opened->failure->exitCode;
    Session& ses = opened->session;
    int status = kExitPassed;
    for (int i = 0; i < o.files.size(); ++i) {
        const QString& file = o.files[i];
        const QString name = i < o.names.size() ? o.names[i] : file;
        HeadlessMessages msg(!o.json, name);
        // Nobody answers a dialog here: each one is cancelled, as a designer closing it would.
        ScriptedDialogs dialogs;
        DesignSession design(ses, msg, dialogs);
        design.Reset();  // a fresh design per file, as a newly started program has
        MainPresenter p(design);
        if (!OpenForCalculation(p, msg, file)) {
            ReportUnreadable(o, name, msg);
            status = std::max<int>(status, kExitBadInput);
        } else {
            status = std::max(status, body(p, msg, name));
        }
        // The catalogue, not the design, failed: busy, damaged or not writable.
        if (ses.db->fault() != DbFault::None) status = kExitEnvironment;
    }
    std::fflush(stdout);
    return status;
}

/// PASS only when a valid combination was checked and every one of its rows passed.
QString Verdict(bool pass, bool allPassed) {
    return pass && allPassed ? QStringLiteral("PASS") : QStringLiteral("FAIL");
}

}  // namespace

int RunCheck(const HeadlessOptions& o) {
    return ForEachDesign(
        o, false, [&o](MainPresenter& p, RecordingMessages& msg, const QString& file) {
            const DesignSession& ses = p.session;
            p.calc.Calculate();
            const bool pass = ses.s.CheckOutcome == Outcome::Pass;
            const bool allPassed = AllRowsPassed(ses.checkTable);
            if (o.json) {
                QJsonObject obj{{"file", file},
                                {"caption", ses.checkTable.caption()},
                                {"outcome", pass ? "PASS" : "FAIL"},
                                {"all_passed", allPassed},
                                {"verdict", Verdict(pass, allPassed)},
                                {"rows", RowsJson(ses.checkTable)},
                                {"messages", MessagesJson(msg)}};
                Out(QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact)));
            } else {
                Out(QStringLiteral("File: ") + file);
                PrintTable(ses.checkTable);
                Out(QStringLiteral("Outcome: ") +
                    (pass ? QStringLiteral("PASS") : QStringLiteral("FAIL")) +
                    (pass && !allPassed ? QStringLiteral(" (a check failed)") : QString()));
                Out(QString());
            }
            return static_cast<int>(pass && allPassed ? kExitPassed : kExitFailed);
        });
}

namespace {

bool MeansAll(const QString& value) {
    const QString w = value.trimmed();
    return w.isEmpty() || w.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0;
}

/// Ticks the rows whose value is in `wanted` ("all" or empty: the "All" row). Returns the
/// values that no row of the list shows.
QStringList TickRows(SelectionLists& lists, TickList& list, const QString& column,
                     const QString& wanted) {
    QStringList unknown;
    if (MeansAll(wanted)) {
        if (list.rowCount() == 0) return unknown;
        list.setAll(false);
        lists.tick(list, 0, true);
        return unknown;
    }
    list.setAll(false);
    for (const QString& part : wanted.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto v = ParseNumber(part);
        bool found = false;
        for (int i = 1; i < list.rowCount(); ++i) {
            const auto cell = ParseNumber(list.cell(i, column));
            if (!(v && cell && *v == *cell)) continue;
            found = true;
            if (!list.selected(i)) lists.tick(list, i, true);
        }
        if (!found) unknown << part.trimmed();
    }
    return unknown;
}

}  // namespace

QString FilterValueError(const QString& option, const QString& value, bool wholeNumbers) {
    if (MeansAll(value)) return {};
    for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto v = ParseNumber(part);
        if (!v || *v <= 0 || (wholeNumbers && *v != static_cast<double>(static_cast<qint64>(*v))))
            return QStringLiteral(
                       "%1 takes \"all\" or a comma list of %2 numbers; \"%3\" is "
                       "not one.")
                .arg(option,
                     wholeNumbers ? QStringLiteral("whole positive") : QStringLiteral("positive"),
                     part.trimmed());
    }
    return {};
}

int RunSearch(const HeadlessOptions& o) {
    // The search writes its table, so it takes the single-instance lock.
    return ForEachDesign(
        o, true, [&o](MainPresenter& p, RecordingMessages& msg, const QString& file) {
            DesignSession& ses = p.session;
            SelectionLists& l = ses.lists;
            try {
                // Products first: each product tick rebuilds the widths, each width the depths.
                l.products.setAll(false);
                if (l.products.rowCount() > 0) l.productTickChanged(0);
                const struct {
                    const char* option;
                    TickList& list;
                    const char* column;
                    const QString& wanted;
                } filters[] = {{"--products", l.products, "Product_ID", o.products},
                               {"--widths", l.widths, "Width_Val", o.widths},
                               {"--plies", l.plies, "Ply_Val", o.plies},
                               {"--depths", l.depths, "Depth_Val", o.depths}};
                for (const auto& f : filters) {
                    const QStringList unknown =
                        TickRows(l, f.list, QString::fromLatin1(f.column), f.wanted);
                    if (!unknown.isEmpty()) {
                        msg.show(MsgIcon::Critical, QStringLiteral("Invalid Option"),
                                 QStringLiteral("%1: %2 is not in the list for this design.")
                                     .arg(QString::fromLatin1(f.option),
                                          unknown.join(QStringLiteral(", "))),
                                 MsgButtons::Ok);
                        return static_cast<int>(kExitBadInput);
                    }
                }
            } catch (const std::exception& e) {
                msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - Calculate"),
                         QString::fromUtf8(e.what()), MsgButtons::Ok);
                return static_cast<int>(kExitBadInput);
            }
            p.calc.Calculate();
            const bool pass = ses.s.CheckOutcome == Outcome::Pass;
            const SolutionGrid& g = ses.solutionGrid;
            QStringList depthCaptions;
            for (int c = 2; c < g.columnCount(); ++c) depthCaptions << g.column(c).caption;
            if (o.json) {
                QJsonArray grid;
                for (int r = 0; r < g.rowCount(); ++r) {
                    QJsonArray cells;
                    for (int c = 0; c < g.columnCount(); ++c) cells.append(g.cell(r, c));
                    grid.append(cells);
                }
                QJsonObject obj{{"file", file},
                                {"depths", QJsonArray::fromStringList(depthCaptions)},
                                {"grid", grid},
                                {"caption", ses.checkTable.caption()},
                                {"outcome", pass ? "PASS" : "FAIL"},
                                {"all_passed", AllRowsPassed(ses.checkTable)},
                                {"verdict", Verdict(pass, AllRowsPassed(ses.checkTable))},
                                {"rows", RowsJson(ses.checkTable)},
                                {"messages", MessagesJson(msg)}};
                Out(QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact)));
            } else {
                Out(QStringLiteral("File: ") + file);
                Out(QStringLiteral("Product Description\t") +
                    depthCaptions.join(QLatin1Char('\t')));
                for (int r = 0; r < g.rowCount(); ++r) {
                    QStringList cells;
                    for (int c = 1; c < g.columnCount(); ++c) cells << g.cell(r, c);
                    Out(cells.join(QLatin1Char('\t')));
                }
                Out(QString());
                PrintTable(ses.checkTable);
                Out(QStringLiteral("Outcome: ") +
                    (pass ? QStringLiteral("PASS") : QStringLiteral("FAIL")));
                Out(QString());
            }
            return static_cast<int>(pass ? kExitPassed : kExitFailed);
        });
}

}  // namespace plx
