// Search with results and its duplicates tab, both lesson overview modes, the
// correction dialog and the character table.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "app/ui/form_main.h"
#include "data/lessons.h"
#include "dialogs/ui/form_character_table.h"
#include "editing/ui/form_correct.h"
#include "editing/ui/form_lesson_overview.h"
#include "editing/ui/form_search.h"
#include "gallery.h"

namespace {

// Opens the demo in direction 0 and settles. Each context is fresh, so every shot here opens its
// own copy.
TFormMain& openDemo(gallery::Context& c) {
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), 0);
  gallery::settle();
  return window;
}

// The first picture is a search for "e" with comments included. The second comes from the
// duplicates tab of the same form.
const gallery::Registration search("search", [](gallery::Context& c) {
  TFormSearch* form = openDemo(c).formSearch();
  form->prepare(true);
  form->show();
  form->findChild<QCheckBox*>(QStringLiteral("CheckBoxSearchComment"))->setChecked(true);
  form->findChild<QLineEdit*>(QStringLiteral("EditSearchExpression"))->setText(QStringLiteral("e"));
  form->BitBtnSearchBeginClick();
  gallery::settle();
  c.save(QStringLiteral("search_results"), form);
  // The demo has no duplicates; two of its words get the text of a third.
  db_updateVocabularyField(2, 1, QStringLiteral("Bread"));
  db_updateVocabularyField(3, 1, QStringLiteral("bread"));
  // findDuplicates reads the words after both updates, so the updates must come first. Switching
  // PageControlSearch to index 1 only brings the duplicates tab forward for the grab.
  form->findDuplicates(true);
  form->findChild<QTabWidget*>(QStringLiteral("PageControlSearch"))->setCurrentIndex(1);
  gallery::settle();
  c.save(QStringLiteral("search_duplicates"), form);
  form->hide();
});

// One form is prepared twice: first with true for the editing mode, then with false for the
// read-only one. Each is followed by a settle, so each grab shows the mode just set.
const gallery::Registration overview("lesson_overview", [](gallery::Context& c) {
  TFormLessonOverview* form = openDemo(c).formLessonOverview();
  form->prepare(true);
  form->show();
  gallery::settle();
  c.save(QStringLiteral("lesson_overview_editing"), form);
  form->prepare(false);
  gallery::settle();
  c.save(QStringLiteral("lesson_overview_read_only"), form);
  form->hide();
});

const gallery::Registration correct("correct", [](gallery::Context& c) {
  TFormCorrect* form = openDemo(c).formCorrect();
  TDuplicateItemArray items;
  db_loadAllVocabularyWithLesson(items);
  // The dialog opens on the first item the load returns, or on -1 when the file has no vocabulary.
  form->prepare(items.empty() ? -1 : items.front().VocabularyID);
  form->show();
  gallery::settle();
  c.save(QStringLiteral("correct_vocabulary"), form);
  form->hide();
});

const gallery::Registration characterTable("character_table", [](gallery::Context& c) {
  TFormCharacterTable* form = openDemo(c).formCharacterTable();
  // The macro and the literal join into one string, so the lists are read from the source tree's
  // resources/characterlists folder.
  form->setListFolder(QStringLiteral(WH_SOURCE_DIR "/resources/characterlists"));
  form->show();
  gallery::settle();
  c.save(QStringLiteral("character_table"), form);
  form->hide();
});

}  // namespace
