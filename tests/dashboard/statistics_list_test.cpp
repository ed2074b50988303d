/*
 * Tests listbox_createBitmaps, which draws one bitmap per statistics row into a vector it
 * replaces. The row helper builds a record with a fixed lesson, date, duration and codes, varying
 * only the method and the result counts. The tests check the alternating row background, the
 * result bar drawn for method 1 and absent for method 2, when the optional callback is asked for
 * lesson names, and that icons appear only for codes the drawing recognises.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "dashboard/statistics_list.h"

namespace {

// Expected colours: three parts of the result bar, then the backgrounds of odd and even rows.
const QColor kCorrect(0, 153, 0);
const QColor kAccepted(239, 191, 0);
const QColor kWrong(255, 51, 0);
const QColor kOdd(238, 238, 238);
const QColor kWhite(255, 255, 255);

TStatistics row(int method, int correct, int accepted, int wrong) {
  TStatistics s;
  s.LessonsID = 3;
  s.Datetime = "2024-03-13 18:45:10";
  s.Duration = 125;
  s.NumberCorrect = correct;
  s.NumberAccepted = accepted;
  s.NumberWrong = wrong;
  // The total is the sum of the three counts, so the bar's parts together fill its width.
  s.NumberTotal = correct + accepted + wrong;
  s.Method = method;
  s.Type = 7;
  s.QueryType = 1;
  s.Direction = 1;
  return s;
}

TEST(StatisticsList, OneBitmapPerRowWithAlternatingBackground) {
  const TStatisticsArray rows = {row(2, 0, 0, 0), row(2, 0, 0, 0), row(2, 0, 0, 0)};
  std::vector<QImage> bitmaps{QImage(5, 5, QImage::Format_RGB32)};  // replaced, not appended to
  listbox_createBitmaps(rows, bitmaps, QSize(400, kStatisticsListItemHeight), true, 1.0);
  ASSERT_EQ(bitmaps.size(), 3u);
  for (size_t i = 0; i < bitmaps.size(); ++i) {
    EXPECT_EQ(bitmaps[i].size(), QSize(400, 66));
    // The point near the bottom-right corner is clear of text and icons, so it shows only the
    // background: rows 0 and 2 white, row 1 light grey.
    EXPECT_EQ(bitmaps[i].pixelColor(395, 63), i % 2 == 1 ? kOdd : kWhite) << i;
  }
}

TEST(StatisticsList, ClassicRowsGetAResultBar) {
  struct Case {
    TStatistics statistics;
    int x;  // inside the bar, measured from its left edge
    QColor expected;
  };
  // The bar's frame lies at x = 300 and x = 351, leaving a 50-pixel interior that starts at 301.
  // With 1, 2 and 1 out of 4, correct gets 50 / 4 = 12 pixels and accepted 25, so wrong starts at
  // 37 and x = 39 falls in it.
  const Case cases[] = {
      {row(1, 5, 0, 5), 5, kCorrect},     // correct 25 pixels
      {row(1, 5, 0, 5), 30, kWrong},      // wrong the remaining 25
      {row(1, 1, 2, 1), 15, kAccepted},   // c = 12, a = 25
      {row(1, 1, 2, 1), 12 + 25 + 2, kWrong},
      {row(1, 0, 0, 0), 20, QColor(128, 0, 0)},  // no results: the bar stays empty
  };
  for (const Case& c : cases) {
    std::vector<QImage> bitmaps;
    listbox_createBitmaps({c.statistics}, bitmaps, QSize(400, 66), true, 1.0);
    const QImage& image = bitmaps.front();
    EXPECT_EQ(image.pixelColor(301 + c.x, 53), c.expected) << c.x;
    EXPECT_EQ(image.pixelColor(300, 50), QColor(85, 85, 85));  // bar frame
    EXPECT_EQ(image.pixelColor(351, 50), QColor(85, 85, 85));
  }
}

TEST(StatisticsList, PatienceRowsHaveNoBar) {
  std::vector<QImage> bitmaps;
  listbox_createBitmaps({row(2, 5, 0, 5)}, bitmaps, QSize(400, 66), true, 1.0);
  // The same points that hold the frame and the bar in classic rows stay white here.
  EXPECT_EQ(bitmaps.front().pixelColor(310, 53), kWhite);
  EXPECT_EQ(bitmaps.front().pixelColor(300, 50), kWhite);
}

TEST(StatisticsList, LessonNamesAreAskedOnlyWithoutNewestFirst) {
  TStatisticsArray rows = {row(2, 0, 0, 0), row(2, 0, 0, 0)};
  rows[1].LessonsID = -1;  // a lesson selection needs no name
  std::vector<int> asked;
  const auto lessonName = [&asked](int id) {
    asked.push_back(id);
    return QStringLiteral("Verbs");
  };
  std::vector<QImage> bitmaps;
  // Called with true, the callback is never asked. Called with false, it is asked only for lesson
  // 3, not for the -1 row.
  listbox_createBitmaps(rows, bitmaps, QSize(400, 66), true, 1.0, lessonName);
  EXPECT_TRUE(asked.empty());
  listbox_createBitmaps(rows, bitmaps, QSize(400, 66), false, 1.0, lessonName);
  EXPECT_EQ(asked, std::vector<int>{3});
}

TEST(StatisticsList, IconsOnlyForKnownCodes) {
  TStatistics known = row(2, 0, 0, 0);
  TStatistics unknown = known;
  // None of these values gives an icon, so the second row should show only its background.
  unknown.Type = 0;
  unknown.Method = 9;
  unknown.QueryType = 0;
  unknown.Direction = -1;
  std::vector<QImage> bitmaps;
  listbox_createBitmaps({known, unknown}, bitmaps, QSize(400, 66), true, 1.0);
  // Looks for any pixel other than the background in a 16 × 16 square from (x, 4).
  const auto inkAt = [](const QImage& image, int x, const QColor& background) {
    for (int y = 4; y < 20; ++y)
      for (int dx = 0; dx < 16; ++dx)
        if (image.pixelColor(x + dx, y) != background) return true;
    return false;
  };
  // Each x is the left edge of one icon: the known row has ink at all four, and the unknown row
  // (odd, hence grey) has none.
  for (const int x : {46, 300, 320, 340}) {
    EXPECT_TRUE(inkAt(bitmaps[0], x, kWhite)) << x;
    EXPECT_FALSE(inkAt(bitmaps[1], x, kOdd)) << x;
  }
}

}  // namespace
