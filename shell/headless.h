#pragma once
/// Command-line use without a display: the same presenter the window drives.

#include <QString>
#include <QStringList>

namespace plx {

struct HeadlessOptions {
    QString iniPath;
    bool json = false;
    // --check --wind: derive the wind load from the design's code before calculating.
    bool wind = false;
    QStringList files;
    // --search filters: empty or "all" means every row
    QString products, widths, plies, depths;
    // --check --report: a PDF file, or a folder that gets NAME.pdf per design
    QString report;
    QString memberInfo, projectInfo;
    // --table: the varied values ("wind=15,20"), and where the table goes
    QString columns, csv, pdf;
};

/// --check: per file (with `wind`, after the code's wind dialog derived the load afresh), the
/// check table's caption, rows and outcome. Exit status 0 when every outcome is PASS with every
/// row passed, 1 when any failed, 2 when a file could not be read or checked (or its wind load
/// derived). With `report` each design's report is written as a PDF after the check and the
/// connection test; a report that cannot be written gives 3.
int RunCheck(const HeadlessOptions& o);

/// --table: the load table of the one base design, as CSV, PDF and JSON lines (or a text table
/// on standard output). Exit status 0 when written, 2 for bad input (file, columns, products),
/// 3 when an output file could not be written.
int RunTable(const HeadlessOptions& o);

/// --search: the solution grid and the cheapest passing combination's check table.
int RunSearch(const HeadlessOptions& o);

}  // namespace plx
