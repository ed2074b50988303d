// Every window can be used without a mouse: real Tab and Shift+Tab presses
// reach every enabled, visible control that takes the focus, and no grid
// keeps the focus for itself.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "app/ui/form_main.h"
#include "base/ini_file.h"
#include "base/preferences.h"
#include "dashboard/ui/form_diary.h"
#include "data/database.h"
#include "dialogs/ui/form_about.h"
#include "dialogs/ui/form_character_table.h"
#include "dialogs/ui/form_delete_statistics.h"
#include "dialogs/ui/form_file_settings.h"
#include "dialogs/ui/form_new.h"
#include "dialogs/ui/form_settings.h"
#include "editing/ui/form_correct.h"
#include "editing/ui/form_lesson_overview.h"
#include "editing/ui/form_search.h"
#include "editing/ui/form_split.h"
#include "exchange/csv_table_model.h"
#include "exchange/ui/form_convert_vok2.h"
#include "exchange/ui/form_csv_import.h"
#include "exchange/ui/form_foreign_import.h"
#include "exchange/ui/form_merge.h"
#include "exchange/ui/form_output.h"
#include "learning/learning_query.h"
#include "learning/ui/form_preview.h"
#include "multieditor/ui/multi_editor_page.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"
#include "support/vocabulary_fixture.h"
#include "widget_lookup.h"

