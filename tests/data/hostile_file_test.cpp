/*
 * Opens vocabulary files that carry foreign schema objects, damaged pages, locks, used-up key
 * numbers or keys above 32 bits. Each test checks the result of the data calls and the messages
 * collected by ScriptedMessages. Files are built with VocabularyFixture, whose own connection
 * reads back what was really written. TearDown closes the program's connection after every test,
 * so each open starts without one. Most tests end by asserting that no message was shown, or
 * exactly the one expected.
 */
#include <QCryptographicHash>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

#include "data/connection.h"
#include "data/database.h"
#include "data/definitions.h"
#include "data/lesson_table.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "data/statistics.h"
#include "support/other_program_lock.h"
#include "support/scripted_messages.h"
#include "support/vocabulary_fixture.h"

#include <sqlite3.h>

// Files that other tools wrote: their schema must run nothing on our behalf,
// damage and locks are refused with one clear message.
namespace {

class HostileFileTest : public ::testing::Test {
protected:
  // TearDown also runs when an ASSERT stops a test early, so a failed test cannot leave the shared
  // connection open for the next one.
  void TearDown() override { db_free(); }
  ScriptedMessages messages;
};

TEST_F(HostileFileTest, TriggersAndViewsOfTheFileNeverRun) {
  VocabularyFixture file;
  const int lesson = file.addLesson("Unit");
  const int item = file.addItem(lesson, "house", "Haus");
  // On any update or insert these triggers would delete all items and lessons, and logSettings
  // would add a row to Log; the counts below show that none of them fired.
  file.exec("CREATE TABLE Log (What TEXT);"
            "CREATE TRIGGER wipe AFTER UPDATE ON Vocabulary BEGIN DELETE FROM Vocabulary; DELETE FROM Lessons; END;"
            "CREATE TRIGGER wipeOnInsert AFTER INSERT ON Vocabulary BEGIN DELETE FROM Lessons; END;"
            "CREATE TRIGGER logSettings AFTER UPDATE ON Settings BEGIN INSERT INTO Log VALUES ('ran'); END;"
            "CREATE VIEW Everything AS SELECT * FROM Vocabulary;"
            "CREATE INDEX extraIndex ON Vocabulary (Language1);");
  // Extra triggers, views and indexes do not make a file invalid.
  ASSERT_TRUE(db_openDatabase(file.path(), true)) << messages.texts().join('|').toStdString();

  // Learning and editing write as usual; nothing the file asked for happens.
  EXPECT_TRUE(db_updateLearnedItem(item, "1", 4));
  TVocabularyItem loaded;
  db_loadVocabularyItem(item, loaded);
  loaded.Language2 = "das Haus";
  EXPECT_TRUE(db_updateVocabularyItem(loaded));
  TVocabularyItem added = loaded;
  added.Language1 = "tree";
  EXPECT_TRUE(db_addVocabularyItem(added));
  EXPECT_TRUE(db_setSetting("Title", "changed"));
  // Two items: the original house and the added tree, so neither trigger emptied the table.
  EXPECT_EQ(db_countVocabulary(), 2);
  EXPECT_EQ(file.queryValue("SELECT COUNT(*) FROM Lessons").toInt(), 1);
  EXPECT_EQ(file.queryValue("SELECT COUNT(*) FROM Log").toInt(), 0);
  // A view of the file cannot be read through our connection either.
  EXPECT_THROW(dbx::connection().execAndGet("SELECT COUNT(*) FROM Everything"), SQLite::Exception);
  EXPECT_TRUE(messages.shown.empty()) << messages.texts().join('|').toStdString();
}

TEST_F(HostileFileTest, EveryConnectionIsHardened) {
  VocabularyFixture file;
  ASSERT_TRUE(db_openDatabase(file.path(), true));
  sqlite3* handle = dbx::connection().getHandle();
  // Each case pairs a SQLite connection option with the value it must hold: 0 for off, 1 for on.
  const struct {
    int option;
    int expected;
  } cases[] = {{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0}, {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
               {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0}, {SQLITE_DBCONFIG_DEFENSIVE, 1},
               {SQLITE_DBCONFIG_DQS_DML, 1},        {SQLITE_DBCONFIG_DQS_DDL, 1}};
  for (const auto& c : cases) {
    int value = -1;
    // Passing -1 as the new value leaves the option unchanged and writes its current value into
    // value, so this call only reads.
    sqlite3_db_config(handle, c.option, -1, &value);
    EXPECT_EQ(value, c.expected) << "option " << c.option;
  }
  // Defensive mode: SQL cannot rewrite the schema behind the library's back.
  EXPECT_THROW(dbx::connection().exec("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql='x'"),
               SQLite::Exception);
}

// Hashes the whole file with SHA-256 so that a test can tell whether a refused open changed any
// byte.
QByteArray fileHash(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

TEST_F(HostileFileTest, CorruptPagesBehindIntactTablesAreRefusedOnce) {
  VocabularyFixture file;
  // The fixture's file is overwritten with a damaged copy that the open must detect.
  ASSERT_TRUE(writeDamagedCopy(file, file.path()));
  const QByteArray before = fileHash(file.path());
  // The open fails with exactly one "Database error" message naming the damage; the equal hash
  // afterwards shows that nothing was written to the file.
  EXPECT_FALSE(db_openDatabase(file.path(), true));
  ASSERT_EQ(messages.shown.size(), 1u) << messages.texts().join('|').toStdString();
  EXPECT_EQ(messages.shown[0].title, "Database error");
  EXPECT_TRUE(messages.shown[0].text.startsWith("The vocabulary file is damaged: ")) << messages.shown[0].text.toStdString();
  db_free();
  EXPECT_EQ(fileHash(file.path()), before);
}

TEST_F(HostileFileTest, ABriefLockIsWaitedFor) {
  // The watch exists before the open so that it sees the waits of the update below.
  LockWaitWatch watch;
  VocabularyFixture file;
  const int item = file.addItem(file.addLesson("Unit"), "house", "Haus");
  ASSERT_TRUE(db_openDatabase(file.path(), true));
  {
    // A lock that shuts out readers as well, released once the write waits.
    OtherProgramLock other(file.path(), "BEGIN EXCLUSIVE");
    // The callback runs when the update first waits on the lock; releasing the lock there lets the
    // retry succeed, and waited() confirms that a wait really happened.
    watch.onNextWait([&] { other.release(); });
    EXPECT_TRUE(db_updateLearnedItem(item, "1", 3));
    EXPECT_TRUE(watch.waited());
  }
  db_free();
  // Read after db_free through the fixture's connection: box 3 was really stored.
  EXPECT_EQ(file.queryValue(QStringLiteral("SELECT Box12 FROM Vocabulary WHERE VocabularyID=%1").arg(item)).toInt(), 3);
  EXPECT_TRUE(messages.shown.empty()) << messages.texts().join('|').toStdString();
}

TEST_F(HostileFileTest, AFileLockedForLongIsSaidToBeLocked) {
  VocabularyFixture file;
  // Held until the open has given up, however long its wait takes.
  OtherProgramLock other(file.path(), "BEGIN EXCLUSIVE");
  // The lock is held for the whole open, so the open uses up its wait and returns false; only then
  // is the lock released.
  EXPECT_FALSE(db_openDatabase(file.path(), false));
  other.release();
  // A long lock gives this single sentence rather than SQLite's own text.
  EXPECT_EQ(messages.texts(),
            QStringList{"The vocabulary file is locked by another program. Please try again later."});
  db_free();
}

TEST_F(HostileFileTest, AFileWhoseKeyNumbersAreUsedUpSaysSo) {
  // SQLite reports an AUTOINCREMENT key at its largest number as a full disk.
  struct Case {
    const char* what;
    const char* arrange;
    std::function<bool(int lesson)> write;
  };
  TVocabularyItem item;
  item.Language1 = "sun";
  // 9223372036854775807 is the largest signed 64-bit integer. Putting it in sqlite_sequence, or in
  // the key of an existing row of Vocabulary or Statistics, leaves AUTOINCREMENT no next number
  // for that table.
  const Case cases[] = {
      {"import", "UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'Vocabulary'",
       [&](int) { return db_addVocabularyItemsToLessons({item}, {"Unit"}); }},
      {"new item, largest key taken by a row", "UPDATE Vocabulary SET VocabularyID = 9223372036854775807",
       [&](int lesson) {
         item.LessonsID = lesson;
         return db_addVocabularyItem(item);
       }},
      {"new lesson", "UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'Lessons'",
       [](int) { return db_addLesson("Second"); }},
      {"learning phase", "INSERT INTO Statistics (StatisticsID, LessonsID) VALUES (9223372036854775807, -1)",
       [](int lesson) {
         TStatistics statistics;
         statistics.LessonsID = lesson;
         return db_storeLearningPhase(statistics, {});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    // Each case gets a fresh file, so one case's used-up numbers cannot affect the next.
    VocabularyFixture file;
    const int lesson = file.addLesson("Unit");
    file.addItem(lesson, "house", "Haus");
    file.exec(QString::fromLatin1(c.arrange));
    ASSERT_TRUE(db_openDatabase(file.path(), true));
    EXPECT_FALSE(c.write(lesson));
    db_free();
    // The expected message quotes the file path.
    EXPECT_EQ(messages.texts(), QStringList{"No more items can be added to the vocabulary file \"" + file.path() +
                                            "\": it has used up its numbers for new entries."});
  }
  // A full disk is still said as the library says it.
  EXPECT_EQ(dbx::writeErrorMessage(SQLite::Exception("database or disk is full", SQLITE_FULL)),
            "database or disk is full");
}

TEST_F(HostileFileTest, KeysBeyond32BitsReachTheirOwnRows) {
  // The big keys share their low 32 bits with lesson 1 and item 2.
  constexpr std::int64_t bigLesson = 4294967297, bigItem = 4294967298;
  VocabularyFixture file;
  // Lesson 1 and item 2 exist so that a key cut down to 32 bits would land on them instead of on
  // the big rows.
  file.exec("INSERT INTO Lessons (LessonsID, Name) VALUES (1, 'One'), (4294967297, 'Big');"
            "INSERT INTO Vocabulary (VocabularyID, LessonsID, Language1, Language2, Box12, Box21, LastLearned12, "
            "LastLearned21, Counter12, Counter21) VALUES (2, 1, 'one', 'eins', 5, 5, '', '', 0, 0), "
            "(4294967298, 4294967297, 'big', 'groß', 5, 5, '', '', 0, 0)");
  ASSERT_TRUE(db_openDatabase(file.path(), true));

  EXPECT_EQ(db_getLessonID("Big"), bigLesson);
  EXPECT_EQ(db_countVocabularyOfLesson(bigLesson), 1);
  TLessonTable table;
  std::vector<std::int64_t> lessonIds;
  db_fillLessonTable(table, true, 0, &lessonIds);
  // Lessons come back in name order, "Big" before "One", with each ID kept at full width.
  EXPECT_EQ(lessonIds, (std::vector<std::int64_t>{bigLesson, 1}));

  TVocabularyItem item;
  db_loadVocabularyItem(bigItem, item);
  EXPECT_EQ(item.VocabularyID, bigItem);
  EXPECT_EQ(item.LessonsID, bigLesson);
  EXPECT_EQ(item.Language1, "big");
  // Position 1: the big item is the only one in its lesson.
  EXPECT_EQ(db_getPositionInLesson(bigItem, "Big"), 1);

  // Learning the big lesson writes its own item only.
  EXPECT_TRUE(db_updateLearnedItem(bigItem, "1", 3));
  TStatistics phase;
  phase.LessonsID = bigLesson;
  EXPECT_TRUE(db_addStatistics(phase));
  TStatisticsArray phases;
  db_loadStatisticsOfLesson(bigLesson, "1", phases);
  ASSERT_EQ(phases.size(), 1u);
  EXPECT_EQ(phases[0].LessonsID, bigLesson);
  TVocabularyStatisticsOneLessonArray boxes;
  // The box statistics of direction 1 for the big lesson list only the big item.
  db_loadVocabularyStatisticsOfLesson(bigLesson, 1, boxes);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].VocabularyID, bigItem);
  // Item 2 keeps box 5 while the big item now has box 3, so the update reached only the big key.
  EXPECT_EQ(file.queryValue("SELECT Box12 FROM Vocabulary WHERE VocabularyID = 2").toInt(), 5);
  EXPECT_EQ(file.queryValue("SELECT Box12 FROM Vocabulary WHERE VocabularyID = 4294967298").toInt(), 3);

  // Moving and deleting reach the big keys, never lesson 1 and its item.
  EXPECT_TRUE(db_moveVocabularyItems({bigItem}, bigLesson));
  EXPECT_TRUE(db_deleteVocabularyItem(bigItem));
  EXPECT_TRUE(db_deleteLesson(bigLesson));
  // After the deletes only lesson 1 and item 2 remain.
  EXPECT_EQ(file.queryValue("SELECT group_concat(LessonsID) FROM Lessons").toString(), "1");
  EXPECT_EQ(file.queryValue("SELECT group_concat(VocabularyID) FROM Vocabulary").toString(), "2");
  EXPECT_TRUE(messages.shown.empty()) << messages.texts().join('|').toStdString();
}

}  // namespace
