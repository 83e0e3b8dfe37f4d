// Speed of the load tables on the sample catalogue: one column and one header check without
// their rows (the kernel), the whole column table over four wind loads by bisection, and the same
// table by trying every height.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "benchdesign.h"
#include "catalogue/constants.h"
#include "catalogue/loadtablesizes.h"
#include "catalogue/productspec.h"
#include "engine/kernel.h"
#include "engine/loadtable.h"
#include "engine/membercheck.h"

using namespace plx;

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    DesignState s;

    Fixture() {
        QFile sql(QStringLiteral(PLX_SOURCE_DIR "/data/catalogue.sql"));
        sql.open(QIODevice::ReadOnly);
        db = Database::create(dir.filePath("bench.dat"), "QmRv");
        db->execScript(QString::fromUtf8(sql.readAll()));
        LoadConstants(*db, s);
        s.BuildingCode = plx::CodeChoice::Of(plx::CodeKind::Ibc);
        plxbench::SampleColumn(s);
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

// The sample column as 3 plies of 1.75" x 9.25" 2.0E LVL.
DesignState SizedColumn() {
    Fixture& f = F();
    DesignState s = f.s;
    LoadProductSpec(*f.db, s, 2);
    s.member.Width = 1.75;
    s.member.Plies = 3;
    s.member.Depth = 9.25;
    return s;
}

const LoadTableRequest kFourWinds{TableQuantity::Wind, {15, 20, 25, 30}, {}, false};

Section SectionOf(const DesignState& s) {
    return BuildSection(s.product, s.member.Width, s.member.Plies, s.member.Depth);
}

// The heights a load table's bisection tries in turn (inches): the checks meet new lengths as
// they do there, not one result again and again.
constexpr int kHeights[] = {48, 384, 216, 300, 258, 237, 226, 221, 218, 217, 600, 144, 96, 120};

void SetHeight(DesignState& s, int inches) {
    s.member.Height = s.member.Span = s.UnbracedLengthDepth = inches / 12.0;
}

void BM_CheckMemberWithoutRows(benchmark::State& state) {
    // As the search and the load tables check: on one working copy, without rows.
    DesignState s = SizedColumn();
    const Section section = SectionOf(s);
    CheckWorking work;
    size_t i = 0;
    for (auto _ : state) {
        SetHeight(s, kHeights[i++ % std::size(kHeights)]);
        benchmark::DoNotOptimize(CheckOn(s, section, false, work).passed);
    }
}
BENCHMARK(BM_CheckMemberWithoutRows);

void BM_CheckHeaderWithoutRows(benchmark::State& state) {
    // The sample header (8 ft, 600 plf) as 3 plies of 1.75" x 11.875" 2.0E LVL, as a load table
    // checks it.
    DesignState s = SizedColumn();
    s.member.MemberType = MemberKind::Header;
    s.member.Span = s.member.Height = 8;
    s.member.VerticalLoad = 600;
    s.member.Depth = 11.875;
    s.CompressionDurationFactor = 1;
    const Section section = SectionOf(s);
    CheckWorking work;
    size_t i = 0;
    for (auto _ : state) {
        SetHeight(s, kHeights[i++ % std::size(kHeights)] / 2);
        benchmark::DoNotOptimize(CheckOn(s, section, false, work, false).passed);
    }
}
BENCHMARK(BM_CheckHeaderWithoutRows);

void BM_CheckMemberWithRows(benchmark::State& state) {
    const DesignState s = SizedColumn();
    const Section section = SectionOf(s);
    for (auto _ : state) benchmark::DoNotOptimize(Check(s, section, true).rows.size());
}
BENCHMARK(BM_CheckMemberWithRows);

void Table(benchmark::State& state, bool fullScan) {
    Fixture& f = F();
    LoadTableRequest r = kFourWinds;
    r.fullScan = fullScan;
    qint64 cells = 0;
    for (auto _ : state) {
        const LoadTable t =
            ComputeLoadTable(LoadTableSizes(*f.db, f.s.member.MemberType, r.products), f.s, r);
        cells += t.rows.size() * r.values.size();
        benchmark::DoNotOptimize(t.rows.size());
    }
    state.counters["cells"] = benchmark::Counter(static_cast<double>(cells) / state.iterations());
}

void BM_ColumnTableFourWinds(benchmark::State& state) {
    Table(state, false);
}
BENCHMARK(BM_ColumnTableFourWinds)->Unit(benchmark::kMillisecond);

void BM_ColumnTableFourWindsFullScan(benchmark::State& state) {
    Table(state, true);
}
BENCHMARK(BM_ColumnTableFourWindsFullScan)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
