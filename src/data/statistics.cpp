/*
 * Records learning sessions in the Statistics table, updates the per-direction learning columns of
 * Vocabulary, and builds the counts, sums and per-lesson figures the statistics views show.
 * Direction-dependent SQL is written once for the 1->2 columns (Box12, LastLearned12, Counter12)
 * and rewritten by forDirection for 2->1. Reads run inside dbx::guarded with a default result.
 * Most loaders fill a local array that replaces the caller's only after every row was read, so a
 * failing statement leaves the caller's data as it was. Writes go through dbx::guardedWrite and
 * report whether they were committed.
 */
#include "data/statistics.h"

#include <QHash>

#include <cmath>
#include <string>

#include "base/formatting.h"
#include "base/messages.h"
#include "data/connection.h"

namespace {

// Replaces every "12" column suffix by "21" for direction 2->1.
std::string forDirection(std::string sql, bool direction12) {
  // Example: "Box12 as b" becomes "Box21 as b". Each search resumes after the replacement, and
  // from and to have the same length.
  if (direction12) return sql;
  for (const char* column : {"Box12", "LastLearned12", "Counter12"}) {
    const std::string from = column;
    std::string to = from;
    to.replace(to.size() - 2, 2, "21");
    for (std::size_t at = sql.find(from); at != std::string::npos; at = sql.find(from, at + to.size()))
      sql.replace(at, from.size(), to);
  }
  return sql;
}

// A statement left empty for a direction it does not know fails like any
// other broken statement: database error box, default result.
[[noreturn]] void failEmptyStatement() { throw std::runtime_error("The SQL statement is empty."); }

// Returns the first column of the last row stepped; NULL, no row or an error gives 0.
int firstInt(const std::string& sql) {
  return dbx::guarded(0, [&] {
    SQLite::Statement query(dbx::connection(), sql);
    int value = 0;
    while (query.executeStep()) value = query.getColumn(0).isNull() ? 0 : query.getColumn(0).getInt();
    return value;
  });
}

void readStatistics(SQLite::Statement& query, TStatisticsArray& statistics) {
  TStatisticsArray loaded;
  // Positions are looked up by name once, before the rows; a missing column throws before anything
  // is read.
  const int c[] = {query.getColumnIndex("LessonsID"),     query.getColumnIndex("Datetime"),
                   query.getColumnIndex("Duration"),      query.getColumnIndex("NumberTotal"),
                   query.getColumnIndex("NumberCorrect"), query.getColumnIndex("NumberWrong"),
                   query.getColumnIndex("NumberAccepted"), query.getColumnIndex("Method"),
                   query.getColumnIndex("Type"),          query.getColumnIndex("QueryType"),
                   query.getColumnIndex("Direction")};
  while (query.executeStep()) {
    TStatistics& s = loaded.emplace_back();
    s.LessonsID = query.getColumn(c[0]).getInt64();
    s.Datetime = dbx::text(query.getColumn(c[1]));
    s.Duration = query.getColumn(c[2]).getInt();
    s.NumberTotal = query.getColumn(c[3]).getInt();
    s.NumberCorrect = query.getColumn(c[4]).getInt();
    s.NumberWrong = query.getColumn(c[5]).getInt();
    s.NumberAccepted = query.getColumn(c[6]).getInt();
    s.Method = query.getColumn(c[7]).getInt();
    s.Type = query.getColumn(c[8]).getInt();
    s.QueryType = query.getColumn(c[9]).getInt();
    s.Direction = query.getColumn(c[10]).getInt();
  }
  // Moved in only after the last row, so an exception leaves statistics unchanged.
  statistics = std::move(loaded);
}

// Per item: days since LastLearned12 minus a waiting time by box (box 5: 1, 4: 3, 3: 9, 2: 27, 1:
// 81 days); the item is in the queue when the result is above 0. Other boxes give -100000, and an
// unreadable date gives -99999 minus the wait, so neither is counted. count(*) makes a single
// result row. Example: box 3 learned 10.5 days ago gives 1.5, which is counted.
constexpr const char* kInQueue12 =
    "select case(Box12) when 5 then coalesce(round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\","
    "LastLearned12))/86400.0, 4), -99999.0)-1 when 4 then coalesce(round((strftime(\"%s\",\"now\",\"localtime\")-"
    "strftime(\"%s\",LastLearned12))/86400.0, 4), -99999.0)-3 when 3 then coalesce(round((strftime(\"%s\",\"now\","
    "\"localtime\")-strftime(\"%s\",LastLearned12))/86400.0, 4), -99999.0)-9 when 2 then coalesce(round((strftime("
    "\"%s\",\"now\",\"localtime\")-strftime(\"%s\",LastLearned12))/86400.0, 4), -99999.0)-27 when 1 then coalesce("
    "round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\",LastLearned12))/86400.0, 4), -99999.0)-81 else "
    "-100000 end as daysdifference, count(*) as Anzahl from Vocabulary where daysdifference>0";

}  // namespace

