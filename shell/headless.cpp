#include "shell/headless.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "catalogue/loadtablesizes.h"
#include "engine/loadtable.h"
#include "reports/loadtablereport.h"
#include "shell/mainpresenter.h"
#include "shell/session.h"
#include "shell/winddialogpresenter.h"
#include "tables/loadtablefiles.h"
#include "units/numbers.h"

namespace plx {

namespace {

void Out(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

/// A file name as the text output shows it: control characters escaped, so a name holding a
/// line break cannot start a line of its own (tabs too, unless `keepTabs`).
QString Shown(const QString& name, bool keepTabs = false) {
    QString out;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == '\n')
            out += QStringLiteral("\\n");
        else if (u == '\r')
            out += QStringLiteral("\\r");
        else if (u == '\t')
            out += keepTabs ? QStringLiteral("\t") : QStringLiteral("\\t");
        else if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029)
            out += QStringLiteral("\\x{%1}").arg(static_cast<int>(u), 0, 16);
        else
            out += c;
    }
    return out;
}

/// A message text as standard error shows it: its own line breaks kept, but every line after
/// the first indented and other control characters escaped, so that a name inside it cannot
/// start a line of its own.
QString ShownMessage(const QString& text) {
    QStringList lines =
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (QString& line : lines) line = Shown(line, true);
    return lines.join(QStringLiteral("\n  "));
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
    HeadlessMessages(bool echo, const QString& file) : echo_(echo), file_(Shown(file)) {}
    MsgAnswer show(MsgIcon icon, const QString& title, const QString& text,
                   MsgButtons buttons) override {
        if (echo_)
            Err(file_ + QStringLiteral(": ") + title + QStringLiteral(": ") + ShownMessage(text));
        return RecordingMessages::show(icon, title, text, buttons);
    }

  private:
    bool echo_;
    QString file_;
};

/// The messages shown from the `from`-th on, as title and text.
QJsonArray MessagesJson(const RecordingMessages& m, qsizetype from = 0) {
    QJsonArray a;
    for (qsizetype i = from; i < m.shown.size(); ++i)
        a.append(QJsonObject{{"title", m.shown[i].title}, {"text", m.shown[i].text}});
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

/// The named values the checks computed for the table, by the member type's list; null for
/// one a check did not reach (or a value that is not a number).
QList<std::pair<QString, std::optional<double>>> DetailValues(const DesignState& s,
                                                              const CheckTable& t) {
    const QList<Detail>& names =
        s.member.MemberType == MemberKind::Header ? HeaderDetails() : MemberDetails();
    QList<std::pair<QString, std::optional<double>>> out;
    for (const Detail d : names) {
        std::optional<double> v = t.details().get(d);
        if (v && !std::isfinite(*v)) v.reset();
        out.append({QString::fromLatin1(DetailName(d)), v});
    }
    return out;
}

QJsonObject DetailsJson(const DesignState& s, const CheckTable& t) {
    QJsonObject o;
    for (const auto& [name, v] : DetailValues(s, t))
        o.insert(name, v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null));
    return o;
}

