#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

#include "data/definitions.h"

// One drawn entry per learning phase for an owner-drawn list: number, type,
// method, query type and direction icons, time, duration, date or lesson and,
// for the classic method, the results with their bar.
//
// With newestFirst the rows come newest first (the dashboard) and the third
// line shows the weekday and date; otherwise (the diary) it shows the lesson,
// whose name `lessonName` gives (db_getLessonName when none is passed).
void listbox_createBitmaps(const TStatisticsArray& rows, std::vector<QImage>& bitmaps, QSize itemSize,
                           bool newestFirst, double scale,
                           const std::function<QString(int)>& lessonName = {});

// Height of one entry in the dashboard's list.
inline constexpr int kStatisticsListItemHeight = 66;
