/*
 * Tests the file-safety helpers in one temporary folder built by the SafeFiles fixture, which
 * holds a file, a symbolic link and a hard link to it, a FIFO, a subfolder and a link that points
 * at itself. isSameFile is checked to compare paths by the file they reach. openInputFile is
 * checked to open only regular files within a size bound. outputFileProblem is checked to refuse
 * outputs that are inputs or not regular files. StagedFile is checked to write into a hidden part
 * file that takes the target's place only on commit, including under a name whose bytes are not
 * valid UTF-8.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "base/file_names.h"
#include "base/safe_files.h"
#include "support/test_environment.h"

namespace {

// Returns an empty array when the path cannot be opened, so a missing file compares as empty
// content instead of aborting the test.
QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden is needed because a part name starts with a dot, as the expected
// ".out.csv.wortholm-part-…" shows; System also lists entries such as broken links, FIFOs and
// devices, so a stray part of any kind is counted.
QStringList partsIn(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.wortholm-part-*")}, QDir::Files | QDir::Hidden | QDir::System);
}

// A folder with a file, a link to it, a hard link, a FIFO, a subfolder and a
// link loop: the shapes every reader and writer meets.
class SafeFiles : public ::testing::Test {
protected:
  // Order matters: both links need the file to exist first. QFile::link(loop, loop) makes a link
  // whose target is its own path, so resolving it never ends. Each step asserts, so a fixture that
  // cannot be built stops the test instead of giving misleading results.
  void SetUp() override {
    writeTextFile(file, "content");
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hardLink).constData()), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::link(loop, loop));
  }
  // The member initialisers below call path(), which reads dir; dir is declared first and so is
  // constructed before them.
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

  // Removed with everything in it when the fixture is destroyed, so each test starts from an empty
  // folder.
  QTemporaryDir dir;
  const QString file = path("words.csv");
  const QString link = path("link.csv");
  const QString hardLink = path("hard.csv");
  const QString fifo = path("pipe.csv");
  const QString folder = path("folder.csv");
  const QString loop = path("loop.csv");
};

TEST_F(SafeFiles, SameFileThroughSpellingsAndLinks) {
  const struct {
    QString a;
    QString b;
    bool same;
  } cases[] = {
      {file, file, true},
      {file, dir.path() + "/./sub/../words.csv", true},
      {file, link, true},
      {file, hardLink, true},
      {path("new.csv"), path("./new.csv"), true},
      {file, path("new.csv"), false},
      {file, fifo, false},
      {file, QString(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSameFile(c.a, c.b), c.same) << c.a.toStdString() << " / " << c.b.toStdString();
}

// With maxBytes 6, the seven bytes of "content" give TooLarge. The FIFO, the folder, the loop and
// /dev/zero must all be refused before they are read.
TEST_F(SafeFiles, InputsAreRegularFilesOfBoundedSizeAndAFifoIsNeverOpened) {
  const struct {
    QString name;
    qint64 maxBytes;
    InputProblem problem;
  } cases[] = {
      {file, kLargestInputFile, InputProblem::None},
      {link, kLargestInputFile, InputProblem::None},
      {file, 6, InputProblem::TooLarge},
      {path("missing.csv"), kLargestInputFile, InputProblem::Missing},
      {fifo, kLargestInputFile, InputProblem::NotRegular},  // opened, it would wait for a writer
      {folder, kLargestInputFile, InputProblem::NotRegular},
      {loop, kLargestInputFile, InputProblem::NotRegular},
      {QStringLiteral("/dev/zero"), kLargestInputFile, InputProblem::NotRegular},  // read, it never ends
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QFile input;
    EXPECT_EQ(openInputFile(input, c.name, c.maxBytes), c.problem);
    // A refused input must leave the QFile closed, so callers can use isOpen() as the success
    // flag.
    EXPECT_EQ(input.isOpen(), c.problem == InputProblem::None);
    if (input.isOpen()) {
      EXPECT_EQ(input.readAll(), "content");
    }
  }
  EXPECT_EQ(inputProblemMessage(InputProblem::NotRegular, fifo),
            "\"" + fifo + "\" is not a regular file (a folder, a device, a pipe or a link loop).");
  EXPECT_EQ(inputProblemMessage(InputProblem::TooLarge, file), "\"" + file + "\" is larger than 256 MB and is not read.");
}

// The input list is {QString(), file}; new.csv is accepted, so the empty entry must match no
// output. The hard link, the symbolic link and the dotted spelling all reach file, so all three
// are refused as inputs.
TEST_F(SafeFiles, OutputsAreNoInputsAndOnlyRegularFilesAreReplaced) {
  const QString isInput = "\"%1\" is a file being read or the open vocabulary file and cannot be written. Please "
                          "choose another file name.";
  const QString notRegular = "\"%1\" is not a regular file (a folder, a device, a pipe or a link loop).";
  const struct {
    QString output;
    QString problem;
  } cases[] = {
      {path("new.csv"), QString()},
      {path("other.csv"), QString()},
      {hardLink, isInput.arg(hardLink)},
      {link, isInput.arg(link)},
      {dir.path() + "/./words.csv", isInput.arg(dir.path() + "/./words.csv")},
      {fifo, notRegular.arg(fifo)},
      {folder, notRegular.arg(folder)},
      {loop, notRegular.arg(loop)},
      {QStringLiteral("/dev/null"), notRegular.arg("/dev/null")},
  };
  // other.csv already exists as a regular file that is not an input, so its empty expected problem
  // shows an existing file may be replaced.
  writeTextFile(path("other.csv"), "old");
  for (const auto& c : cases) EXPECT_EQ(outputFileProblem(c.output, {QString(), file}), c.problem) << c.output.toStdString();
}

TEST_F(SafeFiles, StagedFileReplacesOnlyWhenCommitted) {
  const QString target = path("out.csv");
  writeTextFile(target, "old");
  // Mode 0640 is set before staging, so the later check proves the commit kept the replaced file's
  // mode.
  ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0640), 0);
  {
    StagedFile staged(target);
    ASSERT_TRUE(staged.open()) << staged.errorString().toStdString();
    staged.device().write("new content");
    // Until the commit the target is the old file and the part has a name of its own.
    EXPECT_EQ(readBytes(target), "old");
    // The part's last six characters are unique to this staging, and the folder must hold exactly
    // this one part.
    EXPECT_EQ(partsIn(dir.path()), QStringList{".out.csv.wortholm-part-" + staged.partName().right(6)});
    ASSERT_TRUE(staged.commit()) << staged.errorString().toStdString();
  }
  EXPECT_EQ(readBytes(target), "new content");
  struct stat status {};
  ASSERT_EQ(stat(QFile::encodeName(target).constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);  // the replaced file's mode
  EXPECT_TRUE(partsIn(dir.path()).isEmpty());

  // Without a commit nothing changes and the part goes.
  {
    // This StagedFile is destroyed without commit(), so its destructor must discard the part and
    // leave the target untouched.
    StagedFile staged(target);
    ASSERT_TRUE(staged.open());
    staged.device().write("lost");
  }
  EXPECT_EQ(readBytes(target), "new content");
  EXPECT_TRUE(partsIn(dir.path()).isEmpty());

  // A link stays a link; the file it names gets the content.
  StagedFile throughLink(link);
  ASSERT_TRUE(throughLink.open());
  throughLink.device().write("via link");
  ASSERT_TRUE(throughLink.commit());
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(readBytes(file), "via link");

  // Something other than a file is never replaced, nor is a folder that is missing written.
  for (const QString& refused : {fifo, folder, loop, path("missing/out.csv")}) {
    StagedFile staged(refused);
    EXPECT_FALSE(staged.open()) << refused.toStdString();
    EXPECT_FALSE(staged.errorString().isEmpty());
  }
  EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

TEST_F(SafeFiles, NamesThatAreNotUtf8AreWrittenUnderTheirOwnBytes) {
  // raw is a path whose final name is not valid UTF-8. The round trip through fileNameFromBytes
  // and fileNameBytes must give back exactly these bytes.
  const QByteArray raw = QFile::encodeName(dir.path()) + "/caf\xe9.csv";
  const QString name = fileNameFromBytes(raw);
  EXPECT_EQ(fileNameBytes(name), raw);
  // The first round creates the file and the second replaces it, so both a new output and an
  // existing one are written under the raw bytes.
  for (const char* content : {"first", "second"}) {
    StagedFile staged(name);
    ASSERT_TRUE(staged.open()) << staged.errorString().toStdString();
    staged.device().write(content);
    ASSERT_TRUE(staged.commit()) << staged.errorString().toStdString();
    struct stat status {};
    // lstat on the raw bytes proves that a regular file, not a link, exists under exactly those
    // bytes.
    ASSERT_EQ(lstat(raw.constData(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    QFile written;
    ASSERT_EQ(openInputFile(written, name), InputProblem::None);
    EXPECT_EQ(written.readAll(), content);
  }
  // U+FFFD is the Unicode replacement character, so this checks that nothing was written under the
  // lossy decoded name.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("caf\uFFFD.csv"))));
  ::unlink(raw.constData());  // the folder's listing cannot reach it by name
}

}  // namespace