namespace {

void insertStatistics(SQLite::Database& db, const TStatistics& s) {
  // Datetime is set by SQLite to the local time of the insert; s.Datetime is not used.
  SQLite::Statement query(
      db,
      "INSERT INTO Statistics (LessonsID, Datetime, Duration, NumberTotal, NumberCorrect, NumberWrong, "
      "NumberAccepted, Method, Type, QueryType, Direction) VALUES (:PLESSONSID, DATETIME(\"now\", \"localtime\"), "
      ":PDURATION, :PNUMBERTOTAL, :PNUMBERCORRECT, :PNUMBERWRONG, :PNUMBERACCEPTED, :PMETHOD, :PTYPE, "
      ":PQUERYTYPE, :PDIRECTION)");
  query.bind(":PLESSONSID", s.LessonsID);
  query.bind(":PDURATION", s.Duration);
  query.bind(":PNUMBERTOTAL", s.NumberTotal);
  query.bind(":PNUMBERCORRECT", s.NumberCorrect);
  query.bind(":PNUMBERWRONG", s.NumberWrong);
  query.bind(":PNUMBERACCEPTED", s.NumberAccepted);
  query.bind(":PMETHOD", s.Method);
  query.bind(":PTYPE", s.Type);
  query.bind(":PQUERYTYPE", s.QueryType);
  query.bind(":PDIRECTION", s.Direction);
  query.exec();
}

void updateLearnedItem(SQLite::Database& db, const TLearnedItem& item) {
  // Only "1" selects the 12 columns; any other direction text updates the 21 columns.
  const bool d12 = item.Direction == QLatin1String("1");
  // Box -1 leaves the box as it is and only counts the repetition and stamps the time; any other
  // value is stored as the new box.
  const std::string sql = forDirection(
      item.Box == -1 ? "UPDATE Vocabulary SET Counter12 = Counter12 + 1, LastLearned12=DATETIME(\"now\", \"localtime\") "
                       "WHERE VocabularyID=:PVOCABULARYID"
                     : "UPDATE Vocabulary SET Counter12 = Counter12 + 1, LastLearned12=DATETIME(\"now\", \"localtime\"), "
                       "Box12=:PBOX WHERE VocabularyID=:PVOCABULARYID",
      d12);
  SQLite::Statement query(db, sql);
  if (item.Box != -1) query.bind(":PBOX", item.Box);
  query.bind(":PVOCABULARYID", item.VocabularyID);
  query.exec();
}

}  // namespace

bool db_addStatistics(const TStatistics& s) {
  return dbx::guardedWrite([&](SQLite::Database& db) { insertStatistics(db, s); });
}

bool db_updateLearnedItem(std::int64_t vocabularyId, const QString& direction, int box) {
  return dbx::guardedWrite([&](SQLite::Database& db) { updateLearnedItem(db, {vocabularyId, direction, box}); });
}

bool db_storeLearningPhase(const TStatistics& statistics, const std::vector<TLearnedItem>& items) {
  return dbx::guardedWrite([&](SQLite::Database& db) {
    // The statistics row comes first, then one update per item, all through the one handle
    // guardedWrite passes in.
    insertStatistics(db, statistics);
    for (const TLearnedItem& item : items) updateLearnedItem(db, item);
  });
}

