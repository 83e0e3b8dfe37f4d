// The report composed to a real PDF and read back as text, section by section.
#include "reports/report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstdlib>

#include "reports/calcdetails.h"
#include "reports/reportfixture.h"
#include "support/qtprint.h"

using namespace plx;

using plxtest::App;
using plxtest::PdfText;
using plxtest::ReportTest;

// The default fixture's report is read back and each expected piece is searched for from where the
// previous match ended, so the test proves order as well as presence.
TEST_F(ReportTest, EverySectionInOrder) {
    const QString out = text();
    EXPECT_TRUE(last.missing.isEmpty()) << last.missing.join(';').toStdString();
    const QStringList order = {
        "Column C-3",
        "3 piece(s) of 1.75 x 9.25 2.0E LVL",
        "THIS PRODUCT MEETS OR EXCEEDS THE SET DESIGN CONTROLS",
        "LOADS:",
        "This analysis is for a Column member.",
        "Tributary Load width: 4'",
        "Wind (lateral) Load = 18 psf @ 160% duration",
        "Axial Load = 6000 lbs @ 115% duration",
        "DESIGN CONTROLS:",
        "CHECK TYPE",
        "Bending (ft. pounds)",
        "-Bracing is required at the following intervals:",
        "Column Depth - 20'",
        "Column Width - 8'",
        "END CONNECTION INFORMATION: (Symmetrical locations for connectors)",
        "4 - 16d Common nails (toe nail) into each end of each ply of the Column (12 at each "
        "end, 24 in all)",
        "Capacity 1,380 lb \u2265 demand 720 lb: PASSED",
        "MULTIPLE PLY CONNECTION INFORMATION:",
        "3 rows of 16d common nails at 12\" o.c., staggered, nailed from each "
        "side",
        "BUILDING CODE:",
        "-THIS ANALYSIS IS BASED ON BUILDING CODE IBC",
        "-EXPOSURE TYPE: C, MEAN ROOF HEIGHT: 25.2', WIND SPEED: 90 Mph, "
        "OCCUPANCY TYPE: Category II Structure",
        "2006 INTERNATIONAL BUILDING CODE",
        "BASIS OF DESIGN:",
        "-Column stability by the NDS column stability factor Cp with KcE = 0.418 and c = 0.9",
        "-Built-up member of several plies",
        "-Wind load by ASCE 7 for components and cladding, wall interior zone",
        "(KP-Wall.dat, ",
        "ADDITIONAL NOTES:",
        "-COLUMN DESIGN IS BASED ON KCE = 0.418, KF = 1 AND C = 0.9.",
        "PROJECT INFORMATION:",
        "OPERATOR INFORMATION:",
        "Smith residence",
        "Phone: (608)555-0123",
        "Corvane Pillarix is a trademark"};
    // The search offset starts at 0 and only moves forward, so a piece that appears only earlier
    // in the text fails.
    qsizetype at = 0;
    for (const QString& piece : order) {
        const qsizetype found = out.indexOf(piece, at);
        // On failure the whole extracted text is printed, which shows where the order broke.
        ASSERT_GE(found, 0) << "missing or out of order: " << piece.toStdString() << "\n"
                            << out.toStdString();
        // Resuming past the matched piece keeps a repeated phrase from matching the same place
        // twice; e.g. a 7-character piece found at 100 resumes the next search at 107.
        at = found + piece.size();
    }
    // Every page carries the header with its number.
    EXPECT_TRUE(out.contains("Printed on 03/04/2026 03:07 PM"));
    EXPECT_TRUE(out.contains("Page 1"));
    // The repetitive member note belongs to studs (see the stud case in SectionRules), so a column
    // must not carry it.
    EXPECT_FALSE(out.contains("REPETITIVE MEMBER"));  // a column
    EXPECT_FALSE(out.contains("supplemental hardware"));
}