void PrintTable(const CheckTable& t) {
    Out(QStringLiteral("Caption: ") + t.caption());
    Out(CheckTable::ColumnCaptions().join(QLatin1Char('\t')));
    QString line;
    for (int r = 0; r < t.rowCount(); ++r) {
        line.clear();
        for (int c = 1; c <= 5; ++c) {
            if (c > 1) line += QLatin1Char('\t');
            line += t.cell(r, c);
        }
        Out(line);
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
    o->failure = o->session.readInstallation(iniPath);
    if (!o->failure && lock) o->failure = o->session.acquireLock();
    if (!o->failure) o->failure = o->session.openCatalogue();
    if (o->failure) Err(o->failure->title + QStringLiteral(": ") + ShownMessage(o->failure->text));
    if (!o->session.notice.isEmpty()) Err(kAppTitle + QStringLiteral(": ") + o->session.notice);
    return o;
}

/// What --wind derived, for the JSON output.
struct WindReport {
    bool ran = false;
    bool derived = false;
    QJsonArray messages;
};

/// The code's wind derivation: the wind dialog reopened as "Return to Building Code Info"
/// does and closed with "Finished"; for Wisconsin the Wisconsin choice. Returns whether the
/// member tab is usable afterwards.
bool DeriveWind(MainPresenter& p, ScriptedDialogs& dialogs, RecordingMessages& msg,
                WindReport& report) {
    report.ran = true;
    const int before = msg.shown.size();
    const CodeKind c = p.s.BuildingCode.kind();
    if (c == CodeKind::Wisconsin) {
        p.code.ChooseWisconsin();
    } else if (c == CodeKind::Ubc || IsAsce(c)) {
        for (const char* name : {"frmASCE", "frmUBC"})
            dialogs.scripts[QString::fromLatin1(name)] = [](DialogPresenter& d) {
                return static_cast<WindDialogPresenter&>(d).Finished() ? DialogResult::Accepted
                                                                       : DialogResult::Cancelled;
            };
        p.code.ReturnToBuildingCodeInfo();
    } else {
        msg.show(MsgIcon::Critical, QStringLiteral("Error"),
                 QStringLiteral("The building code \"") + p.s.BuildingCode.text() +
                     QStringLiteral("\" has no wind load to derive."));
    }
    report.messages = MessagesJson(msg, before);
    report.derived = p.form.tabEnabled[kTabInformation] && p.code.form.windVerified &&
                     (c == CodeKind::Ubc || IsAsce(c) || c == CodeKind::Wisconsin);
    if (!report.derived) return false;
    // The boxes the derivation filled go into the design, as leaving them would.
    p.UpdateCalculationsTab();
    return true;
}

QJsonObject WindJson(const DesignState& s, const WindReport& r) {
    return QJsonObject{
        {"code", s.BuildingCode.text()},  {"derived", r.derived},
        {"wind_load", s.WindLoad},        {"deflection_pressure", s.DeflectionPressure},
        {"wind_load_plf", s.WindLoadPLF}, {"calculated_wind_load", s.CalculatedWindLoad},
        {"messages", r.messages}};
}

/// Opens a design as the toolbar's Open does and enters the calculations tab; with `wind`
/// the code's wind load is derived first.
bool OpenForCalculation(MainPresenter& p, RecordingMessages& msg, const QString& file, bool wind,
                        ScriptedDialogs& dialogs, WindReport& report) {
    try {
        p.Load();
        if (!p.OpenDesign(file, true)) return false;
        // A UBC design whose gust cannot be determined has no deflection pressure.
        if (!p.code.form.windVerified) return false;
        if (wind && !DeriveWind(p, dialogs, msg, report)) return false;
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
void ReportUnreadable(const HeadlessOptions& o, const QString& file, const RecordingMessages& msg,
                      const QJsonObject& wind) {
    if (!o.json) return;
    for (const auto& m : msg.shown)
        Err(Shown(file) + QStringLiteral(": ") + m.title + QStringLiteral(": ") +
            ShownMessage(m.text));
    QJsonObject obj{{"file", file}, {"error", true}, {"messages", MessagesJson(msg)}};
    if (!wind.isEmpty()) obj.insert(QStringLiteral("wind"), wind);
    Out(QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact)));
}

using DesignBody = std::function<int(MainPresenter&, RecordingMessages&, const QString& file,
                                     const QJsonObject& wind)>;

/// Opens the catalogue, then each design on a fresh design state as the toolbar's Open does,
/// up to the calculations tab; `body` calculates and prints it and gives its status (0, 1 or
/// 2). The worst status of all files is the result.
int ForEachDesign(const HeadlessOptions& o, bool lock, const DesignBody& body) {
    auto opened = OpenHeadless(o.iniPath, lock);
    if (opened->failure) return opened->failure->exitCode;
    Session& ses = opened->session;
    // Every design named in the run is input, none may be written over by an output.
    for (const QString& f : o.files) ses.inputDesigns.add(f);
    int status = kExitPassed;
    for (int i = 0; i < o.files.size(); ++i) {
        const QString& file = o.files[i];
        const QString name = i < o.names.size() ? o.names[i] : file;
        HeadlessMessages msg(!o.json, name);
        // Each design reads the catalogue as it stood when its turn began.
        const Database::KeptRowsStand stand(*ses.db);
        // Nobody answers a dialog here: each one is cancelled, as a designer closing it would.
        ScriptedDialogs dialogs;
        DesignSession design(ses, msg, dialogs);
        design.Reset();  // a fresh design per file, as a newly started program has
        MainPresenter p(design);
        p.tracksChanges = false;
        WindReport wind;
        const bool opened = OpenForCalculation(p, msg, file, o.wind, dialogs, wind);
        const QJsonObject windJson = wind.ran ? WindJson(p.s, wind) : QJsonObject();
        if (!opened) {
            ReportUnreadable(o, name, msg, windJson);
            status = std::max<int>(status, kExitBadInput);
        } else {
            status = std::max(status, body(p, msg, name, windJson));
        }
        // The catalogue, not the design, failed: busy, damaged or not writable.
        if (ses.db->fault() != DbFault::None) status = kExitEnvironment;
    }
    std::fflush(stdout);
    return status;
}

/// PASS only when a valid combination was checked, every one of its rows passed and the
/// connection test, when it ran, did not fail; INCOMPLETE when all that holds but the file
/// states a connection that could not be tested.
QString Verdict(bool pass, bool allPassed, bool connectionFailed, bool incomplete = false) {
    if (!(pass && allPassed && !connectionFailed)) return QStringLiteral("FAIL");
    return incomplete ? QStringLiteral("INCOMPLETE") : QStringLiteral("PASS");
}

/// Where a design's report goes: the --report path itself for one design, NAME.pdf in the
/// --report folder for several (or when the path is a folder); NAME-2.pdf, NAME-3.pdf ... when
/// an earlier design of the run took that name (`used`).
QString ReportPath(const HeadlessOptions& o, const QString& file, QStringList& used) {
    const bool folder = o.report.endsWith(QLatin1Char('/')) || QFileInfo(o.report).isDir();
    if (o.files.size() == 1 && !folder) return o.report;
    QDir().mkpath(o.report);
    const QString base = QFileInfo(file).completeBaseName();
    QString path = QDir(o.report).filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; used.contains(path); ++n)
        path = QDir(o.report).filePath(base + QStringLiteral("-%1.pdf").arg(n));
    used << path;
    return path;
}

