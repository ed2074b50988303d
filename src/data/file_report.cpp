#include "data/file_report.h"

#include "data/connection.h"

#include <algorithm>
#include <cstdint>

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

int db_countInQueueAt(int direction, const QString& moment) {
  return dbx::guarded(-1, [&] {
    SQLite::Statement query(dbx::connection(), inQueueAt(direction == 1));
    dbx::bind(query, ":moment", moment);
    return query.executeStep() ? query.getColumn(0).getInt() : 0;
  });
}

DirectionReport db_directionReport(int direction, int days) {
  return dbx::guarded(DirectionReport{}, [&] {
    const std::string box = direction == 1 ? "v.Box12" : "v.Box21";
    const std::string last = direction == 1 ? "v.LastLearned12" : "v.LastLearned21";
    // One pass over the items. SQLite itself decides each part of the rules:
    // the box (as "group by" and "case" compare it), the whole seconds of the
    // last learning, and whether the item is unlearned.
    SQLite::Statement query(
        dbx::connection(),
        "select " + box + ", l.LessonsID is not null, case(" + box +
            ") when 5 then 1 when 4 then 3 when 3 then 9 when 2 then 27 when 1 then 81 end, strftime(\"%s\", " + last +
            "), " + last + " = \"\" from Vocabulary as v left join Lessons as l on l.LessonsID = v.LessonsID");
    DirectionReport report;
    report.boxes.fill(0);
    // The second from which each item is in the queue. The queue rule,
    // round((moment - learned) / 86400, 4) - days > 0, holds for whole
    // seconds exactly from learned + days * 86400 + 5 on: 4 seconds are
    // 0.0000463 days and round to 0, 5 seconds are 0.0000579 and round up.
    std::vector<std::int64_t> entries;
    while (query.executeStep()) {
      const SQLite::Column boxValue = query.getColumn(0);
      if (query.getColumn(1).getInt() != 0 && boxValue.isInteger()) {
        const long long b = boxValue.getInt64();
        if (b >= 1 && b <= 5) ++report.boxes[static_cast<size_t>(b - 1)];
      }
      const SQLite::Column interval = query.getColumn(2);
      const SQLite::Column learned = query.getColumn(3);
      if (!interval.isNull() && !learned.isNull())
        entries.push_back(learned.getInt64() + interval.getInt64() * 86400 + 5);
      if (query.getColumn(4).getInt() != 0) ++report.unlearned;
    }
    std::sort(entries.begin(), entries.end());
    const auto inQueueAt = [&](std::int64_t second) {
      return static_cast<int>(std::upper_bound(entries.begin(), entries.end(), second) - entries.begin());
    };
    // The moments in local time, as every date of the file: now, and the end
    // of each day from today on.
    SQLite::Statement now(dbx::connection(), "select strftime(\"%s\", datetime(\"now\", \"localtime\"))");
    now.executeStep();
    int previous = inQueueAt(now.getColumn(0).getInt64());
    report.due = previous;
    SQLite::Statement end(dbx::connection(), "select strftime(\"%s\", date(\"now\", \"localtime\", ?) || \" 23:59:59\")");
    for (int day = 0; day < days; ++day) {
      end.reset();
      dbx::bind(end, 1, QStringLiteral("+%1 days").arg(day));
      end.executeStep();
      const int count = inQueueAt(end.getColumn(0).getInt64());
      // The rule only grows with time, so the difference is the number that
      // joins the queue that day.
      report.forecast.push_back(count - previous);
      previous = count;
    }
    return report;
  });
}

int db_countLessons() { return countOf("select count(*) from Lessons"); }

void db_getLessonNamesAndIds(QStringList& names, std::vector<std::int64_t>& ids) {
  dbx::guarded(0, [&] {
    SQLite::Statement query(dbx::connection(), "select Name, LessonsID from Lessons order by Name asc");
    while (query.executeStep()) {
      names << dbx::text(query.getColumn(0));
      ids.push_back(query.getColumn(1).getInt64());
    }
    return 0;
  });
}

std::vector<QStringList> db_loadTextRows(const QString& sql) {
  return dbx::guarded(std::vector<QStringList>(), [&] {
    SQLite::Statement query(dbx::connection(), sql.toStdString());
    const int count = query.getColumnCount();
    std::vector<SQLite::Column> columns;  // one object per column serves every row
    std::vector<QStringList> rows;
    while (query.executeStep()) {
      if (columns.empty())
        for (int i = 0; i < count; ++i) columns.push_back(query.getColumn(i));
      QStringList& row = rows.emplace_back();
      row.reserve(count);
      for (const SQLite::Column& column : columns) row.append(dbx::text(column));
    }
    return rows;
  });
}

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
