/*
 * Gives the report tests one process-wide QGuiApplication and a fixture whose SetUp fills a design
 * state, a two-row check table, the form texts, the request and the sources. compose passes all
 * six to ComposeReport. text goes further: it writes the result as a PDF in the temporary folder,
 * reads its words back, and keeps the composed report in last so a test can inspect both the
 * document and its text. Nothing is composed during SetUp, so a test may change any member first
 * and then call compose or text.
 */
#pragma once
// The reports' tests share one checked three-ply IBC column with a nailed connection that
// passed, composed against a copy of the sample catalogue and the built pictures.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "catalogue/database.h"
#include "engine/checktable.h"
#include "reports/report.h"
#include "support/testsupport.h"

namespace plxtest {

using namespace plx;

// Creates the application on the first call and returns the same one after. The argument storage
// is static because a Qt application keeps using argc and argv for its whole life. The object is
// not deleted here, so it outlives every test.
inline QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "test_reports";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

class ReportTest : public ::testing::Test {
  public:
    void SetUp() override {
        // Makes sure the application exists before anything is composed or written.
        App();
        // Opens the copied sample catalogue. compose dereferences db, so SetUp must run before any
        // composing.
        db = cat.open();
        s.member.MemberType = MemberKind::Column;
        s.member.Plies = 3;
        s.member.Width = 1.75;
        s.member.Depth = 9.25;
        s.member.Height = 20;
        s.WindLoadPLF = 72;  // 18 psf on 4 ft: an end reaction of 720 lb
        s.product.ProductType = QStringLiteral("2.0E LVL");
        s.product.Orientation = QStringLiteral("EDGE");
        s.BendingDurationFactor = 1.6;
        s.CompressionDurationFactor = 1.15;
        s.KCE = 0.418;
        s.KF = 1;
        s.C = 0.9;
        s.BuckleLengthCoef = 0.85;
        s.BuildingCode = plx::CodeChoice::Of(plx::CodeKind::Ibc);
        s.wind.ExposureType = QStringLiteral("C");
        s.wind.MeanRoofHght = QStringLiteral("25.25");
        s.wind.WindSpeedText = QStringLiteral("90 Mph");
        s.wind.OccupancyType = QStringLiteral("Category II Structure");
        s.wind.Importance = 1;
        s.NailSize = 115;
        s.NailQTY = 4;
        // Check rows are pipe-delimited with ~ between columns: name, value, capacity, percentage
        // and result. Both rows here read Passed.
        checks.appendRow(QStringLiteral("|Bending (ft. pounds)|~|3600|~|28958|~|12%|~|Passed|"));
        checks.appendRow(QStringLiteral("|Shear (pounds)|~|680|~|13840|~|5%|~|Passed|"));
        t.txtTribWidth = QStringLiteral("4'");
        t.txtWLpsf = QStringLiteral("18");
        t.fraAxialCompCaption = QStringLiteral("Axial Load:");
        t.txtAxialComp = QStringLiteral("6000");
        t.lblLoadUnit = QStringLiteral("lbs");
        t.txtULengthb = QStringLiteral("8'");
        t.txtULengthd = QStringLiteral("20'");
        t.lblAxialLoad = QStringLiteral("6000 lbs");
        t.lblColHeight = QStringLiteral("20'");
        // 5.25 inches is the three plies of 1.75 set above, so the label agrees with the member.
        t.lblColWidth = QStringLiteral("5.25\"");
        t.lblColDepth = QStringLiteral("9.25\"");
        t.lblTribWidth = QStringLiteral("4'");
        t.cboNailQty = QStringLiteral("4");
        t.cboNailSize = QStringLiteral("16d Common");
        t.cboSuppHW = QStringLiteral("Generic Hardware A 4 1/2\" tie");
        t.cboSHWQty = QStringLiteral("2");
        t.lblTest = QStringLiteral("PASSED");
        s.SHWNailing = QStringLiteral("(8) 10d nails");
        r = ReportRequest{QStringLiteral("PASS"), QStringLiteral("Column C-3"),
                          QStringLiteral("Smith residence")};
        src.pictureDir = QStringLiteral(PLX_INSTALL_TREE "/Pictures");
        src.basisFile = QStringLiteral(PLX_INSTALL_TREE "/Docs/BasisOfDesign.txt");
        src.appTitle = QStringLiteral("Corvane Pillarix");
        src.version = QStringLiteral("1.0.0");
        // A fixed print time keeps the composed pages the same on every run.
        src.printedAt = QDateTime(QDate(2026, 3, 4), QTime(15, 7));
    }
    // Overriding gtest's pure virtual TestBody lets the fixture be constructed directly, not only
    // through TEST_F.
    void TestBody() override {}

    Report compose() { return ComposeReport(s, *db, checks, t, r, src); }

    /// Composes, writes the PDF and reads it back.
    QString text() {
        // Kept so a test can check the report's document after reading its text.
        last = compose();
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        // An empty returned message means the file was written. EXPECT rather than ASSERT still
        // lets PdfText run.
        EXPECT_EQ(WritePdf(last.document, pdf, QStringLiteral("t")), QString());
        return PdfText(pdf);
    }

    // Declared before db, so the copy exists before SetUp opens it. Members are destroyed in
    // reverse order, so db closes before the copy and the temporary folder go away.
    CatalogueCopy cat;
    std::unique_ptr<Database> db;
    QTemporaryDir dir;
    DesignState s;
    CheckTable checks;
    ReportTexts t;
    ReportRequest r;
    ReportSources src;
    Report last;
};

}  // namespace plxtest
