// kill -9 at random moments during the program's writes; the file opened
// again must be sound and hold exactly the rows of before or of after a whole
// write. The kills are bounded in number, and each run in time.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <random>

#include "support/test_environment.h"
#include "support/vocabulary_builder.h"
#include "support/vocabulary_fixture.h"

namespace {

constexpr int kKills = 10;

// Opens the file read-write as the program would (rolling back what a killed
// writer left in its journal) and runs SQLite's integrity check.
QString integrityOf(const QString& path) {
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  SQLite::Statement check(db, "PRAGMA integrity_check");
  QStringList lines;
  while (check.executeStep()) lines << QString::fromStdString(check.getColumn(0).getString());
  return lines.join('\n');
}

qint64 valueOf(const QString& path, const char* sql) {
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
  SQLite::Statement query(db, sql);
  return query.executeStep() ? query.getColumn(0).getInt64() : -1;
}

std::mt19937& randomSource() {
  static std::mt19937 source(std::random_device{}());
  return source;
}

int randomDelayMs(int upTo) { return std::uniform_int_distribution<int>(0, upTo)(randomSource()); }

// Starts the program, waits for its "ready" line when it prints one, lets it
// run for the delay and kills it with SIGKILL.
void runAndKill(const QString& program, const QStringList& args, bool waitForReady, int delayMs) {
  QProcess process;
  process.start(program, args);
  ASSERT_TRUE(process.waitForStarted(10000));
  if (waitForReady) ASSERT_TRUE(process.waitForReadyRead(30000)) << process.readAllStandardError().toStdString();
  QThread::msleep(static_cast<unsigned long>(delayMs));
  process.kill();  // SIGKILL
  process.waitForFinished(10000);
}

// Items that learned together: every item's counter is the number of stored
// phases and its box that of the last phase.
TEST(CrashLoop, KilledWhileStoringLearningPhases) {
  TemporaryUserDirectory user;
  VocabularyFixture file;
  VocabularyBuilder build(file);
  const int lesson = build.lesson("Unit");
  std::vector<VocabularyBuilder::Item> items;
  for (int i = 0; i < 300; ++i) items.push_back(testItem(lesson, QStringLiteral("w%1").arg(i)));
  build.items(items);

  for (int kill = 0; kill < kKills; ++kill) {
    const int delay = randomDelayMs(250);
    runAndKill(QStringLiteral(WH_CRASH_WRITER_PATH), {"phase", file.path()}, true, delay);
    SCOPED_TRACE(testing::Message() << "kill " << kill << " after " << delay << " ms");
    ASSERT_EQ(integrityOf(file.path()), "ok");
    const qint64 phases = valueOf(file.path(), "SELECT count(*) FROM Statistics");
    EXPECT_EQ(valueOf(file.path(), "SELECT count(*) FROM Vocabulary"), 300);
    EXPECT_EQ(valueOf(file.path(), "SELECT count(DISTINCT Counter12) FROM Vocabulary"), 1);
    EXPECT_EQ(valueOf(file.path(), "SELECT min(Counter12) FROM Vocabulary"), phases);
    EXPECT_EQ(valueOf(file.path(), "SELECT max(NumberTotal) FROM Statistics"), phases == 0 ? -1 : phases)
        << "the statistics rows are phases 1 to n";
    if (phases > 0) {
      EXPECT_EQ(valueOf(file.path(), "SELECT count(*) FROM Vocabulary WHERE Box12 <> (Counter12 % 5) + 1"), 0);
    }
    // The next run goes on from here.
  }
}

// The multi-file editor saves file by file: each file holds its items as
// they were before a save round or after it, never a mixture.
TEST(CrashLoop, KilledWhileSavingSeveralFiles) {
  TemporaryUserDirectory user;
  std::vector<std::unique_ptr<VocabularyFixture>> files;
  QStringList paths;
  for (int f = 0; f < 3; ++f) {
    files.push_back(std::make_unique<VocabularyFixture>());
    VocabularyBuilder build(*files.back());
    const int lesson = build.lesson("Unit");
    std::vector<VocabularyBuilder::Item> items;
    for (int i = 0; i < 150; ++i) items.push_back(testItem(lesson, QStringLiteral("w%1").arg(i), "round 0"));
    build.items(items);
    paths << files.back()->path();
  }

  for (int kill = 0; kill < kKills; ++kill) {
    const int delay = randomDelayMs(250);
    runAndKill(QStringLiteral(WH_CRASH_WRITER_PATH), QStringList{"multisave"} + paths, true, delay);
    SCOPED_TRACE(testing::Message() << "kill " << kill << " after " << delay << " ms");
    for (const QString& path : paths) {
      ASSERT_EQ(integrityOf(path), "ok") << path.toStdString();
      EXPECT_EQ(valueOf(path, "SELECT count(*) FROM Vocabulary"), 150);
      EXPECT_EQ(valueOf(path, "SELECT count(DISTINCT Language2) FROM Vocabulary"), 1) << path.toStdString();
    }
  }
}

// An import adds its lessons and items together or not at all.
TEST(CrashLoop, KilledWhileImportingCsv) {
  TemporaryUserDirectory user;
  VocabularyFixture original;
  VocabularyBuilder build(original);
  const int verbs = build.lesson("Verbs");
  build.item(testItem(verbs, "go", "gehen"));
  QByteArray csv;
  for (int i = 0; i < 10000; ++i) csv += QStringLiteral("Lesson %1;word %2;Wort %2\n").arg(i % 40).arg(i).toUtf8();
  const QString csvPath = original.directory() + "/items.csv";
  writeTextFile(csvPath, csv);
  const QString path = original.directory() + "/copy.vok5";
  const QStringList args = {"import-csv",         path, csvPath, "--lesson-column", "1", "--language1-column", "2",
                            "--language2-column", "3"};

  // How long a whole import takes here decides the range of the kills.
  ASSERT_TRUE(QFile::copy(original.path(), path));
  QElapsedTimer timer;
  timer.start();
  QProcess whole;
  whole.start(QStringLiteral(WH_CLI_PATH), args);
  ASSERT_TRUE(whole.waitForFinished(60000));
  ASSERT_EQ(whole.exitCode(), 0) << whole.readAllStandardError().toStdString();
  const int duration = static_cast<int>(timer.elapsed());
  ASSERT_EQ(valueOf(path, "SELECT count(*) FROM Vocabulary"), 10001);

  int before = 0;
  int after = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + suffix);
    ASSERT_TRUE(QFile::copy(original.path(), path));
    const int delay = randomDelayMs(duration);
    runAndKill(QStringLiteral(WH_CLI_PATH), args, false, delay);
    SCOPED_TRACE(testing::Message() << "kill " << kill << " after " << delay << " of " << duration << " ms");
    ASSERT_EQ(integrityOf(path), "ok");
    const qint64 items = valueOf(path, "SELECT count(*) FROM Vocabulary");
    const qint64 lessons = valueOf(path, "SELECT count(*) FROM Lessons");
    EXPECT_TRUE((items == 1 && lessons == 1) || (items == 10001 && lessons == 41))
        << items << " items, " << lessons << " lessons";
    (items == 1 ? before : after) += 1;
  }
  RecordProperty("killed before", before);
  RecordProperty("killed after", after);
}

}  // namespace
