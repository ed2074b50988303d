/*
 * Tests that MergeVok5Files combines several vok5 SQLite vocabulary files into one, and that it
 * refuses bad input. runMerge wraps each call: it gathers every log line through the callback and
 * turns a MergeError into a message, so most tests compare the whole log and the exact error text.
 * The cases cover the lesson-name precheck, checks on input and output paths (missing files,
 * folders, links, FIFOs, duplicates), replacement of the output through a separate part file,
 * copying rows with renumbered lessons, inputs beyond the attach limit, and optional joining of
 * lessons that share a trimmed name. Fixtures are temporary files, and results are read back with
 * read-only SQLiteCpp queries.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "data/database.h"
#include "data/lessons.h"
#include "exchange/merge_vok5.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"

namespace {

// Returns an empty array when the file cannot be opened, so a deleted input would show up as a
// change against its earlier, non-empty bytes.
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the merge and keeps the log; the error message when it failed.
struct MergeRun {
  // Every line the merge reported, in order; a failed run ends with the line "Error: " followed by
  // the message.
  QStringList log;
  QString error;
  // Set only when MergeVok5Files returns without throwing.
  bool ok = false;
};

// Only MergeError is caught; any other exception leaves this function and fails the test. With
// default options, lessons of the same trimmed name are not joined but reported as duplicates.
MergeRun runMerge(const QStringList& inputs, const QString& output, const MergeOptions& options = {}) {
  MergeRun run;
  try {
    MergeVok5Files(inputs, output, [&](const QString& line) { run.log << line; }, options);
    run.ok = true;
  } catch (const MergeError& e) {
    run.error = e.message();
  }
  return run;
}

// Each test gets a fresh temporary directory, which QTemporaryDir removes at the end. Several
// tests expect the messages object to have shown nothing, which proves the merge raised no message
// to the learner.
class Merge : public ::testing::Test {
protected:
  QTemporaryDir dir;
  ScriptedMessages messages;
  // Several tests reuse this single output name; the part-file pattern checked in
  // TheOldOutputStaysUntilTheNewOneIsComplete is built from it.
  QString output() const { return dir.filePath(QStringLiteral("merged.vok5")); }
};

// Every case must stop in the precheck, with a log of fixed shape and no output file. Lesson IDs
// come from addLesson in insertion order. For example, in "same name in both files" the second
// file holds Nouns as ID 1 and Verbs as ID 2, so the duplicate is reported as file #2
// (LessonsID=2).
TEST_F(Merge, LessonProblemsStopThePrecheckAndWriteNoOutput) {
  struct Case {
    const char* what;
    std::vector<QString> lessons1;
    std::vector<QString> lessons2;
    QString sql2;  // run on the second file after its lessons
    QStringList problems;
  };
  // A single no-break space character; in the messages, mergeShownName writes it as [NBSP].
  const QString nbsp = QString(QChar(0xA0));
  // Problems are expected in file order, then ID order. A name with both TAB and NBSP reports only
  // TAB. References to -1 or NULL are not problems, and lesson 7, though referenced twice, is
  // reported once. In "empty and NULL names" the NULL row gets ID 2 because sql2 runs after lesson
  // "b" is added.
  const std::vector<Case> cases = {
      {"same name in both files", {"Verbs"}, {"Nouns", "Verbs"}, "",
       {"Duplicate lesson name after Trim(): \"Verbs\". First seen in file #1 (LessonsID=1), again in file #2 "
        "(LessonsID=2)."}},
      {"names differing by outer blanks", {"Verbs"}, {" Verbs "}, "",
       {"Duplicate lesson name after Trim(): \"Verbs\". First seen in file #1 (LessonsID=1), again in file #2 "
        "(LessonsID=1)."}},
      {"trailing tab is forbidden, not a duplicate", {"A"}, {"B", "B\t"}, "",
       {"File #2: Lessons.LessonsID=2 has forbidden character TAB (#9) in Name. Original=\"B\\t\"."}},
      {"duplicate inside one file, blanks", {"A"}, {"B", "B  "}, "",
       {"Duplicate lesson name after Trim(): \"B\". First seen in file #2 (LessonsID=1), again in file #2 "
        "(LessonsID=2)."}},
      {"tab inside", {"a\tb"}, {"c"}, "",
       {"File #1: Lessons.LessonsID=1 has forbidden character TAB (#9) in Name. Original=\"a\\tb\"."}},
      {"line feed and carriage return", {"a\nb", "c\rd"}, {"e"}, "",
       {"File #1: Lessons.LessonsID=1 has forbidden character LF (#10) in Name. Original=\"a\\nb\".",
        "File #1: Lessons.LessonsID=2 has forbidden character CR (#13) in Name. Original=\"c\\rd\"."}},
      {"tab wins over no-break space", {"x" + nbsp + "y\tz"}, {"e"}, "",
       {"File #1: Lessons.LessonsID=1 has forbidden character TAB (#9) in Name. Original=\"x[NBSP]y\\tz\"."}},
      {"no-break space", {"a"}, {"b" + nbsp + "c"}, "",
       {"File #2: Lessons.LessonsID=1 has forbidden character NBSP (U+00A0) in Name. Original=\"b[NBSP]c\"."}},
      {"blank name", {" \t "}, {"b"}, "",
       {"File #1: Lessons.LessonsID=1 has Name that becomes empty after Trim(). Original=\" \\t \"."}},
      {"empty and NULL names", {""}, {"b"}, "INSERT INTO Lessons (Name) VALUES (NULL)",
       {"File #1: Lessons.LessonsID=1 has empty Name.", "File #2: Lessons.LessonsID=2 has NULL Name."}},
      {"missing lesson references", {"a"}, {"b"},
       "INSERT INTO Vocabulary (LessonsID, Language1) VALUES (7, 'x'), (7, 'y'), (-1, 'z'), (NULL, 'w');"
       "INSERT INTO Statistics (LessonsID, Duration) VALUES (9, 1), (-1, 1), (NULL, 1)",
       {"File #2: Vocabulary references missing LessonsID=7 (no matching row in Lessons).",
        "File #2: Statistics references missing LessonsID=9 (no matching row in Lessons)."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VocabularyFixture first;
    VocabularyFixture second;
    for (const QString& name : c.lessons1) first.addLesson(name);
    for (const QString& name : c.lessons2) second.addLesson(name);
    // sql2 runs after the lessons so that rows it inserts take the following IDs.
    if (!c.sql2.isEmpty()) second.exec(c.sql2);
    // An existing output that the learner chose to overwrite is gone as well.
    writeTextFile(output(), "old contents");

    const MergeRun run = runMerge({first.path(), second.path()}, output());
    ASSERT_FALSE(run.ok);
    // The number of problems appears in both the summary line and the error; the LF/CR case gives
    // "FAILED (2 problem(s))".
    const QString count = QString::number(c.problems.size());
    // The expected log is the scan line, one opening line per file in list order, the summary, a
    // details header, each problem indented by two spaces, and finally the error.
    QStringList expected{QStringLiteral("Precheck: scanning lesson names across all input files..."),
                         QStringLiteral("Precheck: opening file #1: ") + first.path(),
                         QStringLiteral("Precheck: opening file #2: ") + second.path(),
                         QStringLiteral("Precheck: FAILED (%1 problem(s)). Merge will not run.").arg(count),
                         QStringLiteral("Precheck details:")};
    for (const QString& problem : c.problems) expected << QStringLiteral("  - ") + problem;
    const QString error = QStringLiteral("Precheck failed (%1 problem(s)). See log output for details.").arg(count);
    expected << QStringLiteral("Error: ") + error;
    EXPECT_EQ(run.log, expected);
    EXPECT_EQ(run.error, error);
    // The output written just before the run must be gone, even though the merge never got past
    // the precheck.
    EXPECT_FALSE(QFile::exists(output()));
  }
  // Checked once after all cases; no case may show a message.
  EXPECT_TRUE(messages.shown.empty());
}

// The duplicate check compares trimmed names with case kept, so "Verbs" and "verbs" pass the
// precheck.
TEST_F(Merge, NamesDifferingInCaseAreNoDuplicates) {
  VocabularyFixture first;
  VocabularyFixture second;
  first.addLesson("Verbs");
  second.addLesson("verbs");
  const MergeRun run = runMerge({first.path(), second.path()}, output());
  EXPECT_TRUE(run.ok) << run.error.toStdString();
  EXPECT_TRUE(run.log.contains("Precheck: OK."));
}

// Each case fails during path validation. The log then holds only the error line, with no precheck
// line, which shows that no input was opened.
TEST_F(Merge, InvalidInputListsFailBeforeAnythingIsOpened) {
  VocabularyFixture first;
  VocabularyFixture second;
  const QString missing = dir.filePath(QStringLiteral("missing.vok5"));
  // A file name part of over 300 characters; the expected error says it exceeds what the system
  // allows.
  const QString tooLong = dir.filePath(QString(300, QLatin1Char('a')) + QStringLiteral(".vok5"));
  // The output spelled differently from the input it names.
  const QString firstAgain = first.directory() + QStringLiteral("/./../") +
                             QDir(first.directory()).dirName() + QStringLiteral("/fixture.vok5");
  struct Case {
    const char* what;
    QStringList inputs;
    QString output;
    QString error;
  };
  // In "missing input before the one the output names", input #1 is reported missing although the
  // output equals input #2, so that check comes first in this case. A duplicate reports the lower
  // number first (#1 matches #3).
  const std::vector<Case> cases = {
      {"empty list", {}, output(), "Input file list is empty."},
      {"missing input", {first.path(), missing}, output(),
       "Input file #2 does not exist: \"" + missing + "\"."},
      {"output is an input", {second.path(), first.path()}, firstAgain,
       "Output file must not be one of the input files. Output=\"" + firstAgain + "\" matches input file #2: \"" +
           first.path() + "\"."},
      {"missing input before the one the output names", {missing, first.path()}, first.path(),
       "Input file #1 does not exist: \"" + missing + "\"."},
      {"folder as input", {first.path(), dir.path()}, output(),
       "Input file #2: \"" + dir.path() + "\" is a folder, not a file."},
      {"name longer than the system allows", {first.path(), tooLong}, output(),
       "Input file #2: The name \"" + tooLong + "\" is longer than the system allows for a file."},
      {"duplicate input", {first.path(), second.path(), firstAgain}, output(),
       "Duplicate input file in list. Input file #1 (\"" + first.path() + "\") matches input file #3 (\"" +
           firstAgain + "\"). Each input file must appear only once."},
  };
  // Added after the cases are built, so the fixture has content whose bytes can be compared after
  // every case.
  first.addLesson("kept");
  const QByteArray before = fileBytes(first.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MergeRun run = runMerge(c.inputs, c.output);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.error, c.error);
    // A one-line log proves that nothing past validation ran.
    EXPECT_EQ(run.log, QStringList{"Error: " + c.error});
    // An input is never deleted or changed, whatever the output names.
    EXPECT_EQ(fileBytes(first.path()), before);
  }
}

// The output is named through a symbolic link to the first fixture's directory, so its path
// differs from the input's while naming the same file; the merge must still refuse it.
TEST_F(Merge, OutputReachedThroughALinkedDirectoryIsStillAnInput) {
  VocabularyFixture first;
  VocabularyFixture second;
  const QString link = dir.filePath(QStringLiteral("link"));
  // QFile::link makes a symbolic link on this platform.
  ASSERT_TRUE(QFile::link(first.directory(), link));
  const QString viaLink = link + QStringLiteral("/fixture.vok5");
  const QByteArray before = fileBytes(first.path());
  const MergeRun run = runMerge({first.path(), second.path()}, viaLink);
  EXPECT_FALSE(run.ok);
  EXPECT_TRUE(run.error.startsWith("Output file must not be one of the input files.")) << run.error.toStdString();
  EXPECT_EQ(fileBytes(first.path()), before);
}

// Each special path is checked before any database is opened, and none of them is removed or
// replaced afterwards.
TEST_F(Merge, HardLinksFifosFoldersAndLoopsAreRefusedBeforeAnythingIsOpened) {
  VocabularyFixture first;
  VocabularyFixture second;
  const QString hardLink = dir.filePath(QStringLiteral("hard.vok5"));
  // A hard link shares the file with the fixture, so no resolving of the path makes the two names
  // equal; the expected errors show that the merge still sees them as one file.
  ASSERT_EQ(::link(QFile::encodeName(first.path()).constData(), QFile::encodeName(hardLink).constData()), 0);
  const QString fifo = dir.filePath(QStringLiteral("pipe.vok5"));
  // A named pipe; opening it for reading would wait for a writer.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString loop = dir.filePath(QStringLiteral("loop.vok5"));
  // A symbolic link that points at itself, so resolving it never ends.
  ASSERT_TRUE(QFile::link(loop, loop));
  const QString folder = dir.filePath(QStringLiteral("folder.vok5"));
  // A directory given a vok5 suffix, so the name alone does not mark it as a folder.
  ASSERT_TRUE(QDir().mkdir(folder));
  const struct {
    QStringList inputs;
    QString output;
    QString error;
  } cases[] = {
      {{first.path(), second.path()}, hardLink,
       "Output file must not be one of the input files. Output=\"" + hardLink + "\" matches input file #1: \"" +
           first.path() + "\"."},
      {{first.path(), hardLink}, output(),
       "Duplicate input file in list. Input file #1 (\"" + first.path() + "\") matches input file #2 (\"" + hardLink +
           "\"). Each input file must appear only once."},
      // A FIFO would keep the merge waiting for a writer for ever.
      {{first.path(), fifo}, output(),
       "Input file #2: \"" + fifo + "\" is not a regular file (a folder, a device, a pipe or a link loop)."},
      {{folder, first.path()}, output(), "Input file #1: \"" + folder + "\" is a folder, not a file."},
      {{first.path(), second.path()}, fifo, "Output file is not a regular file: \"" + fifo + "\"."},
      {{first.path(), second.path()}, folder, "Output file is not a regular file: \"" + folder + "\"."},
      {{first.path(), second.path()}, loop, "Output file is not a regular file: \"" + loop + "\"."},
  };
  const QByteArray before = fileBytes(first.path());
  for (const auto& c : cases) {
    const MergeRun run = runMerge(c.inputs, c.output);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.error, c.error);
  }
  EXPECT_EQ(fileBytes(first.path()), before);
  // None of the refused paths was replaced or deleted.
  EXPECT_TRUE(QFileInfo(fifo).exists() && QFileInfo(folder).isDir() && QFileInfo(loop).isSymLink());
}

// The output keeps its former content until the merged file is complete and
// takes its name; the file being built has a name of its own.
TEST_F(Merge, TheOldOutputStaysUntilTheNewOneIsComplete) {
  // MergeVok5Files is called directly, so a MergeError would fail the test instead of being
  // caught.
  VocabularyFixture first;
  VocabularyFixture second;
  first.addLesson("a");
  second.addLesson("b");
  writeTextFile(output(), "old output");
  QByteArray atCommit;
  QStringList partsAtCommit;
  // The callback acts only on the commit line; at that point the old output must still be intact
  // and a part file must exist next to it.
  MergeVok5Files({first.path(), second.path()}, output(), [&](const QString& line) {
    if (line != "Output: committing transaction...") return;
    atCommit = fileBytes(output());
    // QDir::Hidden is needed because the part name begins with a dot.
    partsAtCommit = QDir(dir.path()).entryList({".merged.vok5.wortholm-part-*"}, QDir::Files | QDir::Hidden);
  });
  EXPECT_EQ(atCommit, "old output");
  EXPECT_FALSE(partsAtCommit.isEmpty());
  // The replaced output starts with the SQLite header string, so it is now a database.
  EXPECT_TRUE(fileBytes(output()).startsWith("SQLite format 3"));
  // After success no part file remains in the directory.
  EXPECT_TRUE(QDir(dir.path()).entryList({".merged.vok5.wortholm-part-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// The lessons of both files are numbered anew in order: the first file's 10, 20 and 30 become 1 to
// 3, and the second file's 3, 4, 5, 6 and 9 become 4 to 8. Item and statistics references follow
// that mapping, while -1 and NULL stay as they were. Names are stored untrimmed, and only the
// first file's settings are kept.
TEST_F(Merge, CopiesLessonsItemsStatisticsAndTheFirstSettings) {
  // These three strings come back as the Title and the two language descriptions in the merged
  // Settings.
  VocabularyFixture first(QStringLiteral("First title"), QStringLiteral("English"), QStringLiteral("German"));
  VocabularyFixture second(QStringLiteral("Second title"), QStringLiteral("French"), QStringLiteral("Spanish"));
  VocabularyBuilder build1(first);
  VocabularyBuilder build2(second);
  // Gaps in the IDs show that lessons are numbered anew, not copied.
  first.exec("INSERT INTO Lessons (LessonsID, Name) VALUES (10, 'One'), (20, ' Two '), (30, 'Three')");
  second.exec(
      "INSERT INTO Lessons (LessonsID, Name) VALUES (3, 'Four'), (4, 'Five'), (5, 'Six'), (6, 'Seven'), (9, 'Eight')");
  first.exec(
      "INSERT INTO Vocabulary (LessonsID, Language1, Language2, Synonyms1, Comment, Box12, Box21, LastLearned12, "
      "Counter12, Counter21) VALUES (20, 'house', 'Haus', NULL, 'c', 2, 3, '2026-01-02 03:04:05', 4, 5), "
      "(-1, 'loose', 'lose', 's', NULL, 5, 5, '', 0, 0), (NULL, 'none', 'keins', '', '', NULL, 1, NULL, 1, 1)");
  second.exec(
      "INSERT INTO Vocabulary (LessonsID, Language1, Language2, Box12, Box21) VALUES (9, 'chat', 'gato', 1, 1);"
      "INSERT INTO Statistics (LessonsID, Datetime, Duration, NumberTotal, NumberCorrect, NumberWrong, "
      "NumberAccepted, Method, Type, QueryType, Direction) VALUES (4, '2026-05-06 07:08:09', 61, 10, 7, 2, 1, 1, 3, "
      "2, 1), (-1, '2026-05-07 07:08:09', 30, 5, 5, 0, 0, 2, 14, 1, 2), (NULL, NULL, NULL, 1, 1, 0, 0, 1, 1, 1, 3)");
  // A setting only in the second file; it is absent from the result, and the log has no Settings
  // step for file #2.
  second.exec("INSERT INTO Settings (Name, Value) VALUES ('Author', 'Someone else')");
  // A statistics row for lesson 30, which comes back as lesson 3 with the values shown in the
  // expected rows.
  build1.phase({.lesson = 30, .datetime = "2025-12-24 18:00:00", .duration = 90});

  const MergeRun run = runMerge({first.path(), second.path()}, output());
  ASSERT_TRUE(run.ok) << run.error.toStdString();
  const QString one = first.path();
  const QString two = second.path();
  const QStringList expected{"Precheck: scanning lesson names across all input files...",
                             "Precheck: opening file #1: " + one,
                             "Precheck: opening file #2: " + two,
                             "Precheck: OK.",
                             "Output: creating database: " + output(),
                             "Output: creating schema...",
                             "Import: opening file #1: " + one,
                             "Import: copying Settings from file #1...",
                             "Import: copying Lessons from file #1 (variant A, new IDs)...",
                             "Import: copying Vocabulary from file #1...",
                             "Import: copying Statistics from file #1...",
                             "Import: finished file #1.",
                             "Import: opening file #2: " + two,
                             "Import: copying Lessons from file #2 (variant A, new IDs)...",
                             "Import: copying Vocabulary from file #2...",
                             "Import: copying Statistics from file #2...",
                             "Import: finished file #2.",
                             "Output: committing transaction...",
                             "Done: merge completed successfully."};
  // The whole log is fixed. Settings are copied only from file #1, and each file's steps run in
  // the order Lessons, Vocabulary, Statistics.
  EXPECT_EQ(run.log, expected);

  // Opens the output read-only for each query and turns a NULL cell into the text "NULL", so that
  // NULL and the empty string can be told apart.
  auto merged = [&](const QString& sql) {
    SQLite::Database db(output().toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, sql.toStdString());
    QStringList rows;
    while (query.executeStep()) {
      QStringList cells;
      for (int i = 0; i < query.getColumnCount(); ++i)
        cells << (query.getColumn(i).isNull() ? QStringLiteral("NULL") : QString::fromUtf8(query.getColumn(i).getText()));
      rows << cells.join('|');
    }
    return rows;
  };
  EXPECT_EQ(merged("SELECT LessonsID, Name FROM Lessons ORDER BY LessonsID"),
            (QStringList{"1|One", "2| Two ", "3|Three", "4|Four", "5|Five", "6|Six", "7|Seven", "8|Eight"}));
  // Checks that "house" at lesson 20 becomes lesson 2 and "chat" at lesson 9 becomes 8. A NULL
  // Box12 stays null, not 0, an empty LastLearned12 stays empty, and columns left unset in the
  // second file stay NULL.
  EXPECT_EQ(merged("SELECT VocabularyID, LessonsID, Language1, Synonyms1, Comment, Box12, typeof(Box12), Box21, "
                   "LastLearned12, Counter12, Counter21 FROM Vocabulary ORDER BY VocabularyID"),
            (QStringList{"1|2|house|NULL|c|2|integer|3|2026-01-02 03:04:05|4|5", "2|-1|loose|s|NULL|5|integer|5||0|0",
                         "3|NULL|none|||NULL|null|1|NULL|1|1", "4|8|chat|NULL|NULL|1|integer|1|NULL|NULL|NULL"}));
  // StatisticsID order puts file #1's row first. The second file's lesson 4 becomes 5, and its -1
  // and all-NULL references are copied unchanged.
  EXPECT_EQ(merged("SELECT LessonsID, Datetime, Duration, NumberTotal, NumberCorrect, NumberWrong, NumberAccepted, "
                   "Method, Type, QueryType, Direction FROM Statistics ORDER BY StatisticsID"),
            (QStringList{"3|2025-12-24 18:00:00|90|10|10|0|0|1|1|1|1", "5|2026-05-06 07:08:09|61|10|7|2|1|1|3|2|1",
                         "-1|2026-05-07 07:08:09|30|5|5|0|0|2|14|1|2", "NULL|NULL|NULL|1|1|0|0|1|1|1|3"}));
  // Only the first file's rows, in their original order; the second file's Author row is dropped.
  EXPECT_EQ(merged("SELECT Name, Value FROM Settings ORDER BY SettingsID"),
            (QStringList{"Title|First title", "DescriptionLanguage1|English", "DescriptionLanguage2|German",
                         "Version|1", "LastDirection|1"}));

  // The merged file is a vocabulary file the program accepts.
  messages.clear();
  EXPECT_TRUE(db_openDatabase(output(), true));
  // "Eight" was lesson 9 in the second file and is 8 after renumbering.
  EXPECT_EQ(db_getLessonID(QStringLiteral("Eight")), 8);
  db_closeConnection();
  EXPECT_TRUE(messages.shown.empty());
}

// A non-database file under the output name is replaced. The log says so, and both inputs keep
// their exact bytes.
TEST_F(Merge, ExistingOutputIsReplacedAndInputsStayUnchanged) {
  VocabularyFixture first;
  VocabularyFixture second;
  first.addLesson("a");
  second.addLesson("b");
  writeTextFile(output(), "not a vocabulary file");
  const QByteArray before1 = fileBytes(first.path());
  const QByteArray before2 = fileBytes(second.path());
  const MergeRun run = runMerge({first.path(), second.path()}, output());
  ASSERT_TRUE(run.ok) << run.error.toStdString();
  EXPECT_TRUE(run.log.contains("Output: deleting existing file: " + output()));
  EXPECT_EQ(fileBytes(first.path()), before1);
  EXPECT_EQ(fileBytes(second.path()), before2);
  SQLite::Database db(output().toStdString(), SQLite::OPEN_READONLY);
  // Two lessons, one from each input, prove that the old text file did not survive.
  EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Lessons").getInt(), 2);
}

// A plain text file and an SQLite file without the expected tables must both fail. The message
// text is not fixed here; it only has to be non-empty and to end the log.
TEST_F(Merge, AnInputThatIsNoVocabularyFileFailsWithTheLibraryMessage) {
  VocabularyFixture first;
  const QString text = dir.filePath(QStringLiteral("text.vok5"));
  const QString emptyDatabase = dir.filePath(QStringLiteral("empty.vok5"));
  writeTextFile(text, "just some text that is long enough to be no database header at all");
  // A valid database that holds only an unrelated table.
  execOnFile(emptyDatabase, "CREATE TABLE Other (x)");
  for (const QString& input : {text, emptyDatabase}) {
    SCOPED_TRACE(input.toStdString());
    const MergeRun run = runMerge({first.path(), input}, output());
    EXPECT_FALSE(run.ok);
    EXPECT_FALSE(run.error.isEmpty());
    ASSERT_FALSE(run.log.isEmpty());
    EXPECT_EQ(run.log.last(), "Error: " + run.error);
    // No output is created when an input cannot be read as a vocabulary file.
    EXPECT_FALSE(QFile::exists(output()));
  }
}

TEST_F(Merge, ManyRowsKeepTheirOrderAndLessons) {
  // Sizes around the number of rows written per statement, and enough small
  // files in front that the last inputs are no longer attached but copied row
  // by row: both ways must give the same file.
  for (const int smallFiles : {0, 10}) {
    // Tags any failure with whether the run used 0 or 10 small files.
    SCOPED_TRACE(smallFiles);
    std::vector<std::unique_ptr<VocabularyFixture>> small;
    QStringList inputs;
    for (int i = 0; i < smallFiles; ++i) {
      small.push_back(std::make_unique<VocabularyFixture>());
      // Each small file adds one lesson and one item "s". Their lessons take IDs 1 to smallFiles,
      // so A, B and C become smallFiles+1 to smallFiles+3; with 10 small files that gives 11, 12
      // and 13.
      small.back()->addItem(small.back()->addLesson(QStringLiteral("Small %1").arg(i)), "s", "t");
      inputs << small.back()->path();
    }
    VocabularyFixture first;
    VocabularyFixture second;
    // Lesson IDs 5 and 6 are not the first IDs, so a wrong mapping would show in the results.
    first.exec("INSERT INTO Lessons (LessonsID, Name) VALUES (5, 'A'), (6, 'B')");
    second.exec("INSERT INTO Lessons (LessonsID, Name) VALUES (1, 'C')");
    // 250 items cycling through lessons 5, 6, -1 and NULL; 100 in the second file.
    first.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) "
        "INSERT INTO Vocabulary (LessonsID, Language1, Box12) SELECT CASE i % 4 WHEN 0 THEN 5 WHEN 1 THEN 6 WHEN 2 "
        "THEN -1 ELSE NULL END, 'a' || i, i % 5 + 1 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
        "INSERT INTO Statistics (LessonsID, Duration) SELECT CASE i % 2 WHEN 0 THEN 6 ELSE -1 END, i FROM n");
    second.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
        "INSERT INTO Vocabulary (LessonsID, Language1) SELECT 1, 'b' || i FROM n;"
        "INSERT INTO Statistics (LessonsID, Duration) VALUES (1, 7);"
        // A blob in a text column arrives as text, a NULL stays NULL.
        "UPDATE Vocabulary SET Comment = X'414243', Synonyms1 = NULL WHERE Language1 = 'b1'");
    inputs << first.path() << second.path();
    const MergeRun run = runMerge(inputs, output());
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    SQLite::Database db(output().toStdString(), SQLite::OPEN_READONLY);
    auto text = [&](const std::string& sql) { return QString::fromStdString(db.execAndGet(sql).getString()); };
    const QString a = QString::number(smallFiles + 1);
    const QString b = QString::number(smallFiles + 2);
    const QString c = QString::number(smallFiles + 3);
    QStringList expectedItems;
    for (int i = 1; i <= 250; ++i) {
      // Indexed by i%4, this matches the CASE in the SQL: A for 0, B for 1, then -1 and NULL.
      const QString lesson[] = {a, b, "-1", "NULL"};
      expectedItems << QStringLiteral("%1:a%2:%3").arg(lesson[i % 4]).arg(i).arg(i % 5 + 1);
    }
    // Box12 was never set in the second file, so it stays NULL.
    for (int i = 1; i <= 100; ++i) expectedItems << QStringLiteral("%1:b%2:NULL").arg(c).arg(i);
    EXPECT_EQ(text("SELECT group_concat(coalesce(LessonsID, 'NULL') || ':' || Language1 || ':' || "
                   "coalesce(Box12, 'NULL'), ',') FROM (SELECT * FROM Vocabulary WHERE Language1 <> 's' ORDER BY "
                   "VocabularyID)"),
              expectedItems.join(','));
    // The largest ID equals the row count, so item IDs run without gaps from 1.
    EXPECT_EQ(text("SELECT max(VocabularyID) || '/' || count(*) FROM Vocabulary").toStdString(),
              std::to_string(350 + smallFiles) + "/" + std::to_string(350 + smallFiles));
    // The small files' items come first and take the lowest IDs.
    EXPECT_EQ(text("SELECT count(*) FROM Vocabulary WHERE Language1 = 's' AND VocabularyID <= " +
                   std::to_string(smallFiles))
                  .toInt(),
              smallFiles);
    QStringList expectedStatistics;
    // Even i maps to B's new ID and odd i keeps -1; the last row is the second file's lesson 1,
    // now C.
    for (int i = 1; i <= 199; ++i) expectedStatistics << QStringLiteral("%1:%2").arg(i % 2 == 0 ? b : "-1").arg(i);
    expectedStatistics << c + ":7";
    EXPECT_EQ(text("SELECT group_concat(LessonsID || ':' || Duration, ',') FROM (SELECT * FROM Statistics ORDER BY "
                   "StatisticsID)"),
              expectedStatistics.join(','));
    // Box12 keeps integer storage instead of becoming text.
    EXPECT_EQ(text("SELECT typeof(Box12) FROM Vocabulary WHERE Language1 = 'a1'"), "integer");
    // The expected text shows that the blob Comment was stored as text and that Synonyms1 stayed
    // NULL.
    EXPECT_EQ(text("SELECT typeof(Comment) || ':' || Comment || ':' || typeof(Synonyms1) FROM Vocabulary "
                   "WHERE Language1 = 'b1'"),
              "text:ABC:null");
  }
}

// Rows of a query on a merged file, cells joined by "|".
QStringList rowsOf(const QString& path, const char* sql) {
  // Opens a new read-only connection for each call, so no handle is left open on the output.
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
  SQLite::Statement query(db, sql);
  QStringList rows;
  while (query.executeStep()) {
    QStringList cells;
    for (int i = 0; i < query.getColumnCount(); ++i)
      cells << (query.getColumn(i).isNull() ? QStringLiteral("NULL") : QString::fromUtf8(query.getColumn(i).getText()));
    rows << cells.join('|');
  }
  return rows;
}

// Without joinLessons the trimmed duplicates " Verbs " and "Food " give two problems, while
// "nouns" differs in case and is not one. With joinLessons those two lessons merge into the first
// lesson of that name, whose name and position are kept.
TEST_F(Merge, JoinsLessonsOfTheSameTrimmedNameOnlyWhenAsked) {
  VocabularyFixture first;
  VocabularyFixture second;
  first.exec("INSERT INTO Lessons (LessonsID, Name) VALUES (10, 'Verbs'), (11, 'Nouns');"
             "INSERT INTO Vocabulary (LessonsID, Language1) VALUES (10, 'go'), (11, 'tree');"
             "INSERT INTO Statistics (LessonsID, Duration) VALUES (10, 1)");
  // Blanks around a name, the same name twice in one file, another letter case.
  second.exec("INSERT INTO Lessons (LessonsID, Name) VALUES (3, ' Verbs '), (4, 'Food'), (5, 'Food '), (6, 'nouns');"
              "INSERT INTO Vocabulary (LessonsID, Language1) VALUES (3, 'run'), (4, 'bread'), (5, 'milk'), "
              "(6, 'car'), (-1, 'loose');"
              "INSERT INTO Statistics (LessonsID, Duration) VALUES (3, 2), (5, 3), (-1, 4)");

  // By default such names stop the merge.
  const MergeRun refused = runMerge({first.path(), second.path()}, output());
  ASSERT_FALSE(refused.ok);
  EXPECT_TRUE(refused.log.contains("Precheck: FAILED (2 problem(s)). Merge will not run."));
  EXPECT_FALSE(QFile::exists(output()));

  // Designated initialiser; the other MergeOptions fields keep their defaults.
  const MergeRun run = runMerge({first.path(), second.path()}, output(), {.joinLessons = true});
  ASSERT_TRUE(run.ok) << run.error.toStdString();
  // indexOf returns -1 when the line is missing, so the ASSERT keeps mid from reading the wrong
  // place.
  const qsizetype ok = run.log.indexOf("Precheck: OK.");
  ASSERT_GE(ok, 0);
  // Join lines come right after the precheck result and before the output is created, one line per
  // lesson that is merged away.
  EXPECT_EQ(run.log.mid(ok + 1, 3),
            (QStringList{"Precheck: lesson \"Verbs\" of file #2 (LessonsID=3) is joined with the one of the same name "
                         "from file #1 (LessonsID=10).",
                         "Precheck: lesson \"Food\" of file #2 (LessonsID=5) is joined with the one of the same name "
                         "from file #2 (LessonsID=4).",
                         "Output: creating database: " + output()}));
  // The first of the joined lessons gives the name; the others add their items and statistics.
  EXPECT_EQ(rowsOf(output(), "SELECT LessonsID, Name FROM Lessons ORDER BY LessonsID"),
            (QStringList{"1|Verbs", "2|Nouns", "3|Food", "4|nouns"}));
  EXPECT_EQ(rowsOf(output(), "SELECT LessonsID, Language1 FROM Vocabulary ORDER BY VocabularyID"),
            (QStringList{"1|go", "2|tree", "1|run", "3|bread", "3|milk", "4|car", "-1|loose"}));
  // Statistics for the joined lessons follow them: 3 becomes 1, 5 becomes 3, and -1 is kept.
  EXPECT_EQ(rowsOf(output(), "SELECT LessonsID, Duration FROM Statistics ORDER BY StatisticsID"),
            (QStringList{"1|1", "1|2", "3|3", "-1|4"}));
  // The joined file must also be accepted by the program's own open.
  EXPECT_TRUE(db_openDatabase(output(), true));
  db_closeConnection();
  EXPECT_TRUE(messages.shown.empty());
}

// Twelve files alternate between "Common" and "Common ", so every file after the first is joined
// into file #1's lesson, including the files copied row by row.
TEST_F(Merge, JoiningReachesInputsCopiedRowByRow) {
  // More inputs than the library attaches: the last ones are copied row by
  // row, and their items must reach the joined lesson as well.
  std::vector<std::unique_ptr<VocabularyFixture>> files;
  QStringList inputs;
  for (int i = 0; i < 12; ++i) {
    files.push_back(std::make_unique<VocabularyFixture>());
    const QString name = i % 2 ? QStringLiteral("Common ") : QStringLiteral("Common");
    files.back()->addItem(files.back()->addLesson(name), QStringLiteral("w%1").arg(i), "x");
    // The statistics row refers to lesson 1, the ID that addLesson gave, as the join lines naming
    // file #1 (LessonsID=1) confirm.
    files.back()->exec("INSERT INTO Statistics (LessonsID, Duration) VALUES (1, " + QString::number(i) + ")");
    inputs << files.back()->path();
  }
  const MergeRun run = runMerge(inputs, output(), {.joinLessons = true});
  ASSERT_TRUE(run.ok) << run.error.toStdString();
  // One join line for each of the other 11 files.
  EXPECT_EQ(run.log.filter("is joined with the one of the same name from file #1 (LessonsID=1).").size(), 11);
  EXPECT_EQ(rowsOf(output(), "SELECT Name FROM Lessons"), QStringList{"Common"});
  EXPECT_EQ(rowsOf(output(), "SELECT count(*), min(LessonsID), max(LessonsID) FROM Vocabulary"),
            QStringList{"12|1|1"});
  // All 12 statistics rows end up on the single joined lesson.
  EXPECT_EQ(rowsOf(output(), "SELECT count(*), group_concat(DISTINCT LessonsID) FROM Statistics"),
            QStringList{"12|1"});
}

// joinLessons turns only duplicate names into joins. Forbidden characters, NULL names and missing
// references still fail the precheck.
TEST_F(Merge, JoiningLeavesTheOtherLessonProblemsFatal) {
  const struct {
    const char* what;
    const char* sql2;
    const char* problem;
  } cases[] = {
      {"forbidden character", "INSERT INTO Lessons (Name) VALUES ('A'), ('A\t')",
       "File #2: Lessons.LessonsID=2 has forbidden character TAB (#9) in Name. Original=\"A\\t\"."},
      {"NULL name", "INSERT INTO Lessons (Name) VALUES ('A'), (NULL)", "File #2: Lessons.LessonsID=2 has NULL Name."},
      {"missing lesson", "INSERT INTO Lessons (Name) VALUES ('A'); INSERT INTO Vocabulary (LessonsID) VALUES (8)",
       "File #2: Vocabulary references missing LessonsID=8 (no matching row in Lessons)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VocabularyFixture first;
    VocabularyFixture second;
    first.addLesson("A");
    // Each sql2 makes a lesson "A" as ID 1, which alone would be joined with file #1's "A".
    second.exec(c.sql2);
    const MergeRun run = runMerge({first.path(), second.path()}, output(), {.joinLessons = true});
    ASSERT_FALSE(run.ok);
    EXPECT_TRUE(run.log.contains(QStringLiteral("  - ") + c.problem)) << run.log.join('\n').toStdString();
    // Nothing was joined, so no line says so.
    EXPECT_TRUE(run.log.filter("is joined").isEmpty()) << run.log.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(output()));
  }
}

// mergeShownName writes TAB, LF and CR as backslash escapes and the no-break space as [NBSP];
// plain text is returned unchanged.
TEST(MergeShownName, MakesControlCharactersVisible) {
  EXPECT_EQ(mergeShownName(QString("a\tb\nc\rd") + QChar(0xA0) + "e"), "a\\tb\\nc\\rd[NBSP]e");
  EXPECT_EQ(mergeShownName("plain"), "plain");
}

}  // namespace
