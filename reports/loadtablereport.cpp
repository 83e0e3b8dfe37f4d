/*
 * Turns a finished load table into a laid-out document. LoadTableTitle names the member type and
 * the quantity that varies across the columns, and LoadTableAssumptions lists the inputs the table
 * held fixed. ComposeLoadTableReport lays both out above a bordered table whose columns are the
 * varied values and whose rows are sizes. Whichever load the table varies, wind or axial/vertical,
 * is listed as "by column"; the other is printed from the base design. Page header and footer
 * texts are only stored here and are stamped on every page when finish runs.
 */
#include "reports/loadtablereport.h"

#include <algorithm>

#include "reports/report.h"
#include "units/lengths.h"
#include "units/numbers.h"

namespace plx {

namespace {

// DisplayLength takes inches, so feet are converted first: 1.5 ft is passed on as 18.
QString Feet(double feet) {
    return DisplayLength(feet * 12);
}

// The span ratio is rounded half-even to a whole number, so 240.5 prints as "L/240". The static
// limit is printed as given, in inches.
QString Ratio(double n, double staticLimit) {
    return QStringLiteral("L/") + NumText(RoundHalfEven(n, 0)) + QStringLiteral(" or ") +
           NumText(staticLimit) + QStringLiteral(" in., whichever is smaller");
}

}  // namespace

QString LoadTableTitle(const LoadTable& table) {
    const bool header = table.kind == MemberKind::Header;
    QString varied;
    // Wind tables vary psf for every member kind; otherwise headers vary plf and columns and studs
    // vary lbs.
    if (table.quantity == TableQuantity::Wind)
        varied = QStringLiteral("Wind Load (psf)");
    else
        varied =
            header ? QStringLiteral("Vertical Load (plf)") : QStringLiteral("Axial Load (lbs)");
    return MemberTypeWord(table.kind) + QStringLiteral(" Load Table: ") +
           (header ? QStringLiteral("Rough Openings") : QStringLiteral("Heights")) +
           QStringLiteral(" by ") + varied;
}

QStringList LoadTableAssumptions(const LoadTable& table, const DesignState& s,
                                 const QString& baseName) {
    const MemberKind kind = table.kind;
    const bool header = kind == MemberKind::Header;
    // In a wind table the wind load reads "by column" and the axial or vertical load comes from
    // s.member.AxialLoad; in any other table it is the reverse.
    const bool wind = table.quantity == TableQuantity::Wind;
    QStringList out;
    // The base design line appears only when a name is given.
    if (!baseName.isEmpty()) out << QStringLiteral("Base design: ") + baseName;
    out << QStringLiteral("Building code: ") +
               (s.BuildingCode.text().isEmpty() ? QStringLiteral("(none)") : s.BuildingCode.text());
    out << QStringLiteral("Member type: ") + MemberTypeWord(kind);
    out << QStringLiteral("Tributary width: ") + Feet(s.member.TributaryWidth);
    out << QStringLiteral("Wind load: ") + (wind ? QStringLiteral("by column (psf)")
                                                 : NumText(s.WindLoad) + QStringLiteral(" psf"));
    const QString loadName =
        header ? QStringLiteral("Vertical load: ") : QStringLiteral("Axial load: ");
    const QString unit = header ? QStringLiteral(" plf") : QStringLiteral(" lbs");
    out << loadName + (wind ? NumText(s.member.AxialLoad) + unit
                            : QStringLiteral("by column (") + unit.trimmed() + QStringLiteral(")"));
    // Headers and the other kinds read the same two factor fields, only labelled differently.
    if (header)
        out << QStringLiteral("Load duration factors: vertical bending ") +
                   NumText(s.CompressionDurationFactor) + QStringLiteral(", lateral bending ") +
                   NumText(s.BendingDurationFactor);
    else
        out << QStringLiteral("Load duration factors: compression ") +
                   NumText(s.CompressionDurationFactor) + QStringLiteral(", bending ") +
                   NumText(s.BendingDurationFactor);
    if (header) {
        out << QStringLiteral("Span: the rough opening plus 3 in.");
        out << QStringLiteral(
            "Vertical deflection limit: L/240 or 0.3125 in., whichever is smaller");
        out << QStringLiteral("Lateral deflection limit: ") +
                   Ratio(s.HeaderDeflectionLimit, s.HeaderDeflectionStatic);
    } else {
        out << QStringLiteral("Bracing across the width: every ") + Feet(s.UnbracedLengthWidth) +
                   QStringLiteral(", at most the height; across the depth: the full height");
        if (kind == MemberKind::Stud)
            out << QStringLiteral("Deflection limit: ") +
                       Ratio(s.StudDeflectionLimit, s.StudDeflectionStatic);
        else
            out << QStringLiteral("Deflection limit: ") +
                       Ratio(s.ColumnDeflectionLimit, s.ColumnDeflectionStatic);
    }
    // A "—" cell means the size fails even at the table's minimum height.
    out << QStringLiteral("Heights in whole inches from ") + DisplayLength(table.minInches) +
               QStringLiteral(" to ") + DisplayLength(table.maxInches) +
               QStringLiteral(
                   "; each passes every check at that height and every shorter one. "
                   "\u2014: even ") +
               DisplayLength(table.minInches) + QStringLiteral(" fails.");
    // A cancelled table still prints, with this note after the assumptions.
    if (table.cancelled) out << QStringLiteral("Cancelled: the table is incomplete.");
    return out;
}

LayoutDocument ComposeLoadTableReport(const LoadTable& table, const DesignState& base,
                                      const QString& baseName, const LoadTableSources& sources) {
    EnsureReportFonts();
    const int n = static_cast<int>(table.values.size());
    // More than six value columns turns the page to landscape.
    const bool wide = n > 6;
    PageLayout page(wide ? QSizeF(11, 8.5) : QSizeF(8.5, 11));
    page.marginLeft = page.marginRight = 0.6;
    page.marginTop = 0.6;
    page.marginBottom = 0.7;
    // finish splits this text at '|', so the program and date go in the right-hand section. The
    // footer's "%d" in the centre section becomes each page's number.
    page.setHeader(QStringLiteral("||") + sources.program + QStringLiteral("\nPrinted on ") +
                       PrintedOnText(sources.printedAt),
                   LayoutFont{QStringLiteral("Arial"), 8});
    page.setFooter(QStringLiteral("|Page %d|"), LayoutFont{QStringLiteral("Arial"), 8});

    page.font = LayoutFont{QStringLiteral("Arial"), 14, true};
    page.paragraph(LoadTableTitle(table));
    page.setCurrentY(page.currentY() + 0.08);
    page.font = LayoutFont{QStringLiteral("Arial"), 9};
    // The catalogue line is appended to the assumptions, and all of them become one newline-joined
    // paragraph.
    page.paragraph((LoadTableAssumptions(table, base, baseName)
                    << QStringLiteral("Catalogue: ") + sources.catalogue)
                       .join(QLatin1Char('\n')));
    page.setCurrentY(page.currentY() + 0.15);

    const double usable = page.pageSize().width() - page.marginLeft - page.marginRight;
    // The size column takes 40% of the usable width, capped at 3 in. Portrait usable width is 7.3
    // in., giving 2.92 in.; six values then get (7.3 − 2.92) / 6 = 0.73 in. each. In landscape 9.8
    // × 0.4 = 3.92 is capped to 3.0.
    const double sizeWidth = std::min(3.0, usable * 0.4);
    // With no values, no value columns are added, so the fallback of 1 is never used as a width;
    // it only avoids dividing by zero.
    const double each = n > 0 ? (usable - sizeWidth) / n : 1;
    QList<TableColumn> columns{TableColumn{Align::Left, sizeWidth}};
    QStringList header{QStringLiteral("Size")};
    const QString unit =
        table.quantity == TableQuantity::Wind
            ? QStringLiteral(" psf")
            : (table.kind == MemberKind::Header ? QStringLiteral(" plf") : QStringLiteral(" lbs"));
    for (double v : table.values) {
        columns << TableColumn{Align::Center, each};
        header << NumText(v) + unit;
    }
    QList<QStringList> body;
    for (const LoadTableRow& row : table.rows) {
        QStringList cells{row.size.description()};
        // A row with fewer heights than there are values gets blank trailing cells.
        for (int i = 0; i < n; ++i)
            cells << (i < row.inches.size() ? LoadTableHeightText(row.inches[i]) : QString());
        body << cells;
    }
    page.font = LayoutFont{QStringLiteral("Arial"), 8};
    // Set before table() so that each page the table spills onto repeats the header row.
    page.repeatTableHeader = true;
    // The header row is bold and not underlined, and every cell gets borders.
    page.table(columns, header, body, true, false, true);
    return page.finish();
}

}  // namespace plx