// Each case changes one input, composes a report and checks phrases that must and must not appear
// in its text.
TEST_F(ReportTest, SectionRules) {
    struct Case {
        const char* name;
        std::function<void(ReportTest&)> change;
        QStringList present, absent;
    };
    const QList<Case> cases = {
        {"one ply leaves out the multi-ply section",
         [](ReportTest& f) { f.s.member.Plies = 1; },
         {"1 piece(s) of"},
         {"MULTIPLE PLY"}},
        {"an empty Notes table leaves out the notes, the plate and repetitive notes",
         [](ReportTest& f) {
             // With the Notes table empty, the stud and plate-compression notes are expected to
             // vanish along with the ADDITIONAL NOTES heading, even though the flags that would
             // add them are set.
             f.db->exec("DELETE FROM Notes");
             f.s.member.MemberType = MemberKind::Stud;
             f.s.PlateCompressionExceeded = true;
         },
         {"BUILDING CODE:", "PROJECT INFORMATION:"},
         {"ADDITIONAL NOTES", "REPETITIVE", "PLATE COMPRESSION"}},
        {"a stud with notes gets the plate and repetitive notes",
         [](ReportTest& f) {
             f.s.member.MemberType = MemberKind::Stud;
             f.s.PlateCompressionExceeded = true;
         },
         {"-THE MAXIMUM PLATE COMPRESSION VALUE (FcPERP) HAS BEEN EXCEEDED.",
          "-A REPETITIVE MEMBER INCREASE OF 4% WAS USED IN THIS CALCULATION.",
          "This analysis is for a Stud member."},
         {}},
        {"Wisconsin prints no exposure line",
         [](ReportTest& f) { f.s.BuildingCode = plx::CodeChoice::FromText("Wisconsin"); },
         {"BUILDING CODE WISCONSIN", "WISCONSIN UNIFORM DWELLING CODE"},
         {"EXPOSURE TYPE"}},
        {"a failed connection test: no connection and no hardware lines",
         [](ReportTest& f) {
             // A FAILED test with supplemental hardware checked still prints no connection and no
             // hardware lines; the failure takes precedence.
             f.t.lblTest = "FAILED";
             f.t.chkSHW = true;
         },
         {"Connection information is not available."},
         {"nails (toe nail)", "supplemental hardware", "-Connect the"}},
        {"hardware only: no nail line, the hardware lines",
         [](ReportTest& f) {
             // NailSize 0 removes the nail line; SHWQty 2 at each end of a column gives the "4 in
             // all" total expected below.
             f.s.NailSize = 0;
             f.s.SHWValue = 538;
             f.s.SHWQty = 2;
             f.t.chkSHW = true;
             f.t.toenail = false;
         },
         {"The following supplemental hardware is required:",
          "2 - Generic Hardware A 4 1/2\" tie(s) is required at each end of this Column (4 in all)",
          "-Connect the Generic Hardware A 4 1/2\" tie(s) with (8) 10d nails"},
         {"connection analysis is based", "Connection information is not available."}},
        {"a failed test: the capacity below the demand",
         [](ReportTest& f) {
             // The default prints "4 - 16d" with capacity 1,380 lb, so one nail gives 1,380 / 4 =
             // 345 lb against the unchanged 720 lb demand.
             f.s.NailQTY = 1;
             f.t.lblTest = "FAILED";
         },
         {"Capacity 345 lb < demand 720 lb: FAILED"},
         {"\u2265"}},
        {"an untested connection: only the demand",
         [](ReportTest& f) { f.t.lblTest = "NOT TESTED"; },
         {"Demand 720 lb: the connection is NOT TESTED"},
         {"Capacity"}},
        {"thousands grouped, a fractional demand rounded up",
         [](ReportTest& f) {
             // Two nails of this size at each end give the 1,434 lb capacity, and the demand is
             // rounded up, not to the nearest pound.
             f.s.NailSize = 239;
             f.s.NailQTY = 2;
             f.s.WindLoadPLF = 109.62;  // 1096.2 lb
         },
         {"Capacity 1,434 lb \u2265 demand 1,097 lb: PASSED", "(6 at each end, 12 in all)"},
         {}},
        {"a capacity a fraction under the demand never reads as enough",
         [](ReportTest& f) {
             // 548 lb times 2 is 1,096 lb, just under the 1,096.2 lb demand; the demand prints as
             // 1,097, so the capacity must read as below it and FAILED.
             f.s.NailSize = 0;
             f.s.SHWValue = 548;
             f.s.SHWQty = 2;  // 1096 lb
             f.t.chkSHW = true;
             f.s.WindLoadPLF = 109.62;
             f.t.lblTest = "FAILED";
         },
         {"Capacity 1,096 lb < demand 1,097 lb: FAILED"},
         {}},
        {"no nails and no hardware: not available",
         [](ReportTest& f) { f.s.NailQTY = 0; },
         {"Connection information is not available."},
         {"connection analysis is based"}},
        {"end grain",
         [](ReportTest& f) { f.t.toenail = false; },
         {"nails (end grain) into each end"},
         {}},
        {"a placeholder in another case is not replaced",
         [](ReportTest& f) {
             // Placeholders are matched case by case: %kf% becomes the KF value 1, while %C% is
             // left as written; the whole note is printed in upper case.
             f.db->exec("INSERT INTO Notes (Note, Order_Num) VALUES ('-c is %C%, kf %kf%.', 9)");
         },
         {"-C IS %C%, KF 1."},
         {}},
        {"lower-case pass meets",
         [](ReportTest& f) { f.r.verdict = "pass"; },
         {"THIS PRODUCT MEETS OR EXCEEDS"},
         {"DOES NOT MEET"}},
        {"a failing verdict",
         [](ReportTest& f) { f.r.verdict = "FAIL"; },
         {"THIS PRODUCT DOES NOT MEET THE SET"},
         {"MEETS OR EXCEEDS"}},
        {"an overridden wind load says so",
         [](ReportTest& f) {
             // Setting the flag to -1 makes the report state the calculated value, 17.5 PSF, that
             // was overridden.
             f.s.WindLoadOverridden = -1;
             f.s.CalculatedWindLoad = 17.5;
         },
         {"-THE USER HAS OVERRIDDEN THE IBC CALCULATED WIND LOAD. THE ORIGINAL CALCULATED VALUE"
          " WAS: 17.5 PSF."},
         {}},
        {"\"|\" and \";\" in the project information stay in its cell",
         [](ReportTest& f) { f.r.projectInfo = "Lot 12; phase 2 | north wall\nsecond line"; },
         {"Lot 12; phase 2 | north wall", "second line"},
         {}},
        {"a mean roof height that is no number is printed as stored",
         [](ReportTest& f) { f.s.wind.MeanRoofHght = ""; },
         {"MEAN ROOF HEIGHT: , WIND SPEED"},
         {}},
    };
    // ReportTest is a gtest fixture whose TestBody must be defined before it can be built
    // directly; the empty override lets each case get its own fixture.
    struct Fresh : ReportTest {
        void TestBody() override {}
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for every case means one case's change to the database or state never
        // reaches the next.
        Fresh f;
        // SetUp is called by hand because gtest only calls it for the fixture it builds for this
        // test itself.
        f.SetUp();
        c.change(f);
        const QString out = f.text();
        // pdftotext keeps a run's double blanks as one.
        QString flat = out;
        // The expected phrases are written with single blanks, so runs of two or more are
        // collapsed before matching.
        flat.replace(QRegularExpression(" {2,}"), " ");
        for (const QString& p : c.present)
            EXPECT_TRUE(flat.contains(p)) << "missing: " << p.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(flat.contains(a)) << "present: " << a.toStdString();
    }
}