/// The report dialog answered with the command line's texts and "Print", written as a PDF
/// (after the connection test has run, when the design holds a choice). 0 when written, 1 when
/// there was nothing to print, 3 when the file could not be written.
int WriteReport(const HeadlessOptions& o, MainPresenter& p, const QString& file, QString& written,
                QStringList& used) {
    auto* dialogs = dynamic_cast<ScriptedDialogs*>(&p.session.dialogs);
    if (!dialogs) return 1;
    dialogs->scripts.insert(QStringLiteral("frmPrintInfo"), [&o](DialogPresenter& d) {
        auto& info = static_cast<PrintInfoPresenter&>(d);
        info.SetMemberInfo(o.memberInfo);
        info.form.txtProjInfo = o.projectInfo;
        info.form.chkDetails = o.details;
        info.Print();
        return DialogResult::Accepted;
    });
    const auto order = p.Print();
    if (!order) return 1;
    const QString path = ReportPath(o, file, used);
    if (!p.session.WriteReport(path, p.CollectReportTexts(), order->request)) return 3;
    written = path;
    return 0;
}

}  // namespace

namespace {

struct ConnectionReport {
    QString result = QStringLiteral("NOT TESTED");
    bool incomplete = false;  // the file states a choice that cannot be tested
    std::optional<ConnectionResult> values;
    QJsonArray messages;
};

/// The connection test as the tab's button runs it, when the design file held a choice and the
/// calculation enabled the tab.
ConnectionReport RunConnectionTest(MainPresenter& p, RecordingMessages& msg) {
    ConnectionReport out;
    const DesignState& s = p.s;
    const ConnectionsForm& f = p.conn.form;
    const bool nails = !f.cboNailSize.trimmed().isEmpty() && s.NailQTY != 0;
    const bool hardware = f.chkSHW && !f.cboSuppHW.trimmed().isEmpty();
    const bool stated = nails || hardware || p.conn.fileStatesChoice();
    if (!stated || !p.form.tabEnabled[kTabConnections]) return out;
    const qsizetype before = msg.shown.size();
    p.SelectTab(kTabConnections);
    out.incomplete = !p.conn.refusedChoices.isEmpty();
    if (!out.incomplete) p.conn.Test();
    out.result = p.conn.form.lblTest;
    out.values = p.conn.lastResult;
    out.messages = MessagesJson(msg, before);
    return out;
}

}  // namespace

