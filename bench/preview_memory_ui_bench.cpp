// Peak memory of the learning preview for "all lessons, all boxes" on a large
// file: opens the file, fills and shows the preview, paints it and scrolls to
// its end, then quits. bench/run-preview-memory.sh runs it under
// /usr/bin/time -v, once with the preview ("preview") and once without it
// ("open"), and compares the peaks.
#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <cstdio>
#include <cstring>

#include "bench_support.h"
#include "data/database.h"
#include "learning/learning_query.h"
#include "learning/learning_types.h"
#include "learning/ui/form_preview.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::FailingMessages messages;
  const bool preview = argc > 1 && std::strcmp(argv[1], "preview") == 0;
  if (!db_openDatabase(bench::environmentPath("WH_BENCH_FILE"))) return 1;
  TFormPreview dialog;
  if (preview) {
    dialog.fill(learning_buildQuery(kLearningTypeAllBoxesSelection, false, QStringLiteral("1"), 0,
                                    learning_lessonFilter(true, {})));
    dialog.show();
    QApplication::processEvents();
    auto* grid = dialog.findChild<QTableView*>(QStringLiteral("StringGridPreview"));
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    std::printf("rows %zu\n", dialog.items().size());
  }
  db_free();
  return 0;
}
