/*
 * Runs the built command-line tool on KVTML export and import. The KvtmlCli fixture fills one
 * vocabulary file with two lessons and three items whose boxes, last-learned times, counters,
 * synonym and comment differ, so that rows() compares every kept field of a re-imported export
 * with the source. A second test imports a hand-written KVTML whose two image paths point inside
 * and outside its folder. A third test checks that each refused argument exits with code 1 or 2
 * and a message, and leaves the vocabulary file as it was.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/test_environment.h"
#include "support/vocabulary_builder.h"
#include "support/vocabulary_fixture.h"

namespace {

// exitCode stays -1 when the process did not exit normally.
struct ToolRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// No environment is changed here. A timeout is counted as a failure, but whatever output was read
// is still returned.
ToolRun cli(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(WH_CLI_PATH), args);
  EXPECT_TRUE(process.waitForFinished(60000));
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Every item with its lesson, texts and progress, ordered by lesson and ID.
QString rows(const VocabularyFixture& file) {
  // Lines read
  // lesson|language1|language2|synonyms|comment|Box12Box21|LastLearned12|LastLearned21|Counter12/Counter21,
  // for example "Verbs|go|gehen|||55|||0/0". Ordering by lesson name before ID keeps the
  // comparison independent of the IDs a new file assigns.
  return file
      .queryValue(
          "SELECT group_concat(t, char(10)) FROM (SELECT l.Name || '|' || v.Language1 || '|' || v.Language2 || '|' || "
          "v.Synonyms1 || '|' || v.Comment || '|' || v.Box12 || v.Box21 || '|' || v.LastLearned12 || '|' || "
          "v.LastLearned21 || '|' || v.Counter12 || '/' || v.Counter21 AS t FROM Vocabulary v JOIN Lessons l ON "
          "v.LessonsID = l.LessonsID ORDER BY l.Name, v.VocabularyID)")
      .toString();
}

class KvtmlCli : public ::testing::Test {
 protected:
  // The learned times are given in seconds before now, so each row carries a real LastLearned
  // value in only one direction.
  void SetUp() override {
    VocabularyBuilder build(file);
    const int verbs = build.lesson("Verbs");
    const int animals = build.lesson("Animals");
    build.item({.lesson = verbs,
                .language1 = "go",
                .language2 = "gehen",
                .box12 = 2,
                .learnedSecondsAgo12 = 2 * kDay,
                .counter12 = 3});
    build.item({.lesson = verbs,
                .language1 = "see",
                .language2 = "sehen",
                .box21 = 1,
                .learnedSecondsAgo21 = kDay,
                .synonyms1 = "look",
                .counter21 = 8});
    build.item({.lesson = animals, .language1 = "cat", .language2 = "Katze", .comment = "[X] pet"});
  }

  TemporaryUserDirectory user;
  VocabularyFixture file;
};

TEST_F(KvtmlCli, ExportAndImportGiveTheSameItemsAndProgressBack) {
  const QString out = user.filePath("words.kvtml");
  const ToolRun exported = cli({"export-kvtml", file.path(), out});
  ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
  EXPECT_EQ(exported.out, "Exported 3 items in 2 lessons.\n");
  // The same export without --overwrite must be refused with exit code 1, because the output now
  // exists.
  const ToolRun again = cli({"export-kvtml", file.path(), out});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_EQ(again.err, "wortholm-cli: " + out + ": the file already exists. Use --overwrite to replace it.\n");

  VocabularyFixture copy;
  const ToolRun imported = cli({"import-kvtml", copy.path(), out});
  ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
  EXPECT_EQ(imported.out, "Imported 3 items (2 new lessons, 0 files copied).\n");
  // Equal rows mean that texts, synonyms, comments, boxes, times and counters all survive the
  // round trip.
  EXPECT_EQ(rows(copy), rows(file));
  // "|25|" is go's Box12 2 followed by Box21 5, and "|51|" is see's Box12 5 followed by Box21 1.
  // Finding both shows the boxes that were set came back, and were not reset to one value.
  EXPECT_TRUE(rows(copy).contains("|25|") && rows(copy).contains("|51|")) << rows(copy).toStdString();

  // One lesson only, replacing the file; imported afresh into the starting box.
  const ToolRun verbs = cli({"export-kvtml", file.path(), out, "--lesson", "Verbs", "--overwrite"});
  ASSERT_EQ(verbs.exitCode, 0) << verbs.err.toStdString();
  EXPECT_EQ(verbs.out, "Exported 2 items in 1 lessons.\n");
  VocabularyFixture fresh;
  ASSERT_EQ(cli({"import-kvtml", fresh.path(), out, "--start-fresh"}).exitCode, 0);
  // After --start-fresh both items read boxes "55", no last-learned times and counters 0/0, while
  // the synonym "look" is kept.
  EXPECT_EQ(rows(fresh), "Verbs|go|gehen|||55|||0/0\nVerbs|see|sehen|look||55|||0/0");
}

TEST_F(KvtmlCli, MediaInsideTheFilesFolderAreCopiedAndNothingFromOutside) {
  const QString folder = user.filePath("course");
  ASSERT_TRUE(QDir().mkpath(folder + "/pictures"));
  writeTextFile(folder + "/pictures/dog.png", "dog picture");
  // secret.png lies outside the course folder and is reached only through "../secret.png" in the
  // KVTML.
  writeTextFile(user.filePath("secret.png"), "not to be taken");
  writeTextFile(
      folder + "/dogs.kvtml",
      "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><name>English</name></identifier>"
      "<identifier id=\"1\"><name>German</name></identifier></identifiers><entries>"
      "<entry id=\"0\"><translation id=\"0\"><text>dog</text><image>pictures/dog.png</image></translation>"
      "<translation id=\"1\"><text>Hund</text></translation></entry>"
      "<entry id=\"1\"><translation id=\"0\"><text>spy</text><image>../secret.png</image></translation>"
      "<translation id=\"1\"><text>Spion</text></translation></entry></entries>"
      "<lessons><container><name>Pets</name><entry id=\"0\"/><entry id=\"1\"/></container></lessons></kvtml>");
  const ToolRun imported = cli({"import-kvtml", file.path(), folder + "/dogs.kvtml"});
  ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
  // The picture left out is said, although both entries came over.
  EXPECT_EQ(imported.out,
            "Imported 2 items (1 new lessons, 1 files copied).\nLeft out:\n"
            "  Pictures and sounds missing or outside the file's folder, left out: 1\n");
  // The image given as "pictures/dog.png" is stored as the bare name dog.png. spy keeps its item
  // but gets an empty ImageFilename.
  EXPECT_EQ(file.queryValue("SELECT group_concat(Language1 || '=' || ImageFilename, '|') FROM Vocabulary "
                            "WHERE LessonsID = (SELECT LessonsID FROM Lessons WHERE Name = 'Pets')")
                .toString(),
            "dog=dog.png|spy=");
  // Only .png files in the vocabulary file's own folder are listed, so finding exactly dog.png
  // shows secret.png was not copied.
  QStringList copied;
  for (const QFileInfo& entry : QDir(file.directory()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
    if (entry.suffix() == "png") copied << entry.fileName();
  EXPECT_EQ(copied, QStringList{"dog.png"});
}

TEST_F(KvtmlCli, RefusesWhatCannotBeReadOrWrittenWithoutTouchingTheFile) {
  const QString csv = user.filePath("words.csv");
  writeTextFile(csv, "cat;Katze\n");
  const QString broken = user.filePath("broken.kvtml");
  writeTextFile(broken, "<kvtml version=\"2.0\">\n<entries>\n");
  const QString missing = user.filePath("missing.kvtml");
  const QString fifo = user.filePath("pipe.kvtml");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // Taken before the loop, so the final comparison covers every case, including exports that must
  // not write into the file.
  const QString before = rows(file);
  const struct {
    QStringList args;
    int exitCode;
    QString part;  // expected in standard error
  } cases[] = {
      {{"import-kvtml", file.path()}, 2, "Usage: wortholm-cli import-kvtml FILE IN [--start-fresh]"},
      {{"import-kvtml", file.path(), broken, "--keep"}, 2, "unknown option --keep"},
      {{"import-kvtml", file.path(), missing}, 1, "The KVTML file " + missing + " does not exist."},
      {{"import-kvtml", file.path(), csv}, 1, "The file " + csv + " is not a KVTML vocabulary file."},
      {{"import-kvtml", file.path(), broken}, 1, "its XML is not well-formed (line 3)"},
      {{"import-kvtml", file.path(), user.path()}, 1, "is not a regular file"},
      {{"import-kvtml", file.path(), fifo}, 1, "is not a regular file"},
      {{"import-kvtml", file.path(), "/dev/zero"}, 1, "is not a regular file"},
      {{"import-kvtml", user.filePath("none.vok5"), csv}, 1, "is not a KVTML vocabulary file"},
      {{"export-kvtml", file.path()}, 2, "Usage: wortholm-cli export-kvtml FILE OUT"},
      {{"export-kvtml", file.path(), file.path(), "--overwrite"}, 1, "cannot be written"},
      {{"export-kvtml", file.path(), file.directory() + "/./" + QFileInfo(file.path()).fileName(), "--overwrite"},
       1,
       "cannot be written"},
      {{"export-kvtml", file.path(), user.path(), "--overwrite"}, 1, "is not a regular file"},
      {{"export-kvtml", file.path(), user.filePath("x.kvtml"), "--lesson", "Nope"}, 1, "no lesson \"Nope\""},
      {{"export-kvtml", user.filePath("none.vok5"), user.filePath("x.kvtml")}, 1, "does not exist"},
  };
  // Each case needs its exit code and message. A usage error gives 2; a refused file, lesson or
  // output gives 1.
  for (const auto& c : cases) {
    const ToolRun run = cli(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString() << "\n" << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.part)) << c.part.toStdString() << " / " << run.err.toStdString();
  }
  // The rows are unchanged, and x.kvtml was never created, neither for the unknown lesson nor for
  // the missing source file.
  EXPECT_EQ(rows(file), before);
  EXPECT_FALSE(QFile::exists(user.filePath("x.kvtml")));
}

}  // namespace
