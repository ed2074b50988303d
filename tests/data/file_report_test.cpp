#include <QDate>

#include <gtest/gtest.h>

#include "data/file_report.h"
#include "data/lessons.h"
#include "data/statistics.h"
#include "support/scripted_messages.h"
#include "support/vocabulary_builder.h"

namespace {

constexpr int kForecastDays = 30;

// The report's single pass over the items must say what the separate rules
// say: the box counts of items with a lesson, the unlearned, the queue now,
// and each day's newcomers as the difference of the queue rule at the ends of
// two days.
class DirectionReportTest : public ::testing::Test {
protected:
  VocabularyFixture file;
  VocabularyBuilder build{file};
  ScriptedMessages messages;

  // The end of local day `day` from today, and a stored moment `offset`
  // seconds from it, as the program writes dates.
  QString dayEnd(int day) const {
    return file.queryValue(QStringLiteral("select date('now', 'localtime', '+%1 days') || ' 23:59:59'").arg(day))
        .toString();
  }
  QString secondsFromDayEnd(int day, long long offset, const QString& fraction = {}) const {
    return file.queryValue(QStringLiteral("select datetime(strftime('%s', '%1') + %2, 'unixepoch') || '%3'")
                               .arg(dayEnd(day))
                               .arg(offset)
                               .arg(fraction))
        .toString();
  }
  void addItem(const QString& lesson, const QVariant& box, const QVariant& learned) const {
    file.exec(QStringLiteral("insert into Vocabulary (LessonsID, Language1, Language2, Box12, Box21, "
                             "LastLearned12, LastLearned21) values (%1, 'a', 'b', %2, 5, %3, '')")
                  .arg(lesson, box.isNull() ? QStringLiteral("null") : box.toString(),
                       learned.isNull() ? QStringLiteral("null") : QLatin1Char('\'') + learned.toString() + QLatin1Char('\'')));
  }
};

TEST_F(DirectionReportTest, OnePassAgreesWithTheRulesItStandsFor) {
  const int lesson = build.lesson("L");
  const QString withLesson = QString::number(lesson);
  const QDate today = QDate::currentDate();
  // Items at the seconds where the rounded rule turns: 5 seconds past the
  // interval is in the queue, 4 seconds is not yet.
  std::vector<int> expected(kForecastDays, 0);
  const struct {
    int box;
    long long interval;
  } boxes[] = {{5, 1}, {4, 3}, {1, 81}};
  for (const int day : {0, 1, 2, 9, 28, 29}) {
    for (const auto& b : boxes) {
      const long long back = -b.interval * 86400;
      addItem(withLesson, b.box, secondsFromDayEnd(day, back - 5));  // joins at the end of the day
      addItem(withLesson, b.box, secondsFromDayEnd(day, back - 4));  // a second later
      ++expected[static_cast<size_t>(day)];
      if (day + 1 < kForecastDays) ++expected[static_cast<size_t>(day + 1)];
    }
  }
  // Parts of a second do not count; an item without a lesson row is in the
  // queue but in no box.
  addItem(withLesson, 5, secondsFromDayEnd(3, -86400 - 5, QStringLiteral(".999")));
  ++expected[3];
  addItem(QStringLiteral("99"), 5, secondsFromDayEnd(4, -86400 - 5));
  ++expected[4];
  // Never in the queue: unlearned, no date, a date SQLite cannot read, boxes
  // outside 1..5, no box; and items long due.
  for (const QVariant& learned : {QVariant(QString()), QVariant(), QVariant(QStringLiteral("yesterday"))})
    addItem(withLesson, 3, learned);
  for (const QVariant& box : {QVariant(0), QVariant(6), QVariant(-1), QVariant()})
    addItem(withLesson, box, secondsFromDayEnd(0, -1000 * 86400));
  addItem(withLesson, 2, secondsFromDayEnd(0, -100 * 86400));
  addItem(QStringLiteral("99"), 1, secondsFromDayEnd(0, -200 * 86400));

  OpenedVocabularyFile open(file.path());
  ASSERT_TRUE(open.ok());
  const DirectionReport report = db_directionReport(1, kForecastDays);
  if (QDate::currentDate() != today) GTEST_SKIP() << "midnight passed while the test ran";

  EXPECT_EQ(report.forecast, expected);
  // The same numbers from the rule itself, at now and at each day's end.
  std::vector<int> byRule;
  int previous = db_countInQueueAt(1, file.queryValue(QStringLiteral("select datetime('now', 'localtime')")).toString());
  EXPECT_EQ(report.due, previous);
  EXPECT_EQ(report.due, db_countInQueue(1));
  EXPECT_EQ(report.due, 2);
  for (int day = 0; day < kForecastDays; ++day) {
    const int count = db_countInQueueAt(1, dayEnd(day));
    byRule.push_back(count - previous);
    previous = count;
  }
  EXPECT_EQ(report.forecast, byRule);

  for (int box = 1; box <= 5; ++box)
    EXPECT_EQ(report.boxes[static_cast<size_t>(box - 1)],
              file.queryValue(QStringLiteral("select count(*) from Vocabulary, Lessons where Vocabulary.LessonsID = "
                                             "Lessons.LessonsID and Box12 = %1")
                                  .arg(box))
                  .toInt())
        << "box " << box;
  EXPECT_EQ(report.boxes[0], 12);
  EXPECT_EQ(report.unlearned, db_countUnlearned(1));
  EXPECT_EQ(report.unlearned, 1);

  // The other direction reads its own columns: every item is unlearned there.
  const DirectionReport other = db_directionReport(2, kForecastDays);
  EXPECT_EQ(other.due, 0);
  EXPECT_EQ(other.forecast, std::vector<int>(kForecastDays, 0));
  EXPECT_EQ(other.unlearned, db_countUnlearned(2));
  EXPECT_EQ(other.boxes[4], db_countVocabulary());
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
