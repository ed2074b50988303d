// The multi-file editor page on a group of five generated files of 20,000
// items: a search over all five fields and the duplicate lists shown in the
// grid (search, model reset, row heights and column fit). Run by
// bench/run-multieditor-benchmark.sh, which sets WH_BENCH_GROUP.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

#include "base/command_line.h"
#include "base/ini_file.h"
#include "base/preferences.h"
#include "data/database.h"
#include "multieditor/ui/multi_editor_page.h"
#include "widget_bench_main.h"

namespace {

// The page with the group loaded, preferences in a directory of its own.
struct LoadedPage {
  LoadedPage() {
    if (!user.isValid()) throw std::runtime_error("no temporary directory");
    setProgramArguments({QStringLiteral("-u"), user.path()});
    IniFile ini(getPreferencesFileName());
    const QStringList files = bench::environmentPath("WH_BENCH_GROUP").split(QLatin1Char(':'));
    for (qsizetype i = 0; i < files.size(); ++i)
      ini.writeString(QStringLiteral("Group:Bench"), QStringLiteral("File") + QString::number(i + 1), files.at(i));
    if (!savePreferencesFile(ini)) throw std::runtime_error("preferences not written");
    page = std::make_unique<MultiEditorPage>();
    page->resize(1200, 900);
    page->show();
    page->multieditor_enter();
    page->multieditor_chooseGroup(QStringLiteral("Bench"));
    page->multieditor_loadFiles();
    if (page->items().size() != 100000) throw std::runtime_error("not 100,000 items");
    expression = page->findChild<QLineEdit*>(QStringLiteral("MultiEditorEditSearchExpression"));
    for (const char* box : {"MultiEditorCheckBoxSearchLanguage1Syn", "MultiEditorCheckBoxSearchLanguage2Syn",
                            "MultiEditorCheckBoxSearchComment"})
      page->findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
    grid = page->findChild<QTableView*>(QStringLiteral("MultiEditorStringGridVocabulary"));
  }
  ~LoadedPage() {
    page.reset();
    db_free();
  }
  QTemporaryDir user;
  std::unique_ptr<MultiEditorPage> page;
  QLineEdit* expression = nullptr;
  QTableView* grid = nullptr;
};

// Made at first use and taken down with the application, not after it.
LoadedPage* g_page = nullptr;

LoadedPage& loaded() {
  if (!g_page) {
    g_page = new LoadedPage;
    qAddPostRoutine([] {
      delete g_page;
      g_page = nullptr;
    });
  }
  return *g_page;
}

void BM_ShowSearchResults(benchmark::State& state) {
  LoadedPage& p = loaded();
  p.expression->setText(state.range(0) == 0 ? QStringLiteral("an") : QStringLiteral("e"));
  for (auto _ : state) {
    p.page->multieditor_search();
    benchmark::DoNotOptimize(p.grid->model()->rowCount());
  }
  state.counters["rows"] = p.grid->model()->rowCount();
}
BENCHMARK(BM_ShowSearchResults)->ArgName("broad")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ShowDuplicates(benchmark::State& state) {
  LoadedPage& p = loaded();
  for (auto _ : state) {
    p.page->multieditor_showDuplicates(MultiEditorField::Language1);
    benchmark::DoNotOptimize(p.grid->model()->rowCount());
  }
  state.counters["rows"] = p.grid->model()->rowCount();
}
BENCHMARK(BM_ShowDuplicates)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