int db_countInQueue(int direction) {
  return dbx::guarded(0, [&] {
    // direction 1 counts the 12 columns; any other value counts the 21 columns.
    SQLite::Statement query(dbx::connection(), forDirection(kInQueue12, direction == 1));
    int count = 0;
    while (query.executeStep()) {
      const SQLite::Column column = query.getColumn("Anzahl");
      count = column.isNull() ? 0 : column.getInt();
    }
    return count;
  });
}

int db_countUnlearned(int direction) {
  // Counts items whose LastLearned text is empty; a NULL date does not compare equal and is not
  // counted.
  return firstInt(direction == 1 ? "select count(*) as Anzahl from Vocabulary where LastLearned12 = \"\""
                                 : "select count(*) as Anzahl from Vocabulary where LastLearned21 = \"\"");
}

QString db_getLearningTime(const QString& direction, int days) {
  const int sum = dbx::guarded(0, [&] {
    // days 3 sums the last three days and any other value the last day; the direction text, e.g.
    // "1" or "2", is bound.
    SQLite::Statement query(dbx::connection(),
                            days == 3 ? "select Sum(Duration) as \"Summe\" from Statistics Where Datetime >= "
                                        "datetime(\"now\",\"-3 days\",\"localtime\") and Direction = ?"
                                      : "select Sum(Duration) as \"Summe\" from Statistics Where Datetime >= "
                                        "datetime(\"now\",\"-1 day\",\"localtime\") and Direction = ?");
    dbx::bind(query, 1, direction);
    int value = 0;
    while (query.executeStep()) value = query.getColumn(0).isNull() ? 0 : query.getColumn(0).getInt();
    return value;
  });
  return formatDuration(sum, false);
}

