/*
 * Tests the VOK2 conversion helpers. These count and find entries whose fields still hold a "0x"
 * code, apply search-and-replace rule lists to entries, and write entries as semicolon-separated
 * CSV. Entries come from the local entry helper, and the csv helper writes them to an in-memory
 * buffer and hands back the bytes. A refused rule run must leave the entries exactly as they were.
 */
#include <QBuffer>

#include <gtest/gtest.h>

#include "exchange/vok2_conversion.h"
#include "exchange/vok2_csv_writer.h"

namespace {

// Fields go in the order lesson, first language, second language, synonym, comment, and any
// trailing field left out is empty.
TVok2Entry entry(const QString& lesson, const QString& l1, const QString& l2 = {}, const QString& syn = {},
                 const QString& comment = {}) {
  return TVok2Entry{{lesson, l1, l2, syn, comment}};
}

TEST(Vok2Candidates, CountsFieldsHoldingACode) {
  // The first entry counts 2, one per field even though the second field holds two codes, and a
  // bare "0x" with no digits after it counts as 1. "0X", "x0" and "0 x" count nothing, so the
  // total is 3.
  const TVok2EntryArray entries = {
      entry("L", "caf0xC30xA9", "0xC30xA9t0xC30xA9"),  // two fields, one counted each
      entry("L", "plain", "", "", "box 0x"),
      entry("0X upper case is no code", "x0", "0 x"),
  };
  EXPECT_EQ(vok2_countCandidates(entries), 3);
  EXPECT_EQ(vok2_countCandidates({}), 0);
}

TEST(Vok2Candidates, RulesLowerTheCount) {
  TVok2EntryArray entries = {entry("L", "caf0xC30xA9", "Stra0xC30x9Fe"), entry("L", "say \"hi\"")};
  // The rules run in order, so the quote becomes an apostrophe and the é code a letter. The code
  // in "Stra0xC30x9Fe" has no rule, so that one field stays a candidate.
  ASSERT_TRUE(vok2_applyRules(entries, {{"\"", "'"}, {"0xC30xA9", QStringLiteral("é")}}));
  EXPECT_EQ(entries, (TVok2EntryArray{entry("L", QStringLiteral("café"), "Stra0xC30x9Fe"), entry("L", "say 'hi'")}));
  EXPECT_EQ(vok2_countCandidates(entries), 1);
}

TEST(Vok2Candidates, SearchUpAndDown) {
  const TVok2EntryArray entries = {
      entry("0x41", ""), entry("a", ""), entry("b", "", "", "", "0xC3"), entry("c", ""), entry("d", "", "0xE2"),
  };
  // Entries 0, 2 and 4 are the candidates. A search starts just past current in its direction, -1
  // downwards starts at the top, and 99 upwards starts from the end. Passing the last candidate
  // gives nullopt. For example, {3, true} skips nothing and finds 4, and {1, false} finds 0.
  const struct {
    int current;
    bool downwards;
    std::optional<int> expected;
  } cases[] = {
      {-1, true, 0},  {0, true, 2},   {2, true, 4},  {4, true, {}}, {3, true, 4},
      {4, false, 2},  {2, false, 0},  {0, false, {}}, {1, false, 0}, {-1, false, {}},
      {99, false, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vok2_findCandidate(entries, c.current, c.downwards), c.expected)
        << c.current << (c.downwards ? " down" : " up");
  EXPECT_EQ(vok2_findCandidate({entry("a", "b")}, -1, true), std::nullopt);
}

// The buffer must open for writing and the write must succeed, or the test fails inside this
// helper.
QByteArray csv(const TVok2EntryArray& entries) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(vok2_writeCsv(buffer, entries));
  return data;
}

TEST(Vok2Csv, OneQuotedLinePerEntry) {
  // Every field is double-quoted and followed by ";" except the last, and each entry ends with
  // "\n". é comes out as its UTF-8 bytes, and the semicolon inside "hot; black" stays because the
  // field is quoted. An entry with all fields empty still writes five empty quoted fields.
  EXPECT_EQ(csv({entry("Food", QStringLiteral("café"), "coffee", "", "hot; black"), entry("", "")}),
            QByteArray("\"Food\";\"caf\xC3\xA9\";\"coffee\";\"\";\"hot; black\"\n\"\";\"\";\"\";\"\";\"\"\n"));
  EXPECT_EQ(csv({}), QByteArray());
}

TEST(Vok2Csv, QuotesGoOutUnlessTheDefaultRuleRan) {
  TVok2EntryArray entries = {entry("L", "say \"hi\"")};
  // Without the default rule, an inner double quote is written as it is, inside the surrounding
  // quotes.
  EXPECT_EQ(csv(entries), QByteArray("\"L\";\"say \"hi\"\";\"\";\"\";\"\"\n"));
  ASSERT_TRUE(vok2_applyRules(entries, rules_defaultTable()));
  EXPECT_EQ(csv(entries), QByteArray("\"L\";\"say 'hi'\";\"\";\"\";\"\"\n"));
}

TEST(Vok2Csv, ReportsARefusedWrite) {
  QByteArray data;
  QBuffer buffer(&data);
  // A read-only buffer refuses the write, and vok2_writeCsv must return false.
  buffer.open(QIODevice::ReadOnly);
  EXPECT_FALSE(vok2_writeCsv(buffer, {entry("a", "b")}));
}

// Rules that grow the text double it with every pair: 40 pairs of "x" to "xx"
// would make a single letter a trillion letters long.
TEST(Vok2Conversion, StopsRulesThatGrowTheTextWithoutChangingAnything) {
  TConversionRuleArray doubling;
  for (int i = 0; i < 40; ++i) doubling.push_back({"x", "xx"});
  // Each case gives a description, the input entries, the rules and whether vok2_applyRules should
  // accept. In the second case 2000 letters times 1000 gives 2,000,000 characters. In the third,
  // 2000 entries with four 300-character fields total 2,400,000.
  const struct {
    const char* what;
    TVok2EntryArray entries;
    TConversionRuleArray rules;
    bool converted;
  } cases[] = {
      {"doubling without end", {entry("L", "x")}, doubling, false},
      {"one rule past a megabyte at once", {entry("L", QString(2000, 'x'))}, {{"x", QString(1000, 'y')}}, false},
      {"every field short, all of them far longer than before",
       TVok2EntryArray(2000, entry("L", "x", "x", "x", "x")),
       {{"x", QString(300, 'y')}},
       false},
      {"some growth is fine", {entry("L", "ae", "oe")}, {{"ae", QStringLiteral("æ")}, {"oe", "o-e"}}, true},
      {"a field may reach a megabyte", {entry("L", "x")}, {{"x", QString(1000, 'x')}, {"xx", QString(2000, 'x')}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TVok2EntryArray entries = c.entries;
    EXPECT_EQ(vok2_applyRules(entries, c.rules), c.converted);
    // A refusal must not leave some fields converted.
    if (!c.converted) EXPECT_EQ(entries, c.entries);
  }
  std::optional<QString> grown = rules_applyWithin("x", doubling, 1024);
  EXPECT_FALSE(grown.has_value());
  // Ten doublings turn one letter into 2^10 = 1024 letters, which equals the limit and is still
  // accepted, while forty doublings exceed it.
  grown = rules_applyWithin("x", TConversionRuleArray(doubling.begin(), doubling.begin() + 10), 1024);
  ASSERT_TRUE(grown.has_value());
  EXPECT_EQ(grown->size(), 1024);
}

}  // namespace
