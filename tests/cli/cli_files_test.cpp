// What the command-line tool does with the files it writes and reads: no
// output replaces an input or anything but a regular file, names that are
// not valid UTF-8 are written under their own bytes, inputs are bounded, and
// a kill at any moment leaves the old output or a complete new one.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

namespace {

struct ProgramRun {
  int exitCode = -1;
  QByteArray out;
  QString err;
};

// Runs the tool through a shell, which puts the bytes "<folder>/caf\351" in
// place of @RAW@ at the start of an argument: QProcess hands arguments over
// as text and cannot carry them. `prefix` runs before (e.g. a ulimit).
ProgramRun cli(const QStringList& args, const QString& folder = QStringLiteral("/"), const QString& prefix = {}) {
  QProcess process;
  const QString script = prefix +
                         "\nraw=$(printf '%s/caf\\351' \"$1\"); shift\n"
                         "for a do shift; case \"$a\" in @RAW@*) set -- \"$@\" \"$raw${a#@RAW@}\";; "
                         "*) set -- \"$@\" \"$a\";; esac; done\n"
                         "exec \"$@\"";
  process.start("/bin/sh", QStringList{"-c", script, "sh", folder, QStringLiteral(WH_CLI_PATH)} + args);
  EXPECT_TRUE(process.waitForFinished(60000)) << args.join(' ').toStdString();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
          QString::fromUtf8(process.readAllStandardError())};
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CliFiles : public ::testing::Test {
protected:
  void SetUp() override {
    first.addItem(first.addLesson("Verbs"), "go", "gehen");
    second.addItem(second.addLesson("Nouns"), "tree", "Baum");
  }
  QString path(const char* name) const { return user.filePath(QString::fromLatin1(name)); }

  TemporaryUserDirectory user;
  VocabularyFixture first;
  VocabularyFixture second;
};

TEST_F(CliFiles, OutputsThatAreInputsOrNoRegularFilesAreRefused) {
  const QString vok2 = path("old.vok2");
  writeTextFile(vok2, "<vok><head/><e><l>L</l><a>a</a></e></vok>");
  const QString rules = path("de.rules");
  writeTextFile(rules, "a\nb\n");
  const QString hardLink = path("hard.vok5");
  ASSERT_EQ(::link(QFile::encodeName(first.path()).constData(), QFile::encodeName(hardLink).constData()), 0);
  const QString fifo = path("pipe");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString loop = path("loop.vok5");
  ASSERT_TRUE(QFile::link(loop, loop));
  const QString folder = path("folder.vok5");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString csv = path("in.csv");
  writeTextFile(csv, "L;a;b\n");
  const QString notRegular = "is not a regular file";
  const QString isInput = "is a file being read or the open vocabulary file";
  const struct {
    QStringList args;
    QString part;  // of standard error, or of standard output for merge
  } cases[] = {
      {{"export-csv", first.path(), first.path(), "--overwrite"}, isInput},
      {{"export-csv", first.path(), hardLink, "--overwrite"}, isInput},
      {{"export-csv", first.path(), first.directory() + "/./fixture.vok5", "--overwrite"}, isInput},
      {{"convert-vok2", vok2, vok2, "--overwrite"}, isInput},
      {{"convert-vok2", vok2, rules, "--rules", rules, "--overwrite"}, isInput},
      {{"merge", hardLink, first.path(), second.path(), "--overwrite"}, "must not be one of the input files"},
      {{"export-csv", first.path(), fifo, "--overwrite"}, notRegular},
      {{"export-csv", first.path(), loop, "--overwrite"}, notRegular},
      {{"convert-vok2", vok2, folder, "--overwrite"}, notRegular},
      {{"merge", fifo, first.path(), second.path(), "--overwrite"}, "Output file is not a regular file"},
      {{"merge", "/dev/null", first.path(), second.path(), "--overwrite"}, "Output file is not a regular file"},
      {{"new", loop, "--title", "T", "--language1", "A", "--language2", "B", "--overwrite"}, notRegular},
      {{"new", folder, "--title", "T", "--language1", "A", "--language2", "B", "--overwrite"}, notRegular},
      // Inputs: a FIFO is never waited on, /dev/zero never read without end.
      {{"import-csv", first.path(), fifo, "--lesson", "L", "--language1-column", "1", "--language2-column", "2"},
       notRegular},
      {{"import-csv", first.path(), "/dev/zero", "--lesson", "L", "--language1-column", "1", "--language2-column", "2"},
       notRegular},
      {{"import-csv", first.path(), folder, "--lesson", "L", "--language1-column", "1", "--language2-column", "2"},
       notRegular},
      {{"convert-vok2", fifo, path("x.csv")}, notRegular},
      {{"convert-vok2", "/dev/zero", path("x.csv")}, notRegular},
      {{"convert-vok2", vok2, path("x.csv"), "--rules", fifo}, notRegular},
      {{"merge", path("x.vok5"), first.path(), fifo}, "Input file #2: \"" + fifo + "\" is not a regular file"},
  };
  const QByteArray before = fileBytes(first.path());
  const QByteArray vok2Before = fileBytes(vok2);
  const QByteArray rulesBefore = fileBytes(rules);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ProgramRun run = cli(c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(c.part) || QString::fromUtf8(run.out).contains(c.part)) << run.err.toStdString();
  }
  EXPECT_EQ(fileBytes(first.path()), before);
  EXPECT_EQ(fileBytes(vok2), vok2Before);
  EXPECT_EQ(fileBytes(rules), rulesBefore);
  EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
  EXPECT_TRUE(QFileInfo(loop).isSymLink() && QFileInfo(folder).isDir());
  EXPECT_FALSE(QFileInfo::exists(path("x.csv")) || QFileInfo::exists(path("x.vok5")));
}

