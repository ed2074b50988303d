#pragma once

#include <QString>

#include <vector>

#include "data/definitions.h"
#include "data/lesson_table.h"

// The learning state: finished phases in Statistics, the per-item boxes,
// dates and counters, the counts behind the card boxes and the summaries of
// the dashboard and the diary. Errors are shown and the default returned.

struct TDailyDurations {
  int Day = 0;
  int Month = 0;
  int Year = 0;
  int TotalCount = 0;   // phases that day
  int SumDuration = 0;  // seconds
  bool operator==(const TDailyDurations&) const = default;
};
using TDailyDurationsArray = std::vector<TDailyDurations>;

struct TMonthStatistics {
  QString Month;  // "1".."12"
  int TotalCount = 0;
  int SumDuration = 0;
  bool operator==(const TMonthStatistics&) const = default;
};
using TMonthStatisticsArray = std::vector<TMonthStatistics>;

struct TEveryDayInYearStatistics {
  QString Month;  // "1".."12"
  QString Day;    // "1".."31"
  int SumDuration = 0;
  bool operator==(const TEveryDayInYearStatistics&) const = default;
};
using TEveryDayInYearStatisticsArray = std::vector<TEveryDayInYearStatistics>;

struct TEveryDayStatistics {
  int Month = 0;
  int Day = 0;
  int Year = 0;
  int SumDuration = 0;
  bool operator==(const TEveryDayStatistics&) const = default;
};
using TEveryDayStatisticsArray = std::vector<TEveryDayStatistics>;

struct TVocabularyStatisticsOneLesson {
  std::int64_t VocabularyID = 0;
  int Box = 0;
  QString LastLearned;
  int Counter = 0;
  double DaysDiff = -1;  // whole days since last learned; -1 when never learned
  bool operator==(const TVocabularyStatisticsOneLesson&) const = default;
};
using TVocabularyStatisticsOneLessonArray = std::vector<TVocabularyStatisticsOneLesson>;

// Stores a finished phase; SQLite stamps it with the local time (the
// record's Datetime is not used).
bool db_addStatistics(const TStatistics& statistics);
// After an item was asked: counter + 1 and last learned := now in the
// direction ("1": 1->2, anything else: 2->1); the box too unless it is -1.
bool db_updateLearnedItem(std::int64_t vocabularyId, const QString& direction, int box);

// One item of a finished phase: the direction it was asked in and its new
// box (-1 keeps the box).
struct TLearnedItem {
  std::int64_t VocabularyID = 0;
  QString Direction;
  int Box = -1;
};
// A finished phase in one transaction: its statistics row and the counter,
// date and box of every item. A failure (or a crash) stores none of it.
bool db_storeLearningPhase(const TStatistics& statistics, const std::vector<TLearnedItem>& items);
// Items due for repetition in direction 1 (1) or 2 (any other); 0 on error.
int db_countInQueue(int direction);
// Items never learned in direction 1 (1) or 2 (any other); 0 on error.
int db_countUnlearned(int direction);
// Learning time in the direction ("1", "2", "3") during the last 3 days
// (days = 3) or the last day (anything else), as a duration text.
QString db_getLearningTime(const QString& direction, int days);
// Fills columns 2..11 of the dashboard's 12-column lesson table, whose
// columns 0 (name) and 1 (count) db_fillLessonTable has filled: boxes 1..5
// in 2..6, never learned in 7, and phases, duration, last phase and days
// since in 8..11. Direction "3" shows "-" in 2..7.
void db_fillLessonStatistics(TLessonTable& table, const QString& direction);
// Phases of the lesson in the direction ("1", "2", "3"), newest first.
void db_loadStatisticsOfLesson(std::int64_t lessonId, const QString& direction, TStatisticsArray& statistics);
// Per-item state of the lesson in direction 1 or 2: the longest unlearned
// first, never-learned items last.
void db_loadVocabularyStatisticsOfLesson(std::int64_t lessonId, int direction, TVocabularyStatisticsOneLessonArray& items);
// Exactly 31 entries: the days of the month with phases, in date order, then
// entries with Day 0.
void db_loadDailyDurations(int month, int year, TDailyDurationsArray& days);
// Phases of one day in time order.
void db_loadStatisticsOfDay(int day, int month, int year, TStatisticsArray& statistics);
// One entry per month with phases, in the text order of the month number
// ("1", "10", "11", "12", "2", ...).
void db_loadMonthStatistics(int year, TMonthStatisticsArray& months);
// One entry per day of the year with phases, in date order.
void db_loadEveryDayInYearStatistics(int year, TEveryDayInYearStatisticsArray& days);
// One entry per day with phases over all years, in date order.
void db_loadEveryDayStatistics(TEveryDayStatisticsArray& days);
bool db_deleteStatisticsOfLesson(std::int64_t lessonId);
// Task 1: delete all phases; 2: zero all counters; 3: make every item never
// learned; 4: put every item into newBox in both directions. Any other task
// does nothing.
bool db_resetStatistics(int task, int newBox = 5);
