#pragma once

#include <QDate>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include "data/statistics.h"

// The diary's pictures: a month with one row per day, a year as twelve month
// tiles and as a heat map of days, and the colour legend. All are drawn from
// plain values at the display scale; the hit tests answer which day, tile or
// column lies under a point so the window only passes mouse positions on.

// Lengths that follow the display scale (truncated), fixed when the diary is shown.
struct DiaryMetrics {
  int rowHeight = 17;     // one day in the month picture
  int headerHeight = 27;  // the month picture's title band
  int rowOffset = 11;     // day 1 starts one row plus this below the top
  int tileWidth = 182;    // a month tile of the year view
  int tileHeight = 130;
  int heatColumnWidth = 60;  // a month column of the heat map
  int heatRowHeight = 13;

  static DiaryMetrics forScale(double scale);
};

// The first year both year lists offer; earlier phases are not reachable.
inline constexpr int kDiaryFirstYear = 2016;
// Years from 2016 to this year (at least to 2017), ascending.
QList<int> diaryYears(const QDate& today);

// "January".."December" for 1..12.
QString diaryMonthName(int month);
// "Sun".."Sat" of a date.
QString diaryShortDayName(const QDate& date);

// Month and year as indexes into the month list (0..11) and the year list.
struct DiaryMonthChoice {
  int month = 0;
  int year = 0;
  bool operator==(const DiaryMonthChoice&) const = default;
};
// Navigation of the month view; at the ends of the year list nothing moves.
DiaryMonthChoice diaryPreviousMonth(DiaryMonthChoice choice);
DiaryMonthChoice diaryNextMonth(DiaryMonthChoice choice, int yearCount);
DiaryMonthChoice diaryPreviousYear(DiaryMonthChoice choice);
DiaryMonthChoice diaryNextYear(DiaryMonthChoice choice, int yearCount);

// ---- month picture ----

inline constexpr int kDiaryMonthWidth = 360;
inline constexpr int kDiaryNoDay = -1;
QSize diaryMonthSize(const DiaryMetrics& metrics);
// Top of day d's row (d = 1..31); the row is rowHeight + 1 lines tall and
// shares its last line with the next row.
int diaryDayRowTop(int day, const DiaryMetrics& metrics);

struct DiaryMonth {
  int month = 1;  // 1..12
  int year = kDiaryFirstYear;
  TDailyDurationsArray days;  // db_loadDailyDurations; entries with Day 0 are unused
  int hoveredDay = kDiaryNoDay;
  int selectedDay = kDiaryNoDay;  // only when the selection lies in this month
};
// Sum and largest learning time of the month's days.
int diaryMonthTotal(const TDailyDurationsArray& days);
int diaryMonthMaximum(const TDailyDurationsArray& days);
// Width of the green bar of a day: 100 at the month's maximum.
int diaryBarWidth(int duration, int maximum);

void diary_drawMonth(QImage& image, const DiaryMonth& month, const QDate& today, const DiaryMetrics& metrics,
                     double scale);
// The day (1..daysInMonth) whose row holds y; kDiaryNoDay when none. Rows
// share their edge lines, and the upper day takes them.
int diary_hitDay(int y, int daysInMonth, const DiaryMetrics& metrics);

// ---- year pictures ----

QSize diaryYearByMonthsSize(const DiaryMetrics& metrics);
QSize diaryYearByDaysSize(const DiaryMetrics& metrics);
void diary_drawYearByMonths(QImage& image, int year, const TMonthStatisticsArray& months, const QDate& today,
                            const DiaryMetrics& metrics, double scale);
void diary_drawYearByDays(QImage& image, int year, const TEveryDayInYearStatisticsArray& days, const QDate& today,
                          const DiaryMetrics& metrics, double scale);
// Month index 0..11 of the tile under (x, y), left and top edges included,
// right and bottom excluded; -1 on the lines between tiles and outside.
int diary_hitMonthTile(int x, int y, const DiaryMetrics& metrics);
// Month index 0..11 of the heat map column under (x, y); -1 between columns,
// on the outer frame and outside.
int diary_hitHeatmapColumn(int x, int y, const DiaryMetrics& metrics);

// The colour scale from white (left) to the darkest shade (right), framed black.
inline constexpr int kDiaryLegendWidth = 472;
inline constexpr int kDiaryLegendHeight = 24;
void diary_drawLegend(QImage& image);
