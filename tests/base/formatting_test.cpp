/*
 * Table-driven checks of the formatting helpers: durations in words or as a clock, dates and times
 * clamped into valid ranges, stored timestamps, dates built from patterns, zero padding, trimming
 * and the shortening of long texts for display.
 */
#include <gtest/gtest.h>

#include "base/formatting.h"
#include "base/helper_functions.h"

namespace {

TEST(Formatting, Durations) {
  struct Case {
    int seconds;
    bool clock;
    const char* expected;
  };
  // Word form leaves out leading zero units ("2 min 5 s") but keeps zero minutes and seconds after
  // hours. Clock form never folds hours into days: 90000 s is 25 h and shows "25:00:00".
  const Case cases[] = {
      {3725, false, "1 h 2 min 5 s"}, {3725, true, "01:02:05"}, {59, true, "00:00:59"},
      {125, false, "2 min 5 s"},      {125, true, "00:02:05"},  {0, false, "0 s"},
      {0, true, "00:00:00"},          {90000, true, "25:00:00"},  // hours are not folded into days
      {3600, false, "1 h 0 min 0 s"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatDuration(c.seconds, c.clock), c.expected) << c.seconds;
}

TEST(Formatting, DatesAreClamped) {
  // The year is held to 1970..2100 and the month to 1..12, and day 40 becomes 31 and -1 becomes 1.
  // For the time, 30 h gives 23, 70 min gives 59 and -5 s gives 00.
  EXPECT_EQ(formatDate(2026, 3, 14), "2026/03/14");
  EXPECT_EQ(formatDate(1900, 0, 40), "1970/01/31");
  EXPECT_EQ(formatDate(2200, 13, -1), "2100/12/01");
  EXPECT_EQ(formatDateTime(2026, 3, 14, 9, 5, 7), "2026/03/14 09:05:07");
  EXPECT_EQ(formatDateTime(2026, 3, 14, 30, 70, -5), "2026/03/14 23:59:00");
}

TEST(Formatting, StoredDateTimes) {
  // The stored form is "yyyy-mm-dd hh:nn:ss". An unreadable month gives 01, missing seconds give
  // 00, and an empty string gives 1970/01/01 00:00:00.
  EXPECT_EQ(formatStoredDateTime("2025-11-02 18:04:59"), "2025/11/02 18:04:59");
  EXPECT_EQ(formatStoredDateTime(""), "1970/01/01 00:00:00");
  EXPECT_EQ(formatStoredDateTime("2025-xx-02 18:04"), "2025/01/02 18:04:00");
}

TEST(Formatting, PatternMinutesFollowHours) {
  // "mm" after an hour means minutes, so "h:mm" prints 7:03; in "dd.mm.yyyy" the same letters are
  // the month, and "nn" always means minutes.
  EXPECT_EQ(formatWithDatePattern("dd.mm.yyyy hh:nn", 2024, 2, 9, 7, 3, 0), "09.02.2024 07:03");
  EXPECT_EQ(formatWithDatePattern("d/m/yy 'at' h:mm", 2024, 2, 9, 7, 3, 0), "9/2/24 at 7:03");
}

TEST(Formatting, TwoDigitsAndTrim) {
  // twoDigits pads to two digits but never cuts, so 123 stays "123"; trimText strips spaces, tabs,
  // line breaks and control characters such as \x01 from both ends.
  EXPECT_EQ(twoDigits(0), "00");
  EXPECT_EQ(twoDigits(9), "09");
  EXPECT_EQ(twoDigits(10), "10");
  EXPECT_EQ(twoDigits(123), "123");
  EXPECT_EQ(trimText(QString::fromLatin1(" \t\r\nword two\n\x01")), "word two");
  EXPECT_EQ(trimText("   "), "");
}

TEST(ShownText, LongTextsAreCutWithAnEllipsisNeverInsideASurrogatePair) {
  struct Case {
    const char* what;
    QString text;
    qsizetype limit;
    QString shown;
  };
  const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // one character, two UTF-16 units
  // The limit counts UTF-16 units and cut texts end in U+2026. A cut at 3 would split the two
  // units of the clef, so it moves back to "ab". With a limit of 4 the whole pair fits. Without a
  // limit, kShownTextLimit applies, plus one unit for the ellipsis.
  const Case cases[] = {
      {"short", "abc", 3, "abc"},
      {"empty", "", 0, ""},
      {"cut", "abcdef", 3, QStringLiteral("abc\u2026")},
      {"pair at the cut", "ab" + clef + "cd", 3, QStringLiteral("ab\u2026")},
      {"pair before the cut", "ab" + clef + "cd", 4, "ab" + clef + QStringLiteral("\u2026")},
  };
  for (const Case& c : cases) EXPECT_EQ(shownText(c.text, c.limit), c.shown) << c.what;
  EXPECT_EQ(shownText(QString(1 << 20, QLatin1Char('x'))).size(), kShownTextLimit + 1);
}

TEST(ShownText, UnbreakableRunsLongerThanTheLimit) {
  struct Case {
    const char* what;
    QString text;
    bool unbreakable;
  };
  // A run longer than the limit of 5 is unbreakable: five x's pass, six do not. Spaces, tabs and
  // line breaks end a run, while U+00A0 joins "xxx" and "xxx" into one run of seven.
  const Case cases[] = {
      {"short", "one two", false},
      {"run of the limit", "a " + QString(5, QLatin1Char('x')) + " b", false},
      {"run over the limit", "a " + QString(6, QLatin1Char('x')), true},
      {"long text of short words", QString("word ").repeated(100), false},
      {"line breaks separate runs", QString("xxxx\nxxxx\nxxxx"), false},
      {"non-breaking space joins", QString("xxx") + QChar(0xA0) + "xxx", true},
      {"tab separates", QString("xxx\txxx"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(hasUnbreakableRun(c.text, 5), c.unbreakable) << c.what;
}

}  // namespace
