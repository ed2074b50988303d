// Texts of up to a megabyte in one line, as another tool or a hostile file
// may store them: the editor showing such an item, and the dashboard showing
// a file whose title and lesson name are that long. Run by
// bench/run-long-text-benchmark.sh, which makes the file (WH_BENCH_FILE: one
// lesson with a 1 MB name holding an item whose language-1 text is 60,000
// characters and one whose text is 1 MB, and a 1 MB title).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTableView>

#include <memory>
#include <stdexcept>

#include "bench_support.h"
#include "dashboard/ui/dashboard_page.h"
#include "data/database.h"
#include "editing/lesson_table_model.h"
#include "editing/ui/editor_page.h"
#include "widget_bench_main.h"

namespace {

struct OpenFile {
  OpenFile() {
    if (!db_openDatabase(bench::environmentPath("WH_BENCH_FILE"), true)) throw std::runtime_error("WH_BENCH_FILE");
  }
  ~OpenFile() { db_free(); }
};

// Shows item 1 (60,000 characters) or item 2 (1 MB) of the long lesson.
void BM_EditorShowsLongItem(benchmark::State& state) {
  OpenFile file;
  EditorPage page(nullptr);
  page.resize(1000, 700);
  page.show();
  page.editor_show(QString());
  auto* grid = page.findChild<QTableView*>(QStringLiteral("StringGridEditorLessons"));
  grid->selectRow(0);
  QApplication::processEvents();
  const qint64 item = state.range(0);
  for (auto _ : state) {
    page.editor_showLessonAndItem(page.lessonModel()->lessonName(0), item);
    page.repaint();
    QApplication::processEvents();
  }
  auto* field = page.findChild<QPlainTextEdit*>(QStringLiteral("MemoEditorLang1Voc"));
  state.counters["characters"] = field ? static_cast<double>(field->document()->characterCount()) : -1;
}
BENCHMARK(BM_EditorShowsLongItem)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

// The dashboard filled and painted for the file with the long title and
// lesson name.
void BM_DashboardWithLongNames(benchmark::State& state) {
  OpenFile file;
  DashboardPage page(nullptr);
  page.resize(1000, 700);
  page.show();
  for (auto _ : state) {
    page.dashboard_show(0);
    page.repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_DashboardWithLongNames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