namespace {

// Builds a readable name for failure messages. An unnamed widget is shown as its class plus the
// nearest named ancestor, e.g. an unnamed QLineEdit inside "GroupBoxFilter" becomes "(QLineEdit in
// GroupBoxFilter)". With no named ancestor at all, the class name alone is used.
QString nameOf(const QWidget* w) {
  QString name = w->objectName();
  for (const QWidget* p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
    if (!p->objectName().isEmpty())
      name = QStringLiteral("(%1 in %2)").arg(w->metaObject()->className(), p->objectName());
  return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// The controls a keyboard user must be able to reach in `window` as it is.
std::vector<QWidget*> tabStops(QWidget* window) {
  std::vector<QWidget*> stops;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Controls of child windows are left out because their own window's Tab chain covers them. So
    // are hidden or disabled ones, and any widget with a focus proxy, since the focus lands on the
    // proxy instead.
    if (w->window() != window || !w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
    // Only widgets that accept focus by Tab count. A zero-sized widget is skipped because a
    // keyboard user could not see it even if the focus reached it.
    if (!(w->focusPolicy() & Qt::TabFocus) || w->width() <= 0 || w->height() <= 0) continue;
    stops.push_back(w);
  }
  return stops;
}

// Presses Tab (or Shift+Tab) on the focused control, as often as every stop
// and every cell of the grids that step through cells need and a little
// more; returns the names of the stops never reached.
QStringList unreached(QWidget* window, bool forward) {
  const std::vector<QWidget*> stops = tabStops(window);
  // The budget is twice the stop count plus four, so one wrap-around of the chain fits. Grids that
  // step through their cells add one press per cell, e.g. 10 stops and a 3×4 grid give 24 + 12 =
  // 36 presses.
  int presses = 2 * static_cast<int>(stops.size()) + 4;
  for (QWidget* w : stops)
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->tabKeyNavigation() && view->model())
      presses += view->model()->rowCount() * view->model()->columnCount();
  // Key clicks go to the focused widget, so without a focused control the loop below would stop on
  // its first pass. The first stop is focused only when nothing has the focus, so focus left by an
  // earlier run is kept.
  if (!QApplication::focusWidget() && !stops.empty()) stops.front()->setFocus(Qt::TabFocusReason);
  const std::set<QWidget*> wanted(stops.begin(), stops.end());
  std::set<QWidget*> seen;
  // Stops early once every stop has been seen, so the extra presses only matter when something is
  // unreachable.
  for (int i = 0; i < presses && seen.size() < wanted.size(); ++i) {
    QWidget* focused = QApplication::focusWidget();
    // Focus can leave the application entirely, e.g. when a press closes the window; then there is
    // nothing left to send keys to.
    if (!focused) break;
    if (forward)
      QTest::keyClick(focused, Qt::Key_Tab);
    else
      QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
    // Only stops are recorded. Cell editors and inner widgets that take the focus on the way are
    // passed through but not counted.
    if (QWidget* now = QApplication::focusWidget(); wanted.count(now)) seen.insert(now);
    // Setting WH_FOCUS_TRACE prints every focused control in press order, which shows where a
    // chain loops or ends early.
    if (qEnvironmentVariableIsSet("WH_FOCUS_TRACE") && QApplication::focusWidget())
      qInfo("%s", qPrintable(nameOf(QApplication::focusWidget())));
  }
  QStringList missing;
  for (QWidget* w : stops) {
    if (seen.count(w)) continue;
    // Tab stops at the checked button of an exclusive group; the arrow keys choose within it.
    if (const auto* radio = qobject_cast<QRadioButton*>(w); radio && radio->autoExclusive()) {
      // Only radio buttons that are direct children of the same parent count as one group. One
      // seen sibling is enough to excuse all the others.
      const auto siblings = radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
      if (std::any_of(siblings.begin(), siblings.end(), [&](QRadioButton* r) { return seen.count(r) > 0; })) continue;
    }
    missing << nameOf(w);
  }
  return missing;
}

// Key presses reach a window only once it is active, hence the wait before any Tab is sent. The
// ASSERTs here return from this helper only, so the calling test goes on with its next state.
void expectEveryControlReachable(QWidget* window, const QString& state) {
  window->show();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << state.toStdString();
  QApplication::processEvents();
  // With no stops, the check below would pass without pressing a key, so an empty list is treated
  // as a failure of its own.
  ASSERT_FALSE(tabStops(window).empty()) << state.toStdString();
  // Shift+Tab starts from wherever the forward run left the focus, not from the first stop.
  for (const bool forward : {true, false}) {
    const QStringList missing = unreached(window, forward);
    EXPECT_TRUE(missing.isEmpty()) << state.toStdString() << (forward ? ", Tab" : ", Shift+Tab") << " never reaches "
                                   << missing.join(", ").toStdString();
  }
}

// Fixture with two lessons, four items, progress on the first item and a learning phase on the
// "Verbs" lesson one hour old. Two items share "go" in language 1, so a duplicate search on
// language 1 has a match. The sound preference is switched off before any window is built.
class KeyboardFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    writePreference(QString::fromLatin1(pref::DeactivateSound), "1");
    VocabularyBuilder build{file};
    lesson = build.lesson("Verbs");
    const int nouns = build.lesson("Nouns");
    ids = build.items({
        {.lesson = lesson, .language1 = "go", .language2 = "gehen", .box12 = 2, .learnedSecondsAgo12 = 60},
        {.lesson = lesson, .language1 = "go", .language2 = "laufen"},
        {.lesson = lesson, .language1 = "see", .language2 = "sehen", .comment = "[X] check"},
        {.lesson = nouns, .language1 = "tree", .language2 = "Baum"},
    });
    build.phase({.lesson = lesson, .secondsAgo = 3600});
  }

  // Declared first so the user directory exists before the vocabulary file is made inside it, and
  // is removed only after everything else is destroyed.
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  VocabularyFixture file;
  int lesson = 0;
  // Item ids in the order they were given to items(), so ids[0] is the "go"/"gehen" item with
  // progress.
  std::vector<int> ids;
};

