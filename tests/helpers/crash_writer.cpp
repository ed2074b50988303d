// A program the crash tests kill at random moments. It repeats one of the
// program's writes through the core, numbered 1, 2, 3, ..., so a file left
// behind must show exactly the state after some whole write:
//   crash_writer phase FILE        stores learning phases (db_storeLearningPhase):
//                                  phase k adds one statistics row numbered k and
//                                  sets every item's counter to k, its box to
//                                  k % 5 + 1 (counting on from the file's phases)
//   crash_writer multisave FILE... saves the multi-file editor's edits
//                                  (multieditor_saveChanges): round k sets every
//                                  item's Language2 of every file to "round k"
// It stops by itself after 60 s, so a lost parent leaves nothing running.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>

#include "data/database.h"
#include "data/lessons.h"
#include "data/statistics.h"
#include "multieditor/multi_editor.h"

namespace {

constexpr qint64 kLifetimeMs = 60000;

int storePhases(const QString& path) {
  if (!db_openDatabase(path)) return 1;
  TVocabularyItemArray items;
  db_loadVocabularyArray(QStringLiteral("SELECT * FROM Vocabulary"), items);
  // Numbering goes on from the phases an earlier run stored.
  const int stored = std::max(db_countRows(QStringLiteral("SELECT StatisticsID FROM Statistics")), 0);
  std::printf("ready\n");
  std::fflush(stdout);
  QElapsedTimer clock;
  clock.start();
  for (int k = stored + 1; clock.elapsed() < kLifetimeMs; ++k) {
    TStatistics statistics;
    statistics.NumberTotal = k;
    std::vector<TLearnedItem> learned;
    for (const TVocabularyItem& item : items) learned.push_back({item.VocabularyID, QStringLiteral("1"), k % 5 + 1});
    if (!db_storeLearningPhase(statistics, learned)) return 1;
  }
  db_free();
  return 0;
}

int saveRounds(const QStringList& paths) {
  std::vector<MultiEditorFile> files;
  for (const QString& path : paths) files.push_back({path, {}, {}, 1, 0});
  TMultiEditorVocabularyItemArray items;
  multieditor_loadFiles(files, items, {});
  std::printf("ready\n");
  std::fflush(stdout);
  QElapsedTimer clock;
  clock.start();
  for (int k = 1; clock.elapsed() < kLifetimeMs; ++k) {
    const QString text = QStringLiteral("round %1").arg(k);
    for (TMultiEditorVocabularyItem& item : items) {
      multieditor_applyEdit(items, item.FileIndex, item.VocabularyID,
                            {item.Language1, text, item.Synonyms1, item.Synonyms2, item.Comment});
    }
    multieditor_saveChanges(files, items, {});
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() == 2 && args[0] == QLatin1String("phase")) return storePhases(args[1]);
  if (args.size() >= 2 && args[0] == QLatin1String("multisave")) return saveRounds(args.mid(1));
  std::fprintf(stderr, "usage: crash_writer phase FILE | multisave FILE...\n");
  return 2;
}
