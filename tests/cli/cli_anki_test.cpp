// wortholm-cli import-apkg: a package written here goes into a vocabulary
// file with its lessons, media and progress, or is refused with one message.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/anki_package_builder.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

namespace {

// exitCode stays -1 when the process crashed or was killed, so a crash never passes for a clean
// exit code.
struct CliRun {
  int exitCode = -1;
  QString out;
  QString err;
};

class CliApkgTest : public ::testing::Test {
 protected:
  // The tool reads these preferences through XDG_CONFIG_HOME set in cli(), and StartingBox=3 is
  // why fresh items show boxes "33" below. The subdirectory settings are deleted before they are
  // inserted, so each name is left with exactly one row.
  void SetUp() override {
    // Preferences of our own: new items start in box 3.
    QDir(m_config.path()).mkpath(QStringLiteral("Wortholm"));
    writeTextFile(m_config.filePath(QStringLiteral("Wortholm/wortholm-preferences.ini")), "[Wortholm]\nStartingBox=3\n");
    for (const VocabularyFixture* file : {&m_file, &m_fresh}) {
      file->exec(QStringLiteral("DELETE FROM Settings WHERE Name IN ('ImageSubdirectory', 'PronunciationSubdirectory')"));
      file->exec(QStringLiteral("INSERT INTO Settings (Name, Value) VALUES ('ImageSubdirectory', 'images'), "
                                "('PronunciationSubdirectory', 'sounds')"));
    }
  }

  // TMPDIR points at m_temp, so leftInTemp() sees any temporary file the tool leaves behind. A
  // timeout is recorded as a failure, but whatever output was read is still returned.
  CliRun cli(const QStringList& args) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    environment.insert(QStringLiteral("TMPDIR"), m_temp.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(WH_CLI_PATH), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
  }

  // One string per item joined by '|':
  // lesson:language1=language2/Box12Box21/LastLearned12/LastLearned21/Counter12Counter21/image/pronunciation1/pronunciation2.
  // For example "…/23/…//30/ir.png/ir.mp3/" reads Box12 2, Box21 3, no LastLearned21, Counter12 3,
  // Counter21 0.
  static QString items(const VocabularyFixture& file) {
    return file
        .queryValue(QStringLiteral(
            "SELECT group_concat(t, '|') FROM (SELECT l.Name || ':' || v.Language1 || '=' || v.Language2 || '/' || "
            "v.Box12 || v.Box21 || '/' || v.LastLearned12 || '/' || v.LastLearned21 || '/' || v.Counter12 || "
            "v.Counter21 || '/' || v.ImageFilename || '/' || v.PronunciationFilename1 || '/' || "
            "v.PronunciationFilename2 AS t FROM Vocabulary v JOIN Lessons l ON v.LessonsID = l.LessonsID "
            "ORDER BY v.VocabularyID)"))
        .toString();
  }

