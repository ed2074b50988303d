/*
 * Drives the multi-file editor page through its named widgets. SetUp writes one vocabulary file of
 * three items, a preferences group that lists that same file twice and the status-log preference,
 * and only then builds and shows the page, which reads them. Each test loads the group and
 * searches, then edits, saves, leaves or enters the page again, checking the grids, the status log
 * and the messages that ScriptedMessages records, whose questionAnswers script the replies to
 * questions. TearDown destroys the page before db_free is called.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "base/ini_file.h"
#include "base/preferences.h"
#include "data/database.h"
#include "gui/widget_lookup.h"
#include "multieditor/ui/multi_editor_page.h"
#include "resources/resource_strings.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"
#include "support/vocabulary_fixture.h"

namespace {

class MultiEditorPageTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Two items differ only in case, "House" and "house", so case settings change what a search
    // finds; only "House" has a "[x]" comment.
    VocabularyBuilder build(m_file);
    const int lesson = build.lesson("L");
    build.item({.lesson = lesson, .language1 = "House", .language2 = "Haus", .comment = "[x] check"});
    build.item({.lesson = lesson, .language1 = "mouse", .language2 = "Maus"});
    build.item({.lesson = lesson, .language1 = "house", .language2 = "Heim"});
    IniFile ini(getPreferencesFileName());
    // Both entries name the same path, so the group loads one file twice.
    ini.writeString("Group:Two", "File1", m_file.path());
    ini.writeString("Group:Two", "File2", m_file.path());
    ini.writeString("Wortholm", "MultiEditorShowStatusUpdates", "1");
    ASSERT_TRUE(savePreferencesFile(ini));
    // Made only after the preferences are saved, so it reads the group and the log setting.
    m_page = std::make_unique<MultiEditorPage>();
    m_page->resize(1000, 700);
    m_page->show();
  }
  void TearDown() override {
    m_page.reset();
    db_free();
  }
  // Looks a widget up by object name; every helper below depends on those names.
  template <typename T>
  T* w(const char* name) const {
    return findNamed<T>(*m_page, name);
  }
  void loadGroup() {
    auto* groups = w<QComboBox>("MultiEditorComboBox");
    // The group is the only one, so it sits at index 0.
    ASSERT_EQ(groups->count(), 1);
    groups->setCurrentIndex(0);
    // Emitted by hand because setCurrentIndex alone does not emit activated, which Qt sends only
    // for user choices.
    Q_EMIT groups->activated(0);
    QTest::mouseClick(w<QPushButton>("MultiEditorBitBtnLoadFiles"), Qt::LeftButton);
  }
  void search(const QString& text) {
    auto* edit = w<QLineEdit>("MultiEditorEditSearchExpression");
    // Cleared first so a previous search text is not typed onto; Return starts the search as the
    // learner would.
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  QString cell(int row, int column) const {
    auto* grid = w<QTableView>("MultiEditorStringGridVocabulary");
    return grid->model()->index(row, column).data().toString();
  }
  int rows() const { return w<QTableView>("MultiEditorStringGridVocabulary")->model()->rowCount(); }

  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
  VocabularyFixture m_file;
  std::unique_ptr<MultiEditorPage> m_page;
};

TEST_F(MultiEditorPageTest, SameFileTwiceIsSearchedInBothCopiesAndSearchNeedsExpressionAndField) {
  // The search panel stays disabled until files are loaded.
  EXPECT_FALSE(w<QWidget>("MultiEditorPanelVert3")->isEnabled());
  loadGroup();
  auto* files = w<QTableWidget>("MultiEditorStringGridFiles");
  ASSERT_EQ(files->rowCount(), 2);
  // Column 4 of the second file row shows that copy's three items.
  EXPECT_EQ(files->item(1, 4)->text(), "3");
  // Once loaded, the group can be neither changed nor loaded again.
  EXPECT_FALSE(w<QPushButton>("MultiEditorBitBtnLoadFiles")->isEnabled());
  EXPECT_FALSE(w<QComboBox>("MultiEditorComboBox")->isEnabled());
  EXPECT_TRUE(w<QWidget>("MultiEditorPanelVert3")->isEnabled());

  search("OUSE");
  // "OUSE" matches "House", "mouse" and "house" in each of the two copies, 3 × 2 = 6 rows, with
  // case ignored by default.
  EXPECT_EQ(rows(), 6);
  EXPECT_EQ(cell(3, 2), "2");
  EXPECT_TRUE(w<QPlainTextEdit>("MultiEditorMemo")->toPlainText().contains("Search completed (6 entries)."));

  QTest::mouseClick(w<QPushButton>("MultiEditorBitBtnZeigeMarkierungen"), Qt::LeftButton);
  EXPECT_EQ(rows(), 2);  // "[x]" under "Ignore case", in both copies

  // An expression of blanks only counts as none at all.
  search("   ");
  ASSERT_FALSE(m_messages.shown.empty());
  EXPECT_EQ(m_messages.shown.back().text, rs::rssearchnosearchexpression());
  // With every field box cleared, even a real expression draws the no-field message.
  for (const char* box : {"MultiEditorCheckBoxSearchLanguage1Voc", "MultiEditorCheckBoxSearchLanguage2Voc",
                          "MultiEditorCheckBoxSearchLanguage1Syn", "MultiEditorCheckBoxSearchLanguage2Syn",
                          "MultiEditorCheckBoxSearchComment"})
    w<QCheckBox>(box)->setChecked(false);
  search("house");
  EXPECT_EQ(m_messages.shown.back().text, rs::rssearchnosearchfieldselected());
}

TEST_F(MultiEditorPageTest, EditingACellMarksTheItemAndSavingWritesItAndResetsTheCount) {
  loadGroup();
  search("mouse");
  ASSERT_EQ(rows(), 2);
  auto* grid = w<QTableView>("MultiEditorStringGridVocabulary");
  auto* save = w<QPushButton>("MultiEditorBitBtnSaveChanges");

  // Unchanged text marks nothing.
  grid->model()->setData(grid->model()->index(0, 3), "mouse");
  EXPECT_FALSE(save->isEnabled());

  // Column 4 holds the second language, edited through the view's own line editor.
  grid->setCurrentIndex(grid->model()->index(0, 4));
  grid->edit(grid->currentIndex());
  auto* editor = grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, " Maus (f) ");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the delegate commits after the key
  // The blanks around " Maus (f) " are dropped when the edit is taken.
  EXPECT_EQ(cell(0, 4), "Maus (f)");
  EXPECT_TRUE(save->isEnabled());
  auto* files = w<QTableWidget>("MultiEditorStringGridFiles");
  // Column 6 counts unsaved changes per file row: the first copy has one, the second none, though
  // both are the same file.
  EXPECT_EQ(files->item(0, 6)->text(), "1");
  EXPECT_EQ(files->item(1, 6)->text(), "0");
  // The file's one mark is written "[x]"; choosing the group counted it.
  EXPECT_EQ(files->item(0, 5)->text(), "1");
  EXPECT_EQ(files->item(1, 5)->text(), "1");

  QTest::mouseClick(save, Qt::LeftButton);
  // Saving resets the file's change count and disables saving again.
  EXPECT_EQ(files->item(0, 6)->text(), "0");
  EXPECT_FALSE(save->isEnabled());
  // The recount after saving counts as the first count did, for the saved
  // file and the other one.
  EXPECT_EQ(files->item(0, 5)->text(), "1");
  EXPECT_EQ(files->item(1, 5)->text(), "1");
  // The database itself now holds the trimmed text.
  EXPECT_EQ(m_file.queryValue("SELECT Language2 FROM Vocabulary WHERE Language1 = 'mouse'").toString(), "Maus (f)");
}

TEST_F(MultiEditorPageTest, LeavingWithUnsavedChangesAsksAndCancelKeepsTheEdits) {
  loadGroup();
  search("mouse");
  auto* grid = w<QTableView>("MultiEditorStringGridVocabulary");
  // A real change enables saving and makes leaving ask first.
  grid->model()->setData(grid->model()->index(0, 3), "mice");
  int left = 0;
  QObject::connect(m_page.get(), &MultiEditorPage::leaveRequested, [&] { ++left; });

  // Answer 1 keeps the page and the edit; answer 0 at the second click leaves, emitting
  // leaveRequested once.
  m_messages.questionAnswers = {1};
  QTest::mouseClick(w<QToolButton>("ToolButtonMultiEditorExit"), Qt::LeftButton);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(m_messages.shown.back().text, rs::rsmultieditorcancelediting());
  EXPECT_EQ(cell(0, 3), "mice");
  EXPECT_TRUE(w<QPushButton>("MultiEditorBitBtnSaveChanges")->isEnabled());

  m_messages.questionAnswers = {0};
  QTest::mouseClick(w<QToolButton>("ToolButtonMultiEditorExit"), Qt::LeftButton);
  EXPECT_EQ(left, 1);
}

TEST_F(MultiEditorPageTest, PageWithAnOpenCellEditorIsTakenDownWithoutReadingDroppedItems) {
  loadGroup();
  search("o");
  auto* grid = w<QTableView>("MultiEditorStringGridVocabulary");
  grid->setCurrentIndex(grid->model()->index(0, 3));
  // An editor left open on a cell is the state the page must be taken down in.
  grid->edit(grid->currentIndex());
  ASSERT_NE(grid->viewport()->findChild<QLineEdit*>(), nullptr);
  // The grid once asked the model for rows of items already freed. Only the
  // sanitizer build sees such a read, so the test also watches the model let
  // go of its rows while the items still exist, which every build sees.
  QAbstractItemModel* model = grid->model();
  ASSERT_GT(model->rowCount(), 0);
  int rowsAtRelease = -1;
  // Reads the row count at the moment of the reset: 0 shows the model emptied itself then, and -1
  // would mean no reset came while the page was taken down.
  QObject::connect(model, &QAbstractItemModel::modelReset, [&] { rowsAtRelease = model->rowCount(); });
  m_page.reset();
  EXPECT_EQ(rowsAtRelease, 0);
}

TEST_F(MultiEditorPageTest, IgnoreCaseAndNoIdenticalEntriesKeepTheLearnersChoiceOnTheNextVisit) {
  // Both options start checked on a fresh page.
  auto* ignoreCase = w<QCheckBox>("MultiEditorCheckBoxIgnoreCase");
  auto* noIdentical = w<QCheckBox>("MultiEditorCheckBoxNoIdenticalEntries");
  EXPECT_TRUE(ignoreCase->isChecked());
  EXPECT_TRUE(noIdentical->isChecked());
  loadGroup();
  QTest::mouseClick(ignoreCase, Qt::LeftButton);
  QTest::mouseClick(noIdentical, Qt::LeftButton);
  ASSERT_FALSE(ignoreCase->isChecked());
  ASSERT_FALSE(noIdentical->isChecked());

  // Entering again as a new visit would keeps the learner's two unchecked boxes.
  m_page->multieditor_enter();
  EXPECT_FALSE(ignoreCase->isChecked());
  EXPECT_FALSE(noIdentical->isChecked());
  // The field boxes start over on every visit.
  EXPECT_TRUE(w<QCheckBox>("MultiEditorCheckBoxSearchLanguage1Voc")->isChecked());
  EXPECT_FALSE(w<QCheckBox>("MultiEditorCheckBoxSearchComment")->isChecked());
}

TEST_F(MultiEditorPageTest, StatusLogHiddenWithoutThePreferenceAndNoGroupsSaysSo) {
  // The preference is written first and the file then reopened, so saving after the erase keeps
  // it; removing the group section leaves no group.
  writePreference("MultiEditorShowStatusUpdates", "0");
  IniFile ini(getPreferencesFileName());
  ini.eraseSection("Group:Two");
  ASSERT_TRUE(savePreferencesFile(ini));
  // Entering again rereads the preferences: no log, a label saying there are no groups, and an
  // empty group list.
  m_page->multieditor_enter();
  EXPECT_TRUE(w<QPlainTextEdit>("MultiEditorMemo")->isHidden());
  EXPECT_FALSE(w<QLabel>("MultiEditorLabelNoGroupsFound")->isHidden());
  EXPECT_EQ(w<QComboBox>("MultiEditorComboBox")->count(), 0);
}

}  // namespace
