// Speed of the command line as a script runs it: the built program started as a process on
// the built installation (its catalogue opened, the design checked, the text printed), for one
// design, for 1,000 designs in one call, and for a 12-column header load table; and the part
// of --check that is not the start: the same 1,000 designs checked in this process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "shell/headless.h"

namespace {

const QString kExamples = QStringLiteral(PLX_SOURCE_DIR "/examples/");
const QString kIni = QStringLiteral(PLX_INSTALL_TREE "/CrvPlx.Ini");
const QStringList kDesigns{"column-ibc.kpw", "column-ubc.kpw", "header-ibc.kpw",
                           "stud-ibc-hurricane.kpw", "stud-wisconsin.kpw"};

/// 1,000 design files, the examples in turn, each a file of its own.
struct ThousandDesigns {
    QTemporaryDir dir;
    QStringList files;
    ThousandDesigns() {
        for (int i = 0; i < 1000; ++i) {
            const QString& name = kDesigns[i % kDesigns.size()];
            const QString to = dir.filePath(QStringLiteral("%1-%2").arg(i).arg(name));
            QFile::copy(kExamples + name, to);
            files << to;
        }
    }
};

const ThousandDesigns& Thousand() {
    static ThousandDesigns t;
    return t;
}

void Run(benchmark::State& state, const QStringList& args) {
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral(PLX_CRVPLX), args + QStringList{"--ini", kIni});
        p.waitForFinished(600000);
        const QByteArray out = p.readAllStandardOutput();
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() > 1 || out.isEmpty()) {
            state.SkipWithError(p.readAllStandardError().constData());
            return;
        }
    }
}

void BM_CheckOneDesign(benchmark::State& state) {
    Run(state, {"--check", kExamples + "column-ibc.kpw"});
}
BENCHMARK(BM_CheckOneDesign)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_CheckOneHeader(benchmark::State& state) {
    Run(state, {"--check", kExamples + "header-ibc.kpw"});
}
BENCHMARK(BM_CheckOneHeader)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_CheckThousandDesigns(benchmark::State& state) {
    Run(state, QStringList{"--check"} + Thousand().files);
}
BENCHMARK(BM_CheckThousandDesigns)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_HeaderTableTwelveColumns(benchmark::State& state) {
    Run(state, {"--table", kExamples + "header-ibc.kpw", "--columns",
                "load=100,200,300,400,500,600,700,800,900,1000,1100,1200"});
}
BENCHMARK(BM_HeaderTableTwelveColumns)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The same work without the process start: the catalogue opened once, every design checked
// and printed (to nowhere).
void BM_CheckThousandDesignsInProcess(benchmark::State& state) {
    plx::HeadlessOptions o;
    o.iniPath = kIni;
    o.files = Thousand().files;
    std::fflush(stdout);
    const int kept = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    for (auto _ : state) benchmark::DoNotOptimize(plx::RunCheck(o));
    std::fflush(stdout);
    dup2(kept, 1);
    close(kept);
    close(null);
    state.counters["us_per_design"] = benchmark::Counter(
        static_cast<double>(state.iterations() * o.files.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_CheckThousandDesignsInProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
