/*
 * Tests the preferences store in a temporary user directory, how the user directory is chosen from
 * command-line options and XDG_CONFIG_HOME, and where the program's data folders are found. Each
 * write goes to the file at once, so a read right after it sees the new value. The UserDirectory
 * tests change XDG_CONFIG_HOME, the current directory and the program arguments, and put them back
 * at the end. Numeric getters fall back to a fixed default when the stored text is missing, not a
 * number or out of range.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/command_line.h"
#include "base/ini_file.h"
#include "base/preferences.h"
#include "support/test_environment.h"
#include "support/unprivileged_scope.h"

namespace {

// With no file every flag is off and each getter gives its default: box 5, pronunciation option 1,
// font "default" at size 0 and rows of 22 pixels. The geometry keeps the given size and leaves the
// position unset.
TEST(Preferences, DefaultsWithoutAnyFile) {
  TemporaryUserDirectory user;
  EXPECT_FALSE(QFile::exists(user.preferencesFile()));
  for (const char* flag : {pref::DeactivateSound, pref::CheckForUpdates, pref::NoFavDetails, pref::NoPreview,
                           pref::AcceptSynonyms, pref::IgnoreUpperLowerCase, pref::DeactivateCountdown,
                           pref::QuickCheckQueryTypeAtStart})
    EXPECT_FALSE(readPreferenceFlag(QString::fromLatin1(flag))) << flag;
  EXPECT_EQ(getStartingBox(), 5);
  EXPECT_EQ(getPlayPronunciationOption(), 1);
  EXPECT_EQ(getFontName(), "default");
  EXPECT_EQ(getFontSize(), 0);
  ASSERT_DOUBLE_EQ(getScaleFactor(), 1.0);  // the offscreen screen has 96 dpi
  EXPECT_EQ(getDefaultRowHeight(), 22);
  const WindowGeometry geometry = readWindowGeometry(QSize(900, 750));
  EXPECT_FALSE(geometry.left.has_value());
  EXPECT_FALSE(geometry.top.has_value());
  EXPECT_EQ(geometry.size, QSize(900, 750));
}

TEST(Preferences, WrittenAtOnceAndReadBack) {
  TemporaryUserDirectory user;
  // The write creates the file at once, with the key in the "Wortholm" section.
  writePreference(pref::StartingBox, "3");
  EXPECT_TRUE(QFile::exists(user.preferencesFile()));
  EXPECT_EQ(IniFile(user.preferencesFile()).readString("Wortholm", "StartingBox"), "3");
  EXPECT_EQ(getStartingBox(), 3);
  writePreferenceFlag(pref::NoPreview, true);
  EXPECT_EQ(readPreference(pref::NoPreview), "1");
  writePreference(pref::NoPreview, "yes");  // only "1" is on
  EXPECT_FALSE(readPreferenceFlag(pref::NoPreview));
}

TEST(Preferences, NumbersOutsideTheirRangeFallBack) {
  TemporaryUserDirectory user;
  struct Case {
    const char* key;
    const char* value;
    int (*read)();
    int expected;
  };
  // StartingBox accepts 1..5 and FontSize 10..16, and PlayPronunciationOption accepts 4 but not 5.
  // Anything else, including text that is no number, reads as the default: 5, 0 or 1.
  const Case cases[] = {
      {pref::StartingBox, "0", getStartingBox, 5},        {pref::StartingBox, "6", getStartingBox, 5},
      {pref::StartingBox, "x", getStartingBox, 5},        {pref::StartingBox, "1", getStartingBox, 1},
      {pref::FontSize, "9", getFontSize, 0},              {pref::FontSize, "17", getFontSize, 0},
      {pref::PlayPronunciationOption, "4", getPlayPronunciationOption, 4},
      {pref::PlayPronunciationOption, "5", getPlayPronunciationOption, 1},
  };
  // All cases share one file, so each write replaces the value the case before it left.
  for (const Case& c : cases) {
    writePreference(c.key, c.value);
    EXPECT_EQ(c.read(), c.expected) << c.key << "=" << c.value;
  }
}

// Rows are two and a half times the font size in whole pixels, cut before
// scaling; sizes outside 10..16 mean the default font and 22-pixel rows.
TEST(Preferences, FontSizeDecidesTheRowHeight) {
  TemporaryUserDirectory user;
  ASSERT_DOUBLE_EQ(getScaleFactor(), 1.0);  // the offscreen screen has 96 dpi
  const struct {
    const char* value;
    int fontSize;
    int rowHeight;
  } cases[] = {{"10", 10, 25}, {"12", 12, 30}, {"13", 13, 32}, {"15", 15, 37},
               {"16", 16, 40}, {"9", 0, 22},   {"", 0, 22}};
  for (const auto& c : cases) {
    writePreference(pref::FontSize, c.value);
    EXPECT_EQ(getFontSize(), c.fontSize) << c.value;
    EXPECT_EQ(getDefaultRowHeight(), c.rowHeight) << c.value;
  }
}

TEST(Preferences, WindowGeometry) {
  TemporaryUserDirectory user;
  writeWindowGeometry(QRect(10, 20, 1000, 800));
  WindowGeometry g = readWindowGeometry(QSize(900, 750));
  EXPECT_EQ(g.left, 10);
  EXPECT_EQ(g.top, 20);
  EXPECT_EQ(g.size, QSize(1000, 800));
  // Each part is checked on its own: -1 and "abc" leave left and top unset. A stored width of 640
  // gives the default 900, while the stored height of 800 is kept.
  writePreference(pref::FormMainWidth, "640");
  writePreference(pref::FormMainLeft, "-1");
  writePreference(pref::FormMainTop, "abc");
  g = readWindowGeometry(QSize(900, 750));
  EXPECT_FALSE(g.left.has_value());
  EXPECT_FALSE(g.top.has_value());
  EXPECT_EQ(g.size, QSize(900, 800));
}

TEST(UserDirectory, Decision) {
  QTemporaryDir root;
  const QString saved = QDir::currentPath();
  const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", root.filePath("xdg").toLocal8Bit());
  QDir(root.path()).mkdir("rel");
  // The current directory is the root, so the relative "rel" below resolves to root/rel.
  QDir::setCurrent(root.path());

  // Trace of the choice: an existing -u or --userdirectory folder wins and gets a trailing slash,
  // a missing one is ignored in favour of XDG_CONFIG_HOME/Wortholm/, and -p overrides -u with the
  // program's own folder. Without XDG_CONFIG_HOME, ~/.config/Wortholm/ is used.
  setProgramArguments({"f.vok5", "-u", "rel"});  // relative, existing
  EXPECT_EQ(getUserDirectory(), root.filePath("rel") + "/");
  setProgramArguments({"f.vok5", "--userdirectory=" + root.filePath("rel")});
  EXPECT_EQ(getUserDirectory(), root.filePath("rel") + "/");
  setProgramArguments({"f.vok5", "-u", "missing"});  // ignored
  EXPECT_EQ(getUserDirectory(), root.filePath("xdg") + "/Wortholm/");
  setProgramArguments({"f.vok5", "-p", "-u", "rel"});  // portable wins
  EXPECT_EQ(getUserDirectory(), QDir::cleanPath(QCoreApplication::applicationDirPath()) + "/");
  qunsetenv("XDG_CONFIG_HOME");
  setProgramArguments({});
  EXPECT_EQ(getUserDirectory(), QDir::homePath() + "/.config/Wortholm/");

  // Restores the process-wide state changed above for the tests that follow.
  QDir::setCurrent(saved);
  qputenv("XDG_CONFIG_HOME", savedXdg);
  setProgramArguments({});
}

TEST(UserDirectory, CreatedOneLevelOnlyAndReadsEmptyWhenImpossible) {
  QTemporaryDir root;
  const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
  setProgramArguments({});
  qputenv("XDG_CONFIG_HOME", root.path().toLocal8Bit());
  // With an existing parent, the first write creates the one Wortholm folder and the preferences
  // file inside it.
  writePreference(pref::StartingBox, "2");
  EXPECT_TRUE(QFileInfo(root.filePath("Wortholm/wortholm-preferences.ini")).isFile());
  EXPECT_EQ(getStartingBox(), 2);

  // Parent missing: nothing is created, every key reads as "" and nothing crashes.
  qputenv("XDG_CONFIG_HOME", root.filePath("no/such/parent").toLocal8Bit());
  EXPECT_FALSE(ensureUserDirectory());
  writePreference(pref::StartingBox, "2");
  EXPECT_EQ(readPreference(pref::StartingBox), "");
  EXPECT_FALSE(QFileInfo::exists(root.filePath("no")));
  qputenv("XDG_CONFIG_HOME", savedXdg);
}

TEST(UserDirectory, UnwritableDirectoryLosesNothing) {
  TemporaryUserDirectory user;
  const UnprivilegedScope unprivileged({user.path()});
  // The permission steps below go on only if the scope reports ok.
  ASSERT_TRUE(unprivileged.ok());
  writePreference(pref::StartingBox, "4");
  ASSERT_EQ(getStartingBox(), 4);  // written while the folder was writable
  // Read and execute only: the next write fails without a message, and the file keeps the 4
  // written before.
  QFile::setPermissions(user.path(), QFile::ReadOwner | QFile::ExeOwner);
  writePreference(pref::StartingBox, "2");  // fails quietly
  EXPECT_EQ(getStartingBox(), 4);
  // Write permission is given back so the temporary folder can be cleaned up.
  QFile::setPermissions(user.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Subfolders are built on the program folder. The LanguagesDirectory preference counts only while
// that folder exists; otherwise the program's languages folder is used.
TEST(ProgramDirectories, SubdirectoriesAndLanguages) {
  TemporaryUserDirectory user;
  const QString program = QCoreApplication::applicationDirPath() + "/";
  EXPECT_EQ(getProgramSubdirectory("rules"), program + "rules");
  EXPECT_EQ(getLanguagesDirectory(), program + "languages");
  writePreference(pref::LanguagesDirectory, user.path());
  EXPECT_EQ(getLanguagesDirectory(), user.path());
  writePreference(pref::LanguagesDirectory, user.filePath("missing"));
  EXPECT_EQ(getLanguagesDirectory(), program + "languages");
}

// The data folders are looked for beside the program first (build tree,
// portable copies), then in the installed layout's share folder relative to it.
TEST(ProgramDirectories, DataFoldersBesideTheProgramOrInItsShareFolder) {
  // Each case builds the named folders and plain files under a fresh root, with usr/bin as the
  // program folder, and expects the data folder relative to that root, always ending in a slash.
  const struct {
    const char* name;
    QStringList folders;   // created under a temporary root
    QStringList files;     // plain files, no folders
    const char* expected;  // relative to the root
  } cases[] = {
      {"nothing anywhere: beside the program", {}, {}, "usr/bin/"},
      {"languages beside the program", {"usr/bin/languages"}, {}, "usr/bin/"},
      {"beside the program wins", {"usr/bin/rules", "usr/share/wortholm5/languages"}, {}, "usr/bin/"},
      {"installed layout", {"usr/share/wortholm5/languages", "usr/share/wortholm5/rules"}, {}, "usr/share/wortholm5/"},
      {"installed layout, character lists only", {"usr/share/wortholm5/characterlists"}, {}, "usr/share/wortholm5/"},
      {"share folder without data folders", {"usr/share/wortholm5/other"}, {}, "usr/bin/"},
      {"a file is no data folder", {"usr/share/wortholm5"}, {"usr/share/wortholm5/languages"}, "usr/bin/"},
  };
  for (const auto& c : cases) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("usr/bin"));
    for (const QString& folder : c.folders) ASSERT_TRUE(QDir(root.path()).mkpath(folder));
    for (const QString& file : c.files) writeTextFile(root.filePath(file), "not a folder");
    const QString expected = root.filePath(QLatin1String(c.expected));
    // The result must be the same whether or not the program folder ends in a slash. In the last
    // case, languages is a plain file, so the share folder holds no data folder and the program
    // folder is chosen.
    EXPECT_EQ(findDataDirectory(root.filePath("usr/bin")), expected) << c.name;
    EXPECT_EQ(findDataDirectory(root.filePath("usr/bin") + "/"), expected) << c.name;
  }
}

TEST(ProgramDirectories, SubdirectoriesFollowTheDataFolder) {
  // getDataDirectory is the data folder found from the running program's folder, and its trailing
  // slash lets subfolder names be appended directly.
  EXPECT_EQ(getDataDirectory(), findDataDirectory(QCoreApplication::applicationDirPath()));
  EXPECT_EQ(getProgramSubdirectory("characterlists"), getDataDirectory() + "characterlists");
}

}  // namespace
