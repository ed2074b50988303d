#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// Facts and checks of the open vocabulary file beyond what the windows show:
// the card boxes of a direction, the queue forecast of the next days, the
// consistency checks of the command-line tool and the rows of the exports. Errors are shown and the
// default returned, as everywhere in the data layer.

// Items in the queue of a direction at a local wall-clock moment
// ("yyyy-mm-dd hh:mm:ss"), by the rule and rounding of db_countInQueue.
int db_countInQueueAt(int direction, const QString& moment);

// What the report says about direction 1 (1 -> 2) or 2, from one pass over
// the items.
struct DirectionReport {
  std::array<int, 5> boxes{};  // items whose lesson exists, per box 1..5
  int due = 0;                 // in the queue now, as db_countInQueue counts
  int unlearned = 0;           // as db_countUnlearned counts
  // forecast[i]: items that join the queue during local day i after today
  // (day 0 is today, from now to its end at 23:59:59); the counts of
  // db_countInQueueAt at those moments, one after the other.
  std::vector<int> forecast;
};
DirectionReport db_directionReport(int direction, int days);
int db_countLessons();
// The lessons' stored names in name order, and their IDs beside them.
void db_getLessonNamesAndIds(QStringList& names, std::vector<std::int64_t>& ids);
// Every row of a statement the program composed, each column as text (NULL
// as a null string), for the exports.
std::vector<QStringList> db_loadTextRows(const QString& sql);

// SQLite's integrity check: empty when the file is sound, else its lines.
QStringList db_integrityProblems();
// Items whose lesson does not exist.
std::vector<qint64> db_itemsWithoutLesson();
// Statistics rows whose lesson is neither -1 nor an existing lesson.
std::vector<qint64> db_statisticsWithoutLesson();
