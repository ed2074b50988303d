/*
 * Tests the key/value settings kept in the Settings table of a vocabulary database, the values
 * derived from them (language descriptions, image and pronunciation folders), and the text form of
 * the small settings icon. Each SettingsTest case opens the fixture's file in SetUp, runs the db_
 * functions against it, and releases it in TearDown. ScriptedMessages collects any message the
 * code shows, so a test can assert that none appeared. The icon test needs no database and runs as
 * a plain TEST.
 */
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include "base/preferences.h"
#include "data/file_directories.h"
#include "data/database.h"
#include "data/icon_text.h"
#include "data/settings.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
  // ASSERT inside SetUp stops the test before its body runs if the file cannot be opened, so no
  // db_ call ever meets an unopened database.
  void SetUp() override { ASSERT_TRUE(db_openDatabase(file.path(), true)); }
  void TearDown() override { db_free(); }
  ScriptedMessages messages;
  VocabularyFixture file;
};

// A missing key reads as an empty string. Key and value are both trimmed on write, so "
// Separator\t" becomes the key "Separator" and "  ;\n" becomes ";".
TEST_F(SettingsTest, ReadWriteAndTrim) {
  EXPECT_EQ(db_getSetting("Separator"), "");
  EXPECT_FALSE(db_existsSetting("Separator"));
  EXPECT_TRUE(db_setSetting(" Separator\t", "  ;\n"));
  EXPECT_TRUE(db_existsSetting("Separator"));
  EXPECT_EQ(db_getSetting("Separator"), ";");
  // Reading the raw column shows the trimmed value is what gets stored, not just what the getter
  // returns.
  EXPECT_EQ(file.queryValue("SELECT Value FROM Settings WHERE Name='Separator'").toString(), ";");

  // Inner line breaks stay.
  EXPECT_TRUE(db_setSetting("Comment", "\n line one\nline two \n"));
  // Only outer whitespace goes: "\n line one\nline two \n" keeps its inner break and becomes "line
  // one\nline two".
  EXPECT_EQ(db_getSetting("Comment"), "line one\nline two");

  // Keys are case-sensitive and a quote in a key is just a character.
  EXPECT_TRUE(db_setSetting("Key \"quoted\"", "v"));
  EXPECT_EQ(db_getSetting("Key \"quoted\""), "v");
  EXPECT_EQ(db_getSetting("title"), "");
  EXPECT_TRUE(messages.shown.empty());
}

// Two rows share one name. The getter returns the later row's trimmed value, "second", and the
// setter rewrites both rows, so two rows end up holding 'both'.
TEST_F(SettingsTest, DuplicateRowsAreAllUpdatedAndTheLastIsRead) {
  file.exec("INSERT INTO Settings (Name, Value) VALUES ('Author', 'first'), ('Author', ' second ')");
  EXPECT_EQ(db_getSetting("Author"), "second");
  EXPECT_TRUE(db_setSetting("Author", "both"));
  EXPECT_EQ(file.queryValue("SELECT COUNT(*) FROM Settings WHERE Name='Author' AND Value='both'").toInt(), 2);
}

TEST_F(SettingsTest, RecordRoundTripWritesEveryKey) {
  TSettings settings;
  settings.Title = "T";
  settings.Separator = ";";
  settings.CommandLine1 = "browser https://example.org/%s";
  settings.WordBeginningsToIgnore2 = "der\ndie\ndas";
  settings.ImageSubdirectory = "  ../images ";
  // Saving writes every field. Reading back yields the same record except ImageSubdirectory, whose
  // "  ../images " comes back trimmed to "../images".
  db_saveSettingsRecord(settings);
  TSettings expected = settings;
  expected.ImageSubdirectory = "../images";
  EXPECT_EQ(db_createSettingsRecord(), expected);
  // Empty values create their rows too: 18 keys plus Version and LastDirection.
  EXPECT_EQ(file.queryValue("SELECT COUNT(DISTINCT Name) FROM Settings").toInt(), 20);
  // EmojiLanguage2 was never assigned, yet its row exists, because empty values are written too.
  EXPECT_TRUE(db_existsSetting("EmojiLanguage2"));
}