void db_fillLessonStatistics(TLessonTable& table, const QString& direction) {
  // Table layout: column 0 is the lesson name, 1 the item count, 2 to 6 the counts of boxes 1 to
  // 5, 7 the unlearned count, and 8 to 11 the phase count, total duration, last phase and days.
  // The titles of 7 to 11 are cleared first.
  for (int column = 7; column <= 11 && column < table.columnCount(); ++column) table.titles[column].clear();
  for (int row = 0; row < table.rowCount(); ++row) {
    // Every row is reset before any query, so a failing query leaves zeros and empty statistics
    // cells rather than old values.
    for (int column = 2; column <= 7; ++column) table.setCell(column, row, QStringLiteral("0"));
    for (int column = 8; column <= 11; ++column) table.setCell(column, row, QString());
  }
  // Rows by lesson name; the lesson name identifies the row, as validation
  // keeps two lessons from sharing one.
  QHash<QString, QList<int>> rowsOfName;
  // A name shared by several rows maps to all of them, and each gets the same values.
  for (int row = 0; row < table.rowCount(); ++row) rowsOfName[table.cell(0, row)].append(row);

  struct Phases {
    QString count, duration, last, days;
  };
  QHash<QString, Phases> phases;
  const bool ok = dbx::guarded(false, [&] {
    int d = 0;
    // Any direction other than "1", "2" or "3" throws here, making ok false and leaving the reset
    // cells.
    if (direction == QLatin1String("1")) d = 1;
    else if (direction == QLatin1String("2")) d = 2;
    else if (direction == QLatin1String("3")) d = 3;
    else failEmptyStatement();
    // One row per lesson with statistics in that direction: phase count, summed duration, latest
    // Datetime, and a difference in whole days from now.
    SQLite::Statement query(
        dbx::connection(),
        "select Lessons.Name AS n, count(*) AS c, sum(duration) as s, max(datetime) as m, "
        "round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\",datetime))/86400.0) as diff from "
        "Statistics, Lessons where Direction=" +
            std::to_string(d) + " and Statistics.LessonsID = Lessons.LessonsID group by Statistics.LessonsID");
    while (query.executeStep()) {
      const SQLite::Column diff = query.getColumn(4);
      // SQL round already gives whole days; llround turns the double into an integer for display,
      // e.g. 3.0 becomes "3".
      phases.insert(dbx::text(query.getColumn(0)),
                    Phases{QString::number(query.getColumn(1).getInt()),
                           formatDuration(query.getColumn(2).getInt(), false),
                           formatStoredDateTime(dbx::text(query.getColumn(3))),
                           QString::number(static_cast<std::int64_t>(std::llround(diff.getDouble())))});
    }
    return true;
  });
  if (!ok) return;

  auto applyPhases = [&] {
    for (auto it = phases.cbegin(); it != phases.cend(); ++it)
      for (int row : rowsOfName.value(it.key())) {
        table.setCell(8, row, it->count);
        table.setCell(9, row, it->duration);
        table.setCell(10, row, it->last);
        table.setCell(11, row, it->days);
      }
  };

  // Direction 3 has no box columns: cells 2 to 7 show "-" and only the phase statistics are
  // filled.
  if (direction == QLatin1String("3")) {
    for (int row = 0; row < table.rowCount(); ++row)
      for (int column = 2; column <= 7; ++column) table.setCell(column, row, QStringLiteral("-"));
    applyPhases();
    return;
  }
  const bool d12 = direction == QLatin1String("1");
  dbx::guarded(0, [&] {
    SQLite::Statement boxes(dbx::connection(),
                            forDirection("select Lessons.Name as l, Box12 as b, count(*) as c from Lessons, "
                                         "Vocabulary where Lessons.LessonsID = Vocabulary.LessonsID group by "
                                         "Lessons.LessonsID, Box12",
                                         d12));
    bool anyBoxRow = false;
    while (boxes.executeStep()) {
      anyBoxRow = true;
      // The box is the 12 or 21 column as chosen by d12; box n goes to column n + 1, e.g. box 1 to
      // column 2.
      const int box = boxes.getColumn(1).getInt();
      const QString count = QString::number(boxes.getColumn(2).getInt());
      // Only boxes 1..5 have a column; a count for another box would land on
      // the name, the item count or the statistics columns.
      if (box < 1 || box > 5) continue;
      for (int row : rowsOfName.value(dbx::text(boxes.getColumn(0)))) table.setCell(box + 1, row, count);
    }
    // The phase statistics reach the table only together with box rows.
    if (anyBoxRow) applyPhases();
    return 0;
  });
  dbx::guarded(0, [&] {
    SQLite::Statement unlearned(
        dbx::connection(),
        forDirection("select count(*) as c, Lessons.Name as n from Vocabulary, Lessons where Vocabulary.LessonsID = "
                     "Lessons.LessonsID and Vocabulary.LastLearned12 = \"\" group by Vocabulary.LessonsID, "
                     "Lessons.Name",
                     d12));
    // Only lessons with at least one empty LastLearned get column 7 set; the others keep the "0"
    // from the reset.
    while (unlearned.executeStep())
      for (int row : rowsOfName.value(dbx::text(unlearned.getColumn(1))))
        table.setCell(7, row, QString::number(unlearned.getColumn(0).getInt()));
    return 0;
  });
}

void db_loadStatisticsOfLesson(std::int64_t lessonId, const QString& direction, TStatisticsArray& statistics) {
  dbx::guarded(0, [&] {
    int d = 0;
    if (direction == QLatin1String("1")) d = 1;
    else if (direction == QLatin1String("2")) d = 2;
    else if (direction == QLatin1String("3")) d = 3;
    else failEmptyStatement();
    // d comes from the fixed mapping above, so only a digit from 1 to 3 enters the statement text;
    // the lesson ID is bound.
    SQLite::Statement query(dbx::connection(),
                            "select *, ltrim(strftime(\"%m\", Datetime),\"0\") as Month, strftime(\"%Y\", Datetime) "
                            "as Year, ltrim(strftime(\"%d\", Datetime),\"0\") as Day from Statistics WHERE "
                            "LessonsID=:PLESSONID AND DIRECTION=" +
                                std::to_string(d) + " ORDER BY Datetime DESC");
    query.bind(":PLESSONID", lessonId);
    readStatistics(query, statistics);
    return 0;
  });
}

