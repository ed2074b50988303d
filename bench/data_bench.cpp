// Data layer on large generated files. Run by bench/run-benchmarks.sh, which
// makes the files and sets:
//   WH_BENCH_FILE   the 100,000-item file (read only by these benchmarks)
//   WH_BENCH_EMPTY  a vocabulary file without items (copied for the insert)
//   WH_BENCH_DIR    directory with items-<n>.vok5 for the growth of the
//                   duplicate search

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "base/messages.h"
#include "bench_support.h"
#include "data/database.h"
#include "data/lessons.h"
#include "data/statistics.h"

namespace {

// Opens the large file for the benchmark that calls it. When the open fails, the benchmark is
// marked skipped, and the `for (auto _ : state)` loop that follows runs no iterations. Every
// caller calls db_free after its loop, whether or not the open succeeded.
void openLarge(benchmark::State& state) {
  if (!db_openDatabase(bench::environmentPath("WH_BENCH_FILE"), true)) state.SkipWithError("file not opened");
}

// Both the open and db_free sit inside the timed loop, so each iteration measures a full open and
// close. DoNotOptimize keeps the result of the open from being discarded.
void BM_OpenAndValidate(benchmark::State& state) {
  const QString file = bench::environmentPath("WH_BENCH_FILE");
  for (auto _ : state) {
    benchmark::DoNotOptimize(db_openDatabase(file, true));
    db_free();
  }
}
BENCHMARK(BM_OpenAndValidate)->Unit(benchmark::kMillisecond);

void BM_LessonTableWithStatistics(benchmark::State& state) {
  openLarge(state);
  for (auto _ : state) {
    // A new table is built in each iteration, so both fill calls start from an empty table rather
    // than from the last iteration's rows.
    TLessonTable table(12);
    db_fillLessonTable(table, true, 0);
    db_fillLessonStatistics(table, QStringLiteral("1"));
    benchmark::DoNotOptimize(table.rows.data());
  }
  db_free();
}
BENCHMARK(BM_LessonTableWithStatistics)->Unit(benchmark::kMillisecond);

// The search window's query over all five fields (bench/sql/search_all_fields.sql).
void BM_SearchAllFields(benchmark::State& state) {
  openLarge(state);
  // The same :PSP placeholder stands for all five fields. The expression itself is passed to
  // db_searchVocabulary separately, in the loop.
  const QString condition = QStringLiteral(
      " and (Language1 like :PSP OR Synonyms1 like :PSP OR Language2 like :PSP OR Synonyms2 like :PSP OR "
      "Comment like :PSP) ");
  for (auto _ : state) {
    TDuplicateItemArray items;
    db_searchVocabulary(QStringLiteral("kalo"), condition, items);
    benchmark::DoNotOptimize(items.data());
  }
  db_free();
}
BENCHMARK(BM_SearchAllFields)->Unit(benchmark::kMillisecond);

void BM_CountInQueue(benchmark::State& state) {
  openLarge(state);
  for (auto _ : state) benchmark::DoNotOptimize(db_countInQueue(1));
  db_free();
}
BENCHMARK(BM_CountInQueue)->Unit(benchmark::kMillisecond);

void BM_CountUnlearned(benchmark::State& state) {
  openLarge(state);
  for (auto _ : state) benchmark::DoNotOptimize(db_countUnlearned(1));
  db_free();
}
BENCHMARK(BM_CountUnlearned)->Unit(benchmark::kMillisecond);

void BM_WizardQuery(benchmark::State& state) {
  // The learning selection's most overdue 30 items, direction 1->2.
  const QString wizard = QString::fromLocal8Bit(std::getenv("WH_BENCH_WIZARD_SQL"));
  openLarge(state);
  for (auto _ : state) {
    TVocabularyItemArray items;
    db_loadVocabularyArray(wizard, items);
    // Every iteration must return exactly 30 rows. A different count ends the benchmark with an
    // error.
    if (items.size() != 30) state.SkipWithError("wizard query did not give 30 items");
  }
  db_free();
}
BENCHMARK(BM_WizardQuery)->Unit(benchmark::kMillisecond);

void BM_AddVocabularyItems(benchmark::State& state) {
  // The rows of the large file, inserted as one list into an empty file.
  openLarge(state);
  // The rows are read once, outside the loop. The source file is then closed, so that only the
  // target file is open while inserting.
  TVocabularyItemArray items;
  db_loadVocabularyArray(QStringLiteral("select * from Vocabulary"), items);
  db_free();
  const std::string empty = bench::environmentPath("WH_BENCH_EMPTY").toStdString();
  const std::string target = empty + ".insert.vok5";
  for (auto _ : state) {
    // Copying and opening happen with the timer paused, so only db_addVocabularyItems is measured.
    // overwrite_existing gives each iteration a fresh copy of the empty file.
    state.PauseTiming();
    std::filesystem::copy_file(empty, target, std::filesystem::copy_options::overwrite_existing);
    db_openDatabase(QString::fromStdString(target), true);
    state.ResumeTiming();
    if (!db_addVocabularyItems(items)) state.SkipWithError("insert failed");
    state.PauseTiming();
    db_free();
    state.ResumeTiming();
  }
  std::filesystem::remove(target);
  // Reports the rows inserted in total. For example, 3 iterations of 100,000 rows report 300,000
  // items.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}
BENCHMARK(BM_AddVocabularyItems)->Unit(benchmark::kMillisecond);

void BM_FindDuplicates(benchmark::State& state, bool language1) {
  // A range of 0 selects the main file. Any other n opens WH_BENCH_DIR/items-n.vok5; for example,
  // Arg(25000) opens items-25000.vok5.
  const QString file = state.range(0) == 0 ? bench::environmentPath("WH_BENCH_FILE")
                                           : bench::environmentPath("WH_BENCH_DIR") +
                                                 QStringLiteral("/items-%1.vok5").arg(state.range(0));
  if (!db_openDatabase(file, true)) state.SkipWithError("file not opened");
  for (auto _ : state) {
    TDuplicateItemArray items;
    db_findDuplicates(language1, false, items);
    benchmark::DoNotOptimize(items.data());
  }
  db_free();
  // Recording n for each size lets the library fit the oNLogN curve across the four runs.
  state.SetComplexityN(state.range(0));
}
// The captured value is passed as language1: true for this registration, false for the Language2
// one below.
BENCHMARK_CAPTURE(BM_FindDuplicates, Language1, true)
    ->Arg(12500)->Arg(25000)->Arg(50000)->Arg(100000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindDuplicates, Language2, false)
    ->Arg(12500)->Arg(25000)->Arg(50000)->Arg(100000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

void BM_LoadAllVocabularyWithLesson(benchmark::State& state) {
  openLarge(state);
  for (auto _ : state) {
    TDuplicateItemArray items;
    db_loadAllVocabularyWithLesson(items);
    benchmark::DoNotOptimize(items.data());
  }
  db_free();
}
BENCHMARK(BM_LoadAllVocabularyWithLesson)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runCoreBenchmarks(argc, argv); }
