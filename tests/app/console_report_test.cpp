/*
 * Tests the console report, which prints a vocabulary file's statistics to standard output. Most
 * tests call printConsoleReport through report(), which swaps the program arguments and captures
 * the output. The last test runs the built program with every display variable removed. The
 * fixture collects message boxes in ScriptedMessages so tests can check whether an error was
 * shown. Tests also check that the database is closed afterwards and that a file that could not be
 * read keeps its content.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include "base/command_line.h"
#include "app/console_report.h"
#include "data/file_infos.h"
#include "data/database.h"
#include "support/output_capture.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"

namespace {

const QString kHeader = "Wortholm 5.0 alpha 24 -- 2026/03/14 -- console only version\n";

// The arguments are restored after the capture so later tests see the original list again; the
// lambda passes true to printConsoleReport.
QString report(const QStringList& arguments) {
  const QStringList saved = programArguments();
  setProgramArguments(arguments);
  const QString out = captureStandardOutput([] { printConsoleReport(true); });
  setProgramArguments(saved);
  return out;
}

// The expected size is read from the file on disk, so expectations follow whatever the fixture
// wrote instead of a fixed byte count.
QString fileSize(const QString& path) { return QString::number(QFileInfo(path).size()); }

class ConsoleReport : public ::testing::Test {
protected:
  // NormalFile switches the default locale to German; resetting it here keeps later tests from
  // formatting shares with a comma.
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
  ScriptedMessages messages;
};

TEST_F(ConsoleReport, NormalFile) {
  VocabularyFixture file("Title", " English ", "German");
  VocabularyBuilder build{file};
  const int l = build.lesson("L");
  build.items({{.lesson = l, .learnedSecondsAgo12 = 2 * kDay, .comment = "[x] check"},
               {.lesson = l, .learnedSecondsAgo12 = 60, .learnedSecondsAgo21 = 4 * kDay},
               {.lesson = l, .box21 = 2},
               {.lesson = 42, .learnedSecondsAgo12 = 60, .comment = "[X]"}});  // no lesson: not in the total
  // The total is 3, counting only lesson L, yet "Total [X]" is 2: it matches both the lowercase
  // "[x] check" and the item of lesson 42. The language " English " is printed trimmed. In
  // direction 1 -> 2, one of the three items is unlearned, which prints as 33.3%.
  const QString expected = kHeader + "Size in bytes:          " + fileSize(file.path()) +
                           "\nTotal vocabulary items: 3\nTotal [X]: 2\n1 -> 2 (English -> German):\n"
                           "   In Queue:  1\n   Unlearned: 1 (33.3%)\n2 -> 1 (German -> English):\n"
                           "   In Queue:  1\n   Unlearned: 3 (100.0%)\n";  // items without a lesson count here
  EXPECT_EQ(report({file.path(), "-c"}).toStdString(), expected.toStdString());
  // Reporting must close the database again and show no message box for a readable file.
  EXPECT_FALSE(db_isOpen());
  EXPECT_TRUE(messages.shown.empty());

  // The share uses the locale's decimal separator.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QString german = expected;
  german.replace("33.3%", "33,3%").replace("100.0%", "100,0%");
  EXPECT_EQ(report({file.path(), "-c"}).toStdString(), german.toStdString());
}

// With a single item, the unlearned line holds only the count, "1", with no percentage after it.
TEST_F(ConsoleReport, OneItemShowsTheBareCount) {
  VocabularyFixture file("T", "", "");
  VocabularyBuilder build{file};
  build.item({.lesson = build.lesson("L")});
  const QString out = report({file.path(), "--console"});
  EXPECT_TRUE(out.contains("\n1 -> 2 (Language 1 -> Language 2):\n   In Queue:  0\n   Unlearned: 1\n")) << out.toStdString();
  EXPECT_TRUE(out.endsWith("   Unlearned: 1\n")) << out.toStdString();
}

TEST_F(ConsoleReport, FileThatIsNoVocabularyFile) {
  TemporaryUserDirectory dir;
  const QString path = dir.filePath("notes.vok5");
  writeTextFile(path, "just some text\nnot a database\n");
  // A file that is not a database still gets the full report layout: its real size, -1 for every
  // count, and empty language names and unlearned values after the error line.
  const QString expected = kHeader + "Error: The vocabulary file was not loaded successfully.\n" +
                           "Size in bytes:          " + fileSize(path) +
                           "\nTotal vocabulary items: -1\nTotal [X]: -1\n1 -> 2 ( -> ):\n   In Queue:  -1\n"
                           "   Unlearned: \n2 -> 1 ( -> ):\n   In Queue:  -1\n   Unlearned: \n";
  EXPECT_EQ(report({path, "-c"}).toStdString(), expected.toStdString());
  EXPECT_FALSE(messages.shown.empty());
  EXPECT_FALSE(db_isOpen());
  // Failing to open the file must not write to it; its text stays byte for byte the same.
  EXPECT_EQ(readTextFile(path), "just some text\nnot a database\n");
}

TEST_F(ConsoleReport, MissingFile) {
  // A directory, even one named like a vocabulary file, is no file to report on.
  QTemporaryDir temporary;
  const QString directory = temporary.filePath("folder.vok5");
  ASSERT_TRUE(QDir().mkpath(directory));
  struct Case {
    QStringList arguments;
    QString fileName;
  };
  // Each case expects only the header, the file name and the error line. With the option as the
  // only argument, that option itself is taken as the file name and resolved against the current
  // directory.
  const Case cases[] = {
      {{"/nonexistent/file.vok5", "-c"}, "/nonexistent/file.vok5"},
      {{directory, "-c"}, directory},
      {{"-c"}, QDir::current().absoluteFilePath("-c")},  // the option itself is the first argument
      {{"--console=yes"}, QDir::current().absoluteFilePath("--console=yes")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(report(c.arguments).toStdString(),
              QString(kHeader + "File name: " + c.fileName + "\nFile does not exist! Please enter a valid file name!\n")
                  .toStdString());
  EXPECT_TRUE(messages.shown.empty());

  TVocabularyFileInfos infos;
  // A directory counts as unreadable here too: its size is reported as -1, not the directory's own
  // size.
  setVocabularyFileInfos(directory, infos, false);
  EXPECT_EQ(infos.FileSize, -1);
}

// A failed read resets the counts to -1 but keeps the icon and time fields untouched.
TEST_F(ConsoleReport, FileInfosKeepIconsAndTimesOfUnreadableFiles) {
  TVocabularyFileInfos infos;
  infos.Icon1 = "kept";
  infos.Time72h21 = "kept too";
  infos.TotalItems = 5;
  setVocabularyFileInfos("/nonexistent.vok5", infos, false);
  EXPECT_EQ(infos.TotalItems, -1);
  EXPECT_EQ(infos.FileSize, -1);
  EXPECT_EQ(infos.Icon1, "kept");
  EXPECT_EQ(infos.Time72h21, "kept too");

  VocabularyFixture file;
  VocabularyBuilder build{file};
  build.phase({.lesson = 1, .secondsAgo = 3600, .duration = 65, .direction = 1});
  build.phase({.lesson = 1, .secondsAgo = 2 * kDay, .duration = 5, .direction = 2});
  file.exec("INSERT INTO Settings (Name, Value) VALUES ('IconLanguage2', 'FF0000')");
  // Icon1 becomes empty because the file stores only IconLanguage2. Direction 1's 65-second phase
  // an hour ago gives "1 min 5 s" within 24 h. Direction 2's phase two days ago falls outside 24 h
  // ("0 s") but inside 72 h ("5 s").
  setVocabularyFileInfos(file.path(), infos, true);
  EXPECT_EQ(infos.TotalItems, 0);
  EXPECT_EQ(infos.Unlearned12, "0");
  EXPECT_EQ(infos.Icon1, "");
  EXPECT_EQ(infos.Icon2, "FF0000");
  EXPECT_EQ(infos.Time24h12, "1 min 5 s");
  EXPECT_EQ(infos.Time24h21, "0 s");
  EXPECT_EQ(infos.Time72h21, "5 s");
  EXPECT_FALSE(db_isOpen());
}

// The program itself, without a display.
TEST(ConsoleProgram, ReportsWithoutDisplay) {
  // The program and demo file are looked up relative to the test build directory, so the program
  // must be built before this test runs.
  const QString program = QStringLiteral(QT_TESTCASE_BUILDDIR "/../wortholm5");
  const QString demo = QStringLiteral(QT_TESTCASE_BUILDDIR "/../examples/demo.vok5");
  ASSERT_TRUE(QFileInfo::exists(program)) << "build the program first";
  struct Case {
    QStringList arguments;
    int lines;
  };
  // The demo file prints ten lines; a missing file prints three: the header, the file name and the
  // error.
  const Case cases[] = {{{demo, "-c"}, 10}, {{"/nonexistent.vok5", "-c"}, 3}};
  for (const Case& c : cases) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM removed, the console mode must start and
    // exit with code 0 without any window system.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(environment);
    process.start(program, c.arguments);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    EXPECT_EQ(lines.size(), c.lines + 1) << lines.join('|').toStdString();  // last line ends with a line feed
    EXPECT_EQ(lines.value(0) + "\n", kHeader);
  }
}

}  // namespace