void db_loadVocabularyStatisticsOfLesson(std::int64_t lessonId, int direction, TVocabularyStatisticsOneLessonArray& items) {
  try {
    // Only 1 and 2 are accepted; any other value reaches the catch below, which reports the error
    // and leaves items unchanged.
    if (direction != 1 && direction != 2) failEmptyStatement();
    // daysdiff is the whole days since the learned time, or an empty text when that time cannot be
    // read. SQLite sorts numbers before text, so never-learned items come last, then ordering goes
    // by box and ID.
    SQLite::Statement query(
        dbx::connection(),
        forDirection("select VocabularyID, Box12 as b, LastLearned12 as l, Counter12 as c, coalesce(round((strftime("
                     "\"%s\",\"now\",\"localtime\")-strftime(\"%s\",LastLearned12))/86400.0), \"\") as daysdiff "
                     "from Vocabulary where LessonsID=" +
                         std::to_string(lessonId) + " order by daysdiff asc, b asc, VocabularyID asc;",
                     direction == 1));
    TVocabularyStatisticsOneLessonArray loaded;
    while (query.executeStep()) {
      TVocabularyStatisticsOneLesson& item = loaded.emplace_back();
      item.VocabularyID = query.getColumn(0).getInt64();
      item.Box = query.getColumn(1).getInt();
      item.LastLearned = dbx::text(query.getColumn(2));
      item.Counter = query.getColumn(3).getInt();
      const SQLite::Column diff = query.getColumn(4);
      // A text daysdiff marks an item without a readable learned time and becomes -1.
      item.DaysDiff = diff.isText() ? -1.0 : diff.getDouble();
    }
    items = std::move(loaded);
  } catch (const std::exception& e) {
    showErrorMessage(QStringLiteral("fehler"));
    db_reportError(QString::fromUtf8(e.what()));
  }
}

void db_loadDailyDurations(int month, int year, TDailyDurationsArray& days) {
  // All 31 slots are reset first; the filled slots come first in query order, not at their day's
  // index, and the rest keep default records.
  days.assign(31, TDailyDurations{});
  dbx::guarded(0, [&] {
    SQLite::Statement query(
        dbx::connection(),
        "select count(*) as TotalCount, sum(Duration) as SumDuration, strftime(\"%Y-%m-%d\", Datetime) as YMD, "
        "ltrim(strftime(\"%m\", Datetime),\"0\") as Month, strftime(\"%Y\", Datetime) as Year, "
        "ltrim(strftime(\"%d\", Datetime),\"0\") as Day from Statistics WHERE Month=:PMONTH AND Year=:PYEAR  "
        "group by YMD");
    // Month and Year are texts: bound as decimal texts, or they never match.
    dbx::bind(query, ":PMONTH", QString::number(month));
    dbx::bind(query, ":PYEAR", QString::number(year));
    std::size_t i = 0;
    // Stops after 31 rows so the array is never written past its end.
    while (query.executeStep() && i < days.size()) {
      TDailyDurations& d = days[i++];
      d.Day = query.getColumn("Day").getInt();
      d.Month = query.getColumn("Month").getInt();
      d.Year = query.getColumn("Year").getInt();
      d.TotalCount = query.getColumn("TotalCount").getInt();
      d.SumDuration = query.getColumn("SumDuration").getInt();
    }
    return 0;
  });
}

void db_loadStatisticsOfDay(int day, int month, int year, TStatisticsArray& statistics) {
  dbx::guarded(0, [&] {
    SQLite::Statement query(dbx::connection(),
                            "select *, ltrim(strftime(\"%m\", Datetime),\"0\") as Month, strftime(\"%Y\", Datetime) "
                            "as Year, ltrim(strftime(\"%d\", Datetime),\"0\") as Day from Statistics WHERE "
                            "Day=:PDAY AND Month=:PMONTH AND Year=:PYEAR  ORDER BY Datetime ASC");
    // Example: 5 March binds "5" and "3", matching the texts ltrim makes from "05" and "03".
    dbx::bind(query, ":PDAY", QString::number(day));
    dbx::bind(query, ":PMONTH", QString::number(month));
    dbx::bind(query, ":PYEAR", QString::number(year));
    readStatistics(query, statistics);
    return 0;
  });
}

