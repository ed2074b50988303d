/*
 * Checks that each kind of write the program makes waits for another program's write transaction
 * on the same vocabulary file, then succeeds, leaving both changes in the file. Each WriteCase
 * pairs a label with a write function and an SQL check, and the test builds its file with two
 * lessons and two items whose ids reach the writes through FileIds. OtherProgramLock starts an
 * immediate transaction and inserts a setting. The LockWaitWatch callback releases that lock only
 * once our write has started waiting, which proves the wait happened rather than the two writes
 * merely running in sequence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "data/database.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "data/statistics.h"
#include "multieditor/multi_editor.h"
#include "support/other_program_lock.h"
#include "support/scripted_messages.h"
#include "support/vocabulary_fixture.h"

// Another program writing to the vocabulary file holds its write lock for a
// while. Every kind of write of ours waits for it, then succeeds, and both
// writes are in the file.
namespace {

// Filled by the test from the fixture's return values; zero until then.
struct FileIds {
  int unit = 0;
  int other = 0;
  int house = 0;
  int tree = 0;
};

struct WriteCase {
  const char* kind;
  std::function<bool(const VocabularyFixture&, const FileIds&)> write;
  const char* check;  // SQL giving 1 when the write is in the file
};

// Lets googletest print a case by its label instead of its raw bytes.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.kind; }

// The CSV case passes lesson -1 and names the lesson separately, and its check expects the item to
// land in "Unit".
TVocabularyItem newItem(std::int64_t lesson) {
  TVocabularyItem item;
  item.LessonsID = lesson;
  item.Language1 = "sun";
  item.Language2 = "Sonne";
  return item;
}

const WriteCase kCases[] = {
    {"CSV import", [](const auto&, const FileIds&) { return db_addVocabularyItemsToLessons({newItem(-1)}, {"Unit"}); },
     "SELECT COUNT(*) FROM Vocabulary v JOIN Lessons l USING (LessonsID) WHERE Language1='sun' AND l.Name='Unit'"},
    {"learning phase",
     [](const auto&, const FileIds& ids) {
       TStatistics statistics;
       statistics.LessonsID = ids.unit;
       statistics.NumberTotal = 1;
       // One statistics row plus one item result; the check wants house's Box12 set to 3 and
       // exactly one Statistics row.
       return db_storeLearningPhase(statistics, {{ids.house, "1", 3}});
     },
     "SELECT (SELECT Box12 FROM Vocabulary WHERE Language1='house') = 3 AND (SELECT COUNT(*) FROM Statistics) = 1"},
    {"editor: new item", [](const auto&, const FileIds& ids) { return db_addVocabularyItem(newItem(ids.unit)); },
     "SELECT COUNT(*) FROM Vocabulary WHERE Language1='sun'"},
    {"editor and correction: changed item",
     [](const auto&, const FileIds& ids) {
       TVocabularyItem item;
       // Loads the stored item first, so the update changes only Language2.
       db_loadVocabularyItem(ids.house, item);
       item.Language2 = "das Haus";
       return db_updateVocabularyItem(item);
     },
     "SELECT COUNT(*) FROM Vocabulary WHERE Language2='das Haus'"},
    {"editor: deleted item", [](const auto&, const FileIds& ids) { return db_deleteVocabularyItem(ids.tree); },
     "SELECT COUNT(*) = 0 FROM Vocabulary WHERE Language1='tree'"},
    {"lesson added", [](const auto&, const FileIds&) { return db_addLesson("Added"); },
     "SELECT COUNT(*) FROM Lessons WHERE Name='Added'"},
    {"lesson renamed", [](const auto&, const FileIds&) { return db_renameLesson("Unit", "Renamed"); },
     "SELECT COUNT(*) FROM Lessons WHERE Name='Renamed'"},
    {"lesson deleted", [](const auto&, const FileIds& ids) { return db_deleteLesson(ids.other); },
     "SELECT COUNT(*) = 0 FROM Lessons WHERE Name='Other'"},
    {"lessons merged",
     [](const auto&, const FileIds& ids) {
       // A merge is two writes, and both must report success; afterwards both items belong to
       // Other.
       return db_moveAllVocabulary(ids.unit, ids.other) && db_deleteStatisticsOfLesson(ids.unit);
     },
     "SELECT COUNT(*) = 2 FROM Vocabulary v JOIN Lessons l USING (LessonsID) WHERE l.Name='Other'"},
    {"lesson split", [](const auto&, const FileIds& ids) { return db_moveFirstVocabulary(ids.unit, ids.other, 1); },
     "SELECT COUNT(*) FROM Vocabulary v JOIN Lessons l USING (LessonsID) WHERE l.Name='Other' AND Language1='house'"},
    {"search or overview: cell edited",
     [](const auto&, const FileIds& ids) { return db_updateVocabularyField(ids.house, 1, "home"); },
     "SELECT COUNT(*) FROM Vocabulary WHERE Language1='home'"},
    {"overview: items moved",
     [](const auto&, const FileIds& ids) { return db_moveVocabularyItems({ids.tree}, ids.other); },
     "SELECT COUNT(*) FROM Vocabulary v JOIN Lessons l USING (LessonsID) WHERE l.Name='Other' AND Language1='tree'"},
    {"file settings", [](const auto&, const FileIds&) { return db_setSetting("Title", "New title"); },
     "SELECT COUNT(*) FROM Settings WHERE Name='Title' AND Value='New title'"},
    {"statistics reset", [](const auto&, const FileIds&) { return db_resetStatistics(4, 2); },
     "SELECT COUNT(*) = 0 FROM Vocabulary WHERE Box12 <> 2"},
    {"multi-file save",
     [](const VocabularyFixture& file, const FileIds& ids) {
       // The multi-file editor opens each file itself, while it is locked.
       db_free();
       // Success here is read from the item's Changed flag, which a successful save clears.
       TMultiEditorVocabularyItemArray items(1);
       items[0] = {1, ids.house, "house", "Heim", "", "", "", true};
       multieditor_saveChanges({{file.path(), "English", "German", 2, 0}}, items, {}, {});
       return !items[0].Changed;
     },
     "SELECT COUNT(*) FROM Vocabulary WHERE Language2='Heim'"},
};

class ConcurrentWrite : public ::testing::TestWithParam<WriteCase> {
protected:
  // Closes the connection so each parameter starts without an open file.
  void TearDown() override { db_free(); }

  LockWaitWatch watch;  // first in, last out: connections close before it goes
  // Collects message boxes instead of showing them; the test requires that none appear.
  ScriptedMessages messages;
};

TEST_P(ConcurrentWrite, WaitsForAnotherProgramsWriteAndKeepsBoth) {
  const WriteCase& c = GetParam();
  VocabularyFixture file;
  FileIds ids;
  ids.unit = file.addLesson("Unit");
  ids.other = file.addLesson("Other");
  ids.house = file.addItem(ids.unit, "house", "Haus");
  ids.tree = file.addItem(ids.unit, "tree", "Baum");
  // Opened with messages shown, so any problem during the write would be recorded.
  ASSERT_TRUE(db_openDatabase(file.path(), true));

  bool written = false;
  {
    // The other connection holds the write lock from here until it commits.
    OtherProgramLock other(file.path(), "BEGIN IMMEDIATE",
                           "INSERT INTO Settings (Name, Value) VALUES ('OtherProgram', 'was here')");
    // Released only once our write waits for it.
    watch.onNextWait([&] { other.release(); });
    // Blocks inside the write until the watch fires and the other side releases its lock.
    written = c.write(file, ids);
    // The other program must also be able to finish its own transaction after ours.
    EXPECT_TRUE(other.commit());
  }
  EXPECT_TRUE(written);
  EXPECT_TRUE(watch.waited()) << "the write never met the lock";
  EXPECT_TRUE(messages.shown.empty()) << messages.texts().join('|').toStdString();
  // Our connection is closed before the fixture reads the file directly.
  db_free();
  EXPECT_EQ(file.queryValue(QString::fromLatin1(c.check)).toInt(), 1);
  EXPECT_EQ(file.queryValue("SELECT Value FROM Settings WHERE Name='OtherProgram'").toString(), "was here");
}

// Test names keep only letters and digits of the label, so "editor: new item" becomes
// "editornewitem", as googletest requires.
INSTANTIATE_TEST_SUITE_P(EveryKindOfWrite, ConcurrentWrite, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WriteCase>& info) {
                           std::string name;
                           for (const char* p = info.param.kind; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
