/*
 * Tests the CSV reader across several concerns. It decodes a device's bytes by their byte-order
 * mark, or as UTF-16 without one, and splits records at a chosen separator under quote rules. It
 * also covers progress that can cancel, the refusal of unsuitable files and the quote-blind
 * clipboard splitter. readBytes feeds in-memory bytes through csv_readDevice with a semicolon by
 * default and fails the test when no table comes back, so each case only compares records.
 */
#include <QBuffer>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "exchange/csv_reader.h"
#include "base/safe_files.h"
#include "support/qt_printers.h"
#include "support/test_environment.h"

namespace {

using Records = std::vector<QStringList>;

// When csv_readDevice gives nothing, the EXPECT has already failed the test and no records are
// returned.
Records readBytes(const QByteArray& bytes, QChar separator = QLatin1Char(';')) {
  QBuffer buffer;
  buffer.setData(bytes);
  const std::optional<CsvTable> table = csv_readDevice(buffer, separator);
  EXPECT_TRUE(table.has_value());
  return table ? table->records : Records{};
}

// Encodes text as UTF-16 in the given byte order, with a leading byte-order mark only when mark is
// true.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding, bool mark) {
  QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
  return encoder(text);
}

TEST(CsvReader, EveryEncodingGivesTheSameRecords) {
  const QString text = QStringLiteral("Haus;maison\nÄrger;\u00e9nervement\n");
  const Records expected = {{"Haus", "maison"}, {"Ärger", "\u00e9nervement"}};
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"UTF-8", text.toUtf8()},
      {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
      {"UTF-16 LE with mark", utf16(text, QStringConverter::Utf16LE, true)},
      {"UTF-16 BE with mark", utf16(text, QStringConverter::Utf16BE, true)},
      {"UTF-16 LE without mark", utf16(text, QStringConverter::Utf16LE, false)},
      {"UTF-16 BE without mark", utf16(text, QStringConverter::Utf16BE, false)},
  };
  // All six byte forms must decode to the same two records, so UTF-16 without a mark has to be
  // recognised too.
  for (const auto& c : cases) EXPECT_EQ(readBytes(c.bytes), expected) << c.name;
}

