/*
 * Composes the printed report of one checked combination as a PageLayout document, one section
 * after another, from the design state, the check table, the window's texts, the request and the
 * database. Composer holds references to all inputs, the PageLayout that every section writes
 * into, and the Report whose `missing` list collects whatever could not be read. run calls each
 * section through step, which turns an exception into a `missing` entry and resets indent and
 * emphasis, so one failing section never stops the report. Sections share the page's flow
 * position, margins and font: title sets the margins and header, loads restarts the flow below the
 * diagrams, and the rest follow on. The free functions below fill in notes, nailing and operator
 * texts, phone numbers, the file name and the print time.
 */
#include "reports/report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTimeZone>
#include <cmath>
#include <functional>

#include "catalogue/database.h"
#include "catalogue/lookups.h"
#include "engine/checktable.h"
#include "engine/connection.h"
#include "reports/basisofdesign.h"
#include "reports/calcdetails.h"
#include "reports/diagramanchors.h"
#include "units/numbers.h"

namespace plx {

namespace {

// Both count as one line break for PageLayout::paragraph; a paragraph ending in either leaves an
// empty line, which is how sections get their spacing.
const QString kLF = QStringLiteral("\n");
const QString kCRLF = QStringLiteral("\r\n");

/// A file of the picture folder, its name matched without regard to case.
QString FindPicture(const QString& dir, const QString& name) {
    // Exact name first, then a case-insensitive scan of the folder's files; with no match the path
    // that does not exist is returned, so page.picture fails and the caller records the picture as
    // missing.
    const QDir d(dir);
    if (d.exists(name)) return d.filePath(name);
    for (const QString& entry : d.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return d.filePath(entry);
    return d.filePath(name);
}

/// "Capacity 1,434 lb ≥ demand 1,097 lb: PASSED". The demand is shown rounded up: the
/// capacity is a whole number, so the sign shown never contradicts the comparison made.
QString ConnectionFigures(const DesignState& s, const QString& result) {
    // EvaluateConnection may throw; the line then still carries the check's result text.
    ConnectionResult c;
    try {
        c = EvaluateConnection(s);
    } catch (const std::exception&) {
        return QStringLiteral("The capacity and demand could not be computed: ") + result;
    }
    // A NOT TESTED connection shows only the demand, rounded up: a demand of 1096.2 prints from
    // 1097.
    if (result == QLatin1String("NOT TESTED"))
        return QStringLiteral("Demand ") + PoundsText(std::ceil(c.demand)) +
               QStringLiteral(": the connection is NOT TESTED");
    return CapacityAgainstDemand(c) + QStringLiteral(": ") + result;
}

// Built once per report by ComposeReport and used for a single run; it keeps references to its
// inputs, so it must not outlive that call.
class Composer {
  public:
    Composer(const DesignState& s, Database& db, const CheckTable& checks, const ReportTexts& t,
             const ReportRequest& r, const ReportSources& src)
        : s(s), db(db), checks(checks), t(t), r(r), src(src), page(src.pageSize) {
        // The member-type word goes into many sentences and into the member picture's file name.
        word = MemberTypeWord(s.member.MemberType);
    }

    // The order of the steps is the order on paper; a step that throws still lets the later ones
    // run.
    Report run() {
        page.font.family = QStringLiteral("Arial");
        step(QStringLiteral("title"), [this] { title(); });
        step(QStringLiteral("diagrams"), [this] { diagrams(); });
        step(QStringLiteral("LOADS"), [this] { loads(); });
        step(QStringLiteral("DESIGN CONTROLS"), [this] { designControls(); });
        step(QStringLiteral("END CONNECTION INFORMATION"), [this] { endConnection(); });
        // The ply-connection section is only printed for members of more than one ply.
        if (s.member.Plies > 1)
            step(QStringLiteral("MULTIPLE PLY CONNECTION INFORMATION"), [this] { multiPly(); });
        step(QStringLiteral("BUILDING CODE"), [this] { buildingCode(); });
        // The long sections are not kept whole; they keep their heading with their first lines
        // through headed or per-block keepTogether.
        step(
            QStringLiteral("BASIS OF DESIGN"), [this] { basisOfDesign(); }, false);
        step(
            QStringLiteral("ADDITIONAL NOTES"), [this] { notes(); }, false);
        step(QStringLiteral("PROJECT INFORMATION"), [this] { projectAndOperator(); });
        if (r.details)
            step(
                QStringLiteral("CALCULATION DETAILS"), [this] { calculationDetails(); }, false);
        // The footer goes in the centre part, between the two "|", at 7 pt.
        LayoutFont ff;
        ff.size = 7;
        page.setFooter(QStringLiteral("|Corvane Pillarix is a trademark of Corvane. "
                                      "All rights reserved.|"),
                       ff);
        // Header and footer are painted onto every page only here, so the header set in title also
        // reaches pages made before and after it.
        out.document = page.finish();
        // keepTogether may run a section twice, so the same missing picture can be recorded twice;
        // duplicates go here.
        out.missing.removeDuplicates();
        return out;
    }

  private:
    /// A section that fails to read what it needs loses the rest of that section only. A
    /// section kept `whole` goes to the next page when it would break and fits on one; the
    /// long ones keep their heading with their first lines themselves.
    void step(const QString& name, const std::function<void()>& f, bool whole = true) {
        // keepTogether may call f again after a page break; anything f records must tolerate that.
        try {
            if (whole)
                page.keepTogether(f);
            else
                f();
        } catch (const std::exception& e) {
            out.missing << name + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
        // Reset even after a failure so the next section does not inherit an indent or emphasis;
        // size and alignment are not reset, each section sets its own.
        page.indentLeft = 0;
        page.font.bold = false;
        page.font.underline = false;
    }

    // Clears bold and underline too, so emphasis from a heading or earlier line never carries into
    // body text.
    void size(double pt) {
        page.font.size = pt;
        page.font.bold = false;
        page.font.underline = false;
    }

    // The size stays 9 pt after the heading; callers follow it with size().
    void heading(const QString& text) {
        page.font.size = 9;
        page.font.bold = true;
        page.font.underline = true;
        page.paragraph(text);
        page.font.bold = false;
        page.font.underline = false;
    }

    void picture(const QString& name, double x, double y) {
        const QString path = FindPicture(src.pictureDir, name);
        // The file name, not the full path, is what the missing list shows.
        if (!page.picture(path, x, y)) out.missing << QStringLiteral("picture ") + name;
    }

    // The logo sits in the 0.25 in corner; the margins then widen to 0.5 in for the centred title
    // lines.
    void title() {
        page.marginLeft = page.marginTop = page.marginRight = 0.25;
        picture(QStringLiteral("Corvane-KAPRI_348.GIF"), page.marginLeft, page.marginTop);
        LayoutFont hf;
        hf.size = 9;
        // The leading "||" leaves the left and centre parts empty, so the three header lines are
        // right-aligned; "%d" becomes each page's number.
        page.setHeader(QStringLiteral("||") + src.appTitle + QLatin1Char(' ') + src.version + kLF +
                           QStringLiteral("Printed on ") + PrintedOnText(src.printedAt) + kLF +
                           QStringLiteral("Page %d"),
                       hf);
        page.marginLeft = page.marginTop = page.marginRight = 0.5;
        // The flow starts at the new top margin, whatever position the layout held before.
        page.setCurrentY(page.marginTop);
        page.align = Align::Center;
        size(9);
        page.paragraph(r.memberInfo + kCRLF);
        size(11);
        page.font.bold = true;
        page.paragraph(NumText(s.member.Plies) + QStringLiteral(" piece(s) of ") +
                       NumText(s.member.Width) + QStringLiteral(" x ") + NumText(s.member.Depth) +
                       QLatin1Char(' ') + s.product.ProductType + kLF);
        size(8);
        // Compared without regard to case; any other verdict, empty included, prints DOES NOT
        // MEET.
        const bool pass = r.verdict.toUpper() == QLatin1String("PASS");
        page.richParagraph(
            {TextRun{QStringLiteral("THIS PRODUCT "), false},
             TextRun{pass ? QStringLiteral("MEETS OR EXCEEDS") : QStringLiteral("DOES NOT MEET"),
                     true},
             TextRun{QStringLiteral(" THE SET DESIGN CONTROLS FOR THE APPLICATION AND LOADS "
                                    "LISTED BELOW") +
                         kCRLF,
                     false}});
    }

    // Both pictures are placed at fixed inch positions outside the flow, so the flow position is
    // left untouched.
    void diagrams() {
        const MemberKind kind = s.member.MemberType;
        const QPointF member(3, 1.75), section(5.5, 1.75);
        picture(word + QStringLiteral(".jpg"), member.x(), member.y());
        // Only headers get the "Hdr" prefix: a header with orientation text X uses
        // "HdrXOrientation.jpg", other kinds "XOrientation.jpg".
        const QString sectionName =
            (kind == MemberKind::Header ? QStringLiteral("Hdr") : QString()) +
            s.product.Orientation + QStringLiteral("Orientation.jpg");
        picture(sectionName, section.x(), section.y());

        // Each value sits on the dimension line it measures (DiagramAnchors); the font is the
        // 8 pt still in force.
        const DiagramAnchors at = DiagramAnchorsFor(kind);
        // The anchor is in picture pixels; dividing by kPicturePixelsPerInch and adding the
        // picture's origin gives inches on the page.
        auto place = [this](const QString& text, QPointF origin, const LabelAnchor& a) {
            if (text.isEmpty()) return;
            const double w = PageLayout::TextWidth(text, page.font);
            const double h = PageLayout::LineHeight(page.font);
            const QPointF p = origin + a.at / kPicturePixelsPerInch;
            // By default the label starts at the point and is centred on it vertically, which is
            // the RightOf case.
            double left = p.x(), top = p.y() - h / 2;
            switch (a.side) {
                case LabelAnchor::Side::LeftOf:
                    left = p.x() - w;
                    break;
                case LabelAnchor::Side::RightOf:
                    break;
                case LabelAnchor::Side::Below:
                    left = p.x() - w / 2;
                    top = p.y();
                    break;
                // Centred both ways: a 1 in wide label, 0.2 in high, on the point (4, 2.5) gets
                // left 3.5 and top 2.4.
                case LabelAnchor::Side::On:
                    left = p.x() - w / 2;
                    break;
            }
            page.textAt(text, left, top);
        };
        // The title left the flow centred; from here the text flows from the left again.
        page.align = Align::Left;
        place(t.lblAxialLoad, member, at.load);
        place(t.lblColHeight, member, at.height);
        place(t.lblColDepth, section, at.depth);
        place(t.lblColWidth, section, at.width);
        place(t.lblTribWidth, member, at.tributary);
    }

    // The diagrams are not part of the flow, so the flow is moved to 4 in, below them, and its
    // first line to the left margin.
    void loads() {
        page.marginLeft = page.marginRight = 0.5;
        page.setCurrentY(4);
        page.setCurrentX(0.5);
        page.align = Align::Left;
        heading(QStringLiteral("LOADS:") + kLF);
        size(8);
        page.paragraph(QStringLiteral("This analysis is for a ") + word +
                       QStringLiteral(" member.") + kLF + QStringLiteral("Tributary Load width: ") +
                       t.txtTribWidth + kLF);
        // The factor is printed as a percentage: 1.6 prints from 160.
        page.paragraph(QStringLiteral("Wind (lateral) Load = ") + t.txtWLpsf +
                       QStringLiteral(" psf @ ") + NumText(s.BendingDurationFactor * 100) +
                       QStringLiteral("% duration") + kLF);
        QString caption = t.fraAxialCompCaption;
        // A caption "Axial load:" becomes "Axial load = ", followed by the value and its unit.
        caption.replace(QLatin1Char(':'), QLatin1String(" = "));
        page.paragraph(caption + t.txtAxialComp + QLatin1Char(' ') + t.lblLoadUnit +
                       QStringLiteral(" @ ") + NumText(s.CompressionDurationFactor * 100) +
                       QStringLiteral("% duration") + kCRLF);
    }

    void designControls() {
        heading(QStringLiteral("DESIGN CONTROLS:") + kLF);
        size(8);
        QList<QStringList> rows;
        // Cells 1 to 5 of each check-table row fill the five columns; cell 0 is not printed.
        for (int i = 0; i < checks.rowCount(); ++i) {
            QStringList cells;
            for (int c = 1; c <= 5; ++c) cells << checks.cell(i, c);
            rows << cells;
        }
        // Five left-aligned columns of 2, 1, 1, 0.5 and 1 in; bold header row with borders.
        page.table(ParseColumnFormat(QStringLiteral("<+~2in|<+~1in|<+~1in|<+~.5in|<+~1in")),
                   QStringLiteral("CHECK TYPE|DESIGN|CONTROL|%|PASS/FAIL").split(QLatin1Char('|')),
                   rows, true, false, true);
        page.paragraph(kLF);
        // The bracing lines are indented half an inch; the tab between them jumps to the next
        // half-inch stop.
        page.indentLeft = 0.5;
        page.paragraph(QStringLiteral("-Bracing is required at the following intervals:") + kLF);
        page.paragraph(word + QStringLiteral(" Depth - ") + t.txtULengthd + QLatin1Char('\t') +
                       word + QStringLiteral(" Width - ") + t.txtULengthb);
        // The indent is cleared before the closing blank line.
        page.indentLeft = 0;
        page.paragraph(kCRLF);
    }

    void endConnection() {
        heading(
            QStringLiteral("END CONNECTION INFORMATION: (Symmetrical locations for "
                           "connectors)"));
        size(8);
        const bool failed = t.lblTest == QLatin1String("FAILED");
        // 64-bit products, so large counts cannot overflow int; `nails` serves as a nonzero test
        // of size times quantity.
        const qint64 nails = qint64(s.NailSize) * s.NailQTY;
        const qint64 total = nails * s.member.Plies + qint64(s.SHWValue) * s.SHWQty;
        // A failed test, or no nails and no hardware at all, prints the not-available line
        // instead.
        if (total != 0 && !failed) {
            // The counts are per end: the capacity is held against one end's reaction.
            if (nails != 0) {
                // Four nails per ply end on two plies gives 8 at each end and 16 in all.
                const qint64 perEnd = qint64(s.NailQTY) * s.member.Plies;
                page.paragraph(
                    kLF +
                    QStringLiteral("The connection analysis is based on the following connection "
                                   "information:") +
                    kLF + t.cboNailQty + QStringLiteral(" - ") + t.cboNailSize +
                    QStringLiteral(" nails ") +
                    (t.toenail ? QStringLiteral("(toe nail)") : QStringLiteral("(end grain)")) +
                    QStringLiteral(" into each end of each ply of the ") + word +
                    QStringLiteral(" (%1 at each end, %2 in all)").arg(perEnd).arg(2 * perEnd));
            }
        } else {
            page.paragraph(kLF + QStringLiteral("Connection information is not available."));
        }
        // Hardware is listed whenever it is selected and the test did not fail, even after the
        // not-available line.
        if (!failed && t.chkSHW) {
            page.paragraph(kLF);
            page.indentLeft = 0.5;
            page.paragraph(QStringLiteral("The following supplemental hardware is required:") +
                           kLF);
            page.paragraph(
                t.cboSHWQty + QStringLiteral(" - ") + t.cboSuppHW +
                QStringLiteral("(s) is required at each end of this ") + word +
                (s.SHWQty > 0 ? QStringLiteral(" (%1 in all)").arg(2 * s.SHWQty) : QString()) +
                kLF);
            page.paragraph(QStringLiteral("-Connect the ") + t.cboSuppHW +
                           QStringLiteral("(s) with ") + s.SHWNailing);
            page.indentLeft = 0;
        }
        // The capacity against demand line is printed in every case, a failed test included.
        page.paragraph(kLF + ConnectionFigures(s, t.lblTest));
        page.paragraph(kCRLF);
    }

    void multiPly() {
        heading(QStringLiteral("MULTIPLE PLY CONNECTION INFORMATION:"));
        size(8);
        // The requirement text may be empty; a database error propagates to step and is recorded
        // there.
        page.paragraph(kLF + GetNailingRequirement(s, db) + kCRLF);
    }

    void buildingCode() {
        heading(QStringLiteral("BUILDING CODE:") + kLF);
        size(7);
        // The code in capitals is used both in the override message and as the key of the Library
        // query below.
        const QString code = s.BuildingCode.text().toUpper();
        page.paragraph(
            (QStringLiteral("-This analysis is based on Building Code ") + s.BuildingCode.text())
                .toUpper() +
            kLF);
        // Any nonzero flag prints the bold override notice with the value the code calculated.
        if (s.WindLoadOverridden != 0) {
            page.font.bold = true;
            page.paragraph(QStringLiteral("-THE USER HAS OVERRIDDEN THE ") + code +
                           QStringLiteral(" CALCULATED WIND LOAD.  THE ORIGINAL CALCULATED VALUE "
                                          "WAS: ") +
                           NumText(s.CalculatedWindLoad) + QStringLiteral(" PSF.") + kLF);
            page.font.bold = false;
        }
        // The Wisconsin code prints no exposure and wind line.
        if (s.BuildingCode != CodeKind::Wisconsin) {
            // A mean roof height that is not a number is printed as it is stored.
            const auto h = ParseNumber(s.wind.MeanRoofHght);
            // A numeric height is rounded half to even to one decimal and gets a foot mark.
            const QString height = h ? NumText(RoundHalfEven(*h, 1)) + QLatin1Char('\'')
                                     : s.wind.MeanRoofHght.trimmed();
            page.paragraph(QStringLiteral("-EXPOSURE TYPE: ") + s.wind.ExposureType +
                           QStringLiteral(", MEAN ROOF HEIGHT: ") + height +
                           QStringLiteral(", WIND SPEED: ") + s.wind.WindSpeedText +
                           QStringLiteral(", OCCUPANCY TYPE: ") + s.wind.OccupancyType + kLF);
        }
        // UPPER on the column and an upper-cased key make the match independent of letter case.
        const QList<DbRow> rows = db.query(
            QStringLiteral("SELECT LibraryInfo FROM Library WHERE UPPER(BuildingCode) = ?"),
            {code});
        QStringList infos;
        // Rows with a null LibraryInfo are skipped.
        for (const DbRow& row : rows)
            if (row.value(QStringLiteral("LibraryInfo")).isValid())
                infos << row.text(QStringLiteral("LibraryInfo"));
        for (int i = 0; i < infos.size(); ++i)
            page.paragraph((infos[i] + (i + 1 < infos.size() ? kLF : QString())).toUpper());
        page.paragraph(kCRLF);
    }

    /// The heading and the first `lines` paragraphs go onto one page.
    void headed(const QString& title, double pt, const QStringList& paragraphs, int lines = 2) {
        page.keepTogether([&] {
            heading(title);
            size(pt);
            for (int i = 0; i < std::min<int>(lines, paragraphs.size()); ++i)
                page.paragraph(paragraphs[i]);
        });
        // The remaining paragraphs flow normally and may break across pages.
        for (int i = lines; i < paragraphs.size(); ++i) page.paragraph(paragraphs[i]);
    }

    void basisOfDesign() {
        QFile file(src.basisFile);
        // An unreadable file is both recorded as missing and replaced on paper by a one-line
        // notice under the heading.
        if (!file.open(QIODevice::ReadOnly)) {
            out.missing << QStringLiteral("BASIS OF DESIGN: ") + src.basisFile +
                               QStringLiteral(" could not be read");
            headed(QStringLiteral("BASIS OF DESIGN:") + kLF, 7,
                   {QStringLiteral("-The basis of design could not be read.") + kCRLF});
            return;
        }
        QString catalogue;
        try {
            // If the catalogue text cannot be read, the database's file name stands in for it.
            catalogue = CatalogueText(db);
        } catch (const std::exception&) {
            catalogue = QFileInfo(db.path()).fileName();
        }
        BasisOfDesignText basis =
            ComposeBasisOfDesign(QString::fromUtf8(file.readAll()), s, catalogue);
        for (const QString& problem : basis.problems)
            out.missing << QStringLiteral("BASIS OF DESIGN, ") + src.basisFile +
                               QStringLiteral(" ") + problem;
        // The trailing blank goes in as the last paragraph, so it follows the text and is not kept
        // with the heading.
        basis.paragraphs << kCRLF;
        headed(QStringLiteral("BASIS OF DESIGN:") + kLF, 7, basis.paragraphs);
    }

    void notes() {
        const QList<DbRow> rows =
            db.query(QStringLiteral("SELECT * FROM Notes ORDER BY Order_Num"));
        // With no rows at all, nothing of the section prints, including the plate-compression and
        // stud lines below.
        if (rows.isEmpty()) return;
        QStringList paragraphs;
        for (const DbRow& row : rows) {
            if (!row.value(QStringLiteral("Note")).isValid()) continue;  // an empty note
            const QString note = row.text(QStringLiteral("Note"));
            // Only notes holding "%" are expanded; upper-casing comes after expansion because the
            // placeholders match exact case.
            if (note.contains(QLatin1Char('%')))
                paragraphs << (ExpandNoteText(s, note) + kLF).toUpper();
            else
                paragraphs << note.toUpper() + kLF;
        }
        headed(QStringLiteral("ADDITIONAL NOTES:") + kLF, 7, paragraphs);
        if (s.PlateCompressionExceeded) {
            page.font.bold = true;
            page.paragraph(
                QStringLiteral("-THE MAXIMUM PLATE COMPRESSION VALUE (FcPERP) HAS BEEN EXCEEDED.") +
                kLF);
            page.font.bold = false;
        }
        if (s.member.MemberType == MemberKind::Stud)
            page.paragraph(QStringLiteral(
                "-A REPETITIVE MEMBER INCREASE OF 4% WAS USED IN THIS CALCULATION."));
        page.paragraph(kLF);
    }

    void calculationDetails() {
        const QList<DetailBlock> blocks = CalculationDetails(s, checks, t.lblTest);
        // `first` is cleared only after keepTogether returns, so a rerun of the first block after
        // a page break still prints the section heading.
        bool first = true;
        for (const DetailBlock& b : blocks) {
            // A block is a few lines: it goes onto one page, the section's heading with the
            // first.
            page.keepTogether([&] {
                if (first) heading(QStringLiteral("CALCULATION DETAILS:") + kLF);
                size(7);
                page.font.bold = true;
                page.paragraph(b.heading);
                page.font.bold = false;
                for (const QString& line : b.lines) page.paragraph(line);
                // An empty paragraph spaces the blocks apart.
                page.paragraph(QString());
            });
            first = false;
        }
    }

    void projectAndOperator() {
        QString operatorInfo;
        try {
            // A failure leaves the operator cell empty and names the problem in the missing list.
            operatorInfo = GetOperatorInfo(db);
        } catch (const std::exception& e) {
            out.missing << QStringLiteral("OPERATOR INFORMATION: ") + QString::fromUtf8(e.what());
        }
        // The project information is one cell: a "|" or ";" typed in it stays text.
        page.table(ParseColumnFormat(QStringLiteral("<+~4in|^+~.5in|<+~4in")),
                   {QStringLiteral("PROJECT INFORMATION:"), QString(),
                    QStringLiteral("OPERATOR INFORMATION:")},
                   {{r.projectInfo, QString(), operatorInfo}}, true, true, false);
    }

    const DesignState& s;
    Database& db;
    const CheckTable& checks;
    const ReportTexts& t;
    const ReportRequest& r;
    const ReportSources& src;
    PageLayout page;
    QString word;
    Report out;
};

}  // namespace

// Never throws as long as Composer's steps catch their section's errors.
Report ComposeReport(const DesignState& s, Database& db, const CheckTable& checks,
                     const ReportTexts& texts, const ReportRequest& request,
                     const ReportSources& sources) {
    // Text is measured with the application's fonts, which only a GUI application has.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Without a GUI application the report is an empty document of the requested page size
        // with one missing entry.
        Report r;
        r.document.pageSize = sources.pageSize;
        r.missing << QStringLiteral("the whole report: no fonts without a GUI application");
        return r;
    }
    return Composer(s, db, checks, texts, request, sources).run();
}

// Each placeholder is replaced in turn, matching exact case; %reviewed% is simply removed.
QString ExpandNoteText(const DesignState& s, const QString& note) {
    QString t = note;
    t.replace(QLatin1String("%member%"), MemberTypeWord(s.member.MemberType));
    t.replace(QLatin1String("%kce%"), NumText(s.KCE));
    t.replace(QLatin1String("%kf%"), NumText(s.KF));
    t.replace(QLatin1String("%c%"), NumText(s.C));
    t.replace(QLatin1String("%BuckLengthCoef%"), NumText(s.BuckleLengthCoef));
    t.replace(QLatin1String("%reviewed%"), QString());
    return t;
}

QString GetNailingRequirement(const DesignState& s, Database& db) {
    // The width and depth are turned into their IDs first; only the first matching row is used,
    // and no row gives "".
    const auto row = db.first(
        QStringLiteral("SELECT NRD.Req_Desc FROM Nailing_Reqs_Descriptions AS NRD INNER JOIN "
                       "Nailing_Reqs AS NR ON NRD.Req_ID = NR.Req_Desc_ID WHERE NR.Width_ID = ? "
                       "AND NR.Depth_ID = ? AND NR.Ply = ?"),
        {GetWidthID(db, s.member.Width), GetDepthID(db, s.member.Depth), s.member.Plies});
    return row ? row->text(QStringLiteral("Req_Desc")).trimmed() : QString();
}

QString FormatPhone(const QString& text) {
    if (text.isEmpty()) return QString();
    for (const QChar c : text)
        if (!c.isDigit()) return text;
    const QString mask = QStringLiteral("(###)###-####");
    QString out;
    int d = text.size() - 1;
    int firstPlace = static_cast<int>(mask.indexOf(QLatin1Char('#')));
    // The mask is filled from its right end, one digit per "#", so "1234567" gives "()123-4567".
    for (int i = mask.size() - 1; i >= 0; --i) {
        const QChar m = mask[i];
        if (m != QLatin1Char('#')) {
            out.prepend(m);
            continue;
        }
        // Surplus digits all land in the first place: "15551234567" gives "(1555)123-4567".
        if (i == firstPlace) {
            // Digits beyond the mask's places all go into the first one.
            if (d >= 0) out.prepend(text.left(d + 1));
            d = -1;
        } else if (d >= 0) {
            out.prepend(text[d--]);
        }
    }
    return out;
}

QString GetOperatorInfo(Database& db) {
    // Only the first row of the table is used.
    const auto row = db.first(QStringLiteral("SELECT * FROM User_Information"));
    if (!row) return QString();
    auto v = [&row](const char* name) { return row->text(QString::fromLatin1(name)); };
    return v("Contact") + kLF + v("Company") + kLF + v("Address") + kLF + v("City") +
           QStringLiteral(", ") + v("State") + QLatin1Char(' ') + v("Zip") + kLF +
           QStringLiteral("Phone: ") + FormatPhone(v("Phone")) + kLF + QStringLiteral("Fax: ") +
           FormatPhone(v("Fax")) + kLF + v("EMail");
}

QString ReportFileBaseName(const QString& memberInfo, const QString& designPath) {
    // Characters no file system of the desktops takes in a name become blanks; runs of
    // blanks become one; a name neither starts (hidden) nor ends in a point.
    QString name;
    // Control characters and the nine reserved characters become blanks before collapsing.
    for (const QChar c : memberInfo)
        name +=
            (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QLatin1Char(' ') : c;
    // "  Column:C-3.. " becomes "Column C-3.." here, then "Column C-3" after the loops; trimming
    // after each chop also removes ". ." runs.
    name = name.simplified();
    while (name.endsWith(QLatin1Char('.'))) name = name.chopped(1).trimmed();
    while (name.startsWith(QLatin1Char('.'))) name = name.mid(1).trimmed();
    if (!name.isEmpty()) return name;
    const QString base = QFileInfo(designPath).completeBaseName();
    return base.isEmpty() ? QStringLiteral("Report") : base;
}

QString PrintedOnText(const QDateTime& t) {
    // The C locale keeps AM/PM and digits independent of the user's locale.
    return QLocale::c().toString(t, QStringLiteral("MM/dd/yyyy hh:mm AP"));
}

QDateTime PrintTime() {
    bool ok = false;
    // A value that is not a number, or is negative, falls back to the current local time.
    const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok && seconds >= 0) return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    return QDateTime::currentDateTime();
}

}  // namespace plx
