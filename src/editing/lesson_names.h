#pragma once

#include <QString>
#include <QStringList>

// Name rules of the lesson operations that need no open file.

// A name beginning "DD.MM.YYYY" with a valid calendar date is proposed as
// "YYYY-MM-DD" followed by the rest of the name; any other name is returned
// unchanged. Sorting by name then sorts such lessons by date.
QString proposeYearMonthDayName(const QString& name);

// How a lesson of `count` items is cut into parts of `size` items.
struct SplitPlan {
  int size = 1;    // the requested size clamped to 1..count
  int parts = 0;   // count / size, rounded up
  QStringList names;  // name + before + zero-padded number + after, trimmed, one per part
};

// The size the split dialog proposes: half the lesson, at most 25, at least 1.
int defaultSplitSize(int count);
SplitPlan planSplit(const QString& lessonName, int count, int requestedSize, const QString& before,
                    const QString& after);
// The preview of the split dialog: "Part: n", then one line per part name.
QString splitPreviewText(const SplitPlan& plan);
