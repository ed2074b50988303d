/*
 * Checks the multi-editor's pure functions and its file round trip. Search, duplicate finding,
 * edits and per-file counts run on item arrays built in memory. The file tests write a named group
 * of file paths into the preferences file, then call `multieditor_groupFiles`,
 * `multieditor_loadFiles` and `multieditor_saveChanges` in that order. That order matters because
 * loading and saving both use the file list that the group lookup returns. Messages go to a
 * scripted interface that each fixture installs for one test.
 */
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "base/ini_file.h"
#include "base/preferences.h"
#include "data/start_lists.h"
#include "multieditor/multi_editor.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"
#include "support/vocabulary_fixture.h"

namespace {

// Builds one item. Language2 defaults to "x" and the other texts default to empty, so a case
// differs only in the fields it sets.
TMultiEditorVocabularyItem item(int file, qint64 id, const QString& l1, const QString& l2 = QStringLiteral("x"),
                                const QString& s1 = {}, const QString& s2 = {}, const QString& comment = {}) {
  TMultiEditorVocabularyItem i;
  i.FileIndex = file;
  // decltype lets the qint64 argument convert to whatever type VocabularyID is declared with.
  i.VocabularyID = static_cast<decltype(i.VocabularyID)>(id);
  i.Language1 = l1;
  i.Language2 = l2;
  i.Synonyms1 = s1;
  i.Synonyms2 = s2;
  i.Comment = comment;
  return i;
}

// Turns the row positions returned by search or duplicates into vocabulary IDs, keeping their
// order, so the expectations read as IDs. Each position must be a valid index, because operator[]
// is not checked.
std::vector<qint64> ids(const TMultiEditorVocabularyItemArray& items, const std::vector<int>& positions) {
  std::vector<qint64> out;
  for (int p : positions) out.push_back(items[static_cast<size_t>(p)].VocabularyID);
  return out;
}

// ---------------------------------------------------------------- search

struct SearchCase {
  // Used as the gtest instance name, so it must contain only identifier characters.
  const char* name;
  QString expression;
  MultiEditorSearchFields fields;
  bool ignoreCase;
  // The IDs in the order search must return them, since the comparison is order-sensitive.
  std::vector<qint64> expected;
};

// The case's name in CTest's list and in failure messages instead of a byte dump.
void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class MultiEditorSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(MultiEditorSearchTest, FindsTheItemsWhoseCheckedFieldsContainTheExpression) {
  // Item 2 holds a lower-case mark and item 5 starts with a non-ASCII capital, so case folding can
  // be tested on both.
  const TMultiEditorVocabularyItemArray items = {
      item(1, 1, "House", "Haus", "home", "Heim", "[X] check"),
      item(1, 2, "mouse", "Maus", "", "", "[x] lower"),
      item(2, 3, "Straße", "street", "", "", ""),
      item(2, 4, "STRASSE", "road", "", "", "[X]"),
      item(2, 5, "Ärger", "anger", "", "", ""),
  };
  const SearchCase& c = GetParam();
  EXPECT_EQ(ids(items, multieditor_search(items, c.expression, c.fields, c.ignoreCase)), c.expected);
}

// Flags are in the order Language1, Language2, Synonyms1, Synonyms2, Comment: "heim" reaches item
// 1's "Heim" only through the fourth flag.
constexpr MultiEditorSearchFields kLanguages{true, true, false, false, false};
constexpr MultiEditorSearchFields kComment{false, false, false, false, true};
constexpr MultiEditorSearchFields kSynonyms2{false, false, false, true, false};

// Example: "[X]" with ignoreCase finds "[X] check", "[x] lower" and "[X]", giving IDs 1, 2 and 4;
// without it, only 1 and 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultiEditorSearchTest,
    ::testing::Values(SearchCase{"IgnoreCaseFoldsAscii", "OUSE", kLanguages, true, {1, 2}},
                      SearchCase{"ExactCase", "ouse", kLanguages, false, {1, 2}},
                      SearchCase{"ExactCaseMisses", "OUSE", kLanguages, false, {}},
                      SearchCase{"MarksWithLowerXUnderIgnoreCase", "[X]", kComment, true, {1, 2, 4}},
                      SearchCase{"MarksExactly", "[X]", kComment, false, {1, 4}},
                      // Only A to Z are folded: ä does not find Ä.
                      SearchCase{"NonAsciiNotFolded", QStringLiteral("ärger"), kLanguages, true, {}},
                      SearchCase{"NonAsciiExact", QStringLiteral("Ärger"), kLanguages, true, {5}},
                      SearchCase{"OnlyCheckedFields", "heim", kSynonyms2, true, {1}},
                      SearchCase{"UncheckedFieldIgnored", "heim", kLanguages, true, {}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- duplicates

// Items with few distinct keys, case variants and identical twins, so the
// exchange sort meets many equal keys.
TMultiEditorVocabularyItemArray randomItems(quint32 seed, int count) {
  // A fixed seed makes each run repeat the same items, and the failing seed is printed in the
  // assertion.
  QRandomGenerator random(seed);
  // Upper and lower case pairs, a non-ASCII pair and two escaped characters, so many keys are
  // equal once case is ignored.
  const QStringList words = {"a", "A", "b", "B", "ab", "Ab", "c", "ä", "Ä", "z", QStringLiteral("\U0001F600"),
                             QStringLiteral("\uE000")};
  TMultiEditorVocabularyItemArray items;
  for (int i = 0; i < count; ++i) {
    const QString l1 = words.at(random.bounded(words.size()));
    const QString l2 = words.at(random.bounded(words.size()));
    // bounded(3) gives 0 to 2, so file indices run from 1 to 3 and IDs are unique. About one item
    // in four gets a synonym and one in five a comment, so rows that agree on both languages can
    // still differ.
    items.push_back(item(1 + random.bounded(3), i + 1, l1, l2, random.bounded(4) == 0 ? "s" : "",
                         QString(), random.bounded(5) == 0 ? "c" : ""));
  }
  return items;
}

TEST(MultiEditorDuplicatesTest, GivesTheRowsAndOrderOfTheExchangeSortOnGeneratedGroups) {
  // Counts run from 5 to 59: seed 6 gives 5 + 6 * 9 = 59, and seed 7 gives 5. The fast function
  // must return exactly the rows and order of the exchange-sort reference for both language fields
  // and both noIdentical settings. ASSERT stops at the first mismatch.
  for (quint32 seed = 1; seed <= 60; ++seed) {
    const TMultiEditorVocabularyItemArray items = randomItems(seed, 5 + static_cast<int>(seed % 7) * 9);
    for (MultiEditorField field : {MultiEditorField::Language1, MultiEditorField::Language2})
      for (bool noIdentical : {false, true})
        ASSERT_EQ(multieditor_duplicates(items, field, noIdentical),
                  multieditor_duplicatesByExchangeSort(items, field, noIdentical))
            << "seed " << seed << " field " << static_cast<int>(field) << " noIdentical " << noIdentical;
  }
}

TEST(MultiEditorDuplicatesTest, CaseVariantsInTwoFilesFormOneGroupHiddenOnlyWhenAllTextsAgree) {
  // Same ID in two files and keys that differ only in case: they group together, and because
  // Language2 differs the group survives noIdentical.
  const TMultiEditorVocabularyItemArray differing = {item(1, 7, "Haus", "house"), item(2, 7, "haus", "home")};
  EXPECT_EQ(multieditor_duplicates(differing, MultiEditorField::Language1, true), (std::vector<int>{0, 1}));

  const TMultiEditorVocabularyItemArray identical = {item(1, 7, "Haus", "House", "", "", "C"),
                                                     item(2, 7, "haus", "house", "", "", "c")};
  EXPECT_TRUE(multieditor_duplicates(identical, MultiEditorField::Language1, true).empty());
  EXPECT_EQ(multieditor_duplicates(identical, MultiEditorField::Language1, false), (std::vector<int>{0, 1}));
}

TEST(MultiEditorDuplicatesTest, ExchangeSortIsNotStableAndTheFastOrderFollowsIt) {
  // b0 b1 b2 a3 a4: the first pass swaps b0 with a3, the second b1 with a4,
  // so the b's end as b2 b0 b1.
  const TMultiEditorVocabularyItemArray items = {item(1, 1, "b"), item(1, 2, "b"), item(1, 3, "b"), item(1, 4, "a"),
                                                 item(1, 5, "a")};
  // A stable sort would give 3, 4, 0, 1, 2. Both functions must give the unstable order instead.
  const std::vector<int> expected = {3, 4, 2, 0, 1};
  EXPECT_EQ(multieditor_duplicatesByExchangeSort(items, MultiEditorField::Language1, false), expected);
  EXPECT_EQ(multieditor_duplicates(items, MultiEditorField::Language1, false), expected);
}

// ---------------------------------------------------------------- edits and counts

TEST(MultiEditorEditTest, EditMarksTheItemOfThatFileAndTrimsItsTexts) {
  // Items 0 and 1 share ID 3 but sit in different files, so the file index alone picks the row to
  // edit.
  TMultiEditorVocabularyItemArray items = {item(1, 3, "a"), item(2, 3, "a"), item(1, 4, "b")};
  // The five texts go in the order Language1, Language2, Synonyms1, Synonyms2, Comment. The return
  // value of 1 is the number of rows edited. Leading and trailing spaces and tabs are removed.
  EXPECT_EQ(multieditor_applyEdit(items, 2, 3, {" new\t", "two ", "", "", " [X] "}), 1);
  EXPECT_FALSE(items[0].Changed);
  EXPECT_TRUE(items[1].Changed);
  EXPECT_EQ(items[1].Language1, "new");
  EXPECT_EQ(items[1].Language2, "two");
  EXPECT_EQ(items[1].Comment, "[X]");
  // Counts are per file for files 1 to 2: index 0 is file 1.
  EXPECT_EQ(multieditor_changedCounts(items, 2), (std::vector<int>{0, 1}));
  EXPECT_EQ(multieditor_markedCounts(items, 2), (std::vector<int>{0, 1}));
}

TEST(MultiEditorEditTest, MarksAreCountedInEitherLetterCaseAsOnLoading) {
  // Expected {2, 1}. File 1 counts "[x]" and "[X]" but not "[ x]". File 2's comment holds two
  // marks yet counts once. File 3 lies outside the two counted files.
  TMultiEditorVocabularyItemArray items = {item(1, 1, "a"), item(1, 2, "b"), item(1, 3, "c"), item(2, 4, "d"),
                                           item(3, 5, "e")};
  items[0].Comment = "[x] lower";
  items[1].Comment = "upper [X]";
  items[2].Comment = "[ x] is no mark, nor is x]";
  items[3].Comment = "twice [x][X]";
  items[4].Comment = "[X]";  // a file number beyond the grid is not counted
  EXPECT_EQ(multieditor_markedCounts(items, 2), (std::vector<int>{2, 1}));
}

// ---------------------------------------------------------------- files

class MultiEditorFilesTest : public ::testing::Test {
protected:
  // TearDown clears the interface again so that no later code reaches this fixture's object after
  // it is destroyed.
  void SetUp() override { setMessageInterface(&m_messages); }
  void TearDown() override { setMessageInterface(nullptr); }

  // Writes keys File1 to FileN, numbered from 1, under the section, and saves the preferences
  // file.
  void group(const QString& section, const QStringList& files) {
    IniFile ini(getPreferencesFileName());
    for (int i = 0; i < files.size(); ++i) ini.writeString(section, "File" + QString::number(i + 1), files.at(i));
    ASSERT_TRUE(savePreferencesFile(ini));
  }

  // Declared before m_messages, so it is constructed first and destroyed last.
  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
};

TEST_F(MultiEditorFilesTest, GroupListsItsFilesWithFactsAndTheSameFileTwiceLoadsTwice) {
  VocabularyFixture file;
  VocabularyBuilder build(file);
  const int lesson = build.lesson("L");
  build.item({.lesson = lesson, .language1 = "one", .language2 = "eins", .comment = "[X]"});
  build.item({.lesson = lesson, .language1 = "two", .language2 = "zwei"});
  // Lesson 999 is never created, so this row is not counted or loaded.
  file.addItem(999, "orphan", "Waise");  // its lesson does not exist: not read
  VocabularyFixture empty;
  group("Group:Other", {file.path()});
  // The section header has a different letter case and a trailing space, and " Mine" is looked up
  // with a leading space. The blank entry is dropped, so five entries give four files.
  group("GROUP: Mine ", {file.path(), "  ", empty.path(), file.path(), m_user.filePath("missing.vok5")});

  QStringList log;
  const std::vector<MultiEditorFile> files =
      multieditor_groupFiles(" Mine", [&](const QString& line) { log << line; });
  // The four files are the file, the empty file, the file again and the missing path. The counts
  // come from the files themselves: 2 items with 1 marked, 0 for the empty file, and -1 for the
  // file that cannot be found.
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0].items, 2);
  EXPECT_EQ(files[0].marked, 1);
  EXPECT_EQ(files[0].language1, "English");
  EXPECT_EQ(files[1].items, 0);
  EXPECT_EQ(files[3].items, -1);
  // The trimmed name is logged first, then every group section seen, in file order.
  EXPECT_EQ(log.mid(0, 3), (QStringList{"Group name: Mine", "Section: Other", "Section: Mine"}));

  TMultiEditorVocabularyItemArray items;
  log.clear();
  // FileIndex is the position in the list plus 1, so the second copy of the file, listed third,
  // loads as file 3. "Vocabulary count" is the running total.
  multieditor_loadFiles(files, items, [&](const QString& line) { log << line; });
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].FileIndex, 1);
  EXPECT_EQ(items[2].FileIndex, 3);
  EXPECT_EQ(items[2].Language1, items[0].Language1);
  // The empty and the missing file are not opened at all.
  EXPECT_EQ(log, (QStringList{"Trying to load the file: " + file.path(), "Success.", "Vocabulary count: 2",
                              "Trying to load the file: " + file.path(), "Success.", "Vocabulary count: 4"}));
  // Both copies loaded their own "two" row.
  EXPECT_EQ(ids(items, multieditor_search(items, "two", {true, false, false, false, false}, true)).size(), 2u);
}