// The three library rows must come out as separate paragraphs: the building code row, a blank
// line, the ASCE row, a blank line, then the NDS row.
TEST_F(ReportTest, ThreeLibraryRowsAreThreeParagraphsWithEmptyLinesBetween) {
    const QString out = text();
    const QStringList lines = out.split('\n');
    // The first line containing the building code title anchors the next four checks.
    const qsizetype first = lines.indexOf(QRegularExpression(".*2006 INTERNATIONAL BUILDING.*"));
    ASSERT_GE(first, 0);
    EXPECT_TRUE(lines[first + 1].trimmed().isEmpty());
    EXPECT_TRUE(lines[first + 2].contains("ASCE 7-05"));
    EXPECT_TRUE(lines[first + 3].trimmed().isEmpty());
    EXPECT_TRUE(lines[first + 4].contains("2005 NDS FOR WOOD CONSTRUCTION"));
}

// Pictures, the basis file, two tables and one library row are made unreadable; the report must
// still be composed, skip what it cannot read and list those parts in missing.
TEST_F(ReportTest, WhatCannotBeReadIsLeftOutAndNamed) {
    src.pictureDir = dir.filePath("no-pictures");
    src.basisFile = dir.filePath("no-such-basis.txt");
    db->exec("DROP TABLE Notes");
    db->exec("DROP TABLE User_Information");
    // Only the ASCE row loses its text, so the NDS row is still expected in the output.
    db->exec("UPDATE Library SET LibraryInfo = NULL WHERE LibraryInfo LIKE 'ASCE%'");
    const QString out = text();
    EXPECT_TRUE(out.contains("DESIGN CONTROLS:"));
    EXPECT_TRUE(out.contains("PROJECT INFORMATION:"));
    EXPECT_TRUE(out.contains("2005 NDS FOR WOOD CONSTRUCTION"));
    // Without the Notes table the notes heading is left out of the text but named in missing.
    EXPECT_FALSE(out.contains("ADDITIONAL NOTES"));
    const QString missing = last.missing.join('\n');
    // Missing pictures are named by their file names.
    EXPECT_TRUE(missing.contains("Corvane-KAPRI_348.GIF"));
    EXPECT_TRUE(missing.contains("Column.jpg"));
    EXPECT_TRUE(missing.contains("ADDITIONAL NOTES"));
    EXPECT_TRUE(missing.contains("OPERATOR INFORMATION"));
    // The basis of design is always printed, saying when its texts could not be read.
    EXPECT_TRUE(missing.contains("BASIS OF DESIGN: " + src.basisFile));
    EXPECT_TRUE(out.contains("BASIS OF DESIGN:"));
    EXPECT_TRUE(out.contains("-The basis of design could not be read."));
}

