// What the learner's pages say while there is nothing to show yet: the start
// page without favourites and with a favourite whose file is gone, the
// dashboard and the editor of a file without lessons, and an empty lesson.
#include <QToolButton>

#include "app/ui/form_main.h"
#include "base/preferences.h"
#include "editing/ui/editor_page.h"
#include "gallery.h"
#include "support/vocabulary_fixture.h"

namespace {

const gallery::Registration noFavourites("start_page_no_favourites", [](gallery::Context& c) {
  c.save(QStringLiteral("start_page_no_favourites"), &c.mainWindow());
});

const gallery::Registration missingFavourite("start_page_missing_favourite", [](gallery::Context& c) {
  writePreference(QStringLiteral("FavFile1"), c.copyOfDemo(QStringLiteral("Everyday German.vok5")));
  writePreference(QStringLiteral("FavFile2"), c.workDirectory() + QStringLiteral("/Holiday words.vok5"));
  writePreference(QStringLiteral("FavFile3"), c.copyOfDemo(QStringLiteral("Kitchen words.vok5")));
  c.save(QStringLiteral("start_page_missing_favourite"), &c.mainWindow());
});

const gallery::Registration emptyFile("empty_file", [](gallery::Context& c) {
  const VocabularyFixture file(QStringLiteral("New file"), QStringLiteral("English"), QStringLiteral("Spanish"));
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(file.path(), 1);
  gallery::settle();
  c.save(QStringLiteral("empty_file_dashboard"), &window);
  window.editorPage()->editor_show(QString());
  gallery::settle();
  c.save(QStringLiteral("empty_file_editor"), &window);
  window.closeVocabularyFile();
});

}  // namespace
