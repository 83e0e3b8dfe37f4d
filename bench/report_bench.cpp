// Speed of one report: composed from a checked three-ply column and written as a PDF file with
// its pictures, as the preview's "Save as PDF…" and --check --report do.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "catalogue/database.h"
#include "engine/checktable.h"
#include "reports/report.h"

using namespace plx;

namespace {

// Each benchmark builds its own Fixture before its timed loop, so the catalogue is created and
// filled outside the timing. The six check rows and the report texts are fixed literals, so the
// report never depends on running a check. `dir` is declared before `db`, so the database is
// closed before its temporary folder is removed.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    DesignState s;
    CheckTable checks;
    ReportTexts t;
    ReportRequest r{QStringLiteral("PASS"), QStringLiteral("Column C-3"),
                    QStringLiteral("Sample project\nLot 12")};
    ReportSources src;

    Fixture() {
        QFile sql(QStringLiteral(PLX_SOURCE_DIR "/data/catalogue.sql"));
        sql.open(QIODevice::ReadOnly);
        // The database file lives inside the temporary folder and is filled from the source tree's
        // catalogue script, so each run starts from the same catalogue.
        db = Database::create(dir.filePath("bench.dat"), "QmRv");
        db->execScript(QString::fromUtf8(sql.readAll()));
        s.member.MemberType = MemberKind::Column;
        s.member.Plies = 3;
        s.member.Width = 1.75;
        s.member.Depth = 9.25;
        s.product.ProductType = QStringLiteral("2.0E LVL");
        s.product.Orientation = QStringLiteral("EDGE");
        s.BuildingCode = plx::CodeChoice::Of(plx::CodeKind::Ibc);
        s.NailSize = 115;
        s.NailQTY = 4;
        // Each row is written in the pipe-and-tilde cell layout that appendRow is given here, six
        // result rows in all.
        for (const char* row : {"|Bending (ft. pounds)|~|3600|~|28958|~|12%|~|Passed|",
                                "|Deflection (inches)|~|0.27|~|1.33|~|L/891|~|Passed|",
                                "|Shear (pounds)|~|680|~|13840|~|5%|~|Passed|",
                                "|Slenderness (DEPTH)|~|22|~|50|~|44%|~|Passed|",
                                "|Compression (pounds)|~|6000|~|79060|~|8%|~|Passed|",
                                "|Combined Bending & Compression|~|0.17|~|1|~|17%|~|Passed|"})
            checks.appendRow(QString::fromLatin1(row));
        t.txtTribWidth = t.lblTribWidth = QStringLiteral("4'");
        t.txtWLpsf = QStringLiteral("18");
        t.fraAxialCompCaption = QStringLiteral("Axial Load:");
        t.txtAxialComp = QStringLiteral("6000");
        t.lblAxialLoad = QStringLiteral("6000 lbs");
        t.lblLoadUnit = QStringLiteral("lbs");
        t.txtULengthb = QStringLiteral("8'");
        t.txtULengthd = t.lblColHeight = QStringLiteral("20'");
        t.cboNailQty = QStringLiteral("4");
        t.cboNailSize = QStringLiteral("16d Common");
        t.lblTest = QStringLiteral("PASSED");
        // Pictures and the basis text are read from the installed tree, so this benchmark needs a
        // built installation next to it.
        src.pictureDir = QStringLiteral(PLX_INSTALL_TREE "/Pictures");
        src.basisFile = QStringLiteral(PLX_INSTALL_TREE "/Docs/BasisOfDesign.txt");
        src.appTitle = QStringLiteral("Corvane Pillarix");
        src.version = QStringLiteral("1.0.0");
        // The print time is taken once, when the fixture is built, so every iteration composes the
        // report with the same time.
        src.printedAt = QDateTime::currentDateTime();
    }
};

// Times composing and writing together, overwriting the same PDF path on each iteration; set
// against BM_ReportComposeOnly, the difference is the writing alone.
void BM_ReportToPdf(benchmark::State& state) {
    Fixture f;
    const QString pdf = f.dir.filePath("report.pdf");
    for (auto _ : state) {
        const Report rep = ComposeReport(f.s, *f.db, f.checks, f.t, f.r, f.src);
        benchmark::DoNotOptimize(WritePdf(rep.document, pdf, QStringLiteral("bench")));
    }
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

// Times composing alone; reading the page count keeps the composed document from being optimised
// away.
void BM_ReportComposeOnly(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        const Report rep = ComposeReport(f.s, *f.db, f.checks, f.t, f.r, f.src);
        benchmark::DoNotOptimize(rep.document.pages.size());
    }
}
BENCHMARK(BM_ReportComposeOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A QGuiApplication needs a platform plugin; "offscreen" lets it run without a display, and a
    // value the caller has already set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
