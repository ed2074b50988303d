// The dashboard's full rebuild on the large generated file, widgets included.
// Run by bench/run-dashboard-benchmark.sh, which sets
//   WH_BENCH_FILE  the 100,000-item file (read only)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>

#include <cstdlib>
#include <stdexcept>

#include "base/messages.h"
#include "bench_support.h"
#include "widget_bench_main.h"
#include "dashboard/ui/dashboard_page.h"
#include "data/database.h"

namespace {

// Direction 1 with the first lesson selected: every statement of the update
// runs, the one-lesson panel with its statistics list and tiles included.
void BM_DashboardUpdate(benchmark::State& state) {
  if (!db_openDatabase(bench::environmentPath("WH_BENCH_FILE"), true)) {
    state.SkipWithError("file not opened");
    return;
  }
  {
    DashboardPage page;
    page.resize(1000, 750);
    page.show();
    page.dashboard_show(1);
    QApplication::processEvents();
    for (auto _ : state) {
      page.dashboard_update(-1);
      QApplication::processEvents();
    }
  }
  db_free();
}
BENCHMARK(BM_DashboardUpdate)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