// The header's picture name differs in case from the file on disk, so the report must find it
// while ignoring case.
TEST_F(ReportTest, PicturesAreFoundWithoutRegardToCase) {
    s.member.MemberType = MemberKind::Header;  // "HdrEDGEOrientation.jpg" is HDREDGE...
    compose();
    Report rep = compose();
    EXPECT_TRUE(rep.missing.isEmpty()) << rep.missing.join(';').toStdString();
    int pictures = 0;
    // Only picture ops on the first page are counted.
    for (const PageOp& op : rep.document.pages[0].ops)
        if (op.kind == PageOp::Kind::Picture) ++pictures;
    EXPECT_EQ(pictures, 3);  // logo, member, section
}

// FormatPhone puts the last four digits after a dash, the three before them before it and anything
// earlier in parentheses; e.g. 11 digits give four digits in parentheses, and input that already
// holds a dash is returned unchanged.
TEST(ReportHelpers, PhoneFormat) {
    const struct {
        const char *in, *out;
    } cases[] = {{"6085550123", "(608)555-0123"},
                 {"5550123", "()555-0123"},
                 {"123", "()-123"},
                 {"16085550123", "(1608)555-0123"},
                 {"", ""},
                 {"608-555-0123", "608-555-0123"}};
    for (const auto& c : cases) EXPECT_EQ(FormatPhone(c.in), QString(c.out)) << c.in;
}

// The base name drops characters not usable in a file name, collapses tabs and runs of blanks,
// trims leading and trailing dots, falls back to the design file's base name when the member text
// is empty, and finally to "Report".
TEST(ReportHelpers, PdfNameFromTheMemberInformation) {
    const struct {
        const char *member, *design, *name;
    } cases[] = {{"Column C-3", "/jobs/wall.kpw", "Column C-3"},
                 {"  Header H/2: \"north\" *wall*?  ", "", "Header H 2 north wall"},
                 {"..hidden.", "", "hidden"},
                 {"Stud\tS-1", "", "Stud S-1"},
                 {"", "/jobs/wall.kpw", "wall"},
                 {" / : ", "", "Report"}};
    for (const auto& c : cases)
        EXPECT_EQ(ReportFileBaseName(c.member, c.design), QString(c.name)) << c.member;
}

