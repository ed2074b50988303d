/*
 * Tests the queries behind the learning statistics. They cover which items are due by box and time
 * since last learned, unlearned counts, learning-time totals, the per-lesson dashboard columns,
 * diary totals by day, month and year, per-lesson phase and item lists, recording learned items
 * and phases, and the reset tasks. Rows are written straight into the fixture file with
 * VocabularyBuilder. An OpenedVocabularyFile then keeps the file open for the db_ calls while it
 * is in scope. Directions pass as numbers or as text, and ScriptedMessages records the error
 * messages that rejected directions produce.
 */
#include <gtest/gtest.h>

#include "data/lessons.h"
#include "data/statistics.h"
#include "support/scripted_messages.h"
#include "support/vocabulary_builder.h"

namespace {

class StatisticsQueries : public ::testing::Test {
protected:
  VocabularyFixture file;
  VocabularyBuilder build{file};
  ScriptedMessages messages;

  // Runs a query on the fixture file and returns its first value as a 64-bit count.
  long long count(const QString& sql) const { return file.queryValue(sql).toLongLong(); }
};

// The due intervals triple per box: box 5 after one day, box 4 after 3, box 3 after 9, box 2 after
// 27, box 1 after 81. An item is due only when strictly more time has passed, as the exact-kDay
// case for box 5 shows. Boxes 0, 6 and -1 and never-learned items are never due.
TEST_F(StatisticsQueries, DueRuleAtItsBoundaries) {
  const int l = build.lesson("L");
  struct Case {
    int box;
    std::optional<long long> secondsAgo;
    bool due;
  };
  const Case cases[] = {
      {5, kDay + 60, true},      {5, kDay, false},          {5, kDay - 60, false},
      {4, 3 * kDay + 60, true},  {4, 3 * kDay - 60, false}, {3, 9 * kDay + 60, true},
      {3, 9 * kDay - 60, false}, {2, 27 * kDay + 60, true}, {2, 26 * kDay, false},
      {1, 81 * kDay + kDay / 2, true}, {1, 80 * kDay, false}, {0, 1000 * kDay, false},
      {6, 1000 * kDay, false},   {-1, 1000 * kDay, false},  {5, std::nullopt, false},
  };
  OpenedVocabularyFile open(file.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << c.box << ", seconds ago " << c.secondsAgo.value_or(-1));
    // Clearing the table between runs means each count sees exactly one item.
    file.exec("DELETE FROM Vocabulary");
    // The same state in one direction, never learned in the other.
    build.item({.lesson = l, .box12 = c.box, .box21 = 5, .learnedSecondsAgo12 = c.secondsAgo});
    EXPECT_EQ(db_countInQueue(1), c.due ? 1 : 0);
    EXPECT_EQ(db_countInQueue(2), 0);
    file.exec("DELETE FROM Vocabulary");
    build.item({.lesson = l, .box12 = 5, .box21 = c.box, .learnedSecondsAgo21 = c.secondsAgo});
    EXPECT_EQ(db_countInQueue(2), c.due ? 1 : 0);
    EXPECT_EQ(db_countInQueue(7), c.due ? 1 : 0);  // any direction but 1 means 2->1
    EXPECT_EQ(db_countInQueue(1), 0);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// Unlearned means no learned time in the asked direction, whatever lesson the item has. Direction
// 1 counts items two and three, direction 2 counts items one and two, so both give 2.
TEST_F(StatisticsQueries, UnlearnedCountsEveryItem) {
  const int l = build.lesson("L");
  build.items({{.lesson = l, .learnedSecondsAgo12 = 100},
               {.lesson = l},
               {.lesson = 99, .learnedSecondsAgo21 = 5},  // no lesson row: still counted
               {.lesson = l, .learnedSecondsAgo12 = 7, .learnedSecondsAgo21 = 7}});
  OpenedVocabularyFile open(file.path());
  EXPECT_EQ(db_countUnlearned(1), 2);
  EXPECT_EQ(db_countUnlearned(2), 2);
}

TEST_F(StatisticsQueries, LearningTimesOfTheLastOneAndThreeDays) {
  {
    OpenedVocabularyFile open(file.path());
    EXPECT_EQ(db_getLearningTime("1", 1), "0 s");
    EXPECT_EQ(db_getLearningTime("1", 3), "0 s");
  }
  const int l = build.lesson("L");
  build.phase({.lesson = l, .secondsAgo = 2 * 3600, .duration = 100, .direction = 1});
  build.phase({.lesson = l, .secondsAgo = 2 * kDay, .duration = 200, .direction = 1});
  build.phase({.lesson = l, .secondsAgo = 4 * kDay, .duration = 400, .direction = 1});
  build.phase({.lesson = l, .secondsAgo = 3600, .duration = 7, .direction = 2});
  build.phase({.lesson = l, .secondsAgo = 3600, .duration = 1000, .direction = 3});
  OpenedVocabularyFile open(file.path());
  struct Case {
    const char* direction;
    int days;
    const char* expected;
  };
  // Durations are summed in seconds over phases of that direction within the last N days.
  // Direction 1 over one day sees only the 100 s phase, shown as "1 min 40 s". Over three days it
  // adds the 200 s phase for 300 s, shown as "5 min 0 s". The four-day phase never counts, and 0
  // days behaves like 1.
  const Case cases[] = {{"1", 1, "1 min 40 s"}, {"1", 3, "5 min 0 s"}, {"1", 0, "1 min 40 s"},
                        {"2", 1, "7 s"},        {"2", 3, "7 s"},       {"3", 3, "16 min 40 s"}};
  for (const Case& c : cases) EXPECT_EQ(db_getLearningTime(c.direction, c.days), c.expected) << c.direction << c.days;
}

// Columns after the name hold the item count, counts for boxes 1 to 5, the unlearned count, then
// phase count, total time, latest phase date and days since it. Alpha has 5 items (box 0 and -1
// included): boxes 1,1,3 give "2","0","1","0","0". One item was never learned in direction 1. Its
// two phases add to 30 + 60 = 90 s, and the latest was 5 days ago.
TEST_F(StatisticsQueries, LessonStatisticsFillTheDashboardColumns) {
  const int a = build.lesson("Alpha");
  build.lesson("Empty");
  const int c = build.lesson("Gamma");
  build.items({{.lesson = a, .box12 = 1, .learnedSecondsAgo12 = 10},
               {.lesson = a, .box12 = 1, .learnedSecondsAgo12 = 10},
               {.lesson = a, .box12 = 3, .box21 = 2},
               {.lesson = a, .box12 = 0, .learnedSecondsAgo12 = 10},  // no box column
               {.lesson = a, .box12 = -1, .learnedSecondsAgo12 = 10},
               {.lesson = c, .box12 = 5, .learnedSecondsAgo21 = 10},
               {.lesson = 77, .box12 = 2}});  // orphan
  build.phase({.lesson = a, .secondsAgo = 5 * kDay, .duration = 30, .direction = 1});
  build.phase({.lesson = a, .datetime = "2020-01-01 10:00:00", .duration = 60, .direction = 1});
  build.phase({.lesson = c, .secondsAgo = 2 * kDay + 3600, .duration = 3600, .direction = 3});
  OpenedVocabularyFile open(file.path());
  TLessonTable table(12);
  for (int i = 0; i < 12; ++i) table.titles[i] = QString::number(i);
  db_fillLessonTable(table, true, 0);

  // Filling statistics also blanks the titles of columns 7 to 11, though they were set to numbers
  // above.
  db_fillLessonStatistics(table, "1");
  EXPECT_EQ(table.titles.mid(7), (QStringList{"", "", "", "", ""}));
  const QString recent = table.cell(10, 0);
  EXPECT_EQ(table.rows[0], (QStringList{"Alpha", "5", "2", "0", "1", "0", "0", "1", "2", "1 min 30 s", recent, "5"}));
  EXPECT_TRUE(recent.startsWith(file.queryValue("select strftime('%Y/%m/%d', 'now', 'localtime', '-5 days')")
                                    .toString()))
      << recent.toStdString();
  // A lesson with no items gets zeros in the count columns and empty phase columns.
  EXPECT_EQ(table.rows[1], (QStringList{"Empty", "0", "0", "0", "0", "0", "0", "0", "", "", "", ""}));
  EXPECT_EQ(table.rows[2], (QStringList{"Gamma", "1", "0", "0", "0", "0", "1", "1", "", "", "", ""}));

  db_fillLessonStatistics(table, "2");
  // In direction 2, Alpha has one item in box 2 and four in box 5, and all five are unlearned. It
  // has no direction-2 phases, so the phase columns stay empty.
  EXPECT_EQ(table.rows[0].mid(2, 6), (QStringList{"0", "1", "0", "0", "4", "5"}));
  EXPECT_EQ(table.rows[0].mid(8), (QStringList{"", "", "", ""}));
  EXPECT_EQ(table.rows[2].mid(2, 6), (QStringList{"0", "0", "0", "0", "1", "0"}));

  // Direction 3 shows "-" in the box and unlearned columns but still fills the phase columns.
  // Gamma's phase 2 days and 1 hour ago counts as 2 days, and 3600 s is shown as "1 h 0 min 0 s".
  db_fillLessonStatistics(table, "3");
  EXPECT_EQ(table.rows[0].mid(2), (QStringList{"-", "-", "-", "-", "-", "-", "", "", "", ""}));
  EXPECT_EQ(table.rows[2].mid(2, 6), (QStringList{"-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(table.cell(8, 2), "1");
  EXPECT_EQ(table.cell(9, 2), "1 h 0 min 0 s");
  EXPECT_EQ(table.cell(11, 2), "2");
  EXPECT_TRUE(messages.shown.empty());

  // Only "1", "2" and "3" are accepted. Any other direction ends in one "Database error" message.
  db_fillLessonStatistics(table, "4");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Database error");
}

// A lesson whose phases exist but which has no items gets no phase columns filled.
TEST_F(StatisticsQueries, PhasesReachTheTableOnlyWithItems) {
  const int l = build.lesson("Only phases");
  build.phase({.lesson = l, .secondsAgo = 60, .direction = 1});
  OpenedVocabularyFile open(file.path());
  TLessonTable table(12);
  db_fillLessonTable(table, true, 0);
  db_fillLessonStatistics(table, "1");
  EXPECT_EQ(table.rows[0], (QStringList{"Only phases", "0", "0", "0", "0", "0", "0", "0", "", "", "", ""}));
}

// Six phases across two years, with two of them on 3 February 2025, test how durations are grouped
// by day, month and year.
TEST_F(StatisticsQueries, DiaryMonthDaysAndYears) {
  const char* stamps[][2] = {{"2025-02-17 09:00:00", "100"}, {"2025-02-03 18:30:00", "10"},
                             {"2025-02-03 08:00:00", "20"},  {"2025-11-05 12:00:00", "40"},
                             {"2025-10-01 12:00:00", "50"},  {"2024-02-03 12:00:00", "1000"}};
  for (auto& s : stamps) build.phase({.lesson = 1, .datetime = s[0], .duration = QString(s[1]).toInt()});
  OpenedVocabularyFile open(file.path());

  TDailyDurationsArray days;
  // The result always has 31 entries. Days with phases come first in day order, each holding its
  // phase count and summed seconds (20 + 10 = 30 on day 3). The rest stay default-constructed,
  // which is why a month with no phases has Day 0 at its start.
  db_loadDailyDurations(2, 2025, days);
  ASSERT_EQ(days.size(), 31u);
  EXPECT_EQ(days[0], (TDailyDurations{3, 2, 2025, 2, 30}));
  EXPECT_EQ(days[1], (TDailyDurations{17, 2, 2025, 1, 100}));
  for (std::size_t i = 2; i < days.size(); ++i) EXPECT_EQ(days[i], TDailyDurations{}) << i;
  db_loadDailyDurations(3, 2025, days);
  ASSERT_EQ(days.size(), 31u);
  EXPECT_EQ(days[0].Day, 0);

  TMonthStatisticsArray months;
  db_loadMonthStatistics(2025, months);
  // Months are ordered by their text, so "10" and "11" come before "2". February holds 3 phases
  // and 100 + 10 + 20 = 130 s.
  EXPECT_EQ(months, (TMonthStatisticsArray{{"10", 1, 50}, {"11", 1, 40}, {"2", 3, 130}}));

  TEveryDayInYearStatisticsArray inYear;
  db_loadEveryDayInYearStatistics(2025, inYear);
  // Days in the year are ordered by month and day as numbers, so February comes before October.
  EXPECT_EQ(inYear, (TEveryDayInYearStatisticsArray{{"2", "3", 30}, {"2", "17", 100}, {"10", "1", 50}, {"11", "5", 40}}));

  TEveryDayStatisticsArray everyDay;
  db_loadEveryDayStatistics(everyDay);
  // Every distinct day across all years, from the oldest (3 February 2024) to the newest.
  ASSERT_EQ(everyDay.size(), 5u);
  EXPECT_EQ(everyDay[0], (TEveryDayStatistics{2, 3, 2024, 1000}));
  EXPECT_EQ(everyDay[4], (TEveryDayStatistics{11, 5, 2025, 40}));

  TStatisticsArray ofDay;
  // Phases of one day come in time order, so the 08:00 phase comes before the 18:30 one.
  db_loadStatisticsOfDay(3, 2, 2025, ofDay);
  ASSERT_EQ(ofDay.size(), 2u);
  EXPECT_EQ(ofDay[0].Datetime, "2025-02-03 08:00:00");
  EXPECT_EQ(ofDay[1].Duration, 10);
}

TEST_F(StatisticsQueries, PhasesOfALesson) {
  build.phase({.lesson = 4, .datetime = "2025-01-01 10:00:00", .duration = 1, .direction = 1});
  build.phase({.lesson = 4, .datetime = "2025-03-01 10:00:00", .duration = 2, .direction = 1});
  build.phase({.lesson = 4, .datetime = "2025-02-01 10:00:00", .duration = 3, .direction = 2});
  build.phase({.lesson = 5, .datetime = "2025-02-01 10:00:00", .duration = 4, .direction = 1});
  OpenedVocabularyFile open(file.path());
  TStatisticsArray phases;
  // Only lesson 4 in direction 1, newest first: the March phase (2 s) before the January one (1
  // s).
  db_loadStatisticsOfLesson(4, "1", phases);
  ASSERT_EQ(phases.size(), 2u);
  EXPECT_EQ(phases[0].Duration, 2);
  EXPECT_EQ(phases[1].Duration, 1);
  EXPECT_EQ(phases[0].LessonsID, 4);
  EXPECT_EQ(phases[0].NumberTotal, 10);
  // A direction that is not a number shows one message and leaves the output array as it was.
  db_loadStatisticsOfLesson(4, "x", phases);
  EXPECT_EQ(phases.size(), 2u);  // unchanged after the error
  EXPECT_EQ(messages.shown.size(), 1u);
  // Deleting lesson 4 removes its three rows and leaves lesson 5's single phase.
  ASSERT_TRUE(db_deleteStatisticsOfLesson(4));
  EXPECT_EQ(count("select count(*) from Statistics"), 1);
}

TEST_F(StatisticsQueries, ItemStateOfALesson) {
  const int l = build.lesson("L");
  const std::vector<int> ids =
      build.items({{.lesson = l, .box12 = 3},  // never learned: last
                   {.lesson = l, .box12 = 4, .learnedSecondsAgo12 = 2 * kDay, .counter12 = 2},
                   {.lesson = l, .box12 = 2, .learnedSecondsAgo12 = 10 * kDay},
                   {.lesson = l, .box12 = 1, .learnedSecondsAgo12 = 2 * kDay + 60},
                   {.lesson = 8, .box12 = 1, .learnedSecondsAgo12 = 1}});
  OpenedVocabularyFile open(file.path());
  TVocabularyStatisticsOneLessonArray items;
  // Only lesson l's four items are listed, sorted by whole days since learned, then by box, with
  // never-learned items last. The items learned 2 days and 2 days plus 60 s ago both count as 2
  // days, so box 1 comes before box 4.
  db_loadVocabularyStatisticsOfLesson(l, 1, items);
  ASSERT_EQ(items.size(), 4u);
  // Fewest days first, ties by box, never learned last.
  EXPECT_EQ(items[0].VocabularyID, ids[3]);
  EXPECT_EQ(items[1].VocabularyID, ids[1]);
  EXPECT_EQ(items[1].Counter, 2);
  EXPECT_EQ(items[1].DaysDiff, 2.0);
  EXPECT_EQ(items[2].VocabularyID, ids[2]);
  EXPECT_EQ(items[2].DaysDiff, 10.0);
  // A never-learned item has an empty date, counter 0, DaysDiff -1, and keeps its box 3.
  EXPECT_EQ(items[3], (TVocabularyStatisticsOneLesson{ids[0], 3, "", 0, -1.0}));
  db_loadVocabularyStatisticsOfLesson(l, 2, items);
  EXPECT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].DaysDiff, -1.0);
  EXPECT_TRUE(messages.shown.empty());

  // Direction 3 is rejected here with two messages: an "Error" first, then a "Database error".
  db_loadVocabularyStatisticsOfLesson(l, 3, items);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].title, "Error");
  EXPECT_EQ(messages.shown[0].text, "fehler");
  EXPECT_EQ(messages.shown[1].title, "Database error");
}

TEST_F(StatisticsQueries, RecordingAPhase) {
  const int l = build.lesson("L");
  const int id = build.item({.lesson = l, .box12 = 5, .box21 = 5, .counter12 = 3});
  OpenedVocabularyFile open(file.path());
  // Each call sets the box, increments that direction's counter and stamps the learned time.
  // Direction 1 moves Box12 to 4 and Counter12 from 3 to 4. The two other calls both count as
  // 2->1, leaving Box21 2 and Counter21 2, so 4·100 + 2·10 + 4 = 424.
  ASSERT_TRUE(db_updateLearnedItem(id, "1", 4));
  ASSERT_TRUE(db_updateLearnedItem(id, "2", -1));
  ASSERT_TRUE(db_updateLearnedItem(id, "3", 2));  // any text but "1" is 2->1
  EXPECT_EQ(count("select Box12 * 100 + Box21 * 10 + Counter12 from Vocabulary"), 424);
  EXPECT_EQ(count("select Counter21 from Vocabulary"), 2);
  const QString fresh = "abs(strftime('%s', %1) - strftime('%s', 'now', 'localtime')) < 60";
  EXPECT_EQ(count("select count(*) from Vocabulary where " + fresh.arg("LastLearned12") + " and " +
                  fresh.arg("LastLearned21")),
            1);

  TStatistics phase;
  phase.LessonsID = l;
  phase.Datetime = "1999-01-01 00:00:00";  // SQLite stamps the row instead
  phase.Duration = 75;
  phase.NumberCorrect = -1;
  phase.Method = 2;
  phase.Direction = 3;
  // Duration, NumberCorrect, Method and Direction are stored as given, even -1. Only the datetime
  // is replaced by the current local time.
  ASSERT_TRUE(db_addStatistics(phase));
  EXPECT_EQ(count("select count(*) from Statistics where Method = 2 and Direction = 3 and NumberCorrect = -1 and "
                  "Duration = 75 and " + fresh.arg("Datetime")),
            1);
  EXPECT_FALSE(db_isStatisticsEmpty());
}

// Starting state: one statistics row, counters 2 + 3 = 5, both directions learned, and boxes 3 and
// 2. That reads as "1|5|2|2,3". Task 1 deletes statistics, task 2 zeroes counters, task 3 clears
// learned times, and task 4 puts both boxes in the given box. Any other task changes nothing and
// returns false.
TEST_F(StatisticsQueries, ResetTasks) {
  struct Case {
    int task;
    int box;
    const char* expected;  // statistics rows | counters | learned | boxes
  };
  const Case cases[] = {{1, 5, "0|5|2|2,3"}, {2, 5, "1|0|2|2,3"}, {3, 5, "1|5|0|2,3"},
                        {4, 3, "1|5|2|3,3"}, {4, 1, "1|5|2|1,1"}, {9, 1, "1|5|2|2,3"}};
  const QString state =
      "select (select count(*) from Statistics) || '|' || sum(Counter12 + Counter21) || '|' || "
      "sum((LastLearned12 <> '') + (LastLearned21 <> '')) || '|' || min(Box12, Box21) || ',' || "
      "max(Box12, Box21) from Vocabulary";
  for (const Case& c : cases) {
    file.exec("DELETE FROM Vocabulary; DELETE FROM Statistics;");
    build.item({.lesson = 1, .box12 = 3, .box21 = 2, .learnedSecondsAgo12 = 9, .learnedSecondsAgo21 = 9,
                .counter12 = 2, .counter21 = 3});
    build.phase({.lesson = 1});
    OpenedVocabularyFile open(file.path());
    EXPECT_EQ(db_resetStatistics(c.task, c.box), c.task >= 1 && c.task <= 4);
    EXPECT_EQ(file.queryValue(state).toString(), c.expected) << c.task;
  }
  // After making every item never learned nothing is due and all are unlearned.
  build.item({.lesson = 1, .box12 = 5, .learnedSecondsAgo12 = 5 * kDay});
  OpenedVocabularyFile open(file.path());
  EXPECT_EQ(db_countInQueue(1), 1);
  db_resetStatistics(3);
  EXPECT_EQ(db_countInQueue(1), 0);
  // Two items exist here: the one left by the task-9 case, and the one just added.
  EXPECT_EQ(db_countUnlearned(1), 2);
}

}  // namespace