int RunCheck(const HeadlessOptions& o) {
    QStringList reports;  // written so far, so two designs of one name get two reports
    return ForEachDesign(
        o, false,
        [&o, &reports](MainPresenter& p, RecordingMessages& msg, const QString& file,
                       const QJsonObject& wind) {
            const DesignSession& ses = p.session;
            p.calc.Calculate();
            const bool pass = ses.s.CheckOutcome == Outcome::Pass;
            const bool allPassed = ses.checkTable.allPassed();
            const ConnectionReport conn = RunConnectionTest(p, msg);
            const bool connFailed = conn.result == QLatin1String("FAILED");
            int status = pass && allPassed && !connFailed && !conn.incomplete ? 0 : 1;
            QString report;
            if (!o.report.isEmpty() && WriteReport(o, p, file, report, reports) == 3) status = 3;
            if (o.json) {
                QJsonObject obj{{"file", file},
                                {"caption", ses.checkTable.caption()},
                                {"outcome", pass ? "PASS" : "FAIL"},
                                {"all_passed", allPassed},
                                {"verdict", Verdict(pass, allPassed, connFailed, conn.incomplete)},
                                {"rows", RowsJson(ses.checkTable)},
                                {"messages", MessagesJson(msg)}};
                if (!wind.isEmpty()) obj.insert(QStringLiteral("wind"), wind);
                if (!report.isEmpty()) obj.insert(QStringLiteral("report"), report);
                if (o.details)
                    obj.insert(QStringLiteral("details"), DetailsJson(p.s, ses.checkTable));
                QJsonObject c{{"result", conn.result},
                              {"capacity", QJsonValue()},
                              {"demand", QJsonValue()},
                              {"messages", conn.messages}};
                if (conn.values) {
                    c.insert("capacity", static_cast<double>(conn.values->capacity));
                    c.insert("demand", ParseNumber(NumText(conn.values->demand)).value_or(0));
                }
                obj.insert("connection", c);
                Out(QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact)));
            } else {
                Out(QStringLiteral("File: ") + Shown(file));
                if (!wind.isEmpty())
                    Out(QStringLiteral("Wind load: ") + NumText(p.s.WindLoad) +
                        QStringLiteral(" psf (") + p.s.BuildingCode.text() + QStringLiteral(")"));
                PrintTable(ses.checkTable);
                if (o.details) {
                    Out(QStringLiteral("Details:"));
                    for (const auto& [name, v] : DetailValues(p.s, ses.checkTable))
                        Out(QStringLiteral("  ") + name + QStringLiteral(" = ") +
                            (v ? QString::number(*v, 'g', QLocale::FloatingPointShortest)
                               : QStringLiteral("(not computed)")));
                }
                Out(QStringLiteral("Outcome: ") +
                    (pass ? QStringLiteral("PASS") : QStringLiteral("FAIL")) +
                    (pass && !allPassed ? QStringLiteral(" (a check failed)") : QString()));
                QString line = QStringLiteral("Connection: ") + conn.result;
                if (conn.values)
                    line += QStringLiteral(" (capacity %1 lb, demand %2 lb)")
                                .arg(conn.values->capacity)
                                .arg(NumText(conn.values->demand));
                if (conn.incomplete)
                    line += QStringLiteral(" (the design file's choice cannot be tested)");
                Out(line);
                if (!report.isEmpty()) Out(QStringLiteral("Report: ") + Shown(report));
                Out(QString());
            }
            return status;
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
        o, true,
        [&o](MainPresenter& p, RecordingMessages& msg, const QString& file, const QJsonObject&) {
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
                                {"all_passed", ses.checkTable.allPassed()},
                                {"verdict", Verdict(pass, ses.checkTable.allPassed(), false)},
                                {"rows", RowsJson(ses.checkTable)},
                                {"messages", MessagesJson(msg)}};
                Out(QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact)));
            } else {
                Out(QStringLiteral("File: ") + Shown(file));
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

int RunTable(const HeadlessOptions& o) {
    LoadTableRequest request;
    QString error = ParseTableColumns(o.columns, request);
    if (error.isEmpty()) error = ParseTableProducts(o.products, request);
    if (error.isEmpty() && o.files.size() != 1)
        error = QStringLiteral("--table takes one base design.");
    if (!error.isEmpty()) {
        Err(ShownMessage(error));
        return 2;
    }
    return ForEachDesign(
        o, false,
        [&o, &request](MainPresenter& p, RecordingMessages& msg, const QString& file,
                       const QJsonObject&) {
            DesignSession& ses = p.session;
            if (!IsColumnOrStud(p.s.member.MemberType) &&
                p.s.member.MemberType != MemberKind::Header) {
                Err(QStringLiteral("The design has no member type."));
                return 2;
            }
            LoadTable table;
            try {
                for (qint16 id : request.products)
                    if (LoadTableSizes(ses.db, p.s.member.MemberType, {id}).isEmpty()) {
                        Err(QStringLiteral("Product %1 offers no %2 sizes.")
                                .arg(id)
                                .arg(MemberTypeWord(p.s.member.MemberType).toLower()));
                        return 2;
                    }
                const auto base = LoadTablePresenter::TableBase(ses.db, p.s, request.quantity, msg);
                if (!base) return 2;  // no wind load of the code's
                table = ComputeLoadTable(
                    LoadTableSizes(ses.db, base->member.MemberType, request.products), *base,
                    request);
            } catch (const std::exception& e) {
                msg.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - LoadTable"),
                         QString::fromUtf8(e.what()), MsgButtons::Ok);
                return 3;
            }
            int status = 0;
            QStringList written;
            if (!o.csv.isEmpty()) {
                const QString e =
                    WriteLoadTableText(o.csv, LoadTableCsv(table), ses.run.keptFiles());
                if (e.isEmpty())
                    written << o.csv;
                else {
                    Err(QStringLiteral("%1: %2").arg(Shown(o.csv), ShownMessage(e)));
                    status = 3;
                }
            }
            if (!o.pdf.isEmpty()) {
                const LayoutDocument doc =
                    ComposeLoadTableReport(table, p.s, QFileInfo(file).fileName(),
                                           LoadTablePresenter::PaperSources(ses.db));
                const QString e = WritePdf(doc, o.pdf, LoadTableTitle(table), ses.run.keptFiles());
                if (e.isEmpty())
                    written << o.pdf;
                else {
                    Err(QStringLiteral("%1: %2").arg(Shown(o.pdf), ShownMessage(e)));
                    status = 3;
                }
            }
            if (o.json) {
                for (const QString& line : LoadTableJsonLines(table)) Out(line);
            } else {
                Out(LoadTableTitle(table));
                Out(QStringLiteral("Size\t") + table.columnNames().join(QLatin1Char('\t')));
                for (const LoadTableRow& row : table.rows) {
                    QStringList cells{row.size.description()};
                    for (int h : row.inches) cells << LoadTableHeightText(h);
                    Out(cells.join(QLatin1Char('\t')));
                }
                for (const QString& w : written) Out(QStringLiteral("Written: ") + Shown(w));
            }
            return status;
        });
}

}  // namespace plx
