// The multi-file editor on a group of five generated files of 20,000 items:
// loading them into memory, a search over all five fields and the duplicate
// lists. Files come from bench/run-multieditor-benchmark.sh.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "base/ini_file.h"
#include "base/preferences.h"
#include "bench_support.h"
#include "data/database.h"
#include "multieditor/multi_editor.h"

namespace {

std::vector<MultiEditorFile> groupFiles() {
  // The WH_BENCH_GROUP paths, split on ':', are turned into the file list once, on the first call.
  // Later calls return a copy of that list.
  static const std::vector<MultiEditorFile> files = [] {
    std::vector<MultiEditorFile> list;
    const QStringList paths = bench::environmentPath("WH_BENCH_GROUP").split(QLatin1Char(':'));
    for (const QString& path : paths) list.push_back({path, {}, {}, 20000, 0});
    return list;
  }();
  return files;
}

const TMultiEditorVocabularyItemArray& loaded() {
  // The group is loaded once, on first use, and shared. This keeps loading time out of the search
  // and duplicate benchmarks; only BM_LoadGroup loads in its loop.
  static const TMultiEditorVocabularyItemArray items = [] {
    TMultiEditorVocabularyItemArray all;
    multieditor_loadFiles(groupFiles(), all, {});
    return all;
  }();
  return items;
}

void BM_LoadGroup(benchmark::State& state) {
  for (auto _ : state) {
    TMultiEditorVocabularyItemArray items;
    multieditor_loadFiles(groupFiles(), items, {});
    // Five files of 20,000 items each must add up to 100,000 items.
    if (items.size() != 100000) state.SkipWithError("not 100,000 items");
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_LoadGroup)->Unit(benchmark::kMillisecond);

void BM_SearchAllFields(benchmark::State& state) {
  const TMultiEditorVocabularyItemArray& items = loaded();
  // Arg(1) runs the search with case ignored, and Arg(0) runs it with case respected.
  const bool ignoreCase = state.range(0) != 0;
  for (auto _ : state) {
    std::vector<int> found = multieditor_search(items, QStringLiteral("an"), {true, true, true, true, true}, ignoreCase);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_SearchAllFields)->ArgName("ignoreCase")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Duplicates(benchmark::State& state) {
  const TMultiEditorVocabularyItemArray& items = loaded();
  // A language of 1 selects Language1; any other value selects Language2. The second argument,
  // when nonzero, is passed as true.
  const auto field = state.range(0) == 1 ? MultiEditorField::Language1 : MultiEditorField::Language2;
  for (auto _ : state) {
    std::vector<int> rows = multieditor_duplicates(items, field, state.range(1) != 0);
    benchmark::DoNotOptimize(rows.data());
  }
}
// Three combinations are run: Language1 and Language2 with noIdentical set, then Language1 without
// it.
BENCHMARK(BM_Duplicates)->ArgNames({"language", "noIdentical"})->Args({1, 1})->Args({2, 1})->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runCoreBenchmarks(argc, argv); }
