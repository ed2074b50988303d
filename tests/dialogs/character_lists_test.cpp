/*
 * Tests the helpers behind the character table dialog. Code lists are text files with one hex code
 * per line. The helpers parse them into upper-case codes, turn a code into its character, its "U+"
 * label and its Unicode name from a name table, size the display grid, and list and load the list
 * files of a folder. The last test runs every list in the resources folder through the same
 * loaders and name lookup.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dialogs/character_lists.h"
#include "support/qt_printers.h"

namespace {

// A line counts only if its first four characters are hex digits. They are upper-cased and the
// rest of the line is ignored, so "0043x" gives "0043" while " 0042", "zz41", "12" and "# comment"
// are dropped.
TEST(CharacterLists, CodesComeFromTheFirstFourCharactersOfLongEnoughLines) {
  struct Case {
    QString content;
    QStringList codes;
  };
  const Case cases[] = {
      {"00e9 e with acute\n", {"00E9"}},
      {"abc\n12\n\n", {}},                       // three letters, two digits, empty
      {"00C4\r\n00c4 again\r\n", {"00C4", "00C4"}},  // repeats stay, CR ignored
      {"0041\nzz41\n 0042\n0043x\n", {"0041", "0043"}},
      {"# comment\n0000\n", {"0000"}},
  };
  for (const Case& c : cases) EXPECT_EQ(characterTable_parseCodes(c.content), c.codes) << c.content.toStdString();
}

// Name lookup accepts lower-case hex ("00e9"). Code 0000 gives no character and no name.
TEST(CharacterLists, CharactersNamesAndCodeTexts) {
  EXPECT_EQ(characterTable_character("00E9"), QString::fromUtf8("é"));
  EXPECT_EQ(characterTable_character("31ff"), QString::fromUtf8("ㇿ"));
  EXPECT_EQ(characterTable_character("0000"), "");
  EXPECT_EQ(characterTable_codeText("00E9"), "U+00E9");
  struct Case {
    QString code;
    QString name;
  };
  const Case names[] = {
      {"0020", "SPACE"},
      {"0041", "LATIN CAPITAL LETTER A"},
      {"31FF", "KATAKANA LETTER SMALL RO"},
      {"00e9", "LATIN SMALL LETTER E WITH ACUTE"},
      {"0416", "CYRILLIC CAPITAL LETTER ZHE"},
      {"0669", "ARABIC-INDIC DIGIT NINE"},
      {"0000", ""},
      {"2603", ""},  // not in the table
      {"", ""},
  };
  for (const Case& c : names) EXPECT_EQ(characterTable_unicodeName(c.code), c.name) << c.code.toStdString();
}

// Rows are the code count divided by columns, rounded up: 23 codes in 10 columns need 3 rows. A
// column text that is empty or not a number gives 15 columns.
TEST(CharacterLists, GridShape) {
  EXPECT_EQ(characterTable_rowCount(23, 10), 3);
  EXPECT_EQ(characterTable_rowCount(20, 10), 2);
  EXPECT_EQ(characterTable_rowCount(1, 25), 1);
  EXPECT_EQ(characterTable_columnCount("20"), 20);
  EXPECT_EQ(characterTable_columnCount(""), 15);
  EXPECT_EQ(characterTable_columnCount("many"), 15);
}

TEST(CharacterLists, ListFilesOfTheFolderSorted) {
  QTemporaryDir dir;
  for (const char* name : {"b.txt", "A.txt", "notes.md", "a.txt"}) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0041\n");
  }
  // Only .txt files are listed, in case-sensitive order, so "A.txt" comes before "a.txt". A
  // missing folder or file gives an empty list rather than an error.
  EXPECT_EQ(characterTable_listNames(dir.path()), QStringList({"A.txt", "a.txt", "b.txt"}));
  EXPECT_EQ(characterTable_listNames(dir.filePath("missing")), QStringList());
  EXPECT_EQ(characterTable_loadCodes(dir.filePath("a.txt")), QStringList({"0041"}));
  EXPECT_EQ(characterTable_loadCodes(dir.filePath("missing.txt")), QStringList());
}

// Every shipped list parses and every character it lists has a name.
TEST(CharacterLists, ShippedListsAreNamed) {
  const QDir folder(QStringLiteral(WH_SOURCE_DIR "/resources/characterlists"));
  const QStringList lists = characterTable_listNames(folder.path());
  EXPECT_GE(lists.size(), 12);
  for (const QString& list : lists) {
    const QStringList codes = characterTable_loadCodes(folder.filePath(list));
    EXPECT_FALSE(codes.isEmpty()) << list.toStdString();
    // Each code in a shipped list must have an entry in the name table, so adding a character to a
    // list also needs its name.
    for (const QString& code : codes) EXPECT_FALSE(characterTable_unicodeName(code).isEmpty()) << code.toStdString();
  }
}

}  // namespace
