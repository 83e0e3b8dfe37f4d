#pragma once
/// Command-line use without a display: the same presenter the window drives.

#include <QString>
#include <QStringList>

namespace plx {

/// Exit statuses of the command line.
enum ExitStatus {
    kExitPassed = 0,       // every design passed every check
    kExitFailed = 1,       // a design failed a check or is no valid combination
    kExitBadInput = 2,     // a design file, an option or an option's value is wrong
    kExitEnvironment = 3,  // configuration, database (busy, damaged, unwritable) or lock
};

struct HeadlessOptions {
    QString iniPath;
    bool json = false;
    // --check --wind: derive the wind load from the design's code before calculating.
    bool wind = false;
    // --check --details: the checks' interim values in the JSON (or the text), and the
    // CALCULATION DETAILS section in the reports
    bool details = false;
    QStringList files;
    QStringList names;  // how each file is named in the output (empty: as in `files`)
    // --search filters: empty or "all" means every row
    QString products, widths, plies, depths;
    // --check --report: a PDF file, or a folder that gets NAME.pdf per design
    QString report;
    QString memberInfo, projectInfo;
    // --table: the varied values ("wind=15,20"), and where the table goes
    QString columns, csv, pdf;
};

/// --check: per file (with `wind`, after the code's wind dialog derived the load afresh), the
/// check table's caption, rows and outcome. With `report` each design's report is written as a
/// PDF after the check and the connection test. The exit status is the worst of all files
/// (ExitStatus); a report that cannot be written gives 3.
int RunCheck(const HeadlessOptions& o);

/// --table: the load table of the one base design, as CSV, PDF and JSON lines (or a text table
/// on standard output). Exit status 0 when written, 2 for bad input (file, columns, products),
/// 3 when an output file could not be written.
int RunTable(const HeadlessOptions& o);

/// --search: the solution grid and the cheapest passing combination's check table.
int RunSearch(const HeadlessOptions& o);

/// Why a --search filter value is refused ("" when it is sound): each item of the comma list
/// must be a number (a whole one for `wholeNumbers`), or the value is "all" or empty.
QString FilterValueError(const QString& option, const QString& value, bool wholeNumbers);

}  // namespace plx
