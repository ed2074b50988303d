/*
 * Tests the pure naming helpers for lessons. They turn a leading dd.MM.yyyy date into yyyy-MM-dd,
 * pick the default number of items per part, and plan the names of the parts of a split. A name is
 * rewritten only when its first ten characters are a real calendar date written with ASCII digits;
 * any other name comes back unchanged.
 */
#include <gtest/gtest.h>

#include "editing/lesson_names.h"

namespace {

TEST(LessonNames, YearMonthDayProposal) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // The date must come first and fill exactly ten characters. Whatever follows is copied as it is,
  // and invalid days, months or year 0 leave the name unchanged.
  const Case cases[] = {
      {"03.11.2021 Verbs", "2021-11-03 Verbs"},
      {"24.12.2023 Xmas", "2023-12-24 Xmas"},
      {"24.12.2023", "2023-12-24"},                // exactly ten characters
      {"24.12.2023Xmas", "2023-12-24Xmas"},        // the rest follows without a blank
      {"29.02.2024 leap", "2024-02-29 leap"},
      {"01.01.0001 x", "0001-01-01 x"},            // padded to four digits
      {"31.02.2021 x", "31.02.2021 x"},            // no such day
      {"29.02.2023 x", "29.02.2023 x"},            // not a leap year
      {"00.01.2021 x", "00.01.2021 x"},
      {"01.13.2021 x", "01.13.2021 x"},
      {"01.01.0000 x", "01.01.0000 x"},            // there is no year 0
      {"2023-12-24 Xmas", "2023-12-24 Xmas"},      // already in the proposed form
      {"3.11.2021 Verbs", "3.11.2021 Verbs"},      // one-digit day
      {"03/11/2021 Verbs", "03/11/2021 Verbs"},    // other separators
      {"03.11.21", "03.11.21"},                    // too short
      {"0a.11.2021 x", "0a.11.2021 x"},
      {"\u0663\u0663.11.2021 x", "\u0663\u0663.11.2021 x"},  // digits of another script
      {"", ""},
  };
  // fromUtf8 is needed because the table contains non-ASCII digits.
  for (const Case& c : cases)
    EXPECT_EQ(proposeYearMonthDayName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}

TEST(LessonNames, DefaultSplitSize) {
  struct Case {
    int count;
    int expected;
  };
  // The default is half the item count, rounded down, but never more than 25. For example, 3 gives
  // 1, 23 gives 11 and 60 gives 25.
  const Case cases[] = {{2, 1}, {3, 1}, {23, 11}, {50, 25}, {60, 25}, {1000, 25}};
  for (const Case& c : cases) EXPECT_EQ(defaultSplitSize(c.count), c.expected) << c.count;
}

TEST(LessonNames, SplitPartsAndPadding) {
  struct Case {
    int count;
    int size;
    int expectedSize;
    int expectedParts;
    const char* first;
    const char* last;
  };
  // The part count is the item count divided by the size, rounded up; 23 in tens gives 3. Part
  // numbers are zero-padded to the width of the part count, so 20 parts run 01..20 and 1000 parts
  // take four digits. The size is raised to 1 when lower and cut to the item count when higher.
  const Case cases[] = {
      {23, 10, 10, 3, "Verbs (Part 1)", "Verbs (Part 3)"},
      {100, 5, 5, 20, "Verbs (Part 01)", "Verbs (Part 20)"},
      {60, 25, 25, 3, "Verbs (Part 1)", "Verbs (Part 3)"},
      {2, 1, 1, 2, "Verbs (Part 1)", "Verbs (Part 2)"},
      {2, 2, 2, 1, "Verbs (Part 1)", "Verbs (Part 1)"},
      {1000, 1, 1, 1000, "Verbs (Part 0001)", "Verbs (Part 1000)"},
      {999, 1, 1, 999, "Verbs (Part 001)", "Verbs (Part 999)"},
      {10, 0, 1, 10, "Verbs (Part 01)", "Verbs (Part 10)"},   // below the minimum
      {10, 50, 10, 1, "Verbs (Part 1)", "Verbs (Part 1)"},    // above the maximum
  };
  for (const Case& c : cases) {
    const SplitPlan plan = planSplit("Verbs", c.count, c.size, " (Part ", ")");
    EXPECT_EQ(plan.size, c.expectedSize) << c.count << "/" << c.size;
    EXPECT_EQ(plan.parts, c.expectedParts) << c.count << "/" << c.size;
    // An ASSERT so that first() and last() are never called on an empty list.
    ASSERT_EQ(plan.names.size(), c.expectedParts);
    EXPECT_EQ(plan.names.first(), c.first);
    EXPECT_EQ(plan.names.last(), c.last);
  }
}

TEST(LessonNames, SplitTextsAroundTheNumberAreKeptAsTyped) {
  struct Case {
    const char* before;
    const char* after;
    QStringList names;
  };
  // The texts before and after the number are used as typed, even when empty. Only the blanks at
  // the end of the whole name are removed.
  const Case cases[] = {
      {"", " - b", {"Nouns1 - b", "Nouns2 - b"}},
      // blanks at the end of the name are dropped, as the lesson is stored trimmed
      {"  ", " ) \t ", {"Nouns  1 )", "Nouns  2 )"}},
  };
  for (const Case& c : cases) EXPECT_EQ(planSplit("Nouns", 4, 2, c.before, c.after).names, c.names) << c.after;
}

TEST(LessonNames, SplitPreview) {
  // The preview is a "Part: <count>" line followed by one name per line, with no newline at the
  // end.
  EXPECT_EQ(splitPreviewText(planSplit("Verbs", 23, 10, " (Part ", ")")),
            "Part: 3\nVerbs (Part 1)\nVerbs (Part 2)\nVerbs (Part 3)");
}

}  // namespace
