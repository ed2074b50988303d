/*
 * Tests the CSV vocabulary import. It covers import_vocabulary writing checked rows into the open
 * vocabulary database, import_autoCheck unchecking rows that are already stored, and
 * import_titleRowCount counting leading title lines. The CsvImport fixture opens a fixture file as
 * the database in SetUp and frees it in TearDown. It keeps three sample rows with one check per
 * row, which tests overwrite before calling run. Results are read back with a single SQL query
 * that joins each item to its lesson name. ScriptedMessages gathers the texts shown to the user,
 * so each refusal can be compared word for word.
 */
#include <gtest/gtest.h>

#include "base/preferences.h"
#include "data/database.h"
#include "exchange/import_vocabulary.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

namespace {

class CsvImport : public ::testing::Test {
 protected:
  // ASSERT_TRUE stops the test at once if the fixture's file cannot be opened as the database.
  // TearDown frees it after each test, so every test starts from the fixture's empty file.
  void SetUp() override { ASSERT_TRUE(db_openDatabase(file.path())); }
  void TearDown() override { db_free(); }

  // Passes the members rows and checks together as the import's table, so a test changes them
  // first and then calls run. The lesson name only matters when oneLesson is true.
  bool run(const ImportColumns& columns, bool oneLesson = false, const QString& lessonName = {}) {
    return import_vocabulary({rows, checks}, columns, oneLesson, lessonName);
  }
  // Renders each stored item as lesson:language1=language2/synonyms1/comment/box12box21, joined by
  // '|' in VocabularyID order. For example, cat in Animals with both boxes at 3 reads
  // "Animals:cat=Katze/kitty/pet/33". With no items, group_concat yields NULL, which reads back as
  // an empty string.
  QString items() const {
    return file
        .queryValue(
            "SELECT group_concat(t, '|') FROM (SELECT l.Name || ':' || v.Language1 || '=' || v.Language2 || "
            "'/' || v.Synonyms1 || '/' || v.Comment || '/' || v.Box12 || v.Box21 AS t FROM Vocabulary v "
            "JOIN Lessons l ON v.LessonsID = l.LessonsID ORDER BY v.VocabularyID)")
        .toString();
  }
  int lessonCount() const { return file.queryValue("SELECT count(*) FROM Lessons").toInt(); }