// Lower-case placeholders are replaced by the state's values, %reviewed% by nothing, and
// placeholders in any other case are kept as written.
TEST(ReportHelpers, NotePlaceholdersAndNailing) {
    plxtest::CatalogueCopy cat;
    auto db = cat.open();
    DesignState s;
    s.member.MemberType = MemberKind::Header;
    s.KCE = 0.418;
    s.KF = 0.6;
    s.C = 0.8;
    s.BuckleLengthCoef = 0.85;
    EXPECT_EQ(ExpandNoteText(s, "%member% %kce% %kf% %c% %BuckLengthCoef%%reviewed% %C% %Member%"),
              "Header 0.418 0.6 0.8 0.85 %C% %Member%");
    s.member.Width = 1.75;
    s.member.Depth = 9.25;
    s.member.Plies = 2;
    // Two plies of 1.75 x 9.25 get three staggered rows; nine plies get an empty requirement.
    EXPECT_EQ(GetNailingRequirement(s, *db), "3 rows of 16d common nails at 12\" o.c., staggered");
    s.member.Plies = 9;
    EXPECT_EQ(GetNailingRequirement(s, *db), "");
    db->exec("DELETE FROM User_Information");
    // With no operator row the operator text is empty.
    EXPECT_EQ(GetOperatorInfo(*db), "");
    db->exec("INSERT INTO User_Information (Contact, Phone) VALUES ('Pat', '6085550123')");
    // Empty fields still leave their line breaks and the comma-and-blanks line, and the phone is
    // formatted as in PhoneFormat.
    EXPECT_EQ(GetOperatorInfo(*db), "Pat\n\n\n,  \nPhone: (608)555-0123\nFax: \n");
    // Hour 0 prints on the 12-hour clock as 12 with AM.
    EXPECT_EQ(PrintedOnText(QDateTime(QDate(2026, 12, 1), QTime(0, 5))), "12/01/2026 12:05 AM");
    // A reproducible print time in UTC; anything but a count of seconds means now.
    qputenv("SOURCE_DATE_EPOCH", "946684800");
    EXPECT_EQ(PrintedOnText(PrintTime()), "01/01/2000 12:00 AM");
    // Empty, non-numeric and negative values each fall back to the current time, allowed to differ
    // by up to 60 seconds.
    for (const char* notSeconds : {"", "soon", "-5"}) {
        qputenv("SOURCE_DATE_EPOCH", notSeconds);
        EXPECT_LE(std::llabs(PrintTime().secsTo(QDateTime::currentDateTime())), 60) << notSeconds;
    }
    // The variable is removed so later tests see the current time again.
    qunsetenv("SOURCE_DATE_EPOCH");
}

// Enough words and table rows to fill at least three letter-size pages; each page must keep text
// inside 0.75 inch margins and carry its own header and footer.
TEST(PageLayoutTest, TextFlowsOntoNewPagesWithHeaderAndFooterOnEach) {
    App();
    PageLayout page;
    page.marginTop = 1;
    page.setCurrentY(1);
    QStringList words;
    for (int i = 0; i < 1500; ++i) words << QStringLiteral("word%1").arg(i);
    page.paragraph(words.join(' '));
    page.table({{Align::Left, 2}, {Align::Right, 1}}, {"A", "B"},
               QList<QStringList>(80, QStringList{"cell", "1"}), true, false, true);
    LayoutFont f;
    f.size = 7;
    // The header and footer are set after the body was laid out, yet every page is expected to
    // carry them, with %d replaced by that page's number.
    page.setHeader("left|centre|Page %d", f);
    page.setFooter("|foot|", f);
    const LayoutDocument doc = page.finish();
    ASSERT_GE(doc.pages.size(), 3);
    for (int i = 0; i < doc.pages.size(); ++i) {
        QStringList texts;
        for (const PageOp& op : doc.pages[i].ops) {
            texts << op.text;
            if (op.kind == PageOp::Kind::Text) {
                // Nothing runs past the margins or into the footer band.
                EXPECT_GE(op.at.x(), 0.75 - 1e-6);
                EXPECT_LE(op.at.x() + PageLayout::TextWidth(op.text, op.font), 8.5 - 0.75 + 1e-6);
                // The footer text is exempt from the bottom check since it is drawn in the band
                // below the margin.
                if (op.text != "foot") {
                    EXPECT_LE(op.at.y(), 11 - 0.75 + 1e-6);
                }
            }
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("Page %1").arg(i + 1)));
        EXPECT_TRUE(texts.contains("foot"));
    }
    // The last word made it, once.
    int found = 0;
    for (const LayoutPage& p : doc.pages)
        for (const PageOp& op : p.ops) found += op.text.count("word1499");
    // Counting occurrences rather than ops also catches a word drawn twice within one op.
    EXPECT_EQ(found, 1);
}