TEST_F(MultiEditorFilesTest, SavingWritesOnlyTheFiveTextsOfChangedItemsAndClearsTheMarks) {
  VocabularyFixture file;
  VocabularyBuilder build(file);
  const int lesson = build.lesson("L");
  const int first = build.item({.lesson = lesson, .language1 = "one", .language2 = "eins", .box12 = 3});
  build.item({.lesson = lesson, .language1 = "two", .language2 = "zwei"});
  // Sets columns outside the five texts on every row, to show that saving leaves them alone.
  file.exec("UPDATE Vocabulary SET Pronunciation1 = 'pr', ImageFilename = 'i.jpg'");
  group("Group:G", {file.path()});
  // Empty callbacks are accepted when no log is wanted.
  std::vector<MultiEditorFile> files = multieditor_groupFiles("G", {});
  TMultiEditorVocabularyItemArray items;
  multieditor_loadFiles(files, items, {});
  ASSERT_EQ(items.size(), 2u);
  multieditor_applyEdit(items, 1, first, {" uno ", "eins", "syn", "", "[X] note"});

  QStringList log;
  multieditor_saveChanges(files, items, [&](const QString& line) { log << line; });
  // One "Save entry" line per changed item, naming its file number and vocabulary ID.
  EXPECT_EQ(log, (QStringList{"Saving file ...", "Filename: " + file.path(),
                              "Save entry (fileid: 1, vocid: " + QString::number(first) + ").",
                              "Saving file complete."}));
  // A successful save clears the changed flag.
  EXPECT_EQ(multieditor_changedCounts(items, 1), (std::vector<int>{0}));
  const QString where = " FROM Vocabulary WHERE VocabularyID = " + QString::number(first);
  EXPECT_EQ(file.queryValue("SELECT Language1" + where).toString(), "uno");
  EXPECT_EQ(file.queryValue("SELECT Synonyms1" + where).toString(), "syn");
  EXPECT_EQ(file.queryValue("SELECT Comment" + where).toString(), "[X] note");
  // Pronunciation, image and box values keep what was set before the save.
  EXPECT_EQ(file.queryValue("SELECT Pronunciation1" + where).toString(), "pr");
  EXPECT_EQ(file.queryValue("SELECT ImageFilename" + where).toString(), "i.jpg");
  EXPECT_EQ(file.queryValue("SELECT Box12" + where).toInt(), 3);
  // The unedited row is not rewritten.
  EXPECT_EQ(file.queryValue("SELECT Language1 FROM Vocabulary WHERE VocabularyID <> " + QString::number(first))
                .toString(),
            "two");
}

TEST_F(MultiEditorFilesTest, ItemsOfAFileThatCannotBeOpenedStayChanged) {
  VocabularyFixture file;
  VocabularyBuilder build(file);
  const int id = build.item({.lesson = build.lesson("L"), .language1 = "one"});
  group("Group:G", {file.path()});
  std::vector<MultiEditorFile> files = multieditor_groupFiles("G", {});
  TMultiEditorVocabularyItemArray items;
  multieditor_loadFiles(files, items, {});
  multieditor_applyEdit(items, 1, id, {"changed", "", "", "", ""});
  // With the file gone the save cannot write it, so its item must keep its changed flag for a
  // later try.
  QFile::remove(file.path());
  multieditor_saveChanges(files, items, {});
  EXPECT_EQ(multieditor_changedCounts(items, 1), (std::vector<int>{1}));
}

}  // namespace