TEST(CsvReader, ReadsFieldsLineEndsAndQuotes) {
  const struct {
    const char* name;
    QByteArray bytes;
    Records expected;
  } cases[] = {
      {"plain fields", "a;b", {{"a", "b"}}},
      {"LF", "a;b\nc;d\n", {{"a", "b"}, {"c", "d"}}},
      {"CR", "a;b\rc;d\r", {{"a", "b"}, {"c", "d"}}},
      {"CR LF is one line end", "a;b\r\nc;d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"last line without end", "a\nb", {{"a"}, {"b"}}},
      {"quoted separator", "\"a;b\";c", {{"a;b", "c"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\";x", {{"say \"hi\"", "x"}}},
      {"quoted line break", "\"one\ntwo\";x\ny;z", {{"one\ntwo", "x"}, {"y", "z"}}},
      {"quoted CR LF kept", "\"one\r\ntwo\";x", {{"one\r\ntwo", "x"}}},
      {"blanks before the opening quote skipped", "  \"a;b\"  ;c", {{"a;b", "c"}}},
      {"blanks of an unquoted field stay", "  a ;b", {{"  a ", "b"}}},
      {"quote inside an unquoted field", "a\"b;c", {{"a\"b", "c"}}},
      {"lone quote inside a quoted field", "\"a\"b\";c", {{"a\"b", "c"}}},
      {"quote then blanks then line end closes", "\"a\"   \nb", {{"a"}, {"b"}}},
      {"unclosed quote takes the rest", "\"a;b\nc;d", {{"a;b\nc;d"}}},
      {"empty fields stay", ";a;;", {{"", "a", "", ""}}},
      {"empty lines skipped", "a\n\n\r\n\rb\n", {{"a"}, {"b"}}},
      {"a line of blanks is a row", "a\n   \nb", {{"a"}, {"   "}, {"b"}}},
      {"empty input", "", {}},
  };
  // Inside quotes, separators and line ends are kept as text and a doubled quote stands for one.
  // Outside quotes, blanks and stray quotes stay in the field, except blanks around a quoted
  // field. Empty lines are skipped, but a line of blanks is a row.
  for (const auto& c : cases) EXPECT_EQ(readBytes(c.bytes), c.expected) << c.name;
}

TEST(CsvReader, SeparatorChoiceAndColumnCount) {
  // Positions 0, 1 and 2 map to semicolon, comma and tab; any other position, here -1, falls back
  // to semicolon.
  EXPECT_EQ(csv_separatorFromPosition(0), QLatin1Char(';'));
  EXPECT_EQ(csv_separatorFromPosition(1), QLatin1Char(','));
  EXPECT_EQ(csv_separatorFromPosition(2), QLatin1Char('\t'));
  EXPECT_EQ(csv_separatorFromPosition(-1), QLatin1Char(';'));

  EXPECT_EQ(readBytes("a,b;c\td", QLatin1Char(',')), (Records{{"a", "b;c\td"}}));
  EXPECT_EQ(readBytes("a,b;c\td", QLatin1Char('\t')), (Records{{"a,b;c", "d"}}));

  // Records of one, three and two fields give a column count of three.
  QBuffer buffer;
  buffer.setData("a\nb;c;d\ne;f");
  const std::optional<CsvTable> table = csv_readDevice(buffer, QLatin1Char(';'));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->columnCount, 3);  // the longest record
}

TEST(CsvReader, ProgressCanCancel) {
  int calls = 0;
  // The callback returns whether to go on. Returning false on its second call cancels the parse,
  // which then yields no table; always returning true lets it finish, with 1000 as the last
  // permille reported.
  EXPECT_FALSE(csv_parse(u"a;b\nc;d", QLatin1Char(';'), [&](int) { return ++calls > 1; }).has_value());
  int last = -1;
  EXPECT_TRUE(csv_parse(u"a;b\nc;d", QLatin1Char(';'), [&](int permille) {
                last = permille;
                return true;
              }).has_value());
  EXPECT_EQ(last, 1000);
}

TEST(CsvReader, UnreadableDeviceGivesNothing) {
  QBuffer buffer;
  // A write-only buffer cannot be read, so no table comes back.
  buffer.open(QIODevice::WriteOnly);
  EXPECT_FALSE(csv_readDevice(buffer, QLatin1Char(';')).has_value());
}

TEST(CsvClipboard, SplitsLinesAtEverySeparatorIgnoringQuotes) {
  const struct {
    const char* name;
    QString text;
    Records expected;
    int columns;
  } cases[] = {
      {"line ends", "a;b\r\nc;d\re;f\ng;h\n", {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}}, 2},
      {"quotes mean nothing", "\"a;b\";c", {{"\"a", "b\"", "c"}}, 3},
      {"empty lines stay", "a;b\n\nc;d", {{"a", "b"}, {""}, {"c", "d"}}, 2},
      {"first line decides the columns", "a\nb;c;d", {{"a"}, {"b", "c", "d"}}, 1},
      {"nothing", "", {}, 0},
  };
  // The clipboard splitter cuts at every line end and every separator with no quote handling. It
  // keeps an empty line as one empty field and takes the column count from the first line alone.
  for (const auto& c : cases) {
    const CsvTable table = csv_splitClipboard(c.text, QLatin1Char(';'));
    EXPECT_EQ(table.records, c.expected) << c.name;
    EXPECT_EQ(table.columnCount, c.columns) << c.name;
  }
}

TEST(CsvClipboard, LineCountOfCells) {
  // Lines are line feeds plus one: an empty cell is one line, and "a\n\nb\n" with three line feeds
  // is four.
  EXPECT_EQ(csv_lineCount(u""), 1);
  EXPECT_EQ(csv_lineCount(u"one\ntwo"), 2);
  EXPECT_EQ(csv_lineCount(u"a\n\nb\n"), 4);
}

// Only the first byte-order mark tells the encoding; a second one is text.
TEST(CsvReader, ASecondByteOrderMarkStaysInTheFirstField) {
  const QString text = QStringLiteral("\uFEFFa;b\n");
  const Records expected = {{QStringLiteral("\uFEFFa"), "b"}};
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"UTF-8", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
      {"UTF-16 LE", utf16(text, QStringConverter::Utf16LE, true)},
      {"UTF-16 BE", utf16(text, QStringConverter::Utf16BE, true)},
  };
  for (const auto& c : cases) EXPECT_EQ(readBytes(c.bytes), expected) << c.name;
}

TEST(CsvReader, FilesThatAreNoRegularFilesOrTooBigAreRefusedWithoutReadingThem) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("pipe.csv");
  // A named pipe stands for a file that is not regular; it must be refused without being read,
  // since nothing ever writes to it.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString huge = dir.filePath("huge.csv");
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kLargestInputFile + 1));  // sparse: no disk is filled
  }
  const QString longField = dir.filePath("long.csv");
  // A field one byte over kLongestInputField gets the whole file refused, while fine.csv at
  // exactly the limit is accepted.
  writeTextFile(longField, "a;" + QByteArray(kLongestInputField + 1, 'b') + "\n");
  const QString fine = dir.filePath("fine.csv");
  writeTextFile(fine, "a;" + QByteArray(kLongestInputField, 'b') + "\n");
  const struct {
    QString path;
    QString error;
  } cases[] = {
      {dir.filePath("missing.csv"), "The file does not exist."},
      {dir.path(), "\"" + dir.path() + "\" is not a regular file (a folder, a device, a pipe or a link loop)."},
      {fifo, "\"" + fifo + "\" is not a regular file (a folder, a device, a pipe or a link loop)."},
      {"/dev/zero", "\"/dev/zero\" is not a regular file (a folder, a device, a pipe or a link loop)."},
      {huge, "\"" + huge + "\" is larger than 256 MB and is not read."},
      {longField, "\"" + longField + "\" holds a text longer than 1 MB and is not read."},
      {fine, QString()},
  };
  // The error starts as a non-empty marker, so the check proves csv_readFile overwrites it: with
  // the exact message on refusal, and with an empty string when a table comes back.
  for (const auto& c : cases) {
    QString error = "unset";
    const std::optional<CsvTable> table = csv_readFile(c.path, QLatin1Char(';'), &error);
    EXPECT_EQ(table.has_value(), c.error.isEmpty()) << c.path.toStdString();
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
