// Speed of the load tables on the sample catalogue: one column check without its rows (the
// kernel), the whole column table over four wind loads by bisection, and the same table by
// trying every height.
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

void BM_CheckMemberWithoutRows(benchmark::State& state) {
    // As the search and the load tables check: on one working copy, without rows.
    DesignState s = SizedColumn();
    const Section section = SectionOf(s);
    CheckWorking work;
    for (auto _ : state) benchmark::DoNotOptimize(CheckOn(s, section, false, work).passed);
}
BENCHMARK(BM_CheckMemberWithoutRows);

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
