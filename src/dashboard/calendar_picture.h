#pragma once

#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>

#include "data/statistics.h"

// The nine-week calendar of the dashboard: one row per week, the current week
// on top, each day coloured by its learning time against the largest one.

// Colour of a day with learning time `value` when the largest is `maximum`:
// white at 0, RGB(166, 189, 219) at half, RGB(43, 140, 190) at or above the
// maximum. Maximum 0 or -1 is white; -2 and -3 give the two fixed shades.
QColor calendarDayColour(double value, double maximum);

// Monday of the week of `today`.
QDate mondayOfWeek(const QDate& today);
// The Sunday 50 days before that Monday: learning times from this day on
// decide the maximum.
QDate firstCountedDay(const QDate& today);
// Largest learning time on or after the first counted day; 0 when none.
int lastWeeksMaximum(const TEveryDayStatisticsArray& days, const QDate& today);

struct LastWeeksStatistics {
  TEveryDayStatisticsArray days;
  int maximum = 0;
};
// Loads the day records of the open file and their maximum.
LastWeeksStatistics loadDayStatisticsLastWeeks(const QDate& today = QDate::currentDate());

inline constexpr int kLastWeeksWidth = 240;
inline constexpr int kLastWeeksHeight = 180;
void dashboard_drawLastWeeks(QImage& image, const TEveryDayStatisticsArray& days, int maximum,
                             const QDate& today = QDate::currentDate());
// The day under (x, y) (edges included); invalid when the point is on no day.
QDate lastWeeksDayAt(int x, int y, const QDate& today = QDate::currentDate());
// Day name, date and learning time of the day under (x, y); "" on no day.
QString lastWeeksHint(int x, int y, const TEveryDayStatisticsArray& days,
                      const QDate& today = QDate::currentDate());