TEST_F(KeyboardFocus, EveryControlOfTheExchangeDialogsIsReachable) {
  // Keeps the file open while the dialogs below read from it. Each dialog lives in its own block,
  // so it is destroyed before the next one is built.
  OpenedVocabularyFile open(file.path());
  {
    TFormCSVImport dialog;
    expectEveryControlReachable(&dialog, "CSV import, empty");
    // Reading a file adds a filled grid and enables more controls, so the same dialog is checked
    // again afterwards.
    writeTextFile(user.filePath("words.csv"), "Verbs;go;gehen\nVerbs;see;sehen\nNouns;tree;Baum\n");
    findNamed<QLineEdit>(dialog, "EditFilename")->setText(user.filePath("words.csv"));
    findNamed<QPushButton>(dialog, "BitBtnReadCSV")->click();
    expectEveryControlReachable(&dialog, "CSV import, read");
  }
  {
    TFormOutput dialog;
    // Each call to prepare() brings up a different export tab, and every tab's controls are
    // checked on their own.
    for (int tab = 1; tab <= 3; ++tab) {
      dialog.prepare(tab);
      expectEveryControlReachable(&dialog, QStringLiteral("export, tab %1").arg(tab));
    }
  }
  {
    TFormConvertVok2 dialog;
    expectEveryControlReachable(&dialog, "conversion, empty");
    writeTextFile(user.filePath("old.vok2"),
                  "<r><h/><e><l>A</l><a>caf\xC3\xA9</a><b>x</b></e><e><l>B</l><a>y</a><b>z</b></e></r>");
    findNamed<QLineEdit>(dialog, "EditFilenameVok2")->setText(user.filePath("old.vok2"));
    findNamed<QPushButton>(dialog, "BitBtnLoadVok2")->click();
    expectEveryControlReachable(&dialog, "conversion, loaded");
  }
  {
    TFormMerge dialog;
    dialog.prepare();
    expectEveryControlReachable(&dialog, "merge");
  }
  {
    // The dialog takes its reader as a function. This one ignores the path and returns one "Verbs"
    // item with progress, so the read state can be reached without a real file.
    TFormForeignImport dialog([](const QString&, QString*) {
      ForeignVocabulary read;
      read.format = QStringLiteral("test");
      read.lessons = {QStringLiteral("Verbs"), QStringLiteral("Nouns")};
      ForeignItem item;
      item.lesson = QStringLiteral("Verbs");
      item.item.Language1 = QStringLiteral("run");
      item.item.Language2 = QStringLiteral("rennen");
      item.hasProgress = true;
      item.item.Box12 = 2;
      read.items.push_back(item);
      return std::optional<ForeignVocabulary>(read);
    });
    dialog.prepare();
    expectEveryControlReachable(&dialog, "import from another trainer, empty");
    // Never opened: the reader above ignores the name it is given.
    findNamed<QLineEdit>(dialog, "EditFilename")->setText(QStringLiteral("/any/file.kvtml"));
    findNamed<QPushButton>(dialog, "ButtonReadFile")->click();
    expectEveryControlReachable(&dialog, "import from another trainer, read");
  }
}

TEST_F(KeyboardFocus, EveryControlOfTheEditingWindowsIsReachable) {
  OpenedVocabularyFile open(file.path());
  // Both modes are checked with freshly built windows, because the editing mode can show controls
  // that read-only mode hides.
  for (const bool editing : {false, true}) {
    const QString mode = editing ? QStringLiteral("editing") : QStringLiteral("read-only");
    TFormSearch search;
    search.prepare(editing);
    expectEveryControlReachable(&search, "search, " + mode);
    findNamed<QLineEdit>(search, "EditSearchExpression")->setText("e");
    findNamed<QPushButton>(search, "BitBtnSearchBegin")->click();
    expectEveryControlReachable(&search, "search results, " + mode);
    // The duplicates button sits on the second tab, which must be current before the click.
    findNamed<QTabWidget>(search, "PageControlSearch")->setCurrentIndex(1);
    findNamed<QPushButton>(search, "BitBtnDuplicatesLanguage1")->click();
    expectEveryControlReachable(&search, "duplicates, " + mode);

    TFormLessonOverview overview;
    overview.prepare(editing);
    expectEveryControlReachable(&overview, "lesson overview, " + mode);
  }
  {
    TFormCorrect correct;
    correct.prepare(ids[0]);
    expectEveryControlReachable(&correct, "correction");
  }
  {
    TFormSplit split;
    split.prepare("Verbs", 3);
    expectEveryControlReachable(&split, "split");
  }
}