// Outputs whose names are not valid UTF-8 get exactly the given bytes, and
// nothing is said to be done that was not.
TEST_F(CliFiles, OutputNamesThatAreNotUtf8AreWrittenUnderTheirBytes) {
  const QByteArray raw = QFile::encodeName(user.path()) + "/caf\351";
  const QString copy = path("copy.vok5");
  // An old output to replace, reached later through a hard link with a plain name.
  ASSERT_TRUE(QFile::copy(second.path(), copy));
  ASSERT_EQ(::link(QFile::encodeName(copy).constData(), QByteArray(raw + ".vok5").constData()), 0);

  const ProgramRun merged = cli({"merge", "@RAW@.vok5", first.path(), second.path(), "--overwrite"}, user.path());
  EXPECT_EQ(merged.exitCode, 0) << merged.out.toStdString() << merged.err.toStdString();
  EXPECT_TRUE(merged.out.contains("Done: merge completed successfully."));
  const QString result = path("result.vok5");
  ASSERT_EQ(::link(QByteArray(raw + ".vok5").constData(), QFile::encodeName(result).constData()), 0);
  SQLite::Database database(QFile::encodeName(result).toStdString(), SQLite::OPEN_READONLY);
  EXPECT_EQ(database.execAndGet("SELECT count(*) FROM Lessons").getInt(), 2);

  const ProgramRun created = cli({"new", "@RAW@2", "--title", "T", "--language1", "A", "--language2", "B"}, user.path());
  EXPECT_EQ(created.exitCode, 0) << created.err.toStdString();
  EXPECT_EQ(created.out, raw + "2.vok5\n");
  struct stat status {};
  EXPECT_EQ(lstat(QByteArray(raw + "2.vok5").constData(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));

  const ProgramRun exported = cli({"export-csv", first.path(), "@RAW@.csv"}, user.path());
  EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
  EXPECT_EQ(lstat(QByteArray(raw + ".csv").constData(), &status), 0);
  EXPECT_EQ(status.st_size, qint64(sizeof "go;gehen\n" - 1));
  // Nothing went under the decoded name.
  EXPECT_EQ(QDir(user.path()).entryList({QStringLiteral("caf\uFFFD*")}, QDir::AllEntries), QStringList{});
}

// One row of 50,000 separators made every row 50,000 fields wide: 80 KB
// needed gigabytes. Rows are kept as they are.
TEST_F(CliFiles, ImportMemoryIsBoundedByTheInput) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer reserves terabytes of address space at start, which the
  // limit below refuses; the plain build runs this test.
  GTEST_SKIP() << "address space limit under AddressSanitizer";
#endif
  const QString csv = path("wide.csv");
  QByteArray bytes = "Wide;x;y" + QByteArray(50000, ';') + "\n";
  for (int i = 0; i < 5000; ++i) bytes += "L;w" + QByteArray::number(i) + ";v\n";
  writeTextFile(csv, bytes);
  const ProgramRun run = cli({"import-csv", first.path(), csv, "--lesson-column", "1", "--language1-column", "2",
                              "--language2-column", "3"},
                             "/", "ulimit -v 1500000");
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(first.queryValue("SELECT count(*) FROM Vocabulary").toInt(), 5002);
}

