/*
 * Tests the lesson and item queries of the data layer on files built with VocabularyBuilder. The
 * files are opened through OpenedVocabularyFile and read back with the fixture's own connection,
 * which sees only what was committed. Most tests build their rows before the open. Besides
 * results, the tests check that stored text is trimmed, that names differing only in blanks or
 * quotes are looked up correctly, and that failing writes leave nothing committed. They also check
 * that counts and lists skip items whose lesson row is missing. ScriptedMessages records every
 * error message the calls show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include "data/connection.h"
#include "data/database.h"
#include "data/lessons.h"
#include "data/statistics.h"
#include "support/scripted_messages.h"
#include "support/vocabulary_builder.h"

namespace {

// Makes every delete from Lessons fail, as a failure of the disk would.
int denyDeletingLessons(void*, int action, const char* table, const char*, const char*, const char*) {
  // Only deletes whose target is the Lessons table are denied; every other action, deletes from
  // Vocabulary included, is allowed, so db_deleteLesson fails partway through.
  return action == SQLITE_DELETE && table && std::string_view(table) == "Lessons" ? SQLITE_DENY : SQLITE_OK;
}

class LessonQueries : public ::testing::Test {
protected:
  VocabularyFixture file;
  VocabularyBuilder build{file};
  ScriptedMessages messages;

  // Reads one number through the fixture's own connection, outside the program's connection.
  long long count(const QString& sql) const { return file.queryValue(sql).toLongLong(); }
};

TEST_F(LessonQueries, AddLessonStoresTrimmedNameOnce) {
  OpenedVocabularyFile open(file.path());
  ASSERT_TRUE(open.ok());
  struct Case {
    QString name;
    bool added;
  };
  // A name that differs from an existing one only in outer blanks is the
  // same lesson: storing it would make the file refused at the next open.
  const Case cases[] = {{" Verbs\t", true}, {"Verbs", false}, {"Verbs  ", false}, {"\nVerbs", false},
                        {"verbs", true},    {"Say \"hi\"", true}, {"Say \"hi\" ", false}};
  // " Verbs\t" is stored as "Verbs", and the next three names trim to it and are refused. "verbs"
  // differs in case and is added. "Say \"hi\" " trims to the stored quoted name and is refused.
  // That leaves three lessons.
  for (const Case& c : cases) EXPECT_EQ(db_addLesson(c.name), c.added) << c.name.toStdString();
  EXPECT_EQ(count("select count(*) from Lessons"), 3);
  EXPECT_EQ(count("select count(*) from Lessons where Name = 'Verbs'"), 1);
  EXPECT_FALSE(db_hasAmbiguousLessonNames());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LessonQueries, WritersFindALessonStoredWithBlanksAroundItsName) {
  // Another tool stored "Unit " (the file is valid); our writers name it
  // "Unit". Adding a second "Unit" would make the file refused as ambiguous.
  TVocabularyItem item;
  item.Language1 = "sun";
  item.Language2 = "Sonne";
  struct Case {
    const char* what;
    std::function<bool()> write;
    bool result;
    const char* check;  // 1 when the write did the right thing
  };
  // Every write names "Unit" while the file holds "Unit ". The check query shows that the write
  // reached that lesson. In the second import the name " Unit\t" trims to "Unit", so that item
  // joins the house item in "Unit ", giving two there.
  const Case cases[] = {
      {"CSV import into one lesson", [&] { return db_addVocabularyItemsToLessons({item}, {"Unit"}); }, true,
       "SELECT COUNT(*) = 2 FROM Vocabulary WHERE LessonsID = (SELECT LessonsID FROM Lessons WHERE Name = 'Unit ')"},
      {"CSV import, lesson column with blanks",
       [&] { return db_addVocabularyItemsToLessons({item, item}, {"Other", " Unit\t"}); }, true,
       "SELECT COUNT(*) = 2 FROM Vocabulary WHERE LessonsID = (SELECT LessonsID FROM Lessons WHERE Name = 'Unit ')"},
      {"lesson added", [] { return db_addLesson("Unit"); }, false, "SELECT 1"},
      {"lesson looked up for a merge, split or move", [] { return db_existsLesson("Unit"); }, true, "SELECT 1"},
      {"lesson renamed", [] { return db_renameLesson("Unit", "Renamed"); }, true,
       "SELECT COUNT(*) FROM Lessons WHERE Name = 'Renamed'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh file per case keeps the writes of one case out of the next.
    VocabularyFixture fresh;
    const int unit = fresh.addLesson("Unit ");
    fresh.addLesson("Other");
    fresh.addItem(unit, "house", "Haus");
    {
      OpenedVocabularyFile open(fresh.path());
      ASSERT_TRUE(open.ok());
      EXPECT_EQ(db_getLessonID("Unit"), unit);
      EXPECT_EQ(c.write(), c.result);
    }
    EXPECT_EQ(fresh.queryValue(c.check).toInt(), 1);
    // Still two lessons, so no write created a second "Unit"; the reopen below shows the file is
    // not refused as ambiguous.
    EXPECT_EQ(fresh.queryValue("SELECT COUNT(*) FROM Lessons").toInt(), 2);
    OpenedVocabularyFile again(fresh.path());
    EXPECT_TRUE(again.ok());
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.texts().join('|').toStdString();

  // Names that only agree once trimmed of more than blanks are both allowed;
  // the exact one is found first.
  const int blank = build.lesson("Pair ");
  const int tab = build.lesson("Pair\t");
  OpenedVocabularyFile open(file.path());
  ASSERT_TRUE(open.ok());
  // "Pair\t" finds its exact match; "Pair" has none and resolves to the lesson stored as "Pair ".
  EXPECT_EQ(db_getLessonID("Pair\t"), tab);
  EXPECT_EQ(db_getLessonID("Pair "), blank);
  EXPECT_EQ(db_getLessonID("Pair"), blank);
}

TEST_F(LessonQueries, NamesWithQuotesAreLookedUpNotSpliced) {
  const int quoted = build.lesson("Say \"hi\"");
  const int plain = build.lesson("Food");
  OpenedVocabularyFile open(file.path());
  EXPECT_TRUE(db_existsLesson("Say \"hi\""));
  EXPECT_FALSE(db_existsLesson("Say"));
  EXPECT_EQ(db_getLessonID("Say \"hi\""), quoted);
  EXPECT_EQ(db_getLessonID("Food"), plain);
  // A name that would widen a spliced condition finds nothing.
  EXPECT_EQ(db_getLessonID("x\" or \"1\"=\"1"), -1);
  EXPECT_EQ(db_getLessonName(quoted), "Say \"hi\"");
  // An unknown ID gives an empty name.
  EXPECT_EQ(db_getLessonName(999), "");
  // The old name is matched after trimming and the new one is stored trimmed, as the lookup of
  // "Greetings" shows.
  EXPECT_TRUE(db_renameLesson(" Say \"hi\" ", "Greetings "));
  EXPECT_EQ(db_getLessonID("Greetings"), quoted);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LessonQueries, DeleteLessonIsOneTransaction) {
  const int lesson = build.lesson("Gone");
  build.item({.lesson = lesson, .language1 = "a", .language2 = "b"});
  build.item({.lesson = lesson, .language1 = "c", .language2 = "d"});
  build.phase({.lesson = lesson});
  // The second delete fails: the first must not stay committed.
  {
    OpenedVocabularyFile open(file.path());
    // The authorizer belongs to this open's connection, which closes at the end of the block, so
    // the second open below deletes without it.
    sqlite3_set_authorizer(dbx::connection().getHandle(), &denyDeletingLessons, nullptr);
    EXPECT_FALSE(db_deleteLesson(lesson));
    ASSERT_EQ(messages.shown.size(), 1u);
    // The one message shown is SQLite's text for a denied statement.
    EXPECT_EQ(messages.shown[0].text, "not authorized");
  }
  // Both items are still stored, so the delete from Vocabulary that ran before the denied one was
  // rolled back.
  EXPECT_EQ(count("select count(*) from Vocabulary"), 2);
  {
    OpenedVocabularyFile open(file.path());
    EXPECT_TRUE(db_deleteLesson(lesson));
  }
  EXPECT_EQ(count("select count(*) from Vocabulary"), 0);
  EXPECT_EQ(count("select count(*) from Lessons"), 0);
  EXPECT_EQ(count("select count(*) from Statistics"), 1);  // statistics are deleted on their own
}

TEST_F(LessonQueries, LessonTableJoinsItemsAndSkipsOrphans) {
  const int b = build.lesson("b lesson");
  const int a = build.lesson("B lesson");  // upper case sorts first (byte order)
  const int empty = build.lesson("empty");
  for (int i = 0; i < 3; ++i) build.item({.lesson = b, .language1 = "x", .language2 = "y"});
  build.item({.lesson = a, .language1 = "x", .language2 = "y"});
  // Lesson 77 has no row in Lessons, so this item is an orphan.
  build.item({.lesson = 77, .language1 = "orphan", .language2 = "y"});
  OpenedVocabularyFile open(file.path());

  TLessonTable table(12);
  std::vector<std::int64_t> ids{42};  // appended to, not cleared
  db_fillLessonTable(table, true, 0, &ids);
  // cell takes the column first and then the row: cell(1, 1) is the count of "b lesson", the
  // second row.
  EXPECT_EQ(table.titles[0], "Name");
  EXPECT_EQ(table.titles[1], "Count");
  ASSERT_EQ(table.rowCount(), 3);
  // "B lesson" has one item; the orphan in lesson 77 gives no row at all.
  EXPECT_EQ(table.rows[0], (QStringList{"B lesson", "1", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(table.cell(0, 1), "b lesson");
  EXPECT_EQ(table.cell(1, 1), "3");
  EXPECT_EQ(table.cell(0, 2), "empty");
  EXPECT_EQ(table.cell(1, 2), "0");
  // The IDs follow the row order a, b, empty, after the 42 that was already there.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{42, a, b, empty}));

  TLessonTable editor(4);
  editor.editorLessons = true;
  editor.titles[0] = "kept";
  // With false the titles are not set to Name and Count, so "kept" stays. With 1 as the last
  // argument the name is written to column 1, leaving column 0 empty.
  db_fillLessonTable(editor, false, 1);
  EXPECT_EQ(editor.titles, (QStringList{"kept", "", "   ", ""}));
  EXPECT_EQ(editor.rows[1], (QStringList{"", "b lesson", "3", "0"}));

  // Four items, the orphan included, yet counting by lesson gives 0 for lesson 77 because it has
  // no lesson row.
  EXPECT_EQ(db_countVocabulary(), 4);
  EXPECT_EQ(db_countVocabularyOfLesson(b), 3);
  EXPECT_EQ(db_countVocabularyOfLesson(empty), 0);
  EXPECT_EQ(db_countVocabularyOfLesson(77), 0);  // items without a lesson row
  QStringList names{"first"};
  db_getLessonNames(names);
  // The names are appended after "first", in the same byte order as the table.
  EXPECT_EQ(names, (QStringList{"first", "B lesson", "b lesson", "empty"}));
}

TEST_F(LessonQueries, CountsOfMarkedAndRows) {
  const int l = build.lesson("L");
  for (const char* comment : {"[X] check", "see [x]", "[ X]", "X", ""})
    build.item({.lesson = l, .language1 = "a", .language2 = "b", .comment = comment});
  build.item({.lesson = 9, .language1 = "a", .language2 = "b", .comment = "orphan [X]"});
  OpenedVocabularyFile open(file.path());
  // Of the six comments, three count as marked.
  EXPECT_EQ(db_countMarkedVocabulary(), 3);
  EXPECT_EQ(db_countRows("select * from Vocabulary where Comment = ''"), 1);
  // Zero rows also gives -1 but shows no message; only the SQL error below shows one.
  EXPECT_EQ(db_countRows("select * from Vocabulary where 0"), -1);
  EXPECT_FALSE(db_isVocabularyEmpty());
  EXPECT_TRUE(db_isStatisticsEmpty());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(db_countRows("select * from NoSuchTable"), -1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Database error");
}

TEST_F(LessonQueries, ItemsByPositionAndBack) {
  const int l = build.lesson("L");
  const int other = build.lesson("Other");
  const int first = build.item({.lesson = l, .language1 = "one", .language2 = "eins"});
  build.item({.lesson = other, .language1 = "elsewhere", .language2 = "x"});
  const int second = build.item({.lesson = l, .language1 = "two", .language2 = "zwei"});
  OpenedVocabularyFile open(file.path());
  struct Case {
    int position;
    int expectedId;  // 0: the record stays as it was
  };
  // Position 0 gives the same item as position 1. Position 3 is past the two items of L, so the
  // record keeps its ID of 0.
  const Case cases[] = {{1, first}, {0, first}, {2, second}, {3, 0}};
  for (const Case& c : cases) {
    TVocabularyItem item;
    db_loadVocabularyItemByPosition(c.position, "L", item);
    EXPECT_EQ(item.VocabularyID, c.expectedId) << c.position;
  }
  TVocabularyItem untouched;
  untouched.Comment = "mine";
  // For an unknown lesson every field of the record stays as it was, shown here by Comment.
  db_loadVocabularyItemByPosition(1, "No lesson", untouched);
  EXPECT_EQ(untouched.Comment, "mine");
  // Positions count only the items of the named lesson, so the item of Other stored between first
  // and second is skipped.
  EXPECT_EQ(db_getPositionInLesson(second, "L"), 2);
  // -1 for an item that is not in the named lesson, and for an unknown lesson.
  EXPECT_EQ(db_getPositionInLesson(first, "Other"), -1);
  EXPECT_EQ(db_getPositionInLesson(first, "No lesson"), -1);

  TVocabularyItem item;
  db_loadVocabularyItem(second, item);
  EXPECT_EQ(item.Language1, "two");
  EXPECT_EQ(item.LessonsID, l);
  EXPECT_EQ(item.Box12, 5);
  EXPECT_EQ(item.LastLearned21, "");
}

TEST_F(LessonQueries, ItemWritesTrimExceptTheSingleField) {
  const int l = build.lesson("L");
  OpenedVocabularyFile open(file.path());
  TVocabularyItem item;
  item.LessonsID = l;
  item.Language1 = "  house\n";
  item.Language2 = "\tHaus ";
  item.Comment = " c ";
  item.Box12 = 3;
  item.Box21 = 4;
  // The add trims all three texts but keeps both boxes.
  ASSERT_TRUE(db_addVocabularyItem(item));
  const int id = static_cast<int>(count("select max(VocabularyID) from Vocabulary"));
  TVocabularyItem stored;
  db_loadVocabularyItem(id, stored);
  EXPECT_EQ(stored.Language1, "house");
  EXPECT_EQ(stored.Language2, "Haus");
  EXPECT_EQ(stored.Comment, "c");
  EXPECT_EQ(stored.Box12, 3);
  EXPECT_EQ(stored.Box21, 4);
  // The pair lookup trims its arguments but compares case-sensitively.
  EXPECT_TRUE(db_existsVocabularyPair(" house", "Haus\t"));
  EXPECT_FALSE(db_existsVocabularyPair("House", "Haus"));

  stored.Language1 = " home ";
  stored.Box12 = 1;  // not written by the update
  ASSERT_TRUE(db_updateVocabularyItem(stored));
  // The multi-editor update trims as well, and like the plain update it leaves Box12 at 3.
  TMultiEditorVocabularyItem multi{0, id, "flat ", " Wohnung", "", "", "note ", true};
  ASSERT_TRUE(db_updateMultiEditorItem(multi));
  db_loadVocabularyItem(id, stored);
  EXPECT_EQ(stored.Language1, "flat");
  EXPECT_EQ(stored.Language2, "Wohnung");
  EXPECT_EQ(stored.Comment, "note");
  EXPECT_EQ(stored.Box12, 3);

  struct Case {
    int field;
    const char* column;
  };
  const Case fields[] = {{1, "Language1"}, {2, "Synonyms1"}, {3, "Language2"}, {4, "Synonyms2"}, {5, "Comment"}};
  for (const Case& c : fields) {
    // Fields 1 to 5 map to these columns, and the single-field write keeps the outer blanks.
    ASSERT_TRUE(db_updateVocabularyField(id, c.field, " kept blanks "));
    EXPECT_EQ(file.queryValue(QStringLiteral("select %1 from Vocabulary").arg(c.column)).toString(), " kept blanks ");
  }
  // Field numbers outside 1..5 and an ID of -1 return false and write nothing, as the count of 'x'
  // shows.
  EXPECT_FALSE(db_updateVocabularyField(id, 0, "x"));
  EXPECT_FALSE(db_updateVocabularyField(id, 6, "x"));
  EXPECT_FALSE(db_updateVocabularyField(-1, 1, "x"));
  EXPECT_EQ(count("select count(*) from Vocabulary where Language1 = 'x'"), 0);
  ASSERT_TRUE(db_deleteVocabularyItem(id));
  EXPECT_EQ(count("select count(*) from Vocabulary"), 0);
}

TEST_F(LessonQueries, MovingItems) {
  const int from = build.lesson("From");
  const int to = build.lesson("To");
  std::vector<std::int64_t> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(build.item({.lesson = from, .language1 = "w", .language2 = "v"}));
  OpenedVocabularyFile open(file.path());
  auto lessonOf = [&](int id) { return count(QStringLiteral("select LessonsID from Vocabulary where VocabularyID=%1").arg(id)); };

  // The -1 in the list is skipped; the valid IDs move and the call succeeds.
  ASSERT_TRUE(db_moveVocabularyItems({ids[4], -1, ids[1]}, to));
  EXPECT_EQ(lessonOf(ids[4]), to);
  EXPECT_EQ(lessonOf(ids[1]), to);
  EXPECT_EQ(lessonOf(ids[0]), from);
  // A list with no valid ID fails, as does a target lesson of -1.
  EXPECT_FALSE(db_moveVocabularyItems({-1, -2}, from));
  EXPECT_FALSE(db_moveVocabularyItems({ids[0]}, -1));
  EXPECT_EQ(lessonOf(ids[0]), from);

  // ids[1] and ids[4] have already moved, so the two smallest left are ids[0] and ids[2].
  ASSERT_TRUE(db_moveFirstVocabulary(from, to, 2));  // the two smallest IDs still in "From"
  EXPECT_EQ(lessonOf(ids[0]), to);
  EXPECT_EQ(lessonOf(ids[2]), to);
  EXPECT_EQ(lessonOf(ids[3]), from);
  // Moving the rest puts all six items in To.
  ASSERT_TRUE(db_moveAllVocabulary(from, to));
  EXPECT_EQ(db_countVocabularyOfLesson(to), 6);
}

TEST_F(LessonQueries, ListInsertIsAllOrNothing) {
  const int l = build.lesson("L");
  // An insert that fails in the middle of the list.
  file.exec(QStringLiteral("DROP TABLE Vocabulary; ") +
            QString::fromLatin1(kCreateVocabularyTable).chopped(1) +
            QStringLiteral(", CONSTRAINT refused CHECK (Language1 <> 'bad'))"));
  // Vocabulary was recreated above: chopped(1) drops the closing parenthesis of its definition so
  // that a named CHECK refusing Language1 'bad' can be appended.
  OpenedVocabularyFile open(file.path());
  TVocabularyItemArray items(3);
  for (TVocabularyItem& item : items) item.LessonsID = l;
  items[0].Language1 = "good";
  items[1].Language1 = "bad";
  items[2].Language1 = "late";
  // The second item breaks the constraint, and one message with SQLite's text is shown.
  EXPECT_FALSE(db_addVocabularyItems(items));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "CHECK constraint failed: refused");
  // The next write commits nothing of the failed list.
  EXPECT_TRUE(db_addLesson("Next"));
  // The lesson write above committed, yet no items are stored, so "good" from the failed list was
  // rolled back.
  EXPECT_EQ(count("select count(*) from Vocabulary"), 0);

  // The second item is retried with outer blanks, which the insert trims.
  items[1].Language1 = " fine ";
  EXPECT_TRUE(db_addVocabularyItems(items));
  TDuplicateItemArray all;
  db_loadAllVocabularyWithLesson(all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].Language1, "fine");
  EXPECT_EQ(all[1].LessonName, "L");
  // All three items come back, in ID order within lesson L.
  EXPECT_LT(all[0].VocabularyID, all[1].VocabularyID);
}

// Lists are written many rows per statement: every field lands in its own
// item, in list order, across full and partial statements, and lessons named
// in a list are reused or created once.
TEST_F(LessonQueries, ListsOfAnyLengthKeepOrderFieldsAndLessons) {
  const int existing = build.lesson("Existing");
  OpenedVocabularyFile open(file.path());
  // 63, 64 and 65 lie just below, at and above 64, with 1 and 150 as a short and a long list.
  for (const int length : {1, 63, 64, 65, 150}) {
    file.exec("DELETE FROM Vocabulary");
    TVocabularyItemArray items(static_cast<std::size_t>(length));
    QStringList lessons;
    for (int i = 0; i < length; ++i) {
      TVocabularyItem& item = items[static_cast<std::size_t>(i)];
      item.Language1 = QStringLiteral("word %1").arg(i);
      item.Language2 = QStringLiteral("Wort %1").arg(i);
      item.Comment = QStringLiteral(" note %1 ").arg(i);
      item.Box12 = i % 5 + 1;
      item.Box21 = 5 - i % 5;
      // Every third item goes to Existing and the rest to "New k" with k = length % 7 + i % 3. For
      // length 65 that gives "New 3" and "New 4", so names recur across lengths and must be
      // reused.
      lessons << (i % 3 == 0 ? QStringLiteral("Existing") : QStringLiteral("New %1").arg(length % 7 + i % 3));
    }
    ASSERT_TRUE(db_addVocabularyItemsToLessons(items, lessons)) << length;
    ASSERT_EQ(count("select count(*) from Vocabulary"), length);
    // A separate read-only connection reads the rows back, joined to their lessons and in ID
    // order.
    SQLite::Database db(file.path().toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement rows(db, "SELECT v.Language1, v.Language2, v.Comment, v.Box12, v.Box21, l.Name, v.LessonsID "
                               "FROM Vocabulary v JOIN Lessons l ON l.LessonsID = v.LessonsID ORDER BY v.VocabularyID");
    for (int i = 0; i < length && rows.executeStep(); ++i) {
      EXPECT_EQ(rows.getColumn(0).getString(), QStringLiteral("word %1").arg(i).toStdString()) << length;
      EXPECT_EQ(rows.getColumn(1).getString(), QStringLiteral("Wort %1").arg(i).toStdString()) << length;
      EXPECT_EQ(rows.getColumn(2).getString(), QStringLiteral("note %1").arg(i).toStdString()) << length;  // trimmed
      EXPECT_EQ(rows.getColumn(3).getInt(), i % 5 + 1) << length;
      EXPECT_EQ(rows.getColumn(4).getInt(), 5 - i % 5) << length;
      EXPECT_EQ(QString::fromStdString(rows.getColumn(5).getString()), lessons.at(i)) << length;
      if (i % 3 == 0) EXPECT_EQ(rows.getColumn(6).getInt(), existing) << length;
    }
    // Existing is reused at every length. Across all five lengths no name is stored twice,
    // although names such as "New 3" recur.
    EXPECT_EQ(count("select count(*) from Lessons where Name = 'Existing'"), 1) << length;
  }
  // Each new name became one lesson.
  EXPECT_EQ(count("select count(*) from (select Name from Lessons group by Name having count(*) > 1)"), 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LessonQueries, LoadingListsAndSearching) {
  const int z = build.lesson("Zoo");
  const int a = build.lesson("Animals");
  const int zooItem = build.item({.lesson = z, .language1 = "lion", .language2 = "Löwe", .comment = "big cat"});
  const int first = build.item({.lesson = a, .language1 = "cat", .language2 = "Katze", .synonyms2 = "Mieze"});
  const int second = build.item({.lesson = a, .language1 = "dog", .language2 = "Hund"});
  build.item({.lesson = 50, .language1 = "orphan cat", .language2 = "x"});
  OpenedVocabularyFile open(file.path());

  TDuplicateItemArray all;
  db_loadAllVocabularyWithLesson(all);
  ASSERT_EQ(all.size(), 3u);
  // Animals' items come first although Zoo was created first; the orphan in lesson 50 is left out.
  EXPECT_EQ(all[0], (TDuplicateItem{first, "Animals", "cat", "", "Katze", "Mieze", ""}));
  EXPECT_EQ(all[1].VocabularyID, second);
  EXPECT_EQ(all[2].VocabularyID, zooItem);

  // The list starts with one entry to show that the search replaces its contents.
  TDuplicateItemArray found{TDuplicateItem{}};
  // The search text is bound to :PSP. "CAT" finds cat and the comment "big cat" but not the orphan
  // item, because LIKE ignores ASCII case.
  db_searchVocabulary("CAT", " and (Language1 like :PSP or Comment like :PSP)", found);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].VocabularyID, first);
  EXPECT_EQ(found[1].VocabularyID, zooItem);
  // A condition that does not use :PSP fails: the list is emptied and one message is shown.
  db_searchVocabulary("cat", " and Language1 = 'cat'", found);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(messages.shown.size(), 1u);

  TVocabularyItemArray items;
  // The caller supplies the whole query; the array is filled in the order it gives.
  db_loadVocabularyArray("select * from Vocabulary where LessonsID = " + QString::number(a) +
                             " order by VocabularyID",
                         items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Synonyms2, "Mieze");
  EXPECT_EQ(items[1].Language2, "Hund");
  // A query with no rows leaves the array empty.
  db_loadVocabularyArray("select * from Vocabulary where 0", items);
  EXPECT_TRUE(items.empty());
}

}  // namespace