TEST_F(KeyboardFocus, EveryControlOfTheOtherDialogsIsReachable) {
  OpenedVocabularyFile open(file.path());
  {
    TFormSettings settings;
    settings.prepare(file.path());
    // Each side button switches the settings page; only the controls of the shown page are
    // visible, so every page needs its own check.
    for (const char* page : {"SpeedButtonGeneral", "SpeedButtonLearning", "SpeedButtonFavorites", "SpeedButtonFont",
                             "SpeedButtonDashboard", "SpeedButtonGroups"}) {
      findNamed<QAbstractButton>(settings, page)->click();
      expectEveryControlReachable(&settings, QStringLiteral("settings, ") + page);
    }
  }
  {
    TFormFileSettings fileSettings;
    // Shown before the tab switch so the tab widget's pages are laid out when they are checked.
    fileSettings.show();
    for (int tab = 0; tab < 2; ++tab) {
      fileSettings.findChild<QTabWidget*>()->setCurrentIndex(tab);
      expectEveryControlReachable(&fileSettings, QStringLiteral("file settings, tab %1").arg(tab));
    }
  }
  {
    TFormNew newFile;
    expectEveryControlReachable(&newFile, "new file");
  }
  {
    TFormPreview preview;
    preview.fill(learning_buildQuery(7, false, QStringLiteral("1"), lesson, {}));
    expectEveryControlReachable(&preview, "preview");
  }
  {
    // The diary is given a clock that returns the real current date.
    TFormDiary diary(nullptr, [] { return QDate::currentDate(); });
    expectEveryControlReachable(&diary, "diary");
  }
  {
    TFormCharacterTable table;
    // The character lists are read from the source tree, so the table has entries to step through.
    table.setListFolder(QString::fromUtf8(WH_SOURCE_DIR) + "/resources/characterlists");
    expectEveryControlReachable(&table, "character table");
  }
  {
    TFormDeleteStatistics deleteStatistics;
    expectEveryControlReachable(&deleteStatistics, "delete statistics");
  }
  {
    TFormAbout about;
    about.prepare();
    auto* tabs = about.findChild<QTabWidget*>();
    // Without a tab widget the loop still runs once, as tab 0.
    for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
      if (tabs) tabs->setCurrentIndex(tab);
      expectEveryControlReachable(&about, QStringLiteral("about, tab %1").arg(tab));
    }
  }
}

TEST_F(KeyboardFocus, EveryControlOfTheMultiFileEditorIsReachable) {
  // Group "Two" is written to the preferences file before the page is built, so choosing that
  // group later finds the vocabulary file.
  IniFile ini(getPreferencesFileName());
  ini.writeString("Group:Two", "File1", file.path());
  ASSERT_TRUE(savePreferencesFile(ini));
  MultiEditorPage page;
  // Gives the page a size, because tabStops() skips widgets that are zero-sized.
  page.resize(1000, 700);
  page.multieditor_enter();
  expectEveryControlReachable(&page, "multi-file editor");
  page.multieditor_chooseGroup("Two");
  page.multieditor_loadFiles();
  expectEveryControlReachable(&page, "multi-file editor, loaded");
}

// The start page, the dashboard and the editor share one window, and each page's controls are
// checked while that page is shown.
TEST_F(KeyboardFocus, EveryControlOfTheMainWindowPagesIsReachable) {
  TFormMain window;
  window.show();
  window.initAtFirstStart();
  expectEveryControlReachable(&window, "start page");
  ASSERT_TRUE(window.openVocabularyFile(file.path(), 1));
  expectEveryControlReachable(&window, "dashboard");
  window.showPage(TFormMain::PageEditor);
  expectEveryControlReachable(&window, "editor");
  window.closeVocabularyFile();
}

