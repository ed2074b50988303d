/*
 * Tests creating, opening and validating vocabulary files. It covers the message boxes that
 * validation failures produce, the rule that files which are not vocabulary files are left byte
 * for byte unchanged, the probes that work with or without an open file, and the defaults returned
 * when no file is open. ScriptedMessages records each box's title and text instead of showing it.
 * DatabaseTest's TearDown frees the connection after every test so that the next one starts
 * closed.
 */
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "data/connection.h"
#include "data/database.h"
#include "data/definitions.h"
#include "data/settings.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

namespace {

// SHA-256 of the whole file, used to prove a failed open changed nothing; if the file cannot be
// opened, the hash is taken over empty data.
QByteArray fileHash(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class DatabaseTest : public ::testing::Test {
protected:
  void TearDown() override { db_free(); }
  ScriptedMessages messages;
};

TEST_F(DatabaseTest, CreateValidateReopen) {
  QTemporaryDir dir;
  const QString path = dir.filePath("new.vok5");
  ASSERT_TRUE(db_createDatabase(path, "My words", "English", "German"));
  EXPECT_TRUE(db_isOpen());
  EXPECT_EQ(db_getFileName(), path);
  // Closing clears the file name along with the open state.
  db_closeConnection();
  EXPECT_FALSE(db_isOpen());
  EXPECT_EQ(db_getFileName(), "");

  // The second argument turns message boxes on; validation must pass silently for a file that was
  // just created.
  ASSERT_TRUE(db_openDatabase(path, true));
  EXPECT_TRUE(messages.shown.empty()) << messages.texts().join('|').toStdString();
  EXPECT_EQ(db_getSetting("Title"), "My words");
  EXPECT_EQ(db_getSetting("DescriptionLanguage1"), "English");
  EXPECT_EQ(db_getSetting("DescriptionLanguage2"), "German");
  EXPECT_EQ(db_getSetting("Version"), "1");
  EXPECT_EQ(db_getSetting("LastDirection"), "1");
  db_free();

  // Exactly four tables and five settings rows.
  SQLite::Database check(path.toStdString(), SQLite::OPEN_READONLY);
  // Names are sorted and SQLite's internal tables are excluded, so the result is deterministic.
  EXPECT_EQ(check.execAndGet("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master "
                             "WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name)")
                .getString(),
            "Lessons,Settings,Statistics,Vocabulary");
  // The settings are read in the table's stored order, without an ORDER BY.
  EXPECT_EQ(check.execAndGet("SELECT group_concat(Name || '=' || Value, ',') FROM Settings").getString(),
            "Title=My words,DescriptionLanguage1=English,DescriptionLanguage2=German,Version=1,LastDirection=1");
  // The stored CREATE statement must match the program's own definition text exactly.
  EXPECT_EQ(check.execAndGet("SELECT sql FROM sqlite_master WHERE name='Vocabulary'").getString(),
            kCreateVocabularyTable);
}

struct BrokenFileCase {
  const char* name;
  const char* sql;       // run on a valid new file
  bool showMessages;
  QStringList expected;  // texts of the boxes, in order
};

TEST_F(DatabaseTest, ValidationFailuresAndTheirMessages) {
  // Every case fails to open. With messages off, most cases show no box, but the extra-column case
  // is still expected to show one. Renaming Value to value is reported only as an unnecessary
  // column. Names that differ only by leading or trailing spaces count as ambiguous.
  const std::vector<BrokenFileCase> cases = {
      {"missing table, messages on", "DROP TABLE Statistics", true,
       {"The table Statistics is missing in the vocabulary file."}},
      {"missing table, messages off", "DROP TABLE Statistics", false, {}},
      {"extra column, messages off", "ALTER TABLE Vocabulary ADD COLUMN Extra TEXT", false,
       {"The column Extra is unnecessary in the table Vocabulary."}},
      {"generated column", "ALTER TABLE Vocabulary ADD COLUMN Big TEXT GENERATED ALWAYS AS (zeroblob(20000000))",
       true, {"The column Big is unnecessary in the table Vocabulary."}},
      {"stored generated column",
       "DROP TABLE Lessons; CREATE TABLE Lessons (LessonsID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, "
       "Upper TEXT AS (upper(Name)) STORED)",
       false, {"The column Upper is unnecessary in the table Lessons."}},
      {"missing column", "ALTER TABLE Lessons DROP COLUMN Name", true,
       {"The column Name is missing in the table Lessons."}},
      {"column in another case", "ALTER TABLE Settings RENAME COLUMN Value TO value", true,
       {"The column value is unnecessary in the table Settings."}},
      {"ambiguous lesson names", "INSERT INTO Lessons (Name) VALUES ('Unit 1'), ('Unit 1 ')", true,
       {"There are ambiguous lesson names!"}},
      {"ambiguous lesson names, messages off", "INSERT INTO Lessons (Name) VALUES ('A'), (' A')", false, {}},
  };
  for (const BrokenFileCase& c : cases) {
    VocabularyFixture file;
    file.exec(c.sql);
    messages.clear();
    EXPECT_FALSE(db_openDatabase(file.path(), c.showMessages)) << c.name;
    EXPECT_EQ(messages.texts(), c.expected) << c.name;
    // Every box shown during validation carries the same title.
    for (const auto& shown : messages.shown) EXPECT_EQ(shown.title, "Database error") << c.name;
    db_free();
  }
}

TEST_F(DatabaseTest, AcceptedVariantsOfTheFormat) {
  // Columns in another order and the merge's white space both pass.
  VocabularyFixture reordered;
  // The same columns in another order still pass.
  reordered.exec("DROP TABLE Lessons; CREATE TABLE Lessons (Name TEXT, LessonsID INTEGER PRIMARY KEY AUTOINCREMENT)");
  EXPECT_TRUE(db_openDatabase(reordered.path(), true));
  db_free();

  VocabularyFixture spaced;
  spaced.exec("DROP TABLE Settings; CREATE TABLE Settings (  SettingsID INTEGER PRIMARY KEY AUTOINCREMENT,  "
              "Name TEXT,  Value TEXT)");
  EXPECT_TRUE(db_openDatabase(spaced.path(), true));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DatabaseTest, FilesThatAreNotVocabularyFilesAreLeftUntouched) {
  QTemporaryDir dir;
  const QString text = dir.filePath("text.vok5");
  // Plain text, not an SQLite file at all.
  writeTextFile(text, "just some words\nin a text file\n");

  VocabularyFixture valid;
  valid.addLesson("L");
  QFile::copy(valid.path(), dir.filePath("truncated.vok5"));
  QFile truncated(dir.filePath("truncated.vok5"));
  // Cut to 100 bytes, shorter than an SQLite header page.
  truncated.resize(100);

  QFile::copy(valid.path(), dir.filePath("garbled.vok5"));
  {
    QFile garbled(dir.filePath("garbled.vok5"));
    garbled.open(QIODevice::ReadWrite);
    garbled.seek(1024);
    // Overwrites 2048 bytes from offset 1024 with a single filler byte, damaging the file's pages
    // while keeping its length.
    garbled.write(QByteArray(2048, '\x5a'));
  }

  for (const QString& path : {text, dir.filePath("truncated.vok5"), dir.filePath("garbled.vok5")}) {
    const QByteArray before = fileHash(path);
    messages.clear();
    EXPECT_FALSE(db_openDatabase(path, true)) << path.toStdString();
    ASSERT_GE(messages.shown.size(), 1u) << path.toStdString();
    EXPECT_EQ(messages.shown.front().title, "Database error");
    db_free();
    EXPECT_EQ(fileHash(path), before) << path.toStdString();
    // No rollback journal may be left beside the file either.
    EXPECT_FALSE(QFileInfo::exists(path + "-journal"));
  }
  // A text file: one message that says so, no missing table after it.
  messages.clear();
  // Repeated on the text file alone to check the exact box: only the damage message, with no
  // missing-table box after it.
  db_openDatabase(text, true);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The vocabulary file is damaged: file is not a database");
}

TEST_F(DatabaseTest, OpeningAMissingFileCreatesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("absent.vok5");
  // Opening must not create the missing path, which SQLite would otherwise do by default; one box
  // reports the failure.
  EXPECT_FALSE(db_openDatabase(path, true));
  EXPECT_EQ(messages.shown.size(), 1u);
  db_free();
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(DatabaseTest, ProbesAndVersion) {
  // Both probes work with no file open and leave none open.
  EXPECT_TRUE(db_isDatabaseAvailable());
  EXPECT_FALSE(db_isOpen());
  const QString version = db_getSQLiteVersion();
  EXPECT_TRUE(version.startsWith("3.")) << version.toStdString();
  EXPECT_FALSE(db_isOpen());  // the temporary connection is gone again

  // Probing or asking while a file is open leaves the file usable.
  VocabularyFixture file;
  ASSERT_TRUE(db_openDatabase(file.path(), true));
  EXPECT_TRUE(db_isDatabaseAvailable());
  EXPECT_TRUE(db_isOpen());
  // With a file open, the version matches the earlier answer, and the open connection still reads
  // and writes afterwards.
  EXPECT_EQ(db_getSQLiteVersion(), version);
  EXPECT_TRUE(db_setSetting("Title", "after version"));
  EXPECT_EQ(db_getSetting("Title"), "after version");
}

TEST_F(DatabaseTest, OperationsWithoutAnOpenFileReportAndReturnDefaults) {
  EXPECT_EQ(db_getSetting("Title"), "");
  EXPECT_FALSE(db_existsSetting("Title"));
  EXPECT_FALSE(db_setSetting("Title", "x"));
  EXPECT_FALSE(db_existsTable("Lessons"));
  // Four calls without a file open give four boxes.
  EXPECT_EQ(messages.shown.size(), 4u);  // one box per operation
}

// SQLite reads "Unit" as a string only when double-quoted string literals are enabled on the
// connection and no column has that name.
TEST_F(DatabaseTest, DoubleQuotedLiteralsWork) {
  VocabularyFixture file;
  file.addLesson("Unit");
  ASSERT_TRUE(db_openDatabase(file.path(), true));
  // The file's statements compare with texts in double quotes.
  EXPECT_EQ(dbx::connection().execAndGet("SELECT COUNT(*) FROM Lessons WHERE Name = \"Unit\"").getInt(), 1);
}

}  // namespace
