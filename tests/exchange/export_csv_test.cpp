/*
 * Tests the export side: quoting single CSV values and writing the chosen columns of checked rows
 * with the chosen separator. It also reads written files back through the CSV reader and builds
 * the SQL statement for the vocabulary. Last, it renders an HTML sheet with escaping, blank test
 * columns, answers and an exam header. Values pass from export_selectedValues into
 * export_writeCsv, and csv_readDevice checks that what was written survives.
 */
#include <QBuffer>

#include <gtest/gtest.h>

#include "base/helper_functions.h"
#include "exchange/csv_reader.h"
#include "exchange/export_csv.h"
#include "exchange/export_html.h"
#include "exchange/export_selection.h"
#include "support/qt_printers.h"

namespace {

TEST(CsvExport, QuotesWhatWouldBreakTheRecord) {
  const QChar semicolon = QLatin1Char(';');
  const QChar tab = QLatin1Char('\t');
  const struct {
    QString value;
    QChar separator;
    QString written;
  } cases[] = {
      {"plain", semicolon, "plain"},
      {"", semicolon, ""},
      {"a,b", tab, "\"a,b\""},  // a comma is quoted whatever the separator
      {"a;b", semicolon, "\"a;b\""},
      {"a;b", tab, "\"a;b\""},      // a semicolon too: the import's own choice may be it
      {"a\tb", semicolon, "a\tb"},  // a tab only matters as the separator
      {"a\tb", tab, "\"a\tb\""},
      {"say \"hi\"", semicolon, "\"say \"\"hi\"\"\""},
      {"one\ntwo", semicolon, "\"one\ntwo\""},
      {"one\r\ntwo", semicolon, "\"one\r\ntwo\""},
      {"one\rtwo", semicolon, "\"one\rtwo\""},
      {"  leading blanks", semicolon, "  leading blanks"},
      {"Ärger é", semicolon, "Ärger é"},
  };
  // Quoting wraps the value in quotes and doubles inner quotes. A comma, a semicolon, a quote or
  // any line-end character triggers it, and a tab only does when tab is the separator.
  for (const auto& c : cases) EXPECT_EQ(export_csvValue(c.value, c.separator), c.written) << c.value.toStdString();
}

TEST(CsvExport, LinesPerColumnChoiceAndSeparator) {
  const std::vector<QStringList> rows = {
      {"L1", "house", "Haus", "", "", "", "", "a, b"},
      {"L1", "", "Baum", "", "", "", "", ""},
      {"L2", "cat", "Katze", "", "", "", "", "pet"},
  };
  // Only the first two rows are checked, so the third never reaches the output.
  const std::vector<char> checked = {1, 1, 0};
  const struct {
    std::vector<int> fields;
    int separatorPosition;
    QByteArray file;
  } cases[] = {
      {{1, 2}, 0, "house;Haus\n;Baum\n"},  // empty language 1: the separator first
      {{1, 7}, 0, "house;\"a, b\"\n;\n"},  // empty comment: the separator last
      {{0, 1, 2, 7}, 1, "L1,house,Haus,\"a, b\"\nL1,,Baum,\n"},
      {{2}, 2, "Haus\nBaum\n"},
  };
  // Fields are column indexes into each row. Empty values still get their separator, so a row
  // whose first chosen field is empty starts with it and one whose last is empty ends with it.
  for (const auto& c : cases) {
    QBuffer buffer;
    ASSERT_TRUE(export_writeCsv(buffer, export_selectedValues(rows, checked, c.fields),
                                csv_separatorFromPosition(c.separatorPosition)));
    EXPECT_EQ(buffer.data(), c.file);
  }
}

TEST(CsvExport, ReadsBackUnchangedAfterTrimming) {
  const std::vector<QStringList> rows = {
      {"quote \"inside\"", "\"starts with a quote", "ends with a quote\""},
      {"semi;colon", "com,ma", "tab\there"},
      {"two\nlines", "cr\rlf", "crlf\r\nend"},
      {"  leading blanks", "trailing  ", "\"  \" ; \""},
      {"Ärger", "\u00e9t\u00e9", "\u65e5\u672c"},
      {"", "middle", ""},
  };
  // Round trip for all three separators. Both sides go through trimText before comparing, so only
  // what trimText changes may differ.
  for (const int position : {0, 1, 2}) {
    const QChar separator = csv_separatorFromPosition(position);
    QBuffer buffer;
    ASSERT_TRUE(export_writeCsv(buffer, rows, separator));
    // The buffer was written from the start, so it is closed and reopened read-only for the reader
    // to read from the beginning.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    const std::optional<CsvTable> table = csv_readDevice(buffer, separator);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->records.size(), rows.size()) << position;
    for (size_t r = 0; r < rows.size(); ++r) {
      QStringList trimmed;
      for (const QString& value : table->records[r]) trimmed.append(trimText(value));
      QStringList expected;
      for (const QString& value : rows[r]) expected.append(trimText(value));
      EXPECT_EQ(trimmed, expected) << "separator " << position << " row " << r;
    }
  }
}

TEST(CsvExport, StatementNamesLessonsByIdOnly) {
  const QString columns = "select Vocabulary.LessonsID, Language1, Language2, Synonyms1, Synonyms2, Pronunciation1, "
                          "Pronunciation2, Comment from Vocabulary, Lessons where Vocabulary.LessonsID = Lessons.LessonsID ";
  // With no lesson ids and the flag true there is no lesson filter; with ids 3 and 7 and the flag
  // false, an IN list of those ids comes before the ordering.
  EXPECT_EQ(export_vocabularyStatement({}, true), columns + "order by Name asc, VocabularyID asc");
  EXPECT_EQ(export_vocabularyStatement({3, 7}, false),
            columns + "AND Vocabulary.LessonsID IN (3,7) order by Name asc, VocabularyID asc");
}

TEST(HtmlExport, EscapesTextsKeepsLineBreaksAndAddsAnswers) {
  ExportSheet sheet;
  sheet.title = "Words <&> \"more\"";
  sheet.languages = "English \u2013 German";
  sheet.headers = {"English", "German"};
  sheet.rows = {{"<b>bold</b>", "a & b"}, {"two\nlines", "crlf\r\nend"}, {"cr\ronly", "lf\n\r\nthen crlf"}};
  // Without a blank column the page holds one table of escaped texts, with each CR LF, lone CR or
  // LF becoming one br, and no answers section.
  const QString page = export_html(sheet);
  EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
  EXPECT_TRUE(page.contains("<meta charset=\"utf-8\">"));
  EXPECT_TRUE(page.contains("<h1>Words &lt;&amp;&gt; &quot;more&quot;</h1>"));
  EXPECT_TRUE(page.contains("<td>&lt;b&gt;bold&lt;/b&gt;</td><td>a &amp; b</td>"));
  EXPECT_TRUE(page.contains("<td>two<br>lines</td><td>crlf<br>end</td>"));
  EXPECT_TRUE(page.contains("<td>cr<br>only</td><td>lf<br><br>then crlf</td>"));
  EXPECT_FALSE(page.contains("<b>bold"));
  EXPECT_FALSE(page.contains("class=\"answers\""));

  // Blanking column 1 turns the second cell of all three rows into a blank cell. An answers
  // heading then starts a new page and repeats the full table, where the blanked text appears
  // once.
  sheet.blankColumn = 1;
  sheet.answersHeading = "Answers";
  const QString test = export_html(sheet);
  EXPECT_EQ(test.count("<td class=\"blank\">&nbsp;</td>"), 3);
  EXPECT_TRUE(test.contains("page-break-before: always\">Answers</h2>"));
  // The answers repeat the full table after the blank one.
  EXPECT_GT(test.indexOf("<td>a &amp; b</td>"), test.indexOf("Answers</h2>"));
  EXPECT_EQ(test.count("<td>a &amp; b</td>"), 1);
}

TEST(HtmlExport, ExamHeaderStandsAboveTheQuestionsOnly) {
  ExportSheet sheet;
  sheet.headers = {"English", "German"};
  sheet.rows = {{"a", "b"}, {"c", "d"}, {"e", "f"}};
  sheet.blankColumn = 1;
  sheet.answersHeading = "Answers";
  // No exam header table appears until examHeader is set.
  EXPECT_FALSE(export_html(sheet).contains("<table class=\"exam\""));

  sheet.examHeader = ExamHeader{"Name:", "Date:", "Score <pts>:"};
  const QString page = export_html(sheet);
  const qsizetype header = page.indexOf("<table class=\"exam\"");
  ASSERT_GE(header, 0);
  EXPECT_EQ(page.count("<table class=\"exam\""), 1);
  EXPECT_LT(header, page.indexOf("<table class=\"vocabulary\""));
  // Cuts the page from the exam table's start to its first closing tag, so the checks see only the
  // header row.
  const QString row = page.mid(header, page.indexOf("</table>", header) - header);
  // Each label, then its line; the score is out of the sheet's items.
  EXPECT_TRUE(row.contains("<td class=\"label\">Name:</td><td class=\"line\""));
  EXPECT_TRUE(row.contains("<td class=\"label\">Date:</td><td class=\"line\""));
  EXPECT_TRUE(row.contains("<td class=\"label\">Score &lt;pts&gt;:</td><td class=\"line\""));
  // The score label reads out of the number of rows, here 3.
  EXPECT_TRUE(row.contains("<td class=\"label\">/ 3</td>"));
}

}  // namespace
