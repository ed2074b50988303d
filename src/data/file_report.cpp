#include "data/file_report.h"

#include "data/connection.h"

namespace {

// The queue rule of db_countInQueue with the moment bound instead of "now".
std::string inQueueAt(bool direction12) {
  const std::string box = direction12 ? "Box12" : "Box21";
  const std::string last = direction12 ? "LastLearned12" : "LastLearned21";
  std::string cases;
  const std::pair<int, int> intervals[] = {{5, 1}, {4, 3}, {3, 9}, {2, 27}, {1, 81}};
  for (const auto& [b, days] : intervals)
    cases += " when " + std::to_string(b) + " then coalesce(round((strftime(\"%s\",:moment)-strftime(\"%s\"," + last +
             "))/86400.0, 4), -99999.0)-" + std::to_string(days);
  return "select count(*) from (select case(" + box + ")" + cases +
         " else -100000 end as daysdifference from Vocabulary) where daysdifference>0";
}

int countOf(const std::string& sql) {
  return dbx::guarded(-1, [&] {
    SQLite::Statement query(dbx::connection(), sql);
    return query.executeStep() && !query.getColumn(0).isNull() ? query.getColumn(0).getInt() : 0;
  });
}

std::vector<qint64> ids(const char* sql) {
  return dbx::guarded(std::vector<qint64>(), [&] {
    SQLite::Statement query(dbx::connection(), sql);
    std::vector<qint64> found;
    while (query.executeStep()) found.push_back(query.getColumn(0).getInt64());
    return found;
  });
}

}  // namespace

std::array<int, 5> db_countBoxes(int direction) {
  return dbx::guarded(std::array<int, 5>{-1, -1, -1, -1, -1}, [&] {
    const std::string box = direction == 1 ? "Box12" : "Box21";
    SQLite::Statement query(dbx::connection(), "select Vocabulary." + box + ", count(*) from Vocabulary, Lessons where "
                                                   "Lessons.LessonsID = Vocabulary.LessonsID group by Vocabulary." + box);
    std::array<int, 5> counts{};
    while (query.executeStep()) {
      const SQLite::Column column = query.getColumn(0);
      if (!column.isInteger()) continue;
      const long long b = column.getInt64();
      if (b >= 1 && b <= 5) counts[static_cast<size_t>(b - 1)] = query.getColumn(1).getInt();
    }
    return counts;
  });
}

int db_countInQueueAt(int direction, const QString& moment) {
  return dbx::guarded(-1, [&] {
    SQLite::Statement query(dbx::connection(), inQueueAt(direction == 1));
    dbx::bind(query, ":moment", moment);
    return query.executeStep() ? query.getColumn(0).getInt() : 0;
  });
}

std::vector<int> db_queueForecast(int direction, int days) {
  return dbx::guarded(std::vector<int>(), [&] {
    // The day ends are computed by SQLite in local time, as every date of the file.
    SQLite::Statement now(dbx::connection(), "select datetime(\"now\",\"localtime\")");
    now.executeStep();
    QString previousMoment = dbx::text(now.getColumn(0));
    int previous = db_countInQueueAt(direction, previousMoment);
    std::vector<int> forecast;
    for (int day = 0; day < days; ++day) {
      SQLite::Statement end(dbx::connection(), "select date(\"now\",\"localtime\",?) || \" 23:59:59\"");
      dbx::bind(end, 1, QStringLiteral("+%1 days").arg(day));
      end.executeStep();
      const int count = db_countInQueueAt(direction, dbx::text(end.getColumn(0)));
      // The rule only grows with time, so the difference is the number that
      // joins the queue that day.
      forecast.push_back(count - previous);
      previous = count;
    }
    return forecast;
  });
}

int db_countLessons() { return countOf("select count(*) from Lessons"); }

QStringList db_integrityProblems() {
  return dbx::guarded(QStringList{QStringLiteral("integrity check failed")}, [&] {
    SQLite::Statement query(dbx::connection(), "PRAGMA integrity_check");
    QStringList lines;
    while (query.executeStep()) lines << dbx::text(query.getColumn(0));
    if (lines == QStringList{QStringLiteral("ok")}) lines.clear();
    return lines;
  });
}

std::vector<qint64> db_itemsWithoutLesson() {
  return ids("select VocabularyID from Vocabulary where LessonsID is null or LessonsID not in "
             "(select LessonsID from Lessons) order by VocabularyID");
}

std::vector<qint64> db_statisticsWithoutLesson() {
  return ids("select StatisticsID from Statistics where LessonsID is null or (LessonsID <> -1 and LessonsID not in "
             "(select LessonsID from Lessons)) order by StatisticsID");
}