// An editable grid still steps through its cells, but is left after its
// last cell and before its first; Ctrl+Tab leaves it from any cell, also
// from an open cell editor, and what was typed there is kept.
TEST_F(KeyboardFocus, F10OpensTheMenuBar) {
  TFormMain window;
  window.initAtFirstStart();
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  // F10 must open the first menu of the bar as a popup; the next lines check that it is
  // "MenuItemLanguage".
  QTest::keyClick(&window, Qt::Key_F10);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->objectName(), QStringLiteral("MenuItemLanguage"));
  // The arrow keys go on from there, Escape closes the menu again.
  QTest::keyClick(popup, Qt::Key_Right);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::activePopupWidget()->objectName(), QStringLiteral("MenuItemExtras"));
  // Up to three Escape presses, one per popup still open. The loop ends as soon as none is left.
  for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i)
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(KeyboardFocus, AnEditableGridIsLeftAtItsEnds) {
  TFormConvertVok2 dialog;
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* rules = findNamed<QTableWidget>(dialog, "StringGridConversionTable");
  // A single rule row, so column 2 is the last cell and column 0 the first.
  ASSERT_EQ(rules->rowCount(), 1);
  // A cell editor is a child of the grid, so having the focus in an editor also counts as being in
  // the grid.
  const auto inGrid = [rules] {
    QWidget* focused = QApplication::focusWidget();
    return focused == rules || rules->isAncestorOf(focused);
  };
  const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents();
  };
  // The rule cells open their editors as soon as they become current.
  rules->setFocus(Qt::TabFocusReason);
  rules->setCurrentCell(0, 1);
  // Tab from a middle cell stays in the grid and moves one column right.
  press(Qt::Key_Tab);
  EXPECT_TRUE(inGrid());
  EXPECT_EQ(rules->currentColumn(), 2);
  // Tab from the last cell leaves the grid for the next control in the chain.
  press(Qt::Key_Tab);
  EXPECT_FALSE(inGrid());
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "SpeedButtonAddRow");

  rules->setFocus(Qt::TabFocusReason);
  rules->setCurrentCell(0, 0);
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(inGrid());
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "SpeedButtonSearchDown");

  const struct {
    int column;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* next;
  } cases[] = {{1, Qt::Key_Tab, Qt::ControlModifier, "SpeedButtonAddRow"},
               {2, Qt::Key_Tab, Qt::NoModifier, "SpeedButtonAddRow"},
               {2, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "SpeedButtonSearchDown"}};
  // Ctrl+Tab leaves the grid from a middle cell, and plain Tab leaves it from the last cell even
  // with an editor open. Ctrl+Shift+Tab leaves backwards from the last cell.
  for (const auto& c : cases) {
    rules->setFocus(Qt::TabFocusReason);
    rules->setCurrentCell(0, c.column);
    // Opened by becoming current; a second request would only warn.
    if (!rules->viewport()->isAncestorOf(QApplication::focusWidget())) rules->editItem(rules->item(0, c.column));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << c.column;
    ASSERT_TRUE(rules->viewport()->isAncestorOf(editor));
    editor->setText(QStringLiteral("typed %1").arg(c.column));
    press(c.key, c.modifiers);
    EXPECT_FALSE(inGrid()) << c.column;
    EXPECT_EQ(QApplication::focusWidget()->objectName(), c.next) << c.column;
    // Leaving the grid from an open editor must still commit the typed text into the cell.
    EXPECT_EQ(rules->item(0, c.column)->text(), QStringLiteral("typed %1").arg(c.column));
  }
}

// Enter in a file name field does what the button beside it does.
TEST_F(KeyboardFocus, EnterInAFileNameFieldReadsTheFile) {
  // The file must be open for the CSV import dialog to read into it.
  OpenedVocabularyFile open(file.path());
  writeTextFile(user.filePath("words.csv"), "Verbs;go;gehen\n");
  TFormCSVImport import;
  import.show();
  auto* csvName = findNamed<QLineEdit>(import, "EditFilename");
  csvName->setText(user.filePath("words.csv"));
  QTest::keyClick(csvName, Qt::Key_Return);
  // One CSV line gives one grid row, which proves Return read the file.
  EXPECT_EQ(import.gridModel()->rowCount(), 1);
  // Return must not also close the dialog through a default button.
  EXPECT_TRUE(import.isVisible());

  writeTextFile(user.filePath("old.vok2"), "<r><h/><e><l>A</l><a>b</a><b>c</b></e></r>");
  TFormConvertVok2 convert;
  convert.show();
  auto* vok2Name = findNamed<QLineEdit>(convert, "EditFilenameVok2");
  vok2Name->setText(user.filePath("old.vok2"));
  QTest::keyClick(vok2Name, Qt::Key_Return);
  // Column 1 of the first row holds the entry's "l" text, which shows that the file was loaded.
  EXPECT_EQ(findNamed<QTableWidget>(convert, "StringGridVocabulary")->item(0, 1)->text(), "A");
  EXPECT_TRUE(convert.isVisible());
  // Neither read may show a message box, e.g. an error about the file name.
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
