/*
 * Runs the built command-line tool, and the main program in its console mode, as child processes,
 * and checks their exit codes, standard output and standard error text exactly. Each CliTest gets
 * a fresh vocabulary file from SetUp, with two lessons and three items, plus a temporary user
 * folder for extra files. Many tests chain subcommands so that one checks another's result: new,
 * import-csv and merge write files, and lessons, check, report and export-csv read them back.
 * runProgram gathers one finished run into a ProgramRun, and cli points it at the tool's path. The
 * two free tests at the end compare the version line and the manual page with the tool's own
 * output.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/preferences.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"
#include "support/vocabulary_fixture.h"

namespace {

// Result of one finished child process; exitCode stays -1 when the child did not exit normally, so
// a crash never matches an expected 0, 1 or 2.
struct ProgramRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// Waits up to 60 seconds. A timeout is recorded as a test failure, but whatever was read is still
// returned. A non-empty directory makes relative file names in args resolve there. Both streams
// are decoded as UTF-8.
ProgramRun runProgram(const QString& program, const QStringList& args, const QString& directory = {}) {
  QProcess process;
  if (!directory.isEmpty()) process.setWorkingDirectory(directory);
  process.start(program, args);
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  // A crashed child reports -1 rather than whatever exitCode() holds after an abnormal exit.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The tool's path comes from the WH_CLI_PATH macro, so these tests always run the built binary.
ProgramRun cli(const QStringList& args, const QString& directory = {}) {
  return runProgram(QStringLiteral(WH_CLI_PATH), args, directory);
}

// A small file: two lessons, three items with boxes and dates, one marked.
class CliTest : public ::testing::Test {
protected:
  // The 12 fields describe the 1->2 direction only, so in 2->1 all three items are unlearned. The
  // cat item has no box and is the only one with the [X] comment; the JSON report counts exactly
  // one marked item.
  void SetUp() override {
    VocabularyBuilder build(m_file);
    const int verbs = build.lesson("Verbs");
    const int animals = build.lesson("Animals");
    build.item({.lesson = verbs, .language1 = "go", .language2 = "gehen", .box12 = 4, .learnedSecondsAgo12 = 2 * kDay});
    build.item({.lesson = verbs, .language1 = "see", .language2 = "sehen", .box12 = 5, .learnedSecondsAgo12 = 3 * kDay});
    build.item({.lesson = animals, .language1 = "cat", .language2 = "Katze", .comment = "[X]"});
  }

  // Passed to the main program with -u and used as the scratch folder for CSV, rules and output
  // files.
  TemporaryUserDirectory m_user;
  VocabularyFixture m_file;
};

// Malformed calls must exit 2 and name the problem on standard error. A missing --language2 also
// exits 2, so it is treated as a usage error rather than a failed run. Asking for help exits 0.
TEST_F(CliTest, HelpListsTheSubcommandsAndWrongUsageExitsTwo) {
  const ProgramRun help = cli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* command : {"report", "check", "new", "lessons"}) EXPECT_TRUE(help.out.contains(command)) << command;

  const struct {
    QStringList args;
    int exitCode;
    const char* stderrPart;
  } cases[] = {
      {{}, 2, "Usage"},
      {{"frobnicate"}, 2, "unknown command"},
      {{"report"}, 2, "missing argument"},
      {{"report", "a", "b"}, 2, "too many arguments"},
      {{"report", "a", "--jsn"}, 2, "unknown option --jsn"},
      {{"new", "x.vok5", "--title"}, 2, "needs a value"},
      {{"new", "x.vok5", "--title", "T", "--language1", "A"}, 2, "Please enter language 2!"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = cli(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.stderrPart))) << run.err.toStdString();
  }
  // Help for a single command goes to standard output and starts with that command's usage line.
  const ProgramRun commandHelp = cli({"check", "--help"});
  EXPECT_EQ(commandHelp.exitCode, 0);
  EXPECT_TRUE(commandHelp.out.startsWith("Usage: wortholm-cli check FILE"));
}

// Both programs run in the fixture's folder with the same relative name, so any file name they
// print is the same text. The missing file checks that the error output matches too, not just the
// normal report. Only standard output is compared.
TEST_F(CliTest, ReportIsTheSameBytesAsTheConsoleModeOfTheProgram) {
  const QString relative = QFileInfo(m_file.path()).fileName();
  for (const QString& file : {relative, QStringLiteral("missing.vok5")}) {
    const ProgramRun ours = cli({"report", file}, m_file.directory());
    const ProgramRun program = runProgram(QStringLiteral(WH_APP_PATH), {file, "-c", "-u", m_user.path()}, m_file.directory());
    EXPECT_EQ(ours.out.toUtf8(), program.out.toUtf8());
    // The tool exits 1 when the file is missing and 0 otherwise.
    EXPECT_EQ(ours.exitCode, file == relative ? 0 : 1);
  }
  // Guards against both programs printing the same empty or wrong output.
  EXPECT_TRUE(cli({"report", relative}, m_file.directory()).out.contains("Total vocabulary items: 3"));
}

// A file whose name is not valid UTF-8 ("caf\351" in Latin-1, as an old
// archive holds it) opens in both programs and takes writes, which reach the
// file itself; the links that reach it are gone after each run. QProcess hands
// arguments over as text, so a shell puts the name's bytes in place of @RAW@.
TEST_F(CliTest, FileNamesThatAreNotUtf8Open) {
  // A hard link under the raw name points to the fixture file. A write through that name therefore
  // changes the fixture, and the count check further down can see it.
  const QByteArray raw = QFile::encodeName(m_user.path()) + "/caf\351.vok5";
  ASSERT_EQ(::link(QFile::encodeName(m_file.path()).constData(), raw.constData()), 0);
  // Becomes TMPDIR for every child, so the final emptiness check covers any temporary file or link
  // the programs create.
  QTemporaryDir temp;
  const auto run = [&](const QString& program, const QStringList& args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temp.path());
    process.setProcessEnvironment(environment);
    // $1 is the user folder, from which the raw byte name is built, and it is then shifted off.
    // The for loop walks the original arguments. Each pass shifts one off the front and appends it
    // again, or appends the raw name in place of @RAW@, so after the loop "$@" holds the rewritten
    // list in its original order. exec makes the program's exit code the shell's own.
    const QString script = "raw=$(printf '%s/caf\\351.vok5' \"$1\"); shift\n"
                           "for a do shift; if [ \"$a\" = @RAW@ ]; then set -- \"$@\" \"$raw\"; "
                           "else set -- \"$@\" \"$a\"; fi; done\n"
                           "exec \"$@\"";
    // "sh" becomes $0, the user folder becomes $1, and then come the program and its arguments.
    process.start("/bin/sh", QStringList{"-c", script, "sh", m_user.path(), program} + args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return ProgramRun{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                      QString::fromUtf8(process.readAllStandardError())};
  };
  const ProgramRun report = run(QStringLiteral(WH_CLI_PATH), {"report", "@RAW@"});
  EXPECT_EQ(report.exitCode, 0) << report.err.toStdString();
  EXPECT_TRUE(report.out.contains("Total vocabulary items: 3")) << report.out.toStdString();
  // The name is shown as given, U+FFFD where its bytes are not UTF-8.
  const ProgramRun json = run(QStringLiteral(WH_CLI_PATH), {"report", "@RAW@", "--json"});
  EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8()).object()["file"].toString(),
            m_user.path() + QStringLiteral("/caf\uFFFD.vok5"));
  // The main program in console mode must open the same raw name.
  const ProgramRun console = run(QStringLiteral(WH_APP_PATH), {"@RAW@", "-c", "-u", m_user.path()});
  EXPECT_TRUE(console.out.contains("Total vocabulary items: 3")) << console.out.toStdString();

  const QString csv = m_user.filePath("more.csv");
  writeTextFile(csv, "Nouns;house;das Haus\n");
  // The import goes through the raw name. Columns 1 to 3 map the lesson, language 1 and language
  // 2.
  const ProgramRun imported = run(QStringLiteral(WH_CLI_PATH), {"import-csv", "@RAW@", csv, "--lesson-column", "1",
                                                                 "--language1-column", "2", "--language2-column", "3"});
  EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
  // Three fixture items plus the one imported row make 4, which proves the write reached the
  // linked fixture file.
  EXPECT_EQ(m_file.queryValue("SELECT count(*) FROM Vocabulary").toInt(), 4);
  // Hidden entries are included, so no temporary file or leftover link may remain in TMPDIR after
  // the runs.
  EXPECT_TRUE(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(CliTest, JsonReportCountsBoxesDueUnlearnedAndTheForecast) {
  // Box 4 (three days) learned at noon two days ago: due tomorrow at noon,
  // so it joins the queue on day 1 of the forecast at any time of today. The
  // report runs again in the rare case that midnight came in between.
  ProgramRun run;
  // At most two attempts. A retry sets the date again against the new day. If the date changes on
  // both attempts, the last run is checked anyway.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const QDate today = QDate::currentDate();
    // Overrides the builder's relative learn time for the go item only, pinning it to noon so that
    // the due day does not depend on the time of the run.
    m_file.exec(
        "UPDATE Vocabulary SET LastLearned12 = date('now', 'localtime', '-2 days') || ' 12:00:00' "
        "WHERE Language1 = 'go'");
    run = cli({"report", m_file.path(), "--json"});
    if (QDate::currentDate() == today) break;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
  EXPECT_EQ(o["file"].toString(), m_file.path());
  EXPECT_EQ(o["size"].toInteger(), QFileInfo(m_file.path()).size());
  EXPECT_EQ(o["title"].toString(), "Fixture");
  EXPECT_EQ(o["language1"].toString(), "English");
  EXPECT_EQ(o["lessons"].toInt(), 2);
  EXPECT_EQ(o["items"].toInt(), 3);
  EXPECT_EQ(o["marked"].toInt(), 1);
  const QJsonObject d12 = o["directions"].toObject()["1->2"].toObject();
  // The five counts add up to the three items. In 2->1, where none is learned, all three sit in
  // the last slot, matching its unlearned count of 3.
  EXPECT_EQ(d12["boxes"].toArray(), (QJsonArray{0, 0, 0, 1, 2}));
  // Box 5 learned 3 days ago is due (1 day); the box 4 item joins tomorrow.
  EXPECT_EQ(d12["due"].toInt(), 1);
  EXPECT_EQ(d12["unlearned"].toInt(), 1);
  QJsonArray expectedForecast;
  // Thirty entries, with day 0 as today. The see item is already counted in due, so day 0 stays 0,
  // and only day 1 holds the go item.
  for (int day = 0; day < 30; ++day) expectedForecast.append(day == 1 ? 1 : 0);
  EXPECT_EQ(d12["forecast"].toArray(), expectedForecast);
  const QJsonObject d21 = o["directions"].toObject()["2->1"].toObject();
  EXPECT_EQ(d21["boxes"].toArray(), (QJsonArray{0, 0, 0, 0, 3}));
  EXPECT_EQ(d21["unlearned"].toInt(), 3);
}

TEST_F(CliTest, CheckFindsProblemsAndSaysOkOtherwise) {
  const ProgramRun sound = cli({"check", m_file.path()});
  EXPECT_EQ(sound.exitCode, 0);
  EXPECT_EQ(sound.out, "OK\n");

  // The item refers to lesson 77, which does not exist. Of the two Statistics rows, only the one
  // with LessonsID 55 is reported. Exactly two lines are expected, so the row with -1 must pass
  // the check.
  m_file.exec("INSERT INTO Vocabulary (LessonsID, Language1, Language2) VALUES (77, 'orphan', 'Waise')");
  m_file.exec("INSERT INTO Statistics (LessonsID, Datetime) VALUES (-1, '2026-01-01 10:00:00')");
  m_file.exec("INSERT INTO Statistics (LessonsID, Datetime) VALUES (55, '2026-01-01 10:00:00')");
  const ProgramRun broken = cli({"check", m_file.path()});
  EXPECT_EQ(broken.exitCode, 1);
  const QStringList lines = broken.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 2) << broken.out.toStdString();
  // The highest IDs are the rows inserted just above. For Statistics that is the LessonsID 55 row,
  // which was inserted last.
  const QString orphanItem = m_file.queryValue("SELECT max(VocabularyID) FROM Vocabulary").toString();
  const QString orphanRow = m_file.queryValue("SELECT max(StatisticsID) FROM Statistics").toString();
  EXPECT_TRUE(lines.at(0).startsWith("Vocabulary item " + orphanItem + ":")) << lines.at(0).toStdString();
  EXPECT_TRUE(lines.at(1).startsWith("Statistics row " + orphanRow + ":")) << lines.at(1).toStdString();

  const QString notVocabulary = m_user.filePath("notes.vok5");
  // A text file with the expected extension must fail as a damaged database and not as a
  // vocabulary file with missing tables.
  writeTextFile(notVocabulary, "just some text, not a database");
  const ProgramRun garbage = cli({"check", notVocabulary});
  EXPECT_EQ(garbage.exitCode, 1);
  // One line that says what is wrong, no missing table after it.
  EXPECT_EQ(garbage.out, "The vocabulary file is damaged: file is not a database\n");
  // A file that does not exist also exits 1.
  EXPECT_EQ(cli({"check", m_user.filePath("none.vok5")}).exitCode, 1);
}

// Report and lessons print "tool name: message" on standard error. Check prints the same message
// as its finding on standard output. Merge logs the input count, then an error line and a stop
// line for the bad input. Every case exits 1.
TEST_F(CliTest, WhatCannotBeReadIsNamedWithWhatIsWrong) {
  const QString folder = m_user.path();
  // A 300-character file name exceeds the usual per-name limit of file systems.
  const QString longName = m_user.filePath(QString(300, 'a') + ".vok5");
  QString longPath = m_user.path();
  while (longPath.size() < 5000) longPath += "/folder";
  const QString isFolder = "\"" + folder + "\" is a folder, not a file.";
  const QString tooLong = "The name \"" + longName + "\" is longer than the system allows for a file.";
  const QString pathTooLong = "The name \"" + longPath + "\" is longer than the system allows for a file.";
  const struct {
    QStringList args;
    QString out;
    QString err;
  } cases[] = {
      {{"report", folder, "--json"}, "", "wortholm-cli: " + isFolder + "\n"},
      {{"report", longName, "--json"}, "", "wortholm-cli: " + tooLong + "\n"},
      {{"lessons", longPath}, "", "wortholm-cli: " + pathTooLong + "\n"},
      {{"check", folder}, isFolder + "\n", ""},
      {{"check", longName}, tooLong + "\n", ""},
      {{"merge", m_user.filePath("out.vok5"), m_file.path(), folder},
       "Input file count: 2\nError: Input file #2: " + isFolder + "\nStopped: Input file #2: " + isFolder + "\n",
       ""},
  };
  for (const auto& c : cases) {
    // Cut to 200 characters so that the long path does not flood the failure output.
    SCOPED_TRACE(c.args.join(' ').left(200).toStdString());
    const ProgramRun run = cli(c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST_F(CliTest, ImportIntoALessonStoredWithBlanksKeepsTheFileValid) {
  // Written by another tool: valid, but not as our writers store names.
  m_file.exec("UPDATE Lessons SET Name = 'Verbs ' WHERE Name = 'Verbs'");
  ASSERT_EQ(cli({"check", m_file.path()}).out, "OK\n");
  const QString csv = m_user.filePath("in.csv");
  writeTextFile(csv, "Verbs;run;laufen\n");
  // The lesson is named once by --lesson and once by the CSV's lesson column. Both imports must
  // land in the stored "Verbs " lesson: 2 existing items plus 2 imported make 4, and no second
  // Verbs lesson appears.
  for (const QStringList& lesson : {QStringList{"--lesson", "Verbs"}, QStringList{"--lesson-column", "1"}}) {
    const ProgramRun imported = cli(
        QStringList{"import-csv", m_file.path(), csv, "--language1-column", "2", "--language2-column", "3"} + lesson);
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
  }
  EXPECT_EQ(cli({"check", m_file.path()}).out, "OK\n");
  EXPECT_EQ(cli({"lessons", m_file.path()}).out, "Animals\t1\nVerbs \t4\n");
}

TEST_F(CliTest, ImportLeavesOutTheTitleLinesOfOtherTrainersExports) {
  const struct {
    const char* name;
    const char* csv;
    QStringList options;
    const char* out;
    const char* lessons;
  } cases[] = {
      {"tab-separated, all into one lesson",
       "Title:\tAnimals\nAuthor:\tAnn\ndog\tHund\nbird\tVogel\n",
       {"--separator", "tab", "--lesson", "Zoo", "--language1-column", "1", "--language2-column", "2"},
       "Imported 2 of 4 rows; 2 title lines left out.\n",
       "Animals\t1\nVerbs\t2\nZoo\t2\n"},
      // Their lesson fields are empty: the title lines made this refuse the file.
      {"with a lesson column",
       "Title:;Words\nAuthor:;Ann\nVerbs;run;laufen\nFood;bread;Brot\n",
       {"--lesson-column", "1", "--language1-column", "2", "--language2-column", "3"},
       "Imported 2 of 4 rows; 2 title lines left out.\n",
       "Animals\t1\nFood\t1\nVerbs\t3\n"},
      {"a title line below the first item is an item",
       "cat;Katze\nTitle:;Titel\n",
       {"--lesson", "Zoo", "--language1-column", "1", "--language2-column", "2", "--skip-existing"},
       "Imported 1 of 2 rows.\n",
       "Animals\t1\nVerbs\t2\nZoo\t1\n"},
  };
  // Each case gets its own file with Verbs at 2 items and Animals at 1, so the expected lesson
  // counts do not depend on earlier cases. In the third case, cat already exists in Animals, so
  // --skip-existing leaves it out. The one imported row is then the line that looks like a title,
  // which ends up in Zoo.
  for (const auto& c : cases) {
    VocabularyFixture file;
    VocabularyBuilder build(file);
    const int verbs = build.lesson("Verbs");
    build.item({.lesson = verbs, .language1 = "go", .language2 = "gehen"});
    build.item({.lesson = verbs, .language1 = "see", .language2 = "sehen"});
    build.item({.lesson = build.lesson("Animals"), .language1 = "cat", .language2 = "Katze"});
    const QString csv = m_user.filePath("export.csv");
    writeTextFile(csv, QByteArray(c.csv));
    const ProgramRun imported = cli(QStringList{"import-csv", file.path(), csv} + c.options);
    EXPECT_EQ(imported.exitCode, 0) << c.name << ": " << imported.err.toStdString();
    EXPECT_EQ(imported.out, c.out) << c.name;
    EXPECT_EQ(cli({"lessons", file.path()}).out, c.lessons) << c.name;
  }
}

TEST_F(CliTest, MergeJoinsLessonsOfTheSameNameOnlyWithTheOption) {
  VocabularyFixture other;
  VocabularyBuilder build(other);
  // A second file whose lesson name differs from the fixture's Verbs only by a trailing blank.
  build.item({.lesson = build.lesson("Verbs "), .language1 = "run", .language2 = "laufen"});
  const QString merged = m_user.filePath("merged.vok5");
  const ProgramRun refused = cli({"merge", merged, m_file.path(), other.path()});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.out.contains("Duplicate lesson name after Trim(): \"Verbs\"")) << refused.out.toStdString();
  EXPECT_TRUE(refused.out.endsWith("Stopped: Precheck failed (1 problem(s)). See log output for details.\n"));
  // A failed precheck leaves no output file behind.
  EXPECT_FALSE(QFileInfo::exists(merged));

  const ProgramRun joined = cli({"merge", merged, m_file.path(), other.path(), "--join-lessons"});
  ASSERT_EQ(joined.exitCode, 0) << joined.out.toStdString() << joined.err.toStdString();
  EXPECT_TRUE(joined.out.contains("Precheck: OK.\nPrecheck: lesson \"Verbs\" of file #2 (LessonsID=1) is joined with "
                                  "the one of the same name from file #1 (LessonsID=1).\n"))
      << joined.out.toStdString();
  // Verbs holds the fixture's 2 items plus the other file's 1. The joined lesson keeps the name
  // without the blank.
  EXPECT_EQ(cli({"lessons", merged}).out, "Animals\t1\nVerbs\t3\n");
  EXPECT_EQ(cli({"check", merged}).out, "OK\n");
}

TEST_F(CliTest, NewCreatesAFileRefusesAnExistingOneAndLessonsListsCounts) {
  const QString path = m_user.filePath("class");
  const ProgramRun created = cli({"new", path, "--title", "Class 7", "--language1", "German", "--language2", "French"});
  ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
  // A name without an extension gets ".vok5" appended, and the created path is printed.
  EXPECT_EQ(created.out.trimmed(), path + ".vok5");
  EXPECT_EQ(cli({"check", path + ".vok5"}).out, "OK\n");
  // An existing file is refused with exit 1 unless --overwrite is given. The report below then
  // shows the new title.
  EXPECT_EQ(cli({"new", path + ".vok5", "--title", "T", "--language1", "A", "--language2", "B"}).exitCode, 1);
  EXPECT_EQ(cli({"new", path + ".vok5", "--title", "T", "--language1", "A", "--language2", "B", "--overwrite"}).exitCode,
            0);
  EXPECT_TRUE(cli({"report", path + ".vok5", "--json"}).out.contains("\"title\": \"T\""));
  const QString nowhere = m_user.filePath("missing/class.vok5");
  const ProgramRun noFolder = cli({"new", nowhere, "--title", "T", "--language1", "A", "--language2", "B"});
  EXPECT_EQ(noFolder.exitCode, 1);
  // A missing parent folder is an error naming the path, and nothing is created.
  EXPECT_EQ(noFolder.err, "wortholm-cli: " + nowhere + ": The directory does not exist.\n");
  EXPECT_FALSE(QFileInfo::exists(nowhere));

  const ProgramRun lessons = cli({"lessons", m_file.path()});
  EXPECT_EQ(lessons.exitCode, 0);
  EXPECT_EQ(lessons.out, "Animals\t1\nVerbs\t2\n");
  EXPECT_EQ(cli({"lessons", m_user.filePath("none.vok5")}).exitCode, 1);
}

TEST_F(CliTest, NewImportMergeExportAndCheckRoundTripTheItems) {
  const QString made = m_user.filePath("made.vok5");
  ASSERT_EQ(cli({"new", made, "--title", "T", "--language1", "English", "--language2", "German"}).exitCode, 0);
  const QString csv = m_user.filePath("in.csv");
  // The CSV exercises a quoted separator, doubled quotes inside a quoted field, and a field that
  // spans two lines.
  writeTextFile(csv, "Lesson;English;German;Note\nFood;\"bread; fresh\";das Brot;\"say \"\"Brot\"\"\"\n"
                     "Food;apple;der Apfel;\nTravel;\"two\nlines\";zwei Zeilen;\n");
  const ProgramRun imported = cli({"import-csv", made, csv, "--lesson-column", "1", "--language1-column", "2",
                                   "--language2-column", "3", "--comment-column", "4"});
  ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
  // The header row is a row like any other; --skip-existing leaves out what is there.
  EXPECT_EQ(cli({"lessons", made}).out, "Food\t2\nLesson\t1\nTravel\t1\n");
  const ProgramRun again = cli({"import-csv", made, csv, "--lesson", "More", "--language1-column", "2",
                                "--language2-column", "3", "--skip-existing"});
  EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
  // All four rows, the header included, already exist, so --skip-existing imports none and the
  // lessons stay unchanged.
  EXPECT_EQ(again.out, "Imported 0 of 4 rows.\n");
  EXPECT_EQ(cli({"lessons", made}).out, "Food\t2\nLesson\t1\nTravel\t1\n");

  const QString merged = m_user.filePath("merged.vok5");
  const ProgramRun merge = cli({"merge", merged, made, m_file.path()});
  ASSERT_EQ(merge.exitCode, 0) << merge.out.toStdString() << merge.err.toStdString();
  // Merge logs its progress on standard output, starting with the input count.
  EXPECT_TRUE(merge.out.startsWith("Input file count: 2\n"));
  EXPECT_EQ(cli({"check", merged}).out, "OK\n");

  const QString out = m_user.filePath("out.csv");
  const ProgramRun exported = cli({"export-csv", merged, out, "--columns", "lesson,language1,language2,comment",
                                   "--lesson", "Food", "--lesson", "Travel"});
  ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
  // Lessons by name, items in the order they were added.
  EXPECT_EQ(readTextFile(out), "Food;\"bread; fresh\";das Brot;\"say \"\"Brot\"\"\"\nFood;apple;der Apfel;\n"
                               "Travel;\"two\nlines\";zwei Zeilen;\n");
  // Export refuses an output file that already exists.
  EXPECT_EQ(cli({"export-csv", merged, out}).exitCode, 1);  // exists

  // The exported file imports back into a new file with the same items.
  const QString copy = m_user.filePath("copy.vok5");
  ASSERT_EQ(cli({"new", copy, "--title", "C", "--language1", "English", "--language2", "German"}).exitCode, 0);
  ASSERT_EQ(cli({"import-csv", copy, out, "--lesson-column", "1", "--language1-column", "2", "--language2-column",
                 "3", "--comment-column", "4"}).exitCode, 0);
  const QString copyOut = m_user.filePath("copy.csv");
  // No --lesson is given here, yet the result equals the filtered export above, because the copy
  // holds only Food and Travel.
  ASSERT_EQ(cli({"export-csv", copy, copyOut, "--columns", "lesson,language1,language2,comment"}).exitCode, 0);
  EXPECT_EQ(readTextFile(copyOut), readTextFile(out));
}

TEST_F(CliTest, ExchangeSubcommandsRefuseWhatTheirDialogsRefuse) {
  const QString csv = m_user.filePath("in.csv");
  writeTextFile(csv, "a;b\n");
  const QString vok2 = m_user.filePath("old.vok2");
  writeTextFile(vok2, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><vok><head/>"
                      "<e><l>L</l><a>Stra\xdf" "e</a><b>street</b><s/><c>x###hidden</c></e></vok>");
  // Option errors exit 2. Problems found only while reading the data exit 1, such as column 3 of a
  // CSV with two columns, or an unknown lesson name.
  const struct {
    QStringList args;
    int exitCode;
    const char* part;  // expected in standard error, or in standard output for merge
  } cases[] = {
      {{"import-csv", m_file.path(), csv, "--language1-column", "1"}, 2, "--language2-column is required"},
      {{"import-csv", m_file.path(), csv, "--language1-column", "1", "--language2-column", "2"}, 2, "--lesson"},
      {{"import-csv", m_file.path(), csv, "--language1-column", "0", "--language2-column", "2", "--lesson", "L"}, 2,
       "column number"},
      {{"import-csv", m_file.path(), csv, "--language1-column", "1", "--language2-column", "3", "--lesson", "L"}, 1,
       "only 2 columns"},
      {{"import-csv", m_file.path(), csv, "--language1-column", "1", "--language2-column", "2", "--lesson", "L",
        "--separator", "pipe"},
       2, "--separator"},
      {{"export-csv", m_file.path(), m_user.filePath("x.csv"), "--columns", "language3"}, 2, "unknown column"},
      {{"export-csv", m_file.path(), m_user.filePath("x.csv"), "--lesson", "Nope"}, 1, "no lesson \"Nope\""},
      {{"merge", m_user.filePath("out.vok5"), m_file.path()}, 2, "at least two input files"},
      {{"merge", m_file.path(), m_file.path(), m_file.path()}, 1, "already exists"},
      {{"convert-vok2", m_user.filePath("none.vok2"), m_user.filePath("x.csv")}, 1, "does not exist"},
      {{"convert-vok2", csv, m_user.filePath("x.csv")}, 1, "error while loading the XML file"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = cli(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString() << "\n" << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.part))) << c.part << " / " << run.err.toStdString();
  }

  const QString converted = m_user.filePath("old.csv");
  const ProgramRun convert = cli({"convert-vok2", vok2, converted});
  ASSERT_EQ(convert.exitCode, 0) << convert.err.toStdString();
  // The summary counts entries and the fields in which a code stands in place of a character the
  // converter could not map.
  EXPECT_TRUE(convert.out.startsWith("Converted 1 entries; 1 fields still hold codes."));
  // Every field is quoted. The comment field keeps only the text before ###.
  EXPECT_EQ(readTextFile(converted), "\"L\";\"Stra0xC30x9Fe\";\"street\";\"\";\"x\"\n");
  const QString rules = m_user.filePath("de.rules");
  // The rules file holds a code as the converter writes it, followed by the text that replaces it.
  // --overwrite lets the second run replace the CSV from the first.
  writeTextFile(rules, "0xC30x9F\n\xc3\x9f\n");
  ASSERT_EQ(cli({"convert-vok2", vok2, converted, "--rules", rules, "--overwrite"}).exitCode, 0);
  EXPECT_EQ(readTextFile(converted), QString::fromUtf8("\"L\";\"Stra\xc3\x9f" "e\";\"street\";\"\";\"x\"\n"));
}

// The version names the data folder, which for the built tool is the build
// folder it lies in (its catalogues are copied there).
TEST(CliVersion, NamesTheProgramVersionAndTheDataFolder) {
  const ProgramRun run = cli({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  const QString programFolder = QFileInfo(QStringLiteral(WH_CLI_PATH)).absolutePath();
  EXPECT_EQ(run.out, "wortholm-cli (Wortholm 5.0 alpha 24)\nData folder: " + findDataDirectory(programFolder) + "\n");
  // For the built tool, the data folder is the program's own folder with a trailing slash.
  EXPECT_EQ(findDataDirectory(programFolder), programFolder + "/");
}

// The manual page has a section for every command the tool lists and names
// every option the command's help names, so neither drifts from the other.
TEST(CliManualPage, DescribesEveryCommandAndOption) {
  // Roff writes hyphens as \-, and replacing them lets plain option names match the page text.
  const QString page = readTextFile(QStringLiteral(WH_SOURCE_DIR "/docs/man/wortholm-cli.1")).replace("\\-", "-");
  ASSERT_TRUE(page.startsWith(".TH WORTHOLM-CLI 1"));
  const ProgramRun help = cli({"--help"});
  ASSERT_EQ(help.exitCode, 0);
  QStringList commands;
  // Commands are the first word of each non-empty help line after "Commands:".
  for (const QString& line : help.out.section("Commands:\n", 1).split('\n', Qt::SkipEmptyParts))
    commands << line.trimmed().section(' ', 0, 0);
  // Guards against a change in the help layout that would leave the command list empty and the
  // loop below checking nothing.
  ASSERT_TRUE(commands.contains("import-csv")) << help.out.toStdString();
  for (const QString& option : {"--help", "--version"}) EXPECT_TRUE(page.contains(option)) << option.toStdString();
  // Every long option named in a command's help must appear somewhere in the page, and each
  // command needs a ".SS name " heading.
  const QRegularExpression optionPattern(QStringLiteral("--[a-z0-9][a-z0-9-]*"));
  for (const QString& command : commands) {
    EXPECT_TRUE(page.contains(".SS " + command + " ")) << command.toStdString();
    const ProgramRun commandHelp = cli({command, "--help"});
    for (const QRegularExpressionMatch& match : optionPattern.globalMatch(commandHelp.out))
      EXPECT_TRUE(page.contains(match.captured())) << command.toStdString() << " " << match.captured().toStdString();
  }
}

}  // namespace
