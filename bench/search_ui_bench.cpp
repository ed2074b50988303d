// The search window on the 100,000-item file: from the click on "Begin
// search" over all five fields to the painted result table (query, model,
// row heights, column widths, one paint). Run by
// bench/run-search-benchmark.sh, which sets WH_BENCH_FILE and compares with
// the sqlite3 tool running the same query.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

#include <stdexcept>

#include "bench_support.h"
#include "widget_bench_main.h"
#include "data/database.h"
#include "editing/ui/form_search.h"
#include "editing/vocabulary_table_model.h"

namespace {

void BM_SearchWindowAllFields(benchmark::State& state) {
  if (!db_openDatabase(bench::environmentPath("WH_BENCH_FILE"), true)) throw std::runtime_error("WH_BENCH_FILE");
  {
    TFormSearch form;
    form.prepare(true);
    form.show();
    for (const char* name : {"CheckBoxSearchLanguage1Voc", "CheckBoxSearchLanguage1Syn", "CheckBoxSearchLanguage2Voc",
                             "CheckBoxSearchLanguage2Syn", "CheckBoxSearchComment"})
      form.findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(true);
    form.findChild<QLineEdit*>(QStringLiteral("EditSearchExpression"))->setText(QStringLiteral("kalo"));
    auto* grid = form.findChild<QTableView*>(QStringLiteral("StringGridSearch"));
    for (auto _ : state) {
      form.BitBtnSearchBeginClick();
      grid->viewport()->repaint();
      QApplication::processEvents();
    }
    state.counters["results"] = form.searchModel()->rowCount();
  }
  db_free();
}
BENCHMARK(BM_SearchWindowAllFields)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
