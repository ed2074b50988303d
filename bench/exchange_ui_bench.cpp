// The CSV import on 100,000 rows: reading a file into the import window's
// grid (shown and painted), and inserting the rows into a new vocabulary
// file. The file comes from WH_BENCH_CSV (written here when missing).

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>

#include "base/helper_functions.h"
#include "data/database.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_table_model.h"
#include "exchange/export_csv.h"
#include "exchange/import_vocabulary.h"
#include "exchange/ui/form_csv_import.h"
#include "widget_bench_main.h"

namespace {

constexpr int kRows = 100000;

// 200 lessons; every 50th comment holds a separator and a line break, so
// quoted fields and taller rows are part of the work.
QString csvFile() {
  const QString path = bench::environmentPath("WH_BENCH_CSV");
  if (QFile::exists(path)) return path;
  std::vector<QStringList> rows;
  rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i)
    rows.push_back({QStringLiteral("Lesson %1").arg(i % 200, 3, 10, QLatin1Char('0')), QStringLiteral("word %1").arg(i),
                    QStringLiteral("Wört %1").arg(i),
                    i % 50 == 0 ? QStringLiteral("first line, more\nsecond line") : QStringLiteral("note %1").arg(i)});
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !export_writeCsv(file, rows, QLatin1Char(',')) || !file.commit())
    throw std::runtime_error("cannot write the CSV file");
  return path;
}

void BM_CsvReadAndShow(benchmark::State& state) {
  const QString path = csvFile();
  QTemporaryDir dir;
  db_createDatabase(dir.filePath("target.vok5"), "Bench", "English", "German");
  TFormCSVImport dialog;
  dialog.show();
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("EditFilename"));
  auto* read = dialog.findChild<QPushButton*>(QStringLiteral("BitBtnReadCSV"));
  auto* separator = dialog.findChild<QComboBox*>(QStringLiteral("ComboBoxSeparator"));
  for (auto _ : state) {
    edit->setText(path);
    separator->setCurrentIndex(1);
    read->click();
    QCoreApplication::processEvents();
    dialog.grab();  // paint the grid as the learner sees it
  }
  if (dialog.gridModel()->rowCount() != kRows) state.SkipWithError("not every row was read");
  db_free();
}
BENCHMARK(BM_CsvReadAndShow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_CsvImport(benchmark::State& state) {
  QFile file(csvFile());
  std::optional<CsvTable> table = csv_readDevice(file, QLatin1Char(','));
  if (!table) throw std::runtime_error("cannot read the CSV file");
  for (QStringList& record : table->records)
    for (QString& value : record) value = trimText(value);
  const std::vector<char> checks(table->records.size(), 1);
  const ImportColumns columns{.lesson = 0, .language1 = 1, .language2 = 2, .comment = 3};
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    db_createDatabase(dir.filePath(QStringLiteral("import%1.vok5").arg(++round)), "Bench", "English", "German");
    state.ResumeTiming();
    import_vocabulary({table->records, checks}, columns, false, QString());
    state.PauseTiming();
    db_free();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CsvImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
