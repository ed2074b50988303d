// Merging two large generated vocabulary files into a new one.
// Run by bench/run-merge-benchmark.sh, which sets
//   WH_BENCH_MERGE_A, WH_BENCH_MERGE_B  the two inputs (read only)
//   WH_BENCH_MERGE_OUT                  the output (replaced at every run)

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include "bench_support.h"
#include "exchange/merge_vok5.h"

namespace {

void BM_MergeTwoFiles(benchmark::State& state) {
  const QStringList inputs{bench::environmentPath("WH_BENCH_MERGE_A"), bench::environmentPath("WH_BENCH_MERGE_B")};
  const QString output = bench::environmentPath("WH_BENCH_MERGE_OUT");
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(output);
    state.ResumeTiming();
    try {
      MergeVok5Files(inputs, output);
    } catch (const MergeError& e) {
      state.SkipWithError(e.what());
      return;
    }
  }
}
BENCHMARK(BM_MergeTwoFiles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::FailingMessages messages;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
