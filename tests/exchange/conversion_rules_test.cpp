/*
 * Tests the conversion rule list in three ways: reading it from a device as alternating search and
 * replacement lines, writing it back in that two-line form, and applying the rules to a text.
 * In-memory QBuffer helpers do the reading and writing, and the round trip checks that rules_write
 * output reads back to the same array.
 */
#include <QBuffer>

#include <gtest/gtest.h>

#include "exchange/conversion_rules.h"

namespace {

// QBuffer needs a non-const array, hence the local copy; the buffer is opened read-only before
// rules_read sees it.
TConversionRuleArray readRules(const QByteArray& bytes) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return rules_read(buffer);
}

// Fails the calling test if rules_write reports failure, yet still returns whatever bytes reached
// the array.
QByteArray writeRules(const TConversionRuleArray& rules) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(rules_write(buffer, rules));
  return data;
}

TEST(ConversionRulesFile, ReadsLinesInPairs) {
  struct Case {
    const char* name;
    QByteArray bytes;
    TConversionRuleArray expected;
  };
  const Case cases[] = {
      {"empty file", "", {}},
      {"two rules", "0xC30xA9\n\xC3\xA9\n0xC30xBC\n\xC3\xBC\n",
       {{"0xC30xA9", QStringLiteral("é")}, {"0xC30xBC", QStringLiteral("ü")}}},
      {"odd last line", "a\nb\nc\n", {{"a", "b"}, {"c", ""}}},
      {"no final line feed", "a\nb", {{"a", "b"}}},
      {"lines kept untrimmed", "  x \n\ty\n", {{"  x ", "\ty"}}},
      {"empty lines are rules too", "\n\nq\n\n", {{"", ""}, {"q", ""}}},
      {"CR LF and lone CR", "a\r\nb\rc\r\nd\r\n", {{"a", "b"}, {"c", "d"}}},
  };
  // Each line pairs with the one after it. An odd last line gets an empty replacement, and a lone
  // CR ends a line just as LF and CR LF do.
  for (const Case& c : cases) EXPECT_EQ(readRules(c.bytes), c.expected) << c.name;
}

TEST(ConversionRulesFile, WritesTwoLinesPerRuleAndReadsBack) {
  const TConversionRuleArray rules = {{"\"", "'"}, {"0xC30x9F", QStringLiteral("ß")}, {" ", ""}};
  const QByteArray bytes = writeRules(rules);
  EXPECT_EQ(bytes, QByteArray("\"\n'\n0xC30x9F\n\xC3\x9F\n \n\n"));
  EXPECT_EQ(readRules(bytes), rules);
  EXPECT_EQ(writeRules({}), QByteArray());
}

// A buffer opened read-only refuses writes, so rules_write must return false.
TEST(ConversionRulesFile, ReportsARefusedWrite) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  EXPECT_FALSE(rules_write(buffer, rules_defaultTable()));
}

TEST(ConversionRules, ApplyInOrder) {
  struct Case {
    const char* name;
    QString text;
    TConversionRuleArray rules;
    QString expected;
  };
  const Case cases[] = {
      {"accented letter restored", "caf0xC30xA9", {{"0xC30xA9", QStringLiteral("é")}}, QStringLiteral("café")},
      {"default rule", "say \"hi\"", rules_defaultTable(), "say 'hi'"},
      {"search and replacement trimmed", "a-b", {{" - ", "  +\t"}}, "a+b"},
      {"blank search does nothing", "a b", {{"   ", "X"}}, "a b"},
      {"empty search does nothing", "ab", {{"", "X"}}, "ab"},
      {"case-sensitive", "Aa", {{"a", "b"}}, "Ab"},
      {"non-overlapping left to right", "aaa", {{"aa", "b"}}, "ba"},
      {"later rules see earlier results", "x", {{"x", "y"}, {"y", "z"}}, "z"},
      {"empty replacement deletes", "a0x00b", {{"0x00", ""}}, "ab"},
  };
  // Rules run in list order, each on the previous one's output. Search and replacement are trimmed
  // first, and a search that is empty after trimming is skipped.
  for (const Case& c : cases) EXPECT_EQ(rules_apply(c.text, c.rules), c.expected) << c.name;
}

}  // namespace