// With the fixture file as created, language 1 reads "English". A description that is empty or
// only spaces falls back to "Language 1" or "Language 2".
TEST_F(SettingsTest, LanguageDescriptions) {
  EXPECT_EQ(getLanguageDescription(true), "English");
  db_setSetting("DescriptionLanguage2", "   ");
  EXPECT_EQ(getLanguageDescription(false), "Language 2");
  db_setSetting("DescriptionLanguage1", "");
  EXPECT_EQ(getLanguageDescription(true), "Language 1");
}

// Relative subdirectories resolve against the absolute folder of the vocabulary file, and the
// result is cleaned, so "./sound/../audio" becomes base + "/audio". With no subdirectory set, the
// image folder is the base folder itself.
TEST_F(SettingsTest, ImageAndPronunciationDirectories) {
  TemporaryUserDirectory user;
  const QString base = QDir(file.directory()).absolutePath();
  EXPECT_EQ(getImageDirectory(), base);
  db_setSetting("ImageSubdirectory", "../images");
  EXPECT_EQ(getImageDirectory(), QDir::cleanPath(base + "/../images"));
  db_setSetting("PronunciationSubdirectory", "./sound/../audio");
  EXPECT_EQ(getPronunciationDirectory(), base + "/audio");
  // This makes a directory named like a sound file. The check below shows that only a regular file
  // counts as an existing pronunciation.
  QDir(base).mkpath("audio/dir.mp3");
  writeTextFile(base + "/audio/hello.mp3", "x");
  EXPECT_TRUE(existsPronunciationFile("hello.mp3"));
  EXPECT_TRUE(existsPronunciationFile("hello.mp3 "));  // the whole path is trimmed
  EXPECT_FALSE(existsPronunciationFile("dir.mp3"));
  EXPECT_FALSE(existsPronunciationFile("other.mp3"));
}

// Each of the 20×12 pixels becomes six uppercase hex digits (red, green, blue), giving 240 × 6 =
// 1440 characters in row order. Pixel (1, 0) is qRgb(12, 0, 254), which gives "0C00FE".
TEST(IconText, RoundTripAndRefusals) {
  QImage image(kIconWidth, kIconHeight, QImage::Format_RGB32);
  for (int y = 0; y < kIconHeight; ++y)
    for (int x = 0; x < kIconWidth; ++x) image.setPixel(x, y, qRgb(x * 12, y * 20, 255 - x));
  image.setPixel(0, 0, qRgb(255, 0, 0));
  const QString text = iconTextFromImage(image);
  ASSERT_EQ(text.size(), 1440);
  EXPECT_TRUE(text.startsWith("FF0000"));
  EXPECT_EQ(text, text.toUpper());
  EXPECT_EQ(text.mid(6, 6), "0C00FE");  // pixel (1, 0)
  const QImage back = iconImageFromText(text);
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), QSize(20, 12));
  for (int y = 0; y < kIconHeight; ++y)
    for (int x = 0; x < kIconWidth; ++x) ASSERT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;

  // Images of the wrong size, and null images, give empty text rather than partial output.
  EXPECT_EQ(iconTextFromImage(QImage(21, 12, QImage::Format_RGB32)), "");
  EXPECT_EQ(iconTextFromImage(QImage()), "");
  EXPECT_TRUE(iconImageFromText("").isNull());
  // Decoding refuses text one pixel short (1434 characters), a non-hex letter, and a sign
  // character, which a lenient number parse might otherwise have accepted.
  EXPECT_TRUE(iconImageFromText(text.left(1434)).isNull());
  QString bad = text;
  bad[100] = 'G';
  EXPECT_TRUE(iconImageFromText(bad).isNull());
  bad = text;
  bad[6] = '+';
  EXPECT_TRUE(iconImageFromText(bad).isNull());
}

}  // namespace