  // Hidden is included so that dot-named temporaries are also counted.
  QStringList leftInTemp() const {
    return QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  QTemporaryDir m_config;
  QTemporaryDir m_temp;
  QTemporaryDir m_packages;
  VocabularyFixture m_file;
  VocabularyFixture m_fresh;
};

// The deck "Spanish::Verbs" becomes the lesson "Spanish / Verbs". The cloze note is skipped and
// reported. "&amp;" is decoded to "&". The [sound:…] and <img> markup is removed from the texts
// and becomes the pronunciation and image file names.
TEST_F(CliApkgTest, ImportsNotesMediaAndProgressAndListsWhatItSkipped) {
  AnkiCollectionBuilder collection(AnkiCollectionBuilder::Schema::Tables);
  const auto basic = collection.noteType(QStringLiteral("Basic"), 0, {"Spanish", "German"});
  const auto cloze = collection.noteType(QStringLiteral("Cloze"), 1, {"Text", "Extra"});
  const auto verbs = collection.deck(QStringLiteral("Spanish::Verbs"));
  const QDateTime answered(QDate(2025, 5, 6), QTime(7, 8, 9));
  // Only this note has card data: its answer time appears as LastLearned12 in the same wall-clock
  // form, and reps 3 becomes Counter12 3. The other note starts in StartingBox 3 for both
  // directions.
  collection.note(basic, verbs, {"[sound:ir.mp3]<b>ir</b>", "gehen<img src=\"ir.png\">"},
                  {{.type = 2, .interval = 30, .reps = 3, .answers = {answered.toMSecsSinceEpoch()}}});
  collection.note(basic, verbs, {"ser", "sein &amp; werden"});
  collection.note(cloze, verbs, {"{{c1::ser}}", ""});
  AnkiPackage package;
  package.form = AnkiPackage::Form::Anki21b;
  package.newerMedia = true;
  package.collection = collection.bytes();
  package.media = {{"ir.mp3", "ID3 ir"}, {"ir.png", "PNG ir"}};
  const QString path = m_packages.filePath(QStringLiteral("spanish.apkg"));
  ASSERT_TRUE(writeAnkiPackage(path, package));

  const CliRun kept = cli({"import-apkg", m_file.path(), path});
  EXPECT_EQ(kept.exitCode, 0) << kept.err.toStdString();
  EXPECT_EQ(kept.out, QStringLiteral("Imported 2 items (1 new lessons, 2 files copied).\n"
                                     "Skipped 1 entries:\n"
                                     "  Cloze notes (note type \"Cloze\"): 1\n"));
  EXPECT_EQ(kept.err, QString());
  EXPECT_EQ(items(m_file), QStringLiteral("Spanish / Verbs:ir=gehen/23/2025-05-06 07:08:09//30/ir.png/ir.mp3/|"
                                          "Spanish / Verbs:ser=sein & werden/33///00///"));
  EXPECT_EQ(readTextFile(m_file.directory() + QStringLiteral("/images/ir.png")), QStringLiteral("PNG ir"));
  EXPECT_EQ(readTextFile(m_file.directory() + QStringLiteral("/sounds/ir.mp3")), QStringLiteral("ID3 ir"));
  EXPECT_EQ(leftInTemp(), QStringList());

  // --start-fresh drops the progress, leaving boxes "33", no dates and counters "00", while the
  // media files are still referenced.
  const CliRun fresh = cli({"import-apkg", m_fresh.path(), path, "--start-fresh"});
  EXPECT_EQ(fresh.exitCode, 0) << fresh.err.toStdString();
  EXPECT_EQ(items(m_fresh), QStringLiteral("Spanish / Verbs:ir=gehen/33///00/ir.png/ir.mp3/|"
                                           "Spanish / Verbs:ser=sein & werden/33///00///"));
  EXPECT_EQ(leftInTemp(), QStringList());
}

TEST_F(CliApkgTest, RefusalsExitWithOneMessageAndLeaveTheFileAsItWas) {
  const QString text = m_packages.filePath(QStringLiteral("words.apkg"));
  writeTextFile(text, "front;back\n");
  const QString missing = m_packages.filePath(QStringLiteral("missing.apkg"));
  AnkiCollectionBuilder collection;
  collection.note(collection.noteType(QStringLiteral("Basic"), 0, {"Front", "Back"}), 1, {"a", "b"});
  AnkiPackage package;
  package.collection = collection.bytes();
  const QString good = m_packages.filePath(QStringLiteral("good.apkg"));
  ASSERT_TRUE(writeAnkiPackage(good, package));

  // Exit code 2 marks usage errors such as a missing argument or an unknown option; exit code 1
  // marks a package or vocabulary file that is refused.
  const struct {
    QStringList args;
    int exitCode;
    QString stderrPart;
  } cases[] = {
      {{"import-apkg", m_file.path()}, 2, "missing argument"},
      {{"import-apkg", m_file.path(), good, "--keep"}, 2, "unknown option --keep"},
      {{"import-apkg", m_file.path(), missing}, 1, "The Anki package " + missing + " does not exist."},
      {{"import-apkg", m_file.path(), text}, 1, text + " is not an Anki package: it is no zip archive."},
      {{"import-apkg", m_file.path(), m_packages.path()}, 1, m_packages.path()},
      {{"import-apkg", m_packages.filePath(QStringLiteral("none.vok5")), good}, 1, "none.vok5"},
  };
  for (const auto& c : cases) {
    const CliRun run = cli(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(c.stderrPart)) << c.args.join(' ').toStdString() << ": " << run.err.toStdString();
    EXPECT_EQ(run.out, QString()) << c.args.join(' ').toStdString();
    // No case may add items or leave anything in the temporary folder, however early it is
    // refused.
    EXPECT_EQ(m_file.queryValue(QStringLiteral("SELECT count(*) FROM Vocabulary")).toInt(), 0);
    EXPECT_EQ(leftInTemp(), QStringList()) << c.args.join(' ').toStdString();
  }
}

}  // namespace
