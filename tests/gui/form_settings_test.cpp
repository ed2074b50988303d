/*
 * Tests the settings dialog: loading preferences into its controls, writing them back, and editing
 * favourites, fonts, groups and the languages directory. Each test writes preferences first and
 * then calls prepare(), which reloads every control from the stored preferences. Its argument is
 * the name of the open file, which the "use filename" favourite button inserts. OK writes the
 * shown values back to preferences, while reject() writes nothing. ScriptedMessages supplies the
 * answers to file and input dialogs in the order they are queued. Several stored values map to
 * combo entries by position, so the tests check both the shown text and the value written back.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "base/preferences.h"
#include "base/translation.h"
#include "controls/ui/file_action_list_view.h"
#include "data/start_lists.h"
#include "dialogs/ui/form_settings.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "widget_lookup.h"

namespace {

class SettingsDialog : public ::testing::Test {
protected:
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  TFormSettings dialog;

  // Finds the dialog's child of type T by object name.
  template <class T>
  T* part(const char* name) {
    return findNamed<T>(dialog, name);
  }
  // Column 1 of the favourites grid holds the file names; column 0 holds the row numbers.
  QStringList favouriteNames() {
    auto* grid = part<QTableWidget>("StringGridFavorites");
    QStringList names;
    for (int row = 0; row < grid->rowCount(); ++row) names << grid->item(row, 1)->text();
    return names;
  }
  void clickButton(const char* name) { QTest::mouseClick(part<QAbstractButton>(name), Qt::LeftButton); }
  TFileActionListView* groupFiles() { return part<TFileActionListView>("FileActionListView1"); }
  // For a group without files, this returns one empty entry, as the new-group checks show.
  QStringList groupFileList() {
    QStringList files;
    groupFiles()->GetFiles(&files, true);
    return files;
  }
};

TEST_F(SettingsDialog, LoadsEveryPreferenceAndWritesItBackOnOk) {
  // The first installed font family is used, so the font list is sure to contain the stored
  // family.
  const QString family = QFontDatabase::families().value(0);
  ASSERT_FALSE(family.isEmpty());
  const struct {
    const char* key;
    const char* value;
  } stored[] = {{"LanguagesDirectory", "/opt/languages"},
                {"DeactivateSound", "1"},
                {"StartingBox", "2"},
                {"CheckForUpdates", "1"},
                {"NoFavDetails", "1"},
                {"MultiEditorShowStatusUpdates", "1"},
                {"RenameLessonsSuggestYMD", "1"},
                {"DashboardDontShowFileInformation", "1"},
                {"NoPreview", "1"},
                {"AcceptSynonyms", "1"},
                {"CommentAfterInput", "1"},
                {"IgnoreUpperLowerCase", "1"},
                {"DeactivateCountdown", "1"},
                {"PlayPronunciationOption", "3"},
                {"QuickCheckQueryTypeAtStart", "1"},
                {"FavFile1", "/one.vok5"},
                {"FavFile2", "/two.vok5"},
                {"FontSize", "12"}};
  for (const auto& s : stored) writePreference(QString::fromLatin1(s.key), QString::fromLatin1(s.value));
  writePreference("FontName", family);
  dialog.prepare(QString());

  EXPECT_EQ(part<QLineEdit>("EditLanguagesDirectory")->text(), "/opt/languages");
  for (const char* box : {"CheckBoxDeactivateSound", "CheckBoxUpdates", "CheckBoxNoFavInfos", "CheckBoxShowStatusUpdates",
                          "CheckBoxRenameLessonsYMD", "CheckBoxDontShowFileInformation", "CheckBoxDontShowPreview",
                          "CheckBoxAcceptSynonyms", "CheckBoxCommentAfterInput", "CheckBoxIgnoreUpperLowerCase",
                          "CheckBoxDeactivateCountdown"})
    EXPECT_TRUE(part<QCheckBox>(box)->isChecked()) << box;
  EXPECT_EQ(part<QComboBox>("ComboBoxStartingBox")->currentText(), "2");
  auto* pronunciation = part<QComboBox>("ComboBoxPronunciationOptions");
  // Stored pronunciation option 3 selects entry index 2 of the four entries; index 3 is later
  // written back as "4".
  EXPECT_EQ(pronunciation->count(), 4);
  EXPECT_EQ(pronunciation->currentText(), "if only one pronunciation file exists, then this one");
  // A stored QuickCheckQueryTypeAtStart of 1 selects the quick-check radio button; choosing the
  // keyboard one writes 0.
  EXPECT_TRUE(part<QRadioButton>("RadioButtonQuickCheck")->isChecked());
  EXPECT_EQ(favouriteNames(), (QStringList{"/one.vok5", "/two.vok5"}));
  auto* grid = part<QTableWidget>("StringGridFavorites");
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "No.");
  // The number column counts rows from 1, so row index 1 shows "2".
  EXPECT_EQ(grid->item(1, 0)->text(), "2");
  auto* size = part<QComboBox>("ComboBoxFontSize");
  EXPECT_EQ(size->itemText(0), "(default)");
  // Entry 0 is the default entry and the sizes follow it, so index 7 shows "16".
  EXPECT_EQ(size->itemText(7), "16");
  EXPECT_EQ(size->currentText(), "12");
  auto* fonts = part<QListWidget>("ListBoxFonts");
  ASSERT_EQ(fonts->selectedItems().size(), 1);
  EXPECT_EQ(fonts->selectedItems().first()->text(), family);
  EXPECT_EQ(part<QLabel>("LabelFontExample")->font().family(), family);

  // Cancel writes nothing; OK writes what the controls show.
  part<QCheckBox>("CheckBoxDeactivateSound")->setChecked(false);
  dialog.reject();
  EXPECT_EQ(readPreference("DeactivateSound"), "1");
  // Reopening reloads from preferences, so the change discarded by reject() no longer shows.
  dialog.prepare(QString());
  EXPECT_TRUE(part<QCheckBox>("CheckBoxDeactivateSound")->isChecked());
  part<QCheckBox>("CheckBoxDeactivateSound")->setChecked(false);
  // Index 4 of the starting-box combo is written back as "5".
  part<QComboBox>("ComboBoxStartingBox")->setCurrentIndex(4);
  part<QRadioButton>("RadioButtonKeyboard")->setChecked(true);
  part<QComboBox>("ComboBoxPronunciationOptions")->setCurrentIndex(3);
  size->setCurrentIndex(0);
  clickButton("BitBtnOK");
  EXPECT_EQ(readPreference("DeactivateSound"), "0");
  // A control that was not touched is still written back with the value it shows.
  EXPECT_EQ(readPreference("NoPreview"), "1");
  EXPECT_EQ(readPreference("StartingBox"), "5");
  EXPECT_EQ(readPreference("QuickCheckQueryTypeAtStart"), "0");
  EXPECT_EQ(readPreference("PlayPronunciationOption"), "4");
  // Choosing entry 0, the default, stores an empty font size.
  EXPECT_EQ(readPreference("FontSize"), "");
  EXPECT_EQ(readPreference("FontName"), family);
  // Only two favourites were stored, so the third slot stays empty.
  EXPECT_EQ(readPreference("FavFile3"), "");
}

TEST_F(SettingsDialog, StandardFontStoresAnEmptyFontName) {
  writePreference("FontName", QFontDatabase::families().value(0));
  writePreference("StartingBox", "9");
  dialog.prepare(QString());
  // A stored 9, which is beyond the highest entry, shows as 5.
  EXPECT_EQ(part<QComboBox>("ComboBoxStartingBox")->currentText(), "5");
  // With no FontSize preference, the default entry is selected.
  EXPECT_EQ(part<QComboBox>("ComboBoxFontSize")->currentIndex(), 0);
  part<QCheckBox>("CheckBoxUseStandardFont")->setChecked(true);
  clickButton("BitBtnOK");
  // The standard-font box stores an empty name even though a family was stored before.
  EXPECT_EQ(readPreference("FontName"), "");
  // The check box keeps its state at the next opening.
  dialog.prepare(QString());
  EXPECT_TRUE(part<QCheckBox>("CheckBoxUseStandardFont")->isChecked());
}

TEST_F(SettingsDialog, DefaultFontSizeEntryFollowsALanguageChange) {
  writePreference("FontSize", "12");
  dialog.prepare(QString());
  auto* sizes = part<QComboBox>("ComboBoxFontSize");
  ASSERT_EQ(sizes->itemText(0), "(default)");
  SelectLanguage(QStringLiteral("de"));
  // Only the label of the default entry is translated; the selected size and the entry count of
  // eight stay the same.
  EXPECT_EQ(sizes->itemText(0), "(Standard)");
  EXPECT_EQ(sizes->currentText(), "12");  // the choice stays
  SelectLanguage(QStringLiteral("en"));
  EXPECT_EQ(sizes->itemText(0), "(default)");
  EXPECT_EQ(sizes->count(), 8);
}

TEST_F(SettingsDialog, PageButtonsShowTheirPages) {
  dialog.prepare(QString());
  auto* notebook = part<QStackedWidget>("Notebook");
  // A fresh dialog opens on page index 0, the general page.
  EXPECT_EQ(notebook->currentIndex(), 0);
  const struct {
    const char* button;
    const char* page;
  } pages[] = {{"SpeedButtonDashboard", "PageDashboard"}, {"SpeedButtonLearning", "PageLearning"},
               {"SpeedButtonFavorites", "PageFavorites"}, {"SpeedButtonFont", "PageFont"},
               {"SpeedButtonGroups", "PageGroups"},       {"SpeedButtonGeneral", "PageGeneral"}};
  for (const auto& p : pages) {
    clickButton(p.button);
    EXPECT_EQ(notebook->currentWidget()->objectName(), p.page);
    // Each page button stays checked while its page is shown.
    EXPECT_TRUE(part<QToolButton>(p.button)->isChecked());
  }
  clickButton("SpeedButtonGroups");
  dialog.prepare(QString());  // every opening starts on the general page
  EXPECT_EQ(notebook->currentIndex(), 0);
  EXPECT_TRUE(part<QToolButton>("SpeedButtonGeneral")->isChecked());
}

TEST_F(SettingsDialog, FavouriteButtonsEditTheRows) {
  writePreference("FavFile1", "/a.vok5");
  writePreference("FavFile2", "/b.vok5");
  writePreference("FavFile3", "/c.vok5");
  dialog.prepare(QString());
  // prepare() without a file name leaves nothing to insert, so this button starts disabled.
  EXPECT_FALSE(part<QToolButton>("SpeedButtonFavUseFilename")->isEnabled());
  auto* grid = part<QTableWidget>("StringGridFavorites");
  grid->setCurrentCell(0, 1);
  // Add inserts an empty row below the current one, makes it current and renumbers the rows, so
  // the last row reads "4".
  clickButton("SpeedButtonFavAdd");
  EXPECT_EQ(favouriteNames(), (QStringList{"/a.vok5", "", "/b.vok5", "/c.vok5"}));
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->item(3, 0)->text(), "4");
  clickButton("SpeedButtonFavMoveUp");
  EXPECT_EQ(favouriteNames(), (QStringList{"", "/a.vok5", "/b.vok5", "/c.vok5"}));
  // On the first row, MoveUp changes nothing and the current row stays 0.
  clickButton("SpeedButtonFavMoveUp");  // already the first row
  EXPECT_EQ(grid->currentRow(), 0);
  grid->setCurrentCell(2, 1);
  // "/b.vok5" moves from row 2 to row 3; the second press on the last row does nothing.
  clickButton("SpeedButtonFavMoveDown");
  clickButton("SpeedButtonFavMoveDown");  // already the last row
  EXPECT_EQ(favouriteNames(), (QStringList{"", "/a.vok5", "/c.vok5", "/b.vok5"}));
  EXPECT_EQ(grid->currentRow(), 3);
  // The picked name replaces the current row, row 3, with its spaces trimmed.
  messages.fileAnswers = {" /picked.vok5 "};
  clickButton("SpeedButtonFavSelectFile");
  ASSERT_EQ(messages.fileDialogs.size(), 1u);
  EXPECT_EQ(messages.fileDialogs[0].title, "Load vocabulary file");
  EXPECT_EQ(favouriteNames(), (QStringList{"", "/a.vok5", "/c.vok5", "/picked.vok5"}));
  grid->setCurrentCell(2, 1);
  // Delete clears the row's text instead of removing the row.
  clickButton("SpeedButtonFavDelete");
  EXPECT_EQ(favouriteNames(), (QStringList{"", "/a.vok5", "", "/picked.vok5"}));
  clickButton("BitBtnOK");
  // OK stores only the non-empty names, in grid order and packed together, so FavFile3 ends up
  // empty.
  EXPECT_EQ(getFavouriteFiles(), (QStringList{"/a.vok5", "/picked.vok5"}));
  EXPECT_EQ(readPreference("FavFile3"), "");

  // The spaced name is trimmed when inserted, and the grid now shows the two favourites just
  // saved.
  dialog.prepare(QStringLiteral(" /open/file.vok5 "));
  EXPECT_TRUE(part<QToolButton>("SpeedButtonFavUseFilename")->isEnabled());
  grid->setCurrentCell(1, 1);
  clickButton("SpeedButtonFavUseFilename");
  EXPECT_EQ(favouriteNames(), (QStringList{"/a.vok5", "/open/file.vok5"}));
}

// Right after opening, without a click into the grid, each button acts on the
// first row; without favourites that row is an empty one.
TEST_F(SettingsDialog, FavouriteButtonsActOnTheFirstRowFromTheStart) {
  const struct {
    const char* button;
    QStringList stored;
    QStringList expected;
  } cases[] = {
      {"SpeedButtonFavSelectFile", {"/a.vok5", "/b.vok5"}, {"/picked.vok5", "/b.vok5"}},
      {"SpeedButtonFavUseFilename", {"/a.vok5", "/b.vok5"}, {"/open.vok5", "/b.vok5"}},
      {"SpeedButtonFavAdd", {"/a.vok5", "/b.vok5"}, {"/a.vok5", "", "/b.vok5"}},
      {"SpeedButtonFavMoveDown", {"/a.vok5", "/b.vok5"}, {"/b.vok5", "/a.vok5"}},
      {"SpeedButtonFavDelete", {"/a.vok5", "/b.vok5"}, {"", "/b.vok5"}},
      {"SpeedButtonFavSelectFile", {}, {"/picked.vok5"}},
      {"SpeedButtonFavUseFilename", {}, {"/open.vok5"}},
  };
  for (const auto& c : cases) {
    // value(i) returns an empty string for missing entries, so slots left over from the previous
    // case are cleared.
    for (int i = 0; i < 3; ++i) writePreference(QStringLiteral("FavFile%1").arg(i + 1), c.stored.value(i));
    dialog.prepare(QStringLiteral("/open.vok5"));
    EXPECT_EQ(part<QTableWidget>("StringGridFavorites")->currentRow(), 0) << c.button;
    messages.fileAnswers = {QStringLiteral("/picked.vok5")};
    clickButton(c.button);
    EXPECT_EQ(favouriteNames(), c.expected) << c.button;
  }
  clickButton("BitBtnOK");
  // The last case stored no favourites and then inserted "/open.vok5" into the single empty row,
  // so OK saves only that name.
  EXPECT_EQ(getFavouriteFiles(), QStringList{"/open.vok5"});
}

TEST_F(SettingsDialog, AFontChosenWithTheKeysShowsInTheExample) {
  dialog.prepare(QString());
  clickButton("SpeedButtonFont");
  auto* fonts = part<QListWidget>("ListBoxFonts");
  ASSERT_GE(fonts->count(), 2);
  fonts->setCurrentRow(0);
  // The example label follows the current row when it changes from the keyboard, not only from a
  // click.
  QTest::keyClick(fonts, Qt::Key_Down);
  ASSERT_EQ(fonts->currentRow(), 1);
  EXPECT_EQ(part<QLabel>("LabelFontExample")->font().family(), fonts->item(1)->text());
}

TEST_F(SettingsDialog, GroupButtonsNeedAGroup) {
  dialog.prepare(QString());
  EXPECT_FALSE(part<QPushButton>("BitBtnSaveGroup")->isEnabled());
  EXPECT_FALSE(part<QToolButton>("SpeedButtonRemoveGroup")->isEnabled());
  // The queued answer names the group that the add button asks for.
  messages.inputAnswers = {QStringLiteral("Draft")};
  clickButton("SpeedButtonAddGroup");
  EXPECT_TRUE(part<QPushButton>("BitBtnSaveGroup")->isEnabled());
  EXPECT_TRUE(part<QToolButton>("SpeedButtonRemoveGroup")->isEnabled());
  clickButton("SpeedButtonRemoveGroup");
  EXPECT_FALSE(part<QPushButton>("BitBtnSaveGroup")->isEnabled());
  // A group written directly to preferences is loaded at the next opening and enables the save
  // button.
  saveGroup("Group:Kept", {"/k.vok5"});
  dialog.prepare(QString());
  EXPECT_TRUE(part<QPushButton>("BitBtnSaveGroup")->isEnabled());
}

TEST_F(SettingsDialog, GroupsAreAddedSavedAndDeleted) {
  saveGroup("Group:Old", {"/x.vok5", "/y.vok5"});
  dialog.prepare(QString());
  auto* groups = part<QComboBox>("ComboBoxGroups");
  // The group stored under "Group:Old" is shown as "Old".
  EXPECT_EQ(groups->currentText(), "Old");
  EXPECT_EQ(groupFileList(), (QStringList{"/x.vok5", "/y.vok5"}));
  EXPECT_EQ(groupFiles()->Texts()->ColFileCaption(), "Filename");
  EXPECT_EQ(groupFiles()->Texts()->HintInsert(), "Insert row below current row");

  // " Old " matches the existing group once trimmed and is refused; the second answer stays queued
  // for the next click.
  messages.inputAnswers = {QStringLiteral(" Old "), QStringLiteral("  New group ")};
  clickButton("SpeedButtonAddGroup");
  EXPECT_EQ(messages.texts().last(), "This group already exists.");
  ASSERT_EQ(messages.inputs.size(), 1u);
  EXPECT_EQ(messages.inputs[0].title, "Add a new group");
  EXPECT_EQ(messages.inputs[0].detail, "Enter a name for the new group:");
  clickButton("SpeedButtonAddGroup");
  EXPECT_EQ(groups->count(), 2);
  EXPECT_EQ(groups->currentText(), "New group");
  // A new group starts with one empty row in its file list.
  EXPECT_EQ(groupFileList(), QStringList{""});

  // An empty list saves nothing; a group exists once it is saved with files.
  clickButton("BitBtnSaveGroup");
  // Saving with an empty list does not create the group.
  EXPECT_EQ(getGroupNames(), QStringList{"Old"});
  groupFiles()->SetFiles({"/n1.vok5", "/n2.vok5"});
  clickButton("BitBtnSaveGroup");
  EXPECT_EQ(getGroupNames(), (QStringList{"Old", "New group"}));
  EXPECT_EQ(getGroupFiles("New group"), (QStringList{"/n1.vok5", "/n2.vok5"}));

  // Choosing a group shows its files.
  groups->setCurrentIndex(0);
  // setCurrentIndex() does not emit activated(), so the signal is emitted by hand to act like a
  // user's choice.
  Q_EMIT groups->activated(0);
  EXPECT_EQ(groupFileList(), (QStringList{"/x.vok5", "/y.vok5"}));

  // Removing the group deletes its key from the preferences file; the remaining group becomes
  // current and its files are shown.
  clickButton("SpeedButtonRemoveGroup");
  EXPECT_EQ(getGroupNames(), QStringList{"New group"});
  EXPECT_EQ(groups->count(), 1);
  EXPECT_EQ(groups->currentText(), "New group");
  EXPECT_EQ(groupFileList(), (QStringList{"/n1.vok5", "/n2.vok5"}));
  EXPECT_TRUE(readTextFile(user.preferencesFile()).indexOf("Group:Old") < 0);
  // Removing the last group leaves an empty combo and one empty file row.
  clickButton("SpeedButtonRemoveGroup");
  EXPECT_TRUE(getGroupNames().isEmpty());
  EXPECT_EQ(groups->count(), 0);
  EXPECT_EQ(groupFileList(), QStringList{""});
}

TEST_F(SettingsDialog, AnUnsavedGroupIsGoneAtTheNextOpening) {
  dialog.prepare(QString());
  messages.inputAnswers = {QStringLiteral("Draft")};
  clickButton("SpeedButtonAddGroup");
  groupFiles()->SetFiles({"/d.vok5"});
  // OK does not save the group's files, so the group is gone after reopening.
  clickButton("BitBtnOK");
  dialog.prepare(QString());
  EXPECT_EQ(part<QComboBox>("ComboBoxGroups")->count(), 0);
}

TEST_F(SettingsDialog, LanguagesDirectoryIsChosenInADialog) {
  dialog.prepare(QString());
  auto* edit = part<QLineEdit>("EditLanguagesDirectory");
  edit->setText(user.path());
  messages.fileAnswers = {QStringLiteral("/chosen/languages")};
  clickButton("ButtonSelectLanguagesDirectory");
  ASSERT_EQ(messages.fileDialogs.size(), 1u);
  EXPECT_EQ(messages.fileDialogs[0].title, "Choose directory with the language files");
  // The directory dialog starts from the edit's current text.
  EXPECT_EQ(messages.fileDialogs[0].value, user.path());
  EXPECT_EQ(edit->text(), "/chosen/languages");
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(edit, &enter);
  // On an Enter event, the edit's tooltip shows the chosen path.
  EXPECT_EQ(edit->toolTip(), "/chosen/languages");
}

}  // namespace