// A digest of a vocabulary file's rows, or "" when it is no complete file.
QString digest(const QString& file) {
  try {
    SQLite::Database database(QFile::encodeName(file).toStdString(), SQLite::OPEN_READONLY);
    if (database.execAndGet("PRAGMA integrity_check").getString() != "ok") return {};
    return QString::fromStdString(
        database
            .execAndGet("SELECT count(*) || '/' || total(VocabularyID * length(Language1)) || '/' || "
                        "(SELECT count(*) FROM Lessons) || '/' || (SELECT group_concat(Name) FROM Lessons) || '/' || "
                        "(SELECT count(*) FROM Settings) FROM Vocabulary")
            .getString());
  } catch (const std::exception&) {
    return {};
  }
}

// Kills the tool (SIGKILL) at moments spread over a whole run: the output is
// always the old file or a complete new one, never missing, never a part.
TEST_F(CliFiles, AKillLeavesTheOldOutputOrTheCompleteNewOne) {
  for (VocabularyFixture* file : {&first, &second}) {
    file->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                              "INSERT INTO Vocabulary (LessonsID, Language1, Language2, Box12, Box21, Counter12, "
                              "Counter21) SELECT (SELECT max(LessonsID) FROM Lessons), 'word ' || i || "
                              "hex(randomblob(20)), 'Wort ' || i, 5, 5, 0, 0 FROM n"));
  }
  const QString old = path("old.vok5");
  ASSERT_TRUE(QFile::copy(second.path(), old));
  const QString out = path("out.vok5");
  const QString csvOut = path("out.csv");
  const struct {
    const char* what;
    QStringList args;
    QString output;
    bool oldOutput;  // an old output is there before each run
    bool database;
  } cases[] = {
      {"merge --overwrite", {"merge", out, first.path(), second.path(), "--overwrite"}, out, true, true},
      {"merge", {"merge", out, first.path(), second.path()}, out, false, true},
      {"export-csv --overwrite", {"export-csv", first.path(), csvOut, "--overwrite"}, csvOut, true, false},
  };
  const QByteArray oldCsv = "old;csv\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A complete run gives the new content and how long a run takes.
    QFile::remove(c.output);
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(cli(c.args).exitCode, 0);
    const qint64 runMs = std::max<qint64>(clock.elapsed(), 50);
    const QByteArray newBytes = fileBytes(c.output);
    const QString newDigest = c.database ? digest(c.output) : QString();
    ASSERT_TRUE(!c.database || !newDigest.isEmpty());
    int killed = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
      QFile::remove(c.output);
      if (c.oldOutput) {
        if (c.database)
          ASSERT_TRUE(QFile::copy(old, c.output));
        else
          writeTextFile(c.output, oldCsv);
      }
      QProcess process;
      process.start(QStringLiteral(WH_CLI_PATH), c.args);
      ASSERT_TRUE(process.waitForStarted());
      QThread::msleep(static_cast<unsigned long>(QRandomGenerator::global()->bounded(runMs + 1)));
      if (process.state() == QProcess::Running) {
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        ++killed;
      }
      process.waitForFinished(60000);
      SCOPED_TRACE(attempt);
      if (!QFileInfo::exists(c.output)) {
        EXPECT_FALSE(c.oldOutput) << "the output is missing";
      } else if (c.database) {
        const QString now = digest(c.output);
        EXPECT_TRUE(now == newDigest || (c.oldOutput && fileBytes(c.output) == fileBytes(old)))
            << "a part under the output's name: " << now.toStdString();
      } else {
        const QByteArray now = fileBytes(c.output);
        EXPECT_TRUE(now == newBytes || now == oldCsv) << now.size() << " bytes";
      }
      // What a kill leaves besides is recognisably a part.
      for (const QString& name : QDir(user.path()).entryList(QDir::Files | QDir::Hidden)) {
        if (name.contains(".wortholm-part-")) {
          QFile::remove(user.filePath(name));
          continue;
        }
        EXPECT_TRUE(QStringList({"old.vok5", "out.vok5", "out.csv", "wortholm-preferences.ini"}).contains(name))
            << name.toStdString();
      }
    }
    EXPECT_GT(killed, 0);
  }
}

}  // namespace