  TemporaryUserDirectory user;
  VocabularyFixture file;
  ScriptedMessages messages;
  // Fields: lesson, language 1, language 2, comment, synonym 1.
  std::vector<QStringList> rows = {
      {"Animals", "cat", "Katze", "pet", "kitty"},
      {"Home", "house", "Haus", "", ""},
      {"Animals", "dog", "Hund", "", ""},
  };
  // One check per row, in row order: 1 imports the row and 0 leaves it out.
  std::vector<char> checks = {1, 1, 1};
  // Comment is column 3 and synonyms column 4, matching the field order of rows.
  const ImportColumns all{.lesson = 0, .language1 = 1, .language2 = 2, .synonyms1 = 4, .comment = 3};
};

TEST_F(CsvImport, RefusalsComeInOrderAndWriteNothing) {
  const ImportColumns noLanguages{.lesson = 0};
  const ImportColumns noLanguage2{.lesson = 0, .language1 = 1};
  // The cases pin the order of the checks. Nothing checked comes before a missing lesson name, and
  // a blank name such as "  " counts as missing. The lesson column is checked before the language
  // columns. An empty lesson field is refused in any row, checked or not, even when everything
  // goes into one lesson.
  const struct {
    const char* name;
    std::vector<char> checks;
    std::vector<QStringList> rows;
    ImportColumns columns;
    bool oneLesson;
    QString lessonName;
    QString message;
  } cases[] = {
      {"nothing checked",
       {0, 0, 0},
       rows,
       noLanguages,
       true,
       "",
       "All vocabulary items are unselected! Select at least one vocabulary item to do the import!"},
      {"one lesson without name", {1, 0, 0}, rows, noLanguages, true, "  ", "Please enter a name for the new lesson!"},
      {"no lesson column", {1, 0, 0}, rows, ImportColumns{}, false, "", "Please select column for \"Lesson\"!"},
      {"empty lesson in an unchecked row, even for one lesson",
       {1, 0, 0},
       {{"A", "a", "b"}, {" \t", "c", "d"}},
       noLanguages,
       true,
       "New",
       "Empty lesson names are not allowed!"},
      {"no language 1", {1, 1, 1}, rows, noLanguages, false, "", "Please select column for \"Language 1\"!"},
      {"no language 2", {1, 1, 1}, rows, noLanguage2, false, "", "Please select column for \"Language 2\"!"},
      {"no lesson column comes before languages",
       {1, 1, 1},
       rows,
       ImportColumns{},
       false,
       "",
       "Please select column for \"Lesson\"!"},
      {"one lesson needs no lesson column",
       {1, 1, 1},
       rows,
       ImportColumns{.language2 = 2},
       true,
       "X",
       "Please select column for \"Language 1\"!"},
  };
  // Messages are cleared per case, so each case must show exactly its own single message. Every
  // case is refused, so nothing reaches the file, which the two checks after the loop confirm.
  for (const auto& c : cases) {
    messages.clear();
    rows = c.rows;
    checks = c.checks;
    EXPECT_FALSE(run(c.columns, c.oneLesson, c.lessonName)) << c.name;
    EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.name;
  }
  EXPECT_EQ(lessonCount(), 0);
  EXPECT_EQ(items(), "");
}

TEST_F(CsvImport, CreatesOrReusesLessonsAndStartsInTheStartingBox) {
  file.addLesson("Home");
  // The StartingBox preference sets both boxes of new items: "3" gives Box12 3 and Box21 3, shown
  // as "33".
  writePreference("StartingBox", "3");
  // Only the first and third rows are checked, both in Animals. The existing Home lesson is left
  // untouched, and Animals is created once for both items.
  checks = {1, 0, 1};
  ASSERT_TRUE(run(all));
  EXPECT_TRUE(messages.texts().isEmpty());
  EXPECT_EQ(items(), "Animals:cat=Katze/kitty/pet/33|Animals:dog=Hund///33");
  EXPECT_EQ(lessonCount(), 2);  // "Home" was not needed and "Animals" made once

  // A second import adds to the existing lessons.
  checks = {0, 1, 0};
  // A StartingBox of "9" leads to box 5 in both directions, the same "55" an import yields when no
  // preference is written.
  writePreference("StartingBox", "9");
  ASSERT_TRUE(run(all));
  // Home already exists, so the house row reuses it and the lesson count stays at 2.
  EXPECT_EQ(lessonCount(), 2);
  EXPECT_TRUE(items().endsWith("|Home:house=Haus///55"));
}

TEST_F(CsvImport, AllIntoOneLessonIgnoresTheLessonColumn) {
  // With oneLesson no lesson column is needed, and the name "  Mixed " is trimmed. The swapped
  // language columns put the German words into Language1. Without synonym or comment columns those
  // fields stay empty.
  ASSERT_TRUE(run(ImportColumns{.language1 = 2, .language2 = 1}, true, "  Mixed "));
  EXPECT_EQ(items(), "Mixed:Katze=cat///55|Mixed:Haus=house///55|Mixed:Hund=dog///55");
  EXPECT_EQ(lessonCount(), 1);
}

TEST_F(CsvImport, AutomaticCheckUnchecksPairsAlreadyInTheFile) {
  const int lesson = file.addLesson("Old");
  file.addItem(lesson, "cat", "Katze");
  file.addItem(lesson, "dog", "Dogge");  // same language 1, other language 2
  // A row is unchecked only when its language 1 and language 2 pair is already stored. cat=Katze
  // matches; dog=Hund differs from dog=Dogge, and house is new. The result therefore goes from
  // {0,0,0} to {0,1,1}.
  std::vector<char> result = {0, 0, 0};
  ASSERT_TRUE(import_autoCheck({rows, checks}, all, result));
  EXPECT_EQ(result, (std::vector<char>{0, 1, 1}));

  // Refused without a language column; the checks stay as they were.
  result = {1, 0, 1};
  EXPECT_FALSE(import_autoCheck({rows, checks}, ImportColumns{.language1 = 1}, result));
  EXPECT_EQ(messages.texts(), QStringList{"Please select column for \"Language 2\"!"});
  EXPECT_EQ(result, (std::vector<char>{1, 0, 1}));

  // After an import every imported row is known.
  ASSERT_TRUE(run(all));
  ASSERT_TRUE(import_autoCheck({rows, checks}, all, result));
  EXPECT_EQ(result, (std::vector<char>{0, 0, 0}));
}

// Counts rows from the top while the first field starts with "Title:" or "Author:", in exactly
// that letter case, after any leading blanks. The first other row ends the count, including a row
// without fields. A row read with another separator still counts, because its single field begins
// with "Title:".
TEST(CsvTitleRows, OnlyLeadingTitleAndAuthorLinesCount) {
  const struct {
    const char* name;
    std::vector<QStringList> rows;
    size_t titleRows;
  } cases[] = {
      {"title and author, then items",
       {{"Title:", "Animals"}, {"Author:", "Ann"}, {"cat", "Katze"}, {"dog", "Hund"}},
       2},
      {"author alone", {{"Author:", "Ann"}, {"cat", "Katze"}}, 1},
      {"read with another separator: one field", {{"Title:\tAnimals"}, {"cat\tKatze"}}, 1},
      {"blanks before the prefix", {{" Title:", "Animals"}, {"cat", "Katze"}}, 1},
      {"nothing but title lines", {{"Title:", "Animals"}, {"Author:"}}, 2},
      {"a title line below an item is an item", {{"cat", "Katze"}, {"Title:", "Animals"}}, 0},
      {"the count stops at the first item", {{"Title:", "A"}, {"cat", "Katze"}, {"Author:", "Ann"}}, 1},
      {"a header row without colon", {{"Title", "Author"}, {"cat", "Katze"}}, 0},
      {"other letter case", {{"title:", "Animals"}, {"cat", "Katze"}}, 0},
      {"the prefix in another field", {{"x", "Title:"}, {"cat", "Katze"}}, 0},
      {"a row without fields", {{}, {"Title:", "A"}}, 0},
      {"no rows", {}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(import_titleRowCount(c.rows), c.titleRows) << c.name;
}

TEST_F(CsvImport, AutomaticCheckUnchecksLeadingTitleLinesOnly) {
  // As another trainer exports: title and author lines, then the items; a
  // word that happens to start like a title line further down is an item.
  rows = {{"Title:", "Animals"}, {"Author:", "Ann"}, {"", "cat", "Katze"}, {"", "Title:", "Titel:"}};
  checks = {1, 1, 1, 1};
  std::vector<char> result;
  // Only the two leading title rows are unchecked. The last row lies below an item, so it stays
  // checked although one of its fields begins with "Title:".
  ASSERT_TRUE(import_autoCheck({rows, checks}, ImportColumns{.language1 = 1, .language2 = 2}, result));
  EXPECT_EQ(result, (std::vector<char>{0, 0, 1, 1}));

  // Into one lesson, the unchecked title lines stay out of the file.
  checks = result;
  // With the checks taken from the automatic result, only the two item rows are imported into the
  // one lesson.
  ASSERT_TRUE(run(ImportColumns{.language1 = 1, .language2 = 2}, true, "Imported"));
  EXPECT_EQ(items(), "Imported:cat=Katze///55|Imported:Title:=Titel:///55");
}

}  // namespace
