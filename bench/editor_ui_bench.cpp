// The editor page on the 100,000-item file: moving from item to item and
// switching lessons, measured on the real page (widgets, grid model, data
// layer). Run by bench/run-editor-benchmarks.sh, which sets WH_BENCH_FILE.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTableView>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "base/messages.h"
#include "bench_support.h"
#include "widget_bench_main.h"
#include "data/database.h"
#include "editing/lesson_table_model.h"
#include "editing/ui/editor_page.h"

namespace {

// The page shown on the large file with its middle lesson selected.
struct Editor {
  Editor() {
    if (!db_openDatabase(bench::environmentPath("WH_BENCH_FILE"), true)) throw std::runtime_error("WH_BENCH_FILE");
    page = std::make_unique<EditorPage>(nullptr);
    page->resize(1000, 700);
    page->show();
    page->editor_show(QString());
    grid = page->findChild<QTableView*>(QStringLiteral("StringGridEditorLessons"));
    track = page->findChild<QSlider*>(QStringLiteral("TrackBarEditor"));
    lessons = page->lessonModel()->rowCount();
    grid->selectRow(lessons / 2);
  }
  ~Editor() {
    page.reset();
    db_free();
  }
  std::unique_ptr<EditorPage> page;
  QTableView* grid = nullptr;
  QSlider* track = nullptr;
  int lessons = 0;
};

void BM_NextItem(benchmark::State& state) {
  Editor editor;
  for (auto _ : state) {
    if (editor.track->value() == editor.track->maximum()) editor.track->setValue(1);
    editor.page->editor_goForward();
  }
  state.counters["items in lesson"] = editor.track->maximum();
}
BENCHMARK(BM_NextItem)->Unit(benchmark::kMillisecond);

void BM_NextItemAfterTyping(benchmark::State& state) {
  Editor editor;
  auto* field = editor.page->findChild<QPlainTextEdit*>(QStringLiteral("MemoEditorComment"));
  for (auto _ : state) {
    field->setPlainText(QStringLiteral("typed"));  // marks the item as changed: stored when left
    if (editor.track->value() == editor.track->maximum()) editor.track->setValue(1);
    editor.page->editor_goForward();
  }
}
BENCHMARK(BM_NextItemAfterTyping)->Unit(benchmark::kMillisecond);

void BM_SwitchLesson(benchmark::State& state) {
  Editor editor;
  int row = 0;
  for (auto _ : state) {
    row = (row + 7) % editor.lessons;
    editor.grid->selectRow(row);
  }
}
BENCHMARK(BM_SwitchLesson)->Unit(benchmark::kMillisecond);

void BM_LastItemOfPreviousLesson(benchmark::State& state) {
  Editor editor;
  for (auto _ : state) {
    editor.track->setValue(1);
    if (editor.page->lessonModel()->rowCount() && editor.grid->currentIndex().row() == 0)
      editor.grid->selectRow(editor.lessons - 1);
    editor.page->editor_goBack();  // F2 on the first item
  }
}
BENCHMARK(BM_LastItemOfPreviousLesson)->Unit(benchmark::kMillisecond);

void BM_Rebuild(benchmark::State& state) {
  Editor editor;
  for (auto _ : state) editor.page->editor_update(QString());
}
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