TEST(PageLayoutTest, FormatsAndTableTexts) {
    // '<', '^' and '>' select left, centre and right alignment, and the number after '~' is the
    // width in inches, so ".5in" reads as 0.5.
    const QList<TableColumn> cols = ParseColumnFormat("<+~2in|^+~.5in|>+~1in");
    ASSERT_EQ(cols.size(), 3);
    EXPECT_EQ(cols[0].align, Align::Left);
    EXPECT_DOUBLE_EQ(cols[0].width, 2);
    EXPECT_EQ(cols[1].align, Align::Center);
    EXPECT_DOUBLE_EQ(cols[1].width, 0.5);
    EXPECT_EQ(cols[2].align, Align::Right);
    // Rows split on ';' and cells on '|'; the trailing ';' adds no empty third row.
    const QList<QStringList> rows = SplitTableText("a|b;c|d;");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], QStringList({"c", "d"}));
}

// The wind block prints the derivation as it was made: opening the wind dialog again clears
// its working values, but not what the load was derived from.
TEST(CalculationDetailsTest, TheWindBlockKeepsWhatTheLoadWasDerivedFrom) {
    // The derivation holds exposure C and a 25 ft roof height while the state later says D and 0;
    // the block must print the derivation's values.
    DesignState s;
    s.BuildingCode = CodeChoice::Of(CodeKind::Ibc);
    s.WindLoad = 18.1;
    s.windDerivation = {.made = true,
                        .exposure = QStringLiteral("C"),
                        .roofHeight = 25,
                        .coefficient = 0.94,
                        .area = 120,
                        .pressureCoefficient = -0.91171,
                        .importance = 1,
                        .speed = 90,
                        .pressure = 18.088,
                        .load = 18.1,
                        .deflectionPressure = 12.67};
    s.RoofHeight = 0;  // as the dialog's Load leaves it
    s.wind.ExposureType = QStringLiteral("D");
    CheckTable checks;
    const QList<DetailBlock> blocks = CalculationDetails(s, checks, QStringLiteral("PASSED"));
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[1].heading, "Wind load");
    EXPECT_TRUE(blocks[1].lines.value(0).startsWith(
        "-Code IBC, exposure C, mean roof height 25 ft: Kz = 0.94;"))
        << blocks[1].lines.value(0).toStdString();
    // A load typed over the derived one is named as entered.
    s.WindLoad = 20;
    EXPECT_TRUE(CalculationDetails(s, checks, QStringLiteral("PASSED"))[1].lines.value(0).contains(
        "as entered"));
}

// Under UBC a column or stud takes the full wind pressure for deflection; the code's deflection
// pressure is printed as derived but said to be unused, for a header it is the one used.
TEST(CalculationDetailsTest, AUbcColumnsDeflectionPressureIsSaidToBeUnused) {
    // Only the header is expected to print its deflection pressure without "not used here".
    for (const MemberKind kind : {MemberKind::Column, MemberKind::Stud, MemberKind::Header}) {
        DesignState s;
        s.member.MemberType = kind;
        s.BuildingCode = CodeChoice::Of(CodeKind::Ubc);
        s.WindLoad = 15;
        s.windDerivation = {.made = true,
                            .ubc = true,
                            .exposure = QStringLiteral("C"),
                            .roofHeight = 25,
                            .coefficient = 0.62,
                            .area = 80,
                            .pressureCoefficient = 1.1538,
                            .importance = 1,
                            .speed = 20.8,
                            .pressure = 14.879,
                            .load = 15,
                            .deflectionPressure = 10.317};
        CheckTable checks;
        // Index 1 is the wind block, as the previous test checks by its heading.
        const QStringList wind = CalculationDetails(s, checks, QStringLiteral("PASSED"))[1].lines;
        const QString line = wind.filter("Deflection pressure").value(0);
        EXPECT_EQ(line.contains("not used here"), kind != MemberKind::Header) << line.toStdString();
    }
}
