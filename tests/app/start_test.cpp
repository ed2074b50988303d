/*
 * Tests the start screen lists that live in the preferences file: recent files, favourites and
 * named groups, plus the table rows built for favourites. Each test uses its own temporary user
 * directory, so preferences never leak between tests. Helpers create real or missing files and
 * write or read every recent-file slot directly.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "data/file_infos.h"
#include "base/ini_file.h"
#include "base/preferences.h"
#include "data/start_lists.h"
#include "data/database.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"
#include "support/vocabulary_fixture.h"

namespace {

QString mruKey(int n) { return QStringLiteral("MRUVocFile") + QString::number(n); }

class StartListsTest : public ::testing::Test {
protected:
  // An existing file in the user directory.
  QString file(const QString& name) const {
    const QString path = m_user.filePath(name);
    writeTextFile(path, "x");
    return path;
  }
  // Only builds the path; unlike file(), nothing is created, so the entry counts as vanished.
  QString missing(const QString& name) const { return m_user.filePath(name); }
  // Every slot up to kMaxRecentFiles is written, blanking those beyond the list, so entries from
  // an earlier case cannot survive into the next.
  void storeRecent(const QStringList& entries) const {
    for (int n = 1; n <= kMaxRecentFiles; ++n)
      writePreference(mruKey(n), n <= entries.size() ? entries.at(n - 1) : QString());
  }
  QStringList storedRecent() const {
    QStringList values;
    for (int n = 1; n <= kMaxRecentFiles; ++n) values << readPreference(mruKey(n));
    return values;
  }
  // storedRecent always returns kMaxRecentFiles values, so expected lists are padded with empty
  // strings before comparing.
  static QStringList padded(QStringList list) {
    while (list.size() < kMaxRecentFiles) list << QString();
    return list;
  }

  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
};

TEST_F(StartListsTest, AddingARecentFile) {
  const QString a = file("a.vok5"), b = file("b.vok5"), c = file("c.vok5"), gone = missing("gone.vok5");
  QStringList ten;
  for (int i = 1; i <= 10; ++i) ten << file(QStringLiteral("f%1.vok5").arg(i));
  const QString eleventh = file("f11.vok5");
  struct Case {
    const char* what;
    QStringList before;
    QString added;
    QStringList after;
  };
  // The added path goes to the top, and duplicates and vanished files are dropped. The list is
  // capped at ten: ten files plus an eleventh keep the new one and the first nine. Re-adding the
  // tenth likewise yields it plus the first nine. Only the added path itself may be missing.
  const std::vector<Case> cases = {
      {"first file", {}, a, {a}},
      {"third moves to the top, others keep order", {a, b, c}, c, {c, a, b}},
      {"already first", {a, b}, a, {a, b}},
      {"an eleventh drops the oldest", ten, eleventh, QStringList{eleventh} + ten.mid(0, 9)},
      {"vanished entries are dropped and later ones move up", {a, gone, b}, c, {c, a, b}},
      {"no path twice", {a, b, a}, c, {c, a, b}},
      {"the tenth slot is never carried over", ten, ten.at(9), QStringList{ten.at(9)} + ten.mid(0, 9)},
      {"the added file itself needs not exist", {a}, gone, {gone, a}},
  };
  for (const Case& c : cases) {
    storeRecent(c.before);
    addVocabularyFileToMRU(c.added);
    EXPECT_EQ(storedRecent(), padded(c.after)) << c.what;
  }
}

// Names with newline or carriage-return characters are rejected entirely: the recent list, the
// whole preferences file and the group list stay as before.
TEST_F(StartListsTest, AFileNameWithLineBreaksAddsNoKeysToThePreferences) {
  const QString a = file("a.vok5");
  storeRecent({a});
  const QString before = readTextFile(m_user.preferencesFile());
  for (const QString& hostile : {QStringLiteral("x\nMRUVocFile2=/evil\n[Group:Injected]\nFile1=/evil.vok5"),
                                 QStringLiteral("x\r[Group:Injected]\rFile1=/evil.vok5")}) {
    // The hostile name contains '/', so its parent directory must exist before the file can be
    // written.
    QDir().mkpath(m_user.filePath(hostile).section('/', 0, -2));
    const QString path = file(hostile);
    ASSERT_TRUE(QFile::exists(path));
    addVocabularyFileToMRU(path);
    EXPECT_EQ(storedRecent(), padded({a}));
    EXPECT_EQ(readTextFile(m_user.preferencesFile()), before);
    EXPECT_EQ(getGroupNames(), QStringList{});
  }
}

// Empty slots and files that no longer exist are skipped, and the remaining entries keep their
// order.
TEST_F(StartListsTest, ReadingRecentFilesSkipsGapsAndVanishedFiles) {
  const QString a = file("a.vok5"), b = file("b.vok5");
  storeRecent({a, QString(), missing("gone.vok5"), b});
  EXPECT_EQ(getMRUVocabularyFiles(), (QStringList{a, b}));
}

// Reading stops at the first empty or whitespace-only entry, and each value is trimmed.
TEST_F(StartListsTest, FavouritesEndAtTheFirstGap) {
  struct Case {
    QStringList stored;  // FavFile1, FavFile2, ...
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {{}, {}},
      {{"/x/a.vok5", "", "/x/c.vok5"}, {"/x/a.vok5"}},
      {{"/x/a.vok5", " \t", "/x/c.vok5"}, {"/x/a.vok5"}},
      {{"  /x/a.vok5  ", "/x/b.vok5"}, {"/x/a.vok5", "/x/b.vok5"}},
      {{"", "/x/b.vok5"}, {}},
  };
  for (const Case& c : cases) {
    QFile::remove(m_user.preferencesFile());
    for (qsizetype i = 0; i < c.stored.size(); ++i)
      writePreference(QStringLiteral("FavFile") + QString::number(i + 1), c.stored.at(i));
    EXPECT_EQ(getFavouriteFiles(), c.expected) << c.stored.join('|').toStdString();
  }
}

// A queue cell is highlighted only for a number of 30 or more; empty, negative or non-numeric text
// is not.
TEST_F(StartListsTest, QueueCellsAboveTwentyNineStandOut) {
  const std::vector<std::pair<QString, bool>> cases = {
      {"29", false}, {"30", true}, {"100", true}, {"", false}, {"-1", false}, {"abc", false}};
  for (const auto& [text, highlighted] : cases)
    EXPECT_EQ(start_isQueueCellHighlighted(text), highlighted) << text.toStdString();
}

TEST_F(StartListsTest, FavouriteRowsFollowTheShownDirection) {
  VocabularyFixture vocabulary(QStringLiteral("Fav"), QStringLiteral("English"), QStringLiteral("French"));
  VocabularyBuilder builder(vocabulary);
  const int lesson = builder.lesson(QStringLiteral("L1"));
  std::vector<VocabularyBuilder::Item> items;
  // Due in direction 1 -> 2 only, and more than the warning limit.
  for (int i = 0; i < 31; ++i)
    items.push_back({lesson, QStringLiteral("w%1").arg(i), QStringLiteral("m%1").arg(i), 5, 5, 2 * kDay, {},
                     i == 0 ? QStringLiteral("[X] check") : QString(), {}, {}, 0, 0});
  builder.items(items);
  const QString gone = missing("gone.vok5");
  writePreference(QStringLiteral("FavFile1"), vocabulary.path());
  writePreference(QStringLiteral("FavFile2"), gone);
  writePreference(QStringLiteral("FavFile3"), vocabulary.path());

  TVocabularyFileInfos infos;
  setVocabularyFileInfos(vocabulary.path(), infos, true);
  ASSERT_NE(infos.InQueue12, infos.InQueue21);
  ASSERT_NE(infos.Unlearned12, infos.Unlearned21);

  // Cells 8 and 9 follow the direction tag (0 for 1 -> 2, 1 for 2 -> 1); 31 due items exceed the
  // highlight limit only in direction 1 -> 2. Cell 5 is the single "[X]" item, and the third row
  // repeats the first file but keeps its own number, "3".
  for (int tag : {0, 1}) {
    const std::vector<FavouriteRow> rows = start_favouriteRows(true, tag);
    ASSERT_EQ(rows.size(), 3u);
    const FavouriteRow& first = rows[0];
    EXPECT_EQ(first.cells[0], "1");
    EXPECT_EQ(first.cells[1], QFileInfo(vocabulary.path()).fileName());
    EXPECT_EQ(first.cells[2], "English");
    EXPECT_EQ(first.cells[3], "French");
    EXPECT_EQ(first.cells[4], "31");
    EXPECT_EQ(first.cells[5], "1");
    EXPECT_EQ(first.cells[8], tag == 0 ? infos.Unlearned12 : infos.Unlearned21);
    EXPECT_EQ(first.cells[9], QString::number(tag == 0 ? infos.InQueue12 : infos.InQueue21));
    EXPECT_EQ(start_isQueueCellHighlighted(first.cells[9]), tag == 0);
    // A vanished favourite keeps its row, empty, so row numbers match the entries.
    EXPECT_EQ(rows[1].path, gone);
    EXPECT_TRUE(rows[1].missing);
    EXPECT_FALSE(rows[0].missing);
    for (const QString& cell : rows[1].cells) EXPECT_TRUE(cell.isEmpty());
    EXPECT_EQ(rows[2].cells[0], "3");
  }
  EXPECT_TRUE(m_messages.shown.empty());
  EXPECT_FALSE(db_isOpen());
}

TEST_F(StartListsTest, FavouritesWithoutDetailsOpenNoFile) {
  // A favourite that is no vocabulary file would report errors if opened.
  const QString broken = file("broken.vok5");
  writePreference(QStringLiteral("FavFile1"), broken);
  // Without details, only the row number and file name are filled and the file is not opened, so
  // no error is shown; with details, opening the broken file reports an error but still leaves the
  // database closed.
  const std::vector<FavouriteRow> plain = start_favouriteRows(false, 0);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].cells[0], "1");
  EXPECT_EQ(plain[0].cells[1], "broken.vok5");
  for (int column = 2; column < kFavouriteColumns; ++column) EXPECT_TRUE(plain[0].cells[column].isEmpty());
  EXPECT_TRUE(m_messages.shown.empty());

  start_favouriteRows(true, 0);
  EXPECT_FALSE(m_messages.shown.empty());
  EXPECT_FALSE(db_isOpen());
}

TEST_F(StartListsTest, FavouriteGroups) {
  writeTextFile(m_user.preferencesFile(),
                "[Wortholm]\nFavFile1=/x/a.vok5\n"
                "[Group:French]\nFile1=/f/one.vok5\nFile2=\nFile3=  /f/two.vok5  \n"
                "[Group: Spanish ]\nFile1=/s/one.vok5\n"
                "[group:French]\nFile1=/f/three.vok5\n"
                "[Groups]\nFile1=/no.vok5\n");
  // Group names are taken after "Group:" in any letter case and trimmed. Sections with the same
  // name merge, and "[Groups]" is no group. Lookups are case-sensitive, and empty entries are
  // skipped.
  EXPECT_EQ(getGroupNames(), (QStringList{"French", "Spanish"}));
  EXPECT_EQ(getGroupFiles(QStringLiteral("French")), (QStringList{"/f/one.vok5", "/f/two.vok5", "/f/three.vok5"}));
  EXPECT_EQ(getGroupFiles(QStringLiteral("Spanish")), (QStringList{"/s/one.vok5"}));
  EXPECT_TRUE(getGroupFiles(QStringLiteral("french")).isEmpty());
  EXPECT_TRUE(getGroupFiles(QStringLiteral("Italian")).isEmpty());

  // Saving a group replaces its whole section: after the second save only File1 and File2 remain,
  // and other sections are left as they were.
  saveGroup(QStringLiteral("Group:Travel"), {"/t/a.vok5", "/t/b.vok5", "/t/c.vok5"});
  saveGroup(QStringLiteral("Group:Travel"), {"/t/d.vok5", "/t/e.vok5"});
  EXPECT_EQ(getGroupFiles(QStringLiteral("Travel")), (QStringList{"/t/d.vok5", "/t/e.vok5"}));
  const IniFile ini(m_user.preferencesFile());
  EXPECT_EQ(ini.sectionKeys(QStringLiteral("Group:Travel")), (QStringList{"File1", "File2"}));
  EXPECT_EQ(ini.readString(QStringLiteral("Wortholm"), QStringLiteral("FavFile1")), "/x/a.vok5");
  EXPECT_EQ(getGroupNames(), (QStringList{"French", "Spanish", "Travel"}));
}

}  // namespace
