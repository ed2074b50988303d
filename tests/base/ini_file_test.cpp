#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/ini_file.h"
#include "support/test_environment.h"

namespace {

QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(IniFile, RoundTripKeepsValuesExactlyAndMatchesNamesWithoutCase) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.ini");
  {
    IniFile ini(path);
    EXPECT_TRUE(ini.writeString("Wortholm", "FontName", "DejaVu Sans"));
    EXPECT_TRUE(ini.writeString("Wortholm", "MRUVocFile1", "/home/ü/Wörter = neu.vok5"));
    EXPECT_TRUE(ini.writeString("Group:Daily", "File1", "/a.vok5"));
    ASSERT_TRUE(ini.save());
  }
  IniFile ini(path);
  EXPECT_EQ(ini.readString("wortholm", "fontname"), "DejaVu Sans");
  EXPECT_EQ(ini.readString("WORTHOLM", "MRUVOCFILE1"), "/home/ü/Wörter = neu.vok5");
  EXPECT_EQ(ini.readString("Wortholm", "Missing", "dflt"), "dflt");
  EXPECT_EQ(ini.sectionNames(), QStringList({"Wortholm", "Group:Daily"}));
  EXPECT_EQ(ini.sectionKeys("group:daily"), QStringList({"File1"}));

  // A second write of a key in another case replaces the line, it does not add one.
  EXPECT_TRUE(ini.writeString("WORTHOLM", "FONTNAME", "Serif"));
  ASSERT_TRUE(ini.save());
  const QByteArray bytes = readBytes(path);
  EXPECT_EQ(bytes.count("ontName="), 1);
  EXPECT_EQ(IniFile(path).readString("Wortholm", "FontName"), "Serif");
}

TEST(IniFile, GarbageAndInvalidUtf8AreKeptWhenAnotherKeyIsWritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath("b.ini");
  const QByteArray original = QByteArray("; a comment\r\n[Wortholm]\r\nthis line is garbage\r\nKey\xff\xfe=\xc3\x28\r\n"
                                         "StartingBox=3\r\n[Group:A]\r\nFile1=/x.vok5\r\n");
  writeTextFile(path, original);
  IniFile ini(path);
  EXPECT_EQ(ini.readString("Wortholm", "StartingBox"), "3");
  EXPECT_TRUE(ini.writeString("Wortholm", "NoPreview", "1"));
  ASSERT_TRUE(ini.save());
  const QByteArray after = readBytes(path);
  EXPECT_TRUE(after.contains("this line is garbage\r\n"));
  EXPECT_TRUE(after.contains("Key\xff\xfe=\xc3\x28\r\n"));
  EXPECT_TRUE(after.contains("StartingBox=3\r\nNoPreview=1\r\n[Group:A]"));  // added inside its section
  EXPECT_TRUE(after.startsWith("; a comment\r\n"));
}

// A byte-order mark is not part of the first line: it is written back, so
// saving leaves the file's first bytes as they were. A second mark belongs
// to the first line, which is then no section header.
TEST(IniFile, ByteOrderMarkStaysWhenAnotherKeyIsWritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath("bom.ini");
  const QByteArray mark = "\xEF\xBB\xBF";
  const struct {
    QByteArray original;
    QByteArray saved;
  } cases[] = {
      {mark + "[Wortholm]\nA=1\n", mark + "[Wortholm]\nA=1\nB=2\n"},
      // A second mark is no part of the section name either.
      {mark + mark + "[Wortholm]\nA=1\n", mark + mark + "[Wortholm]\nA=1\nB=2\n"},
  };
  for (const auto& c : cases) {
    writeTextFile(path, c.original);
    for (int save = 0; save < 2; ++save) {
      IniFile ini(path);
      EXPECT_TRUE(ini.writeString("Wortholm", "B", "2"));
      ASSERT_TRUE(ini.save());
    }
    EXPECT_EQ(readBytes(path), c.saved);
  }
}

TEST(IniFile, EraseSectionAndMissingFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("c.ini");
  IniFile empty(path);
  EXPECT_TRUE(empty.sectionNames().isEmpty());
  EXPECT_EQ(empty.readString("Wortholm", "x"), "");
  writeTextFile(path, "[Wortholm]\nA=1\n[Group:G]\nFile1=/g\n[group:g]\nFile1=/h\n[Other]\nB=2\n");
  IniFile ini(path);
  ini.eraseSection("Group:G");  // every section of that name, in any case
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(IniFile(path).sectionNames(), QStringList({"Wortholm", "Other"}));
  EXPECT_EQ(IniFile(path).readString("Other", "B"), "2");
}

}  // namespace

namespace {

TEST(IniFile, LineBreaksAreRefusedInSectionsKeysAndValues) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.ini");
  IniFile ini(path);
  ASSERT_TRUE(ini.writeString("Wortholm", "MRUVocFile1", "/a.vok5"));
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"Wortholm", "MRUVocFile1", "/b.vok5\n[Group:Evil]\nFile1=/evil.vok5"},
      {"Wortholm", "MRUVocFile2", "/b.vok5\rFontName=Evil"},
      {"Wortholm", "Key\nInjected", "1"},
      {"Wortholm]\n[Group:Evil", "File1", "/evil.vok5"},
  };
  for (const auto& c : cases) EXPECT_FALSE(ini.writeString(c.section, c.key, c.value)) << c.value;
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(readBytes(path), QByteArray("[Wortholm]\nMRUVocFile1=/a.vok5\n"));
  const IniFile reread(path);
  EXPECT_EQ(reread.sectionNames(), QStringList{"Wortholm"});
  EXPECT_EQ(reread.sectionKeys("Wortholm"), QStringList{"MRUVocFile1"});
}

TEST(IniFile, ByteOrderMarksAndLineEndingsOfEveryKindStayAsTheyAre) {
  const struct {
    const char* what;
    QByteArray original;
    QByteArray afterWrite;  // the file once StartingBox is set to 4
  } cases[] = {
      {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF[Wortholm]\nStartingBox=3\n",
       "\xEF\xBB\xBF\xEF\xBB\xBF[Wortholm]\nStartingBox=4\n"},
      {"one byte-order mark", "\xEF\xBB\xBF[Wortholm]\r\nStartingBox=3\r\n",
       "\xEF\xBB\xBF[Wortholm]\r\nStartingBox=4\r\n"},
      {"lone CRs", "; note\r[Wortholm]\rStartingBox=3\r[Group:A]\rFile1=/x.vok5\r",
       "; note\r[Wortholm]\rStartingBox=4\r[Group:A]\rFile1=/x.vok5\r"},
      {"mixed endings", "[Wortholm]\r\nA=1\rStartingBox=3\nB=2", "[Wortholm]\r\nA=1\rStartingBox=4\nB=2"},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.filePath("marks.ini");
    writeTextFile(path, c.original);
    EXPECT_EQ(IniFile(path).readString("Wortholm", "StartingBox"), "3");
    // Saving without a change, twice, writes the same bytes.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(IniFile(path).save());
    EXPECT_EQ(readBytes(path), c.original);
    IniFile ini(path);
    EXPECT_TRUE(ini.writeString("Wortholm", "StartingBox", "4"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(path), c.afterWrite);
  }
}

// A new line takes the ending of the line before it; with the file's first
// ending (a lone CR) it joined the LF of the empty line after it into one
// CR LF, and that line was gone.
TEST(IniFile, NewKeysKeepTheLinesAroundThemWithMixedEndings) {
  const struct {
    const char* what;
    QByteArray original;
    QByteArray afterWrite;  // once New=1 is written to [Wortholm]
  } cases[] = {
      {"key in a section followed by an empty line", "[X]\rk=1\r[Wortholm]\n\n[T]\n",
       "[X]\rk=1\r[Wortholm]\nNew=1\n\n[T]\n"},
      {"new section after a lone CR", "[X]\nk=1\r", "[X]\nk=1\r\r[Wortholm]\rNew=1\r"},
      {"new section after an unended line", "[X]\rk=1", "[X]\rk=1\r\r[Wortholm]\rNew=1\r"},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.filePath("new.ini");
    writeTextFile(path, c.original);
    IniFile ini(path);
    EXPECT_TRUE(ini.writeString("Wortholm", "New", "1"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(path), c.afterWrite);
    EXPECT_EQ(IniFile(path).readString("X", "k"), "1");
  }
}

}  // namespace
