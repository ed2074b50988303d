#include <gtest/gtest.h>

#include <QImage>

#include "dashboard/calendar_picture.h"

namespace {

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

// Centre of the calendar cell of week row w (0 = current week) and day d (0 = Monday).
QColor cellColour(const QImage& image, int w, int d) { return image.pixelColor(71 + 17 * d + 8, 19 + 17 * w + 8); }

TEST(CalendarColour, ScaleFromWhiteToTheMaximum) {
  struct Case {
    double value;
    double maximum;
    QColor expected;
  };
  const Case cases[] = {
      {0, 3600, rgb(255, 255, 255)},      {1800, 3600, rgb(166, 189, 219)}, {3600, 3600, rgb(43, 140, 190)},
      {7200, 3600, rgb(43, 140, 190)},    // above the maximum: the darkest shade
      {900, 3600, rgb(211, 222, 237)},    // a quarter: 255 - 44.5, 255 - 33, 255 - 18
      {2700, 3600, rgb(105, 165, 205)},   // three quarters: g = 0.5
      {-5, 3600, rgb(255, 255, 255)},     {500, 0, rgb(255, 255, 255)},     {500, -1, rgb(255, 255, 255)},
      {500, -2, rgb(166, 189, 219)},      {500, -3, rgb(43, 140, 190)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(calendarDayColour(c.value, c.maximum), c.expected) << c.value << " of " << c.maximum;
}

TEST(CalendarColour, FirstCountedDayIsTheSundayFiftyDaysBeforeMonday) {
  struct Case {
    QDate today;
    QDate monday;
  };
  const Case cases[] = {
      {QDate(2024, 3, 13), QDate(2024, 3, 11)},  // Wednesday
      {QDate(2024, 3, 11), QDate(2024, 3, 11)},  // a Monday is its own week's Monday
      {QDate(2024, 3, 17), QDate(2024, 3, 11)},  // Sunday ends the week
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mondayOfWeek(c.today), c.monday);
    EXPECT_EQ(firstCountedDay(c.today), c.monday.addDays(-50));
    EXPECT_EQ(firstCountedDay(c.today).dayOfWeek(), 7);
  }
}

TEST(CalendarColour, MaximumCountsOnlyDaysFromTheFirstCountedDay) {
  const QDate today(2024, 3, 13);
  const QDate first = firstCountedDay(today);  // 2024-01-21
  const TEveryDayStatisticsArray days = {
      {first.addDays(-1).month(), first.addDays(-1).day(), first.addDays(-1).year(), 9000},
      {first.month(), first.day(), first.year(), 1200},
      {3, 12, 2024, 600},
  };
  EXPECT_EQ(lastWeeksMaximum(days, today), 1200);
  EXPECT_EQ(lastWeeksMaximum({}, today), 0);
}

class LastWeeksPicture : public ::testing::Test {
protected:
  const QDate today{2024, 3, 13};  // Wednesday, day column 2
  TEveryDayStatisticsArray days{
      {3, 13, 2024, 3600},  // today: the maximum
      {3, 11, 2024, 1800},  // Monday: half of it
      {3, 4, 2024, 100},    // a week earlier, replaced by the later record of the same day
      {3, 4, 2024, 3600},
      {1, 20, 2024, 9000},  // Saturday of the last row, before the first counted day
  };
  QImage image;
  void SetUp() override { dashboard_drawLastWeeks(image, days, lastWeeksMaximum(days, today), today); }
};

TEST_F(LastWeeksPicture, DaysAreColouredByTheirShareOfTheMaximum) {
  ASSERT_EQ(image.size(), QSize(240, 180));
  EXPECT_EQ(lastWeeksMaximum(days, today), 3600);
  EXPECT_EQ(cellColour(image, 0, 2), rgb(43, 140, 190));
  EXPECT_EQ(cellColour(image, 0, 0), rgb(166, 189, 219));
  EXPECT_EQ(cellColour(image, 0, 1), rgb(255, 255, 255));   // no learning
  EXPECT_EQ(cellColour(image, 1, 0), rgb(43, 140, 190));    // the last record of a day counts
  EXPECT_EQ(cellColour(image, 8, 5), rgb(43, 140, 190));    // uncounted day above the maximum
  EXPECT_EQ(cellColour(image, 8, 6), rgb(255, 255, 255));
}

TEST_F(LastWeeksPicture, GridLinesFrameAndTodaysRedFrames) {
  EXPECT_EQ(image.pixelColor(0, 0), rgb(0, 0, 0));                 // picture frame
  EXPECT_EQ(image.pixelColor(70 + 17 * 5, 100), rgb(0, 0, 0));     // vertical line
  EXPECT_EQ(image.pixelColor(150, 18 + 17 * 4), rgb(0, 0, 0));     // horizontal line
  EXPECT_EQ(image.pixelColor(150, 18 + 17 * 9), rgb(0, 0, 0));     // closing line after row 8
  EXPECT_EQ(image.pixelColor(70 + 17 * 2, 18 + 9), rgb(255, 0, 0));       // outer frame of today
  EXPECT_EQ(image.pixelColor(70 + 17 * 2 + 17, 18 + 9), rgb(255, 0, 0));  // its right edge
  EXPECT_EQ(image.pixelColor(71 + 17 * 2, 19 + 9), rgb(255, 0, 0));       // inner frame
  EXPECT_EQ(image.pixelColor(70 + 17 * 1, 18 + 9), rgb(0, 0, 0));         // yesterday's edge stays black
}

TEST_F(LastWeeksPicture, HintNamesTheDayAndItsLearningTime) {
  struct Case {
    int x;
    int y;
    const char* expected;
  };
  const Case cases[] = {
      {70 + 17 * 2 + 5, 18 + 5, "We, 2024/03/13\n1 h 0 min 0 s"},
      {70 + 17 * 1 + 5, 18 + 5, "Tu, 2024/03/12\n"},                 // no learning that day
      {70, 18, "Mo, 2024/03/11\n30 min 0 s"},                         // top-left edge included
      {70 + 17 * 6 + 18, 18 + 17 * 8 + 18, "Su, 2024/01/21\n"},       // bottom-right edge included
      {69, 30, ""},
      {70 + 17 * 6 + 19, 30, ""},
      {100, 18 + 17 * 8 + 19, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(lastWeeksHint(c.x, c.y, days, today), c.expected) << c.x << "," << c.y;
}

}  // namespace
