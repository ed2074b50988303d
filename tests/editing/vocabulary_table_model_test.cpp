/*
 * Tests the search and table layer. It covers the SQL LIKE condition built from the checked search
 * fields, which model columns show matches, real searches against a vocabulary file, and edits
 * through VocabularyTableModel that must each write exactly one database field. It also covers the
 * headers of each layout, the two copy formats and the highlighted match ranges. The TableModel
 * fixture reads sqlite3_total_changes64 on the program's own connection, so a test can tell
 * whether an edit wrote a row.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "data/connection.h"
#include "data/lessons.h"
#include "editing/vocabulary_table_model.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/vocabulary_builder.h"
#include "support/vocabulary_fixture.h"

namespace {

TEST(SearchCondition, TermsOfTheCheckedFieldsInFixedOrder) {
  struct Case {
    SearchFields fields;
    QString condition;
  };
  // The fields are, in order, language 1, synonyms 1, language 2, synonyms 2 and comment. Checked
  // fields become terms joined by OR in that order inside " and (...) ", ready to add to a WHERE
  // clause. No checked field gives an empty string, so nothing is added.
  const Case cases[] = {
      {{true, false, true, false, false}, " and (Language1 like :PSP OR Language2 like :PSP) "},
      {{false, false, false, true, false}, " and (Synonyms2 like :PSP) "},
      {{false, false, false, false, true}, " and (Comment like :PSP) "},
      {{true, true, true, true, true},
       " and (Language1 like :PSP OR Synonyms1 like :PSP OR Language2 like :PSP OR Synonyms2 like :PSP OR "
       "Comment like :PSP) "},
      {{false, false, false, false, false}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(search_buildCondition(c.fields), c.condition);
}

TEST(SearchCondition, OnlyTheColumnsOfTheCheckedFieldsShowMatches) {
  VocabularyTableModel model;
  model.setItems(VocabularyTableLayout::Search, {});
  struct Case {
    SearchFields fields;
    std::vector<int> columns;  // never the number, ID or lesson name
  };
  // In the Search layout columns 0 to 2 are the number, ID and lesson name, so the five fields map
  // to columns 3 to 7 in the same order.
  const Case cases[] = {
      {{true, false, false, false, false}, {3}},
      {{false, true, false, true, false}, {4, 6}},
      {{false, false, true, false, true}, {5, 7}},
      {{true, true, true, true, true}, {3, 4, 5, 6, 7}},
      {{false, false, false, false, false}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(search_searchedColumns(model, c.fields), c.columns);
}

TEST(SearchCondition, FindsByLikeRulesInTheCheckedFieldsOnly) {
  VocabularyFixture file;
  VocabularyBuilder build{file};
  const int b = build.lesson("B");
  const int a = build.lesson("A");
  build.items({{.lesson = b, .language1 = "abc", .language2 = "x"},
               {.lesson = a, .language1 = "xAxC", .language2 = "y"},
               {.lesson = a, .language1 = "none", .language2 = "z", .comment = "abc [X]"},
               {.lesson = 77, .language1 = "abc", .language2 = "no lesson"}});
  ScriptedMessages messages;
  OpenedVocabularyFile open(file.path());
  struct Case {
    QString expression;
    SearchFields fields;
    QStringList found;  // Language1 in result order: lesson name, then ID
  };
  // The expression matches anywhere in a field: "abc" finds the comment "abc [X]". _ stands for
  // one character and % for any run, and ASCII case is ignored. Brackets are plain characters.
  // Results are sorted by lesson name, so "xAxC" in A comes before "abc" in B, and the item of the
  // non-existent lesson 77 is never found.
  const Case cases[] = {
      {"a_c", {.language1 = true}, {"xAxC", "abc"}},
      {"A%C", {.language1 = true, .language2 = true}, {"xAxC", "abc"}},
      {"abc", {.comment = true}, {"none"}},
      {"[X]", {.comment = true}, {"none"}},
      {"abc", {.language2 = true}, {}},
  };
  for (const Case& c : cases) {
    TDuplicateItemArray items;
    db_searchVocabulary(c.expression, search_buildCondition(c.fields), items);
    QStringList found;
    for (const TDuplicateItem& item : items) found << item.Language1;
    EXPECT_EQ(found, c.found) << c.expression.toStdString();
  }
  // None of the searches may show a message.
  EXPECT_TRUE(messages.shown.empty());
}

// A file with one item; the program's own connection counts the rows it
// changes (a trigger in the file would not run: files' triggers are off).
class TableModel : public ::testing::Test {
protected:
  void SetUp() override {
    VocabularyBuilder build{file};
    lesson = build.lesson("Lesson");
    id = build.item({.lesson = lesson, .language1 = "one", .language2 = "eins", .comment = "c", .synonyms1 = "s1",
                     .synonyms2 = "s2"});
    // The data layer opens the file only after the builder has written it. resetUpdates then
    // starts the change count at zero.
    open.emplace(file.path());
    resetUpdates();
  }
  // Closes the program's connection before the fixture file is removed.
  void TearDown() override { open.reset(); }

  QString column(const char* name) const {
    return file.queryValue(QString("SELECT %1 FROM Vocabulary WHERE VocabularyID = %2").arg(name).arg(id)).toString();
  }
  // Rows the data layer changed since the last reset.
  int updates() const { return static_cast<int>(sqlite3_total_changes64(dbx::connection().getHandle()) - changesBefore); }
  void resetUpdates() { changesBefore = sqlite3_total_changes64(dbx::connection().getHandle()); }
  // The item as the data layer gives it for a layout.
  TDuplicateItemArray itemsFor(VocabularyTableLayout layout) const {
    TDuplicateItemArray items;
    // In the DuplicatesLanguage2 layout the second language comes first, so the item's fields are
    // given swapped.
    if (layout == VocabularyTableLayout::DuplicatesLanguage2)
      items.push_back({id, "Lesson", "eins", "s2", "one", "s1", "c"});
    else
      items.push_back({id, "Lesson", "one", "s1", "eins", "s2", "c"});
    return items;
  }

  VocabularyFixture file;
  ScriptedMessages messages;
  int lesson = 0;
  int id = 0;
  sqlite3_int64 changesBefore = 0;
  std::optional<OpenedVocabularyFile> open;
};

TEST_F(TableModel, EditedCellWritesExactlyItsField) {
  using L = VocabularyTableLayout;
  struct Case {
    L layout;
    int column;
    const char* field;
  };
  // Search, DuplicatesLanguage1 and AllItems put the fields in columns 3 to 7. DuplicatesLanguage2
  // swaps the two language pairs. OneLesson has no lesson column, so language 1, language 2 and
  // comment are in columns 2, 4 and 6.
  const Case cases[] = {
      {L::Search, 3, "Language1"},        {L::Search, 4, "Synonyms1"},
      {L::Search, 5, "Language2"},        {L::Search, 6, "Synonyms2"},
      {L::Search, 7, "Comment"},          {L::DuplicatesLanguage1, 3, "Language1"},
      {L::DuplicatesLanguage2, 3, "Language2"}, {L::DuplicatesLanguage2, 4, "Synonyms2"},
      {L::DuplicatesLanguage2, 5, "Language1"}, {L::DuplicatesLanguage2, 6, "Synonyms1"},
      {L::DuplicatesLanguage2, 7, "Comment"},   {L::AllItems, 3, "Language1"},
      {L::AllItems, 7, "Comment"},        {L::OneLesson, 2, "Language1"},
      {L::OneLesson, 4, "Language2"},     {L::OneLesson, 6, "Comment"},
  };
  const char* fields[] = {"Language1", "Synonyms1", "Language2", "Synonyms2", "Comment"};
  for (const Case& c : cases) {
    // Each case first restores the original values, so every snapshot starts from the same row.
    file.exec(QString("UPDATE Vocabulary SET Language1='one', Synonyms1='s1', Language2='eins', Synonyms2='s2', "
                      "Comment='c' WHERE VocabularyID=%1").arg(id));
    resetUpdates();
    VocabularyTableModel model;
    model.setItems(c.layout, itemsFor(c.layout));
    model.setEditable(true);
    std::map<QString, QString> before;
    for (const char* f : fields) before[f] = column(f);
    std::vector<qint64> signalled;
    QObject::connect(&model, &VocabularyTableModel::itemUpdated, [&](qint64 v) { signalled.push_back(v); });
    ASSERT_TRUE(model.setData(model.index(0, c.column), " new text ", Qt::EditRole)) << c.field;
    // The text is stored as typed, blanks included, and every other field keeps its value.
    for (const char* f : fields)
      EXPECT_EQ(column(f), QString(f) == c.field ? QString(" new text ") : before[f]) << c.field << " " << f;
    EXPECT_EQ(model.cellText(0, c.column), " new text ");
    // itemUpdated fires once, carrying the item's ID.
    EXPECT_EQ(signalled, std::vector<qint64>{id});
    // The same text again writes nothing.
    ASSERT_TRUE(model.setData(model.index(0, c.column), " new text ", Qt::EditRole));
    // Only the first setData changed a row. The repeat with equal text writes nothing and sends no
    // signal.
    EXPECT_EQ(updates(), 1) << c.field;
    EXPECT_EQ(signalled.size(), 1u);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TableModel, NumberIdAndLessonColumnsAndReadOnlyModelsAreNeverWritten) {
  VocabularyTableModel model;
  model.setItems(VocabularyTableLayout::AllItems, itemsFor(VocabularyTableLayout::AllItems));
  // A model stays read-only until setEditable(true). Even then columns 0 to 2 cannot be edited,
  // and setData on them fails without writing.
  for (int column = 0; column < 8; ++column) EXPECT_FALSE(model.flags(model.index(0, column)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model.setData(model.index(0, 3), "x", Qt::EditRole));
  model.setEditable(true);
  for (int column : {0, 1, 2}) {
    EXPECT_FALSE(model.flags(model.index(0, column)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, column), "99", Qt::EditRole));
  }
  EXPECT_EQ(updates(), 0);
  // Column 0 shows the 1-based row number followed by a dot.
  EXPECT_EQ(model.cellText(0, 0), "1.");
  EXPECT_EQ(model.cellText(0, 1), QString::number(id));
  EXPECT_EQ(model.cellText(0, 2), "Lesson");
}

TEST_F(TableModel, HeadersFollowTheLayout) {
  VocabularyTableModel model;
  auto headers = [&] {
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column) texts << model.headerText(column);
    return texts;
  };
  model.setItems(VocabularyTableLayout::Search, {});
  // The language names in the headers come from the open file. OneLesson drops the lesson column
  // and so has seven columns.
  EXPECT_EQ(headers(), QStringList({"No.", "ID", "Lesson name", "English", "Synonyms", "German", "Synonyms", "Comment"}));
  model.setItems(VocabularyTableLayout::DuplicatesLanguage2, {});
  EXPECT_EQ(headers(), QStringList({"No.", "ID", "Lesson name", "German", "Synonyms", "English", "Synonyms", "Comment"}));
  model.setItems(VocabularyTableLayout::OneLesson, {});
  EXPECT_EQ(headers(), QStringList({"No.", "ID", "English", "Synonyms", "German", "Synonyms", "Comment"}));
}

TEST(TableCopies, TabSeparatedAndSemicolonCsv) {
  VocabularyFixture file;  // for the language names
  OpenedVocabularyFile open(file.path());
  VocabularyTableModel model;
  model.setItems(VocabularyTableLayout::AllItems,
                 {{7, "L", "a;b", "say \"hi\"", "two\nlines", "tab\there", "plain"}, {9, "L", "x", "", "y", "", ""}});
  // The CSV has no number column. Fields containing a semicolon, a quote or a newline are quoted,
  // with inner quotes doubled. A tab stays unquoted, and every row ends with a newline.
  EXPECT_EQ(vocabularyTable_toSemicolonCsv(model),
            "ID;Lesson name;English;Synonyms;German;Synonyms;Comment\n"
            "7;L;\"a;b\";\"say \"\"hi\"\"\";\"two\nlines\";tab\there;plain\n"
            "9;L;x;;y;;\n");
  // The same items in the Search layout gain the number column.
  model.setItems(VocabularyTableLayout::Search, model.items());
  // In the tab-separated copy, tabs and newlines inside a field become blanks and nothing is
  // quoted.
  EXPECT_EQ(vocabularyTable_toTabSeparated(model),
            "No.\tID\tLesson name\tEnglish\tSynonyms\tGerman\tSynonyms\tComment\n"
            "1\t7\tL\ta;b\tsay \"hi\"\ttwo lines\ttab here\tplain\n"
            "2\t9\tL\tx\t\ty\t\t\n");
}

TEST(SearchHighlight, MatchedPartsFollowLikeRules) {
  using Ranges = std::vector<std::pair<int, int>>;
  struct Case {
    QString text;
    QString expression;
    Ranges ranges;
  };
  // Ranges are (start, length) for each match. % takes the shortest run, so "a%b" covers only
  // "a..b". Only ASCII letters ignore case, "+" is a plain character, and an empty expression
  // gives no ranges.
  const Case cases[] = {
      {"Abc abc", "abc", {{0, 3}, {4, 3}}},
      {"xabcx", "a_c", {{1, 3}}},
      {"a..b..b", "a%b", {{0, 4}}},
      {"Ärger ärger", "ärger", {{6, 5}}},  // only ASCII letters ignore case
      {"1+1", "+", {{1, 1}}},
      {"abc", "", {}},
      {"abc", "x", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(search_matchRanges(c.text, c.expression), c.ranges) << c.text.toStdString();
}

}  // namespace
