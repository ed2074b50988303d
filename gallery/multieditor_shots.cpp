// Multi-file editor: a group of two copies of the demo file loaded, searched
// and with one item edited; the duplicates of language 1; the page at the
// window's minimum size.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "app/ui/form_main.h"
#include "base/ini_file.h"
#include "base/preferences.h"
#include "gallery.h"
#include "multieditor/ui/multi_editor_page.h"

// Writes a group called German course to the preferences file, with keys File1 to Filen each
// naming a copy called Unit i.vok5; with files 2 that gives File1 = Unit 1.vok5 and File2 = Unit
// 2.vok5. It also switches MultiEditorShowStatusUpdates on and saves the file, which must happen
// before openMultiEditorGroup lists the groups.
void gallery::writeMultiEditorGroup(Context& c, int files) {
  IniFile ini(getPreferencesFileName());
  for (int i = 1; i <= files; ++i)
    ini.writeString(QStringLiteral("Group:German course"), QStringLiteral("File%1").arg(i),
                    c.copyOfDemo(QStringLiteral("Unit %1.vok5").arg(i)));
  ini.writeString(QStringLiteral("Wortholm"), QStringLiteral("MultiEditorShowStatusUpdates"), QStringLiteral("1"));
  savePreferencesFile(ini);
}

// Clicks the main window's multi-editor button, picks the first entry of the group combo box,
// chooses that group by its shown text and only then loads its files. The page is returned for the
// shot.
MultiEditorPage* gallery::openMultiEditorGroup(Context& c) {
  TFormMain& window = c.mainWindow();
  window.findChild<QPushButton*>(QStringLiteral("BitBtnMultiEditor"))->click();
  auto* page = window.findChild<MultiEditorPage*>();
  auto* groups = page->findChild<QComboBox*>(QStringLiteral("MultiEditorComboBox"));
  groups->setCurrentIndex(0);
  page->multieditor_chooseGroup(groups->currentText());
  page->multieditor_loadFiles();
  return page;
}

namespace {

MultiEditorPage* loadedPage(gallery::Context& c) {
  gallery::writeMultiEditorGroup(c, 2);
  return gallery::openMultiEditorGroup(c);
}

const gallery::Registration searched("multi_editor_search", [](gallery::Context& c) {
  MultiEditorPage* page = loadedPage(c);
  page->findChild<QLineEdit*>(QStringLiteral("MultiEditorEditSearchExpression"))->setText(QStringLiteral("the"));
  page->multieditor_search();
  auto* grid = page->findChild<QTableView*>(QStringLiteral("MultiEditorStringGridVocabulary"));
  // The edit goes through the grid's model at row 0, column 7, so the shot shows one changed item.
  // That row is then selected.
  grid->model()->setData(grid->model()->index(0, 7), QStringLiteral("checked in class [X]"));
  grid->selectRow(0);
  c.save(QStringLiteral("multi_editor_search"), &c.mainWindow());
});

const gallery::Registration duplicates("multi_editor_duplicates", [](gallery::Context& c) {
  MultiEditorPage* page = loadedPage(c);
  // Both files are copies of the demo file: every group is identical, so
  // they show only with identical entries included.
  page->findChild<QCheckBox*>(QStringLiteral("MultiEditorCheckBoxNoIdenticalEntries"))->setChecked(false);
  // Duplicates are looked for in the language 1 field only.
  page->multieditor_showDuplicates(MultiEditorField::Language1);
  c.save(QStringLiteral("multi_editor_duplicates"), &c.mainWindow());
});

const gallery::Registration minimum("multi_editor_minimum_size", [](gallery::Context& c) {
  MultiEditorPage* page = loadedPage(c);
  page->findChild<QLineEdit*>(QStringLiteral("MultiEditorEditSearchExpression"))->setText(QStringLiteral("a"));
  page->multieditor_search();
  // The resize comes after the search, so the result list is laid out at the window's minimum size
  // when it is saved.
  c.mainWindow().resize(TFormMain::kMinimumWidth, TFormMain::kMinimumHeight);
  c.save(QStringLiteral("multi_editor_minimum_size"), &c.mainWindow());
});

}  // namespace
