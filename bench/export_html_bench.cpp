// The HTML export of every lesson of the 100,000-item file: rows loaded as
// the export window loads them, language 1, language 2 and comment chosen,
// the page made and written. Run by bench/run-all.sh, which sets
//   WH_BENCH_FILE      the 100,000-item file (read only)
//   WH_BENCH_HTML_OUT  the page written at every run

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include "bench_support.h"
#include "data/database.h"
#include "data/lesson_table.h"
#include "data/lessons.h"
#include "exchange/export_html.h"
#include "exchange/export_selection.h"

namespace {

void BM_ExportHtml(benchmark::State& state) {
  if (!db_openDatabase(bench::environmentPath("WH_BENCH_FILE"), true)) {
    state.SkipWithError("file not opened");
    return;
  }
  const QString output = bench::environmentPath("WH_BENCH_HTML_OUT");
  for (auto _ : state) {
    TLessonTable table(2);
    std::vector<std::int64_t> ids;
    db_fillLessonTable(table, false, 0, &ids);
    QStringList names;
    for (const QStringList& row : table.rows) names << row.at(0);
    const std::vector<QStringList> rows = export_loadVocabularyRows(ids, names, std::vector<char>(ids.size(), 1));
    ExportSheet sheet;
    sheet.title = QStringLiteral("Bench");
    sheet.languages = QStringLiteral("English - German");
    sheet.headers = {QStringLiteral("Language 1"), QStringLiteral("Language 2"), QStringLiteral("Comment")};
    sheet.rows = export_selectedValues(rows, std::vector<char>(rows.size(), 1), {1, 2, 7});
    QFile file(output);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(export_html(sheet).toUtf8()) < 0)
      state.SkipWithError("page not written");
  }
  db_free();
}
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runCoreBenchmarks(argc, argv); }
