/*
 * Tests how program preferences are read into and written from a ProgramSettings value, including
 * range checks on stored numbers, favourite files and favourite groups. Each test creates a
 * TemporaryUserDirectory first, so its preferences file lives in a throwaway user folder.
 * readPreference and writePreference access single keys directly, which lets the tests check the
 * stored text and plant values the dialog code would never write.
 */
#include <gtest/gtest.h>

#include "base/ini_file.h"
#include "base/preferences.h"
#include "data/start_lists.h"
#include "dialogs/program_settings.h"
#include "support/qt_printers.h"
#include "support/test_environment.h"

namespace {

// With no preferences file every field equals its default: starting box 5 and pronunciation option
// 1.
TEST(ProgramSettings, NoPreferencesFileGivesTheDefaults) {
  TemporaryUserDirectory user;
  const ProgramSettings s = loadProgramSettings();
  EXPECT_EQ(s, ProgramSettings{});
  EXPECT_EQ(s.startingBox, 5);
  EXPECT_EQ(s.playPronunciationOption, 1);
}

// A stored value outside the accepted set loads as the default. StartingBox keeps 2 but not 9 or
// "x", the option keeps 4 but not 7, and FontSize keeps 12 and 16 but not 9 or 17.
TEST(ProgramSettings, InvalidStoredValuesShowTheDefaults) {
  TemporaryUserDirectory user;
  struct Case {
    const char* key;
    const char* value;
    int startingBox;
    int option;
    const char* fontSize;
  };
  const Case cases[] = {
      {"StartingBox", "9", 5, 1, ""},       {"StartingBox", "2", 2, 1, ""},       {"StartingBox", "x", 5, 1, ""},
      {"PlayPronunciationOption", "4", 5, 4, ""}, {"PlayPronunciationOption", "7", 5, 1, ""},
      {"FontSize", "9", 5, 1, ""},          {"FontSize", "16", 5, 1, "16"},       {"FontSize", "17", 5, 1, ""},
      {"FontSize", "12", 5, 1, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    writePreference(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
    const ProgramSettings s = loadProgramSettings();
    EXPECT_EQ(s.startingBox, c.startingBox);
    EXPECT_EQ(s.playPronunciationOption, c.option);
    EXPECT_EQ(s.fontSize, c.fontSize);
    // Writing an empty value clears the key, so the next case starts from defaults again.
    writePreference(QString::fromLatin1(c.key), QString());
  }
  // Index 0 stands for no font size: "10" maps to 1 and "16" to 7.
  EXPECT_EQ(settingsFontSizeIndex("10"), 1);
  EXPECT_EQ(settingsFontSizeIndex("16"), 7);
  EXPECT_EQ(settingsFontSizeIndex(""), 0);
}

TEST(ProgramSettings, EveryPreferenceSurvivesAWriteAndRead) {
  TemporaryUserDirectory user;
  ProgramSettings s;
  s.languagesDirectory = "/opt/lang";
  s.deactivateSound = true;
  s.startingBox = 3;
  s.checkForUpdates = true;
  s.noFavDetails = true;
  s.multiEditorShowStatusUpdates = true;
  s.renameLessonsSuggestYMD = true;
  s.dashboardDontShowFileInformation = true;
  s.noPreview = true;
  s.acceptSynonyms = true;
  s.commentAfterInput = true;
  s.ignoreUpperLowerCase = true;
  s.deactivateCountdown = true;
  s.playPronunciationOption = 3;
  s.quickCheckQueryTypeAtStart = true;
  s.favourites = {"/a.vok5", "/b.vok5"};
  s.fontSize = "14";
  s.fontName = "DejaVu Serif";
  // Every field written is read back equal, and booleans are stored as "1".
  writeProgramSettings(s);
  EXPECT_EQ(loadProgramSettings(), s);
  EXPECT_EQ(readPreference("DeactivateCountdown"), "1");
  EXPECT_EQ(readPreference("StartingBox"), "3");

  // Every flag off is written as "0", not left out.
  writeProgramSettings(ProgramSettings{});
  EXPECT_EQ(loadProgramSettings(), ProgramSettings{});
  for (const char* key : {"DeactivateSound", "CheckForUpdates", "NoFavDetails", "MultiEditorShowStatusUpdates",
                          "RenameLessonsSuggestYMD", "DashboardDontShowFileInformation", "NoPreview",
                          "AcceptSynonyms", "CommentAfterInput", "IgnoreUpperLowerCase", "DeactivateCountdown",
                          "QuickCheckQueryTypeAtStart"})
    EXPECT_EQ(readPreference(QString::fromLatin1(key)), "0") << key;
  // Defaults are written as values too: option "1" and an empty font size.
  EXPECT_EQ(readPreference("PlayPronunciationOption"), "1");
  EXPECT_EQ(readPreference("FontSize"), "");
}

// Favourites are trimmed and blank entries are skipped. The rest are renumbered from FavFile1, and
// an empty key follows the last one, so reading stops there even though an older FavFile4 remains.
TEST(ProgramSettings, FavouritesAreRenumberedAndEndWithAnEmptyKey) {
  TemporaryUserDirectory user;
  for (int n = 1; n <= 5; ++n) writePreference("FavFile" + QString::number(n), "/old" + QString::number(n));
  ProgramSettings s;
  s.favourites = {" /first.vok5 ", "", "/third.vok5", "  "};
  writeProgramSettings(s);
  EXPECT_EQ(readPreference("FavFile1"), "/first.vok5");
  EXPECT_EQ(readPreference("FavFile2"), "/third.vok5");
  EXPECT_EQ(readPreference("FavFile3"), "");
  EXPECT_EQ(readPreference("FavFile4"), "/old4");  // left in the file, never read
  EXPECT_EQ(getFavouriteFiles(), (QStringList{"/first.vok5", "/third.vok5"}));
}

// Groups are stored as preference sections. The hand-written section "group: Verbs " is treated as
// the group Verbs, so its file is listed after the one from the saved section, and deleting Verbs
// removes both sections.
TEST(FavouriteGroups, DeleteRemovesEverySectionOfThatGroupOnly) {
  TemporaryUserDirectory user;
  saveGroup("Group:Verbs", {"/a.vok5"});
  saveGroup("Group:Other", {"/c.vok5"});
  {
    // A second spelling of the same group, as a hand-edited file may hold.
    IniFile file = openPreferencesFile();
    file.writeString("group: Verbs ", "File1", "/d.vok5");
    savePreferencesFile(file);
  }
  ASSERT_EQ(getGroupFiles("Verbs"), (QStringList{"/a.vok5", "/d.vok5"}));
  deleteGroup("Verbs");
  EXPECT_EQ(getGroupNames(), QStringList{"Other"});
  EXPECT_TRUE(getGroupFiles("Verbs").isEmpty());
  EXPECT_EQ(getGroupFiles("Other"), QStringList{"/c.vok5"});
  deleteGroup("Missing");  // nothing to do
  deleteGroup("other");    // names are compared exactly
  EXPECT_EQ(getGroupNames(), QStringList{"Other"});
}

}  // namespace
