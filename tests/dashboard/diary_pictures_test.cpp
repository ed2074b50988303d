/*
 * Tests the diary views of daily learning time. It covers the scale-dependent metrics and picture
 * sizes, the list of years, and month or year navigation clamped at its ends. It also covers the
 * hit tests that turn pointer coordinates into a day row, month tile or heat map column, and the
 * drawn month, year-by-days heat map, year-by-months tiles and colour legend. Drawings are checked
 * by sampling pixel colours at positions built from the metrics, or by counting dark pixels where
 * text or bold type should or should not appear.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "dashboard/diary_pictures.h"
#include "support/qt_printers.h"

namespace {

// Every test works at scale 1.0; the named colours are the ones the pictures are expected to paint
// for background, weekend, today, headers, hover and selection frames, and the darkest and half
// shades.
const DiaryMetrics kMetrics = DiaryMetrics::forScale(1.0);
const QColor kWhite(255, 255, 255);
const QColor kWeekend(255, 204, 255);
const QColor kToday(255, 231, 129);
const QColor kOrange(255, 164, 19);
const QColor kRed(255, 0, 0);
const QColor kDarkest(43, 140, 190);
const QColor kHalf(166, 189, 219);

// Middle line of day d's row in the month picture.
int rowMiddle(int day) { return diaryDayRowTop(day, kMetrics) + kMetrics.rowHeight / 2; }

// Top-left corner of the heat map cell of month m (1..12) and day d (0 = the month's name).
QPoint heatCell(int month, int day) { return {61 * (month - 1) + 1, 14 * day + 1}; }

// Lightness under 128 counts as dark, so text presence and boldness are compared by pixel count
// rather than exact glyph shapes.
int darkPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y).lightness() < 128) ++count;
  return count;
}

TEST(DiaryMetrics, LengthsFollowTheScaleTruncated) {
  // At scale 1.0 the year-by-days picture is 12 columns of 60 plus 13 lines wide and 32 rows of 13
  // plus 33 lines high, giving 733 by 449.
  EXPECT_EQ(diaryMonthSize(kMetrics), QSize(360, 555));
  EXPECT_EQ(diaryYearByMonthsSize(kMetrics), QSize(733, 394));
  EXPECT_EQ(diaryYearByDaysSize(kMetrics), QSize(733, 449));

  const DiaryMetrics large = DiaryMetrics::forScale(1.5);
  EXPECT_EQ(large.rowHeight, 25);  // 25.5 truncated
  EXPECT_EQ(large.rowOffset, 16);  // 16.5 truncated
  EXPECT_EQ(large.tileWidth, 273);
  EXPECT_EQ(large.heatRowHeight, 19);
  // The same layout at 1.5 uses 90-pixel columns and 19-pixel heat rows.
  EXPECT_EQ(diaryYearByDaysSize(large), QSize(12 * 90 + 13, 32 * 19 + 33));
}

TEST(DiaryYears, RunFrom2016ToThisYearAndAtLeastTo2017) {
  // The list begins at a fixed first year and ends at the given day's year. It still holds two
  // years when the given day falls in the first one.
  EXPECT_EQ(diaryYears(QDate(2026, 12, 12)),
            QList<int>({2016, 2017, 2018, 2019, 2020, 2021, 2022, 2023, 2024, 2025, 2026}));
  EXPECT_EQ(diaryYears(QDate(2016, 5, 1)), QList<int>({2016, 2017}));
}

TEST(DiaryNavigation, StopsAtTheEndsOfTheYearList) {
  const int years = 11;  // 2016..2026
  // A choice holds a month index from 0 to 11 and an index into the year list. Steps past either
  // end of the list leave the choice unchanged, month steps cross into the neighbouring year, and
  // year steps keep the month.
  const DiaryMonthChoice jan2016{0, 0}, dec2016{11, 0}, jan2017{0, 1}, dec2025{11, 9}, jan2026{0, 10},
      jun2026{5, 10}, dec2026{11, 10}, jun2016{5, 0};
  EXPECT_EQ(diaryPreviousMonth(jan2016), jan2016);
  EXPECT_EQ(diaryPreviousMonth(jan2017), dec2016);
  EXPECT_EQ(diaryPreviousMonth(jun2026), DiaryMonthChoice({4, 10}));
  EXPECT_EQ(diaryNextMonth(dec2026, years), dec2026);
  EXPECT_EQ(diaryNextMonth(dec2025, years), jan2026);
  EXPECT_EQ(diaryNextMonth(jun2016, years), DiaryMonthChoice({6, 0}));
  EXPECT_EQ(diaryNextYear(jun2026, years), jun2026);
  EXPECT_EQ(diaryNextYear(jun2016, years), DiaryMonthChoice({5, 1}));
  EXPECT_EQ(diaryPreviousYear(jun2016), jun2016);
  EXPECT_EQ(diaryPreviousYear(jun2026), DiaryMonthChoice({5, 9}));
}

TEST(DiaryHitTests, DayRowsShareTheirEdgeWithTheUpperDay) {
  struct Case {
    int y;
    int days;
    int expected;
  };
  const Case cases[] = {
      {26, 31, kDiaryNoDay},  // the header
      {27, 31, 1},            // first line of day 1
      {44, 31, 1},            // the line day 1 shares with day 2
      {45, 31, 2},
      {520, 29, 29},  // last line of 29 February in a leap year
      {521, 29, kDiaryNoDay},
      {504, 29, 29},
      {504, 28, kDiaryNoDay},  // no 29th in a common year
      {554, 31, 31},
      {555, 31, kDiaryNoDay},
      {-5, 31, kDiaryNoDay},
  };
  for (const Case& c : cases) EXPECT_EQ(diary_hitDay(c.y, c.days, kMetrics), c.expected) << c.y;
}

TEST(DiaryHitTests, MonthTilesIncludeLeftAndTopEdgesOnly) {
  struct Case {
    int x;
    int y;
    int expected;
  };
  // Tiles are 182 by 130 inside one-pixel lines at a 183 by 131 pitch, four per row, so the index
  // is row × 4 + column. (1, 132) is row 1, tile 4; (400, 200) is column 2 of row 1, tile 6.
  const Case cases[] = {
      {1, 1, 0},      {0, 1, -1},     {1, 0, -1},      {182, 130, 0},  // last pixel of tile 0
      {183, 1, -1},   {184, 1, 1},    {1, 131, -1},    {1, 132, 4},    {731, 392, 11},
      {732, 392, -1}, {731, 393, -1}, {400, 200, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(diary_hitMonthTile(c.x, c.y, kMetrics), c.expected) << c.x << "," << c.y;
}

TEST(DiaryHitTests, HeatmapColumnsInsideTheFrame) {
  struct Case {
    int x;
    int y;
    int expected;
  };
  // Columns are 60 wide at a 61 pitch between x 1 and 731, and y must lie inside the frame, from 1
  // to 447.
  const Case cases[] = {
      {1, 1, 0},  {60, 447, 0}, {61, 100, -1}, {62, 100, 1},  {731, 100, 11},
      {732, 100, -1}, {0, 100, -1}, {30, 0, -1},  {30, 448, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(diary_hitHeatmapColumn(c.x, c.y, kMetrics), c.expected) << c.x << "," << c.y;
}

TEST(DiaryMonthPicture, WeekendAndTodayRowsAndLeapYearFebruary) {
  DiaryMonth february{2, 2024, {}, kDiaryNoDay, kDiaryNoDay};
  QImage image;
  const QDate today(2024, 2, 14);  // a Wednesday
  diary_drawMonth(image, february, today, kMetrics, 1.0);
  ASSERT_EQ(image.size(), QSize(360, 555));
  // The header at the top is orange. Weekday rows are white, weekend rows pink and today's row
  // yellow, and the black frame at x 0 is not painted over.
  EXPECT_EQ(image.pixelColor(5, 5), kOrange);
  EXPECT_EQ(image.pixelColor(350, rowMiddle(3)), kWeekend);  // Saturday
  EXPECT_EQ(image.pixelColor(350, rowMiddle(4)), kWeekend);  // Sunday
  EXPECT_EQ(image.pixelColor(350, rowMiddle(5)), kWhite);
  EXPECT_EQ(image.pixelColor(350, rowMiddle(14)), kToday);
  EXPECT_EQ(image.pixelColor(0, rowMiddle(14)), QColor(Qt::black));  // the frame stays

  // 29 rows in 2024, 28 in 2023: the 29th gets its number and weekday only in the leap year.
  const QRect row29(2, diaryDayRowTop(29, kMetrics) + 1, 70, kMetrics.rowHeight - 1);
  EXPECT_GT(darkPixels(image, row29), 0);
  february.year = 2023;
  // Drawing into the same image replaces the previous picture, so the 29th row shows the
  // common-year layout.
  diary_drawMonth(image, february, today, kMetrics, 1.0);
  EXPECT_EQ(darkPixels(image, row29), 0);

  // Today on a weekend shows as today.
  february.year = 2024;
  // Today's colour wins over the weekend colour when today falls on a weekend.
  diary_drawMonth(image, february, QDate(2024, 2, 3), kMetrics, 1.0);
  EXPECT_EQ(image.pixelColor(350, rowMiddle(3)), kToday);
}

TEST(DiaryMonthPicture, BarsAreScaledToTheMonthsMaximum) {
  DiaryMonth month{12, 2026, {}, kDiaryNoDay, kDiaryNoDay};
  month.days.resize(31);
  // Each day record starts with day, month and year and ends with the seconds; 600 is half the
  // month's maximum of 1200.
  month.days[0] = {3, 12, 2026, 2, 600};
  month.days[1] = {17, 12, 2026, 5, 1200};
  EXPECT_EQ(diaryMonthTotal(month.days), 1800);
  EXPECT_EQ(diaryMonthMaximum(month.days), 1200);

  QImage image;
  diary_drawMonth(image, month, QDate(2026, 12, 12), kMetrics, 1.0);
  const QColor green(0, 128, 0);
  const QColor grey(238, 238, 238);
  // The bar frame is at x 80, so 100 pixels of fill run from 81 to 180 and the frame closes at
  // 181; the half bar ends at 130 and grey fills the rest.
  const int full = rowMiddle(17);
  EXPECT_EQ(image.pixelColor(80, full), QColor(Qt::black));  // bar frame
  EXPECT_EQ(image.pixelColor(81, full), green);
  EXPECT_EQ(image.pixelColor(180, full), green);  // 100 pixels from 81
  EXPECT_EQ(image.pixelColor(181, full), QColor(Qt::black));
  const int half = rowMiddle(3);
  EXPECT_EQ(image.pixelColor(130, half), green);  // 50 pixels
  EXPECT_EQ(image.pixelColor(131, half), grey);
  // A day without learning has no bar frame.
  EXPECT_NE(image.pixelColor(80, rowMiddle(4)), QColor(Qt::black));
}

TEST(DiaryMonthPicture, BarWidths) {
  struct Case {
    int duration;
    int maximum;
    int expected;
  };
  // Widths are rounded to the nearest pixel out of 100, so 1 of 3 gives 33 and 2 of 3 gives 67; a
  // zero maximum gives 0.
  const Case cases[] = {{1200, 1200, 100}, {600, 1200, 50}, {1, 3, 33}, {2, 3, 67}, {0, 1200, 0}, {5, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(diaryBarWidth(c.duration, c.maximum), c.expected) << c.duration;
}

TEST(DiaryMonthPicture, HoveredRowTwoPixelsSelectedRowOne) {
  // Day 5 is hovered and day 8 selected. The hovered row's top edge is two pixels thick and its
  // right edge spans x 357 to 358, the selected row's top is one pixel, and the row between them
  // has no frame.
  const DiaryMonth month{12, 2026, {}, 5, 8};
  QImage image;
  diary_drawMonth(image, month, QDate(2026, 12, 12), kMetrics, 1.0);
  const int hovered = diaryDayRowTop(5, kMetrics);
  EXPECT_EQ(image.pixelColor(100, hovered), kRed);
  EXPECT_EQ(image.pixelColor(100, hovered + 1), kRed);
  EXPECT_NE(image.pixelColor(100, hovered + 2), kRed);
  EXPECT_EQ(image.pixelColor(358, hovered + 8), kRed);
  EXPECT_EQ(image.pixelColor(357, hovered + 8), kRed);
  EXPECT_EQ(image.pixelColor(100, hovered + kMetrics.rowHeight - 1), kRed);
  const int selected = diaryDayRowTop(8, kMetrics);
  EXPECT_EQ(image.pixelColor(100, selected), kRed);
  EXPECT_NE(image.pixelColor(100, selected + 1), kRed);
  EXPECT_EQ(image.pixelColor(1, selected + 8), kRed);
  EXPECT_EQ(image.pixelColor(358, selected + 8), kRed);
  EXPECT_EQ(image.pixelColor(100, selected + kMetrics.rowHeight - 1), kRed);
  EXPECT_NE(image.pixelColor(100, diaryDayRowTop(6, kMetrics) + 8), kRed);
}

TEST(DiaryYearPictures, HeatmapColoursTodayAndLeapDay) {
  // Entries hold month and day as text, then the seconds. The leap day's 100 is the larger value
  // and gets the darkest shade, and 50 gets the half shade.
  const TEveryDayInYearStatisticsArray days = {{"2", "29", 100}, {"3", "1", 50}};
  QImage image;
  diary_drawYearByDays(image, 2024, days, QDate(2024, 3, 1), kMetrics, 1.0);
  ASSERT_EQ(image.size(), QSize(733, 449));
  const auto colourAt = [&](int month, int day) {
    const QPoint cell = heatCell(month, day);
    return image.pixelColor(cell.x() + 58, cell.y() + 11);  // right of the texts
  };
  // Row 0 of each column holds the month's name on orange, and cells after the month's last day
  // stay white.
  EXPECT_EQ(colourAt(1, 0), kOrange);
  EXPECT_EQ(colourAt(2, 29), kDarkest);
  EXPECT_EQ(colourAt(3, 1), kHalf);
  EXPECT_EQ(colourAt(2, 28), kWhite);
  EXPECT_EQ(colourAt(2, 30), kWhite);  // after the month's last day
  EXPECT_EQ(image.pixelColor(heatCell(2, 29) - QPoint(1, 1)), QColor(Qt::black));
  // Today's cell is framed red one pixel outside.
  const QPoint today = heatCell(3, 1);
  EXPECT_EQ(image.pixelColor(today - QPoint(1, 1)), kRed);
  // The cell is 60 by 13, so +60, +13 is one pixel past its lower right corner, while +59, +12 is
  // its own last pixel.
  EXPECT_EQ(image.pixelColor(today + QPoint(60, 13)), kRed);
  EXPECT_NE(image.pixelColor(today + QPoint(59, 12)), kRed);
  // The values in seconds stand right of the day number.
  EXPECT_GT(darkPixels(image, QRect(heatCell(2, 29) + QPoint(20, 0), QSize(30, 13))), 0);
  EXPECT_EQ(darkPixels(image, QRect(heatCell(2, 28) + QPoint(20, 0), QSize(30, 13))), 0);

  // 2023 has no 29 February: a white cell without a number.
  diary_drawYearByDays(image, 2023, {}, QDate(2024, 3, 1), kMetrics, 1.0);
  EXPECT_EQ(darkPixels(image, QRect(heatCell(2, 29), QSize(60, 13))), 0);
}

TEST(DiaryYearPictures, WeekendDayNumbersAreBold) {
  // 2 March is a Saturday in 2024 and a Thursday in 2023.
  QImage weekend;
  QImage weekday;
  // Both years are drawn with the same given day, which lies outside either of them, so the counts
  // differ only by the weekday of the sampled number.
  diary_drawYearByDays(weekend, 2024, {}, QDate(2026, 1, 1), kMetrics, 1.0);
  diary_drawYearByDays(weekday, 2023, {}, QDate(2026, 1, 1), kMetrics, 1.0);
  const QRect number(heatCell(3, 2), QSize(18, 13));
  EXPECT_GT(darkPixels(weekend, number), darkPixels(weekday, number));
}

TEST(DiaryYearPictures, MonthTilesColouredWithTheCurrentMonthInRed) {
  // Month entries hold the month number as text and end with the seconds; November's 3600 is the
  // maximum and February's 1800 is half of it.
  const TMonthStatisticsArray months = {{"11", 4, 3600}, {"2", 2, 1800}};
  QImage image;
  diary_drawYearByMonths(image, 2026, months, QDate(2026, 12, 12), kMetrics, 1.0);
  ASSERT_EQ(image.size(), QSize(733, 394));
  // Tile k sits in column k % 4 and row k / 4 at the 183 by 131 pitch; the body is sampled near
  // its lower right and the header strip near its top.
  const auto tile = [](int k) { return QPoint(183 * (k % 4) + 1, 131 * (k / 4) + 1); };
  const auto body = [&](int k) { return image.pixelColor(tile(k) + QPoint(170, 120)); };
  EXPECT_EQ(body(10), kDarkest);  // November, the maximum
  EXPECT_EQ(body(1), kHalf);      // February, half of it
  EXPECT_EQ(body(0), kWhite);
  // December's header is red because it is the given day's month in the drawn year; the other
  // headers are orange.
  EXPECT_EQ(image.pixelColor(tile(11) + QPoint(170, 5)), kRed);
  EXPECT_EQ(image.pixelColor(tile(10) + QPoint(170, 5)), kOrange);
  EXPECT_EQ(image.pixelColor(tile(11) + QPoint(170, 24)), kWhite);  // the strip is 24 high
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(183, 50), QColor(Qt::black));
  // Figures only on tiles with a record.
  EXPECT_GT(darkPixels(image, QRect(tile(10) + QPoint(4, 30), QSize(150, 80))), 0);
  EXPECT_EQ(darkPixels(image, QRect(tile(0) + QPoint(4, 30), QSize(150, 80))), 0);

  // In another year no month is the current one.
  diary_drawYearByMonths(image, 2025, months, QDate(2026, 12, 12), kMetrics, 1.0);
  EXPECT_EQ(image.pixelColor(tile(11) + QPoint(170, 5)), kOrange);
}

TEST(DiaryLegend, RunsFromWhiteToTheDarkestShadeInsideABlackFrame) {
  QImage image(kDiaryLegendWidth, kDiaryLegendHeight, QImage::Format_RGB32);
  diary_drawLegend(image);
  // Pixel column x shows value x − 1 of 470, so the last column at 470 stays one step short of the
  // darkest shade. The black frame takes x 0 and 471 and y 0 and 23.
  EXPECT_EQ(image.pixelColor(1, 12), kWhite);
  EXPECT_EQ(image.pixelColor(235, 12), kHalf);  // value 234 of 470
  EXPECT_EQ(image.pixelColor(470, 12), QColor(44, 140, 190));  // 469 of 470: just short of the darkest
  for (const QPoint frame : {QPoint(0, 12), QPoint(471, 12), QPoint(100, 0), QPoint(100, 23)})
    EXPECT_EQ(image.pixelColor(frame), QColor(Qt::black)) << frame.x() << "," << frame.y();
}

}  // namespace
