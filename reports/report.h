#pragma once
/// The printed report of one checked combination, composed from the design state, the check
/// table, the texts the main window shows and the report's database tables.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "design/designstate.h"
#include "reports/pagelayout.h"

namespace plx {

class Database;
class CheckTable;

/// The texts of the main window's controls that the report prints as they are shown.
struct ReportTexts {
    QString txtTribWidth, txtWLpsf, fraAxialCompCaption, txtAxialComp, lblLoadUnit;
    QString txtULengthb, txtULengthd;
    // The diagram's value labels.
    QString lblAxialLoad, lblColHeight, lblColWidth, lblColDepth, lblTribWidth;
    // The connections tab.
    QString cboNailQty, cboNailSize;
    bool toenail = true;  // the first nail-location option is selected
    bool chkSHW = false;
    QString cboSHWQty, cboSuppHW;
    QString lblTest = QStringLiteral("NOT TESTED");
};

/// What the report dialog hands over.
struct ReportRequest {
    QString verdict;  // "PASS" or "FAIL", any case
    QString memberInfo;
    QString projectInfo;
    bool details = false;  // the CALCULATION DETAILS section at the end
};

/// Where the report finds what is not design data.
struct ReportSources {
    QString pictureDir;  // the installation's picture folder
    QString basisFile;   // the basis-of-design texts (BasisOfDesign.txt)
    QString appTitle;
    QString version;
    QDateTime printedAt;
    QSizeF pageSize{8.5, 11};  // inches
};

struct Report {
    LayoutDocument document;
    /// Pieces left out because they could not be read (a picture, a table); the rest of the
    /// report stands.
    QStringList missing;
};

/// The whole report, top to bottom. Never throws: a piece that cannot be read is left out and
/// named in `missing`.
Report ComposeReport(const DesignState& s, Database& db, const CheckTable& checks,
                     const ReportTexts& texts, const ReportRequest& request,
                     const ReportSources& sources);

/// A standing note with its placeholders (exact letter case) replaced.
QString ExpandNoteText(const DesignState& s, const QString& note);
/// How the plies of the current width, depth and ply count are fastened; "" when none.
/// Throws DbError.
QString GetNailingRequirement(const DesignState& s, Database& db);
/// The operator block from User_Information; "" without a row. Throws DbError.
QString GetOperatorInfo(Database& db);
/// "(###)###-####" filled with the text's digits from the right; a text holding anything but
/// digits is kept as it is.
QString FormatPhone(const QString& text);
/// The name a report's PDF is offered under, without ".pdf": the member information made fit
/// for a file name ("Column C-3"), else the design file's base name, else "Report".
QString ReportFileBaseName(const QString& memberInfo, const QString& designPath);
/// "mm/dd/yyyy hh:mm AM" (12-hour clock).
QString PrintedOnText(const QDateTime& t);
/// The time a report or table is printed at: now, or (for output that must come out the same
/// every time) the UTC time SOURCE_DATE_EPOCH gives in seconds.
QDateTime PrintTime();

}  // namespace plx