void db_loadMonthStatistics(int year, TMonthStatisticsArray& months) {
  dbx::guarded(0, [&] {
    // Month is a text such as "3"; there is one row per month with learning in that year.
    SQLite::Statement query(dbx::connection(),
                            "SELECT count(*) as TotalCount, ltrim(strftime(\"%m\", Datetime),\"0\") as Month, "
                            "sum(Duration) as SumDuration FROM Statistics WHERE strftime(\"%Y\", Datetime)=:PYEAR  "
                            "GROUP BY Month");
    dbx::bind(query, ":PYEAR", QString::number(year));
    TMonthStatisticsArray loaded;
    while (query.executeStep())
      loaded.push_back(TMonthStatistics{dbx::text(query.getColumn(1)), query.getColumn(0).getInt(),
                                        query.getColumn(2).getInt()});
    months = std::move(loaded);
    return 0;
  });
}

void db_loadEveryDayInYearStatistics(int year, TEveryDayInYearStatisticsArray& days) {
  dbx::guarded(0, [&] {
    SQLite::Statement query(dbx::connection(),
                            "select sum(Duration) as SumDuration, strftime(\"%m-%d\", Datetime) as YMD, "
                            "ltrim(strftime(\"%m\", Datetime),\"0\") as Month, ltrim(strftime(\"%d\", Datetime),\"0\") "
                            "as Day FROM Statistics WHERE strftime(\"%Y\", Datetime)=:PYEAR group by YMD");
    // Month and Day are texts without leading zeros; there is one entry per calendar day with
    // learning.
    dbx::bind(query, ":PYEAR", QString::number(year));
    TEveryDayInYearStatisticsArray loaded;
    while (query.executeStep())
      loaded.push_back(TEveryDayInYearStatistics{dbx::text(query.getColumn(2)), dbx::text(query.getColumn(3)),
                                                 query.getColumn(0).getInt()});
    days = std::move(loaded);
    return 0;
  });
}

void db_loadEveryDayStatistics(TEveryDayStatisticsArray& days) {
  dbx::guarded(0, [&] {
    SQLite::Statement query(dbx::connection(),
                            "select sum(Duration) as SumDuration, strftime(\"%Y-%m-%d\", Datetime) as YMD, "
                            "ltrim(strftime(\"%m\", Datetime),\"0\") as Month, ltrim(strftime(\"%d\", Datetime),\"0\") "
                            "as Day, strftime(\"%Y\", Datetime) as Year FROM Statistics group by YMD");
    TEveryDayStatisticsArray loaded;
    // The values passed are month, day, year and the duration sum, in that order.
    while (query.executeStep())
      loaded.push_back(TEveryDayStatistics{query.getColumn(2).getInt(), query.getColumn(3).getInt(),
                                           query.getColumn(4).getInt(), query.getColumn(0).getInt()});
    days = std::move(loaded);
    return 0;
  });
}

bool db_deleteStatisticsOfLesson(std::int64_t lessonId) {
  return dbx::guardedWrite([&](SQLite::Database& db) {
    // Only the lesson's statistics rows are removed; its items and the lesson stay.
    SQLite::Statement query(db, "DELETE FROM Statistics WHERE LessonsID = :LessonsID");
    query.bind(":LessonsID", lessonId);
    query.exec();
  });
}

bool db_resetStatistics(int task, int newBox) {
  const char* sql = nullptr;
  // task 1 deletes all statistics, 2 zeroes both counters, 3 clears both learned times, and 4 puts
  // every item into newBox in both directions; any other task returns false without touching the
  // file.
  switch (task) {
    case 1: sql = "DELETE FROM Statistics;"; break;
    case 2: sql = "UPDATE Vocabulary SET Counter12=0, Counter21=0;"; break;
    case 3: sql = "UPDATE Vocabulary SET LastLearned12=\"\", LastLearned21=\"\";"; break;
    case 4: sql = "UPDATE Vocabulary SET Box12=:PNEWBOX, Box21=:PNEWBOX;"; break;
    default: return false;
  }
  return dbx::guardedWrite([&](SQLite::Database& db) {
    SQLite::Statement query(db, sql);
    // One parameter serves both Box columns.
    if (task == 4) query.bind(":PNEWBOX", newBox);
    query.exec();
  });
}
