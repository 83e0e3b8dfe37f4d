// Speed of the load tables on the sample catalogue: one column check without its rows (the
// kernel), the whole column table over four wind loads by bisection, and the same table by
// trying every height.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "catalogue/constants.h"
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
        s.BuildingCode = QStringLiteral("IBC");
        s.member.MemberType = MemberKind::Column;
        s.member.Height = s.member.Span = 16;
        s.member.TributaryWidth = 2;
        s.member.AxialLoad = s.member.VerticalLoad = 4000;
        s.WindLoad = 25;
        s.WindLoadPLF = 50;
        s.DeflectionPressure = 17.5;
        s.UnbracedLengthWidth = 8;
        s.UnbracedLengthDepth = 16;
        s.CompressionDurationFactor = s.BendingDurationFactor = 1.6;
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

const LoadTableRequest kFourWinds{TableQuantity::Wind, {15, 20, 25, 30}, {}, false};

void BM_CheckMemberWithoutRows(benchmark::State& state) {
    Fixture& f = F();
    DesignState s = f.s;
    LoadProductSpec(*f.db, s, 2);
    s.member.Width = 1.75;
    s.member.Plies = 3;
    s.member.Depth = 9.25;
    CheckWorking work;
    CheckTable table;
    RecordingMessages msg;
    for (auto _ : state) benchmark::DoNotOptimize(CheckMember(s, work, table, msg, false));
}
BENCHMARK(BM_CheckMemberWithoutRows);

void BM_CheckMemberWithRows(benchmark::State& state) {
    Fixture& f = F();
    DesignState s = f.s;
    LoadProductSpec(*f.db, s, 2);
    s.member.Width = 1.75;
    s.member.Plies = 3;
    s.member.Depth = 9.25;
    CheckWorking work;
    CheckTable table;
    RecordingMessages msg;
    for (auto _ : state) {
        table.clear();
        benchmark::DoNotOptimize(CheckMember(s, work, table, msg, true));
    }
}
BENCHMARK(BM_CheckMemberWithRows);

void Table(benchmark::State& state, bool fullScan) {
    Fixture& f = F();
    LoadTableRequest r = kFourWinds;
    r.fullScan = fullScan;
    qint64 cells = 0;
    for (auto _ : state) {
        const LoadTable t = ComputeLoadTable(*f.db, f.s, r);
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
