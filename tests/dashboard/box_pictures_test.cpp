/*
 * Draws the dashboard's box pictures into QImage objects and checks them by sampling pixel colours
 * at positions taken from the layout. It covers the five-column box overview with its bars and
 * button positions at several display scales, the box pie with its legend and empty-data notice,
 * and the lesson tile grid with its height, pointer hit test and hint text. The ink helpers only
 * ask whether any pixel in a rectangle differs from the background, so text is found without
 * relying on how fonts render.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "dashboard/box_pictures.h"
#include "base/program_icons.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBar(156, 206, 255);

// Scans the rectangle inclusively, because QRect's right() and bottom() are left + width − 1 and
// top + height − 1, and stops at the first non-white pixel.
bool hasInk(const QImage& image, QRect area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) != kWhite) return true;
  return false;
}

// Each case gives the first column's offset and the column pitch at one scale. The button of box 3
// (index 2) sits 30 − 8 pixels right of its column offset, 8 being half the 16-pixel button, and
// 13 below the bottom line. At scale 1.5 that is 14 + 136 + 22 = 172 across and 165 + 13 = 178
// down.
TEST(BoxOverview, ColumnsAndButtonsFollowTheDisplayScale) {
  struct Case {
    double scale;
    int firstColumn;
    int pitch;
    int bottom;
  };
  const Case cases[] = {{1.0, 0, 45, 110}, {1.5, 14, 68, 165}, {2.0, 18, 90, 220}};
  for (const Case& c : cases) {
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(boxOverviewColumnOffset(i, c.scale), c.firstColumn + i * c.pitch) << c.scale << " box " << i;
    EXPECT_EQ(boxOverviewBottom(c.scale), c.bottom);
    EXPECT_EQ(boxOverviewButtonPosition(2, QSize(16, 16), c.scale),
              QPoint(c.firstColumn + 2 * c.pitch + 30 - 8, c.bottom + 13));
  }
}

TEST(BoxOverview, BarHeightsFollowTheShares) {
  QImage image;
  dashboard_drawBoxOverview(image, {1, 0, 3, 0, 0}, 1.0);
  ASSERT_EQ(image.size(), QSize(240, 180));
  // Box 1: a quarter, top 110 - 25 = 85; box 3: three quarters, top 35.
  EXPECT_EQ(image.pixelColor(30, 100), kBar);
  EXPECT_EQ(image.pixelColor(30, 85), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(30, 80), kWhite);
  EXPECT_EQ(image.pixelColor(90 + 30, 60), kBar);
  EXPECT_EQ(image.pixelColor(90 + 30, 35), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(90 + 30, 30), kWhite);
  EXPECT_EQ(image.pixelColor(45 + 30, 100), kWhite);  // empty box: no bar
  EXPECT_EQ(image.pixelColor(0, 90), QColor(Qt::black));
}

TEST(BoxOverview, TinyShareStillGetsOnePixelAndNoItemsNoBars) {
  QImage image;
  // One item out of 100001 is far below one pixel of bar height, yet the bar still gets a single
  // black row at 109, just above the bottom at 110.
  dashboard_drawBoxOverview(image, {1, 100000, 0, 0, 0}, 1.0);
  EXPECT_EQ(image.pixelColor(30, 109), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(30, 108), kWhite);

  dashboard_drawBoxOverview(image, {0, 0, 0, 0, 0}, 1.0);
  // Drawing into the same image replaces the earlier picture; these rectangles cover each column's
  // bar area from y 10 to 109.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(hasInk(image, QRect(i * 45 + 20, 10, 20, 100))) << i;
  EXPECT_TRUE(hasInk(image, QRect(20, 140, 20, 14)));   // the count "0" is still written
  EXPECT_FALSE(hasInk(image, QRect(10, 155, 40, 20)));  // but no share
}

TEST(BoxPie, SlicesRunCounterClockwiseFromTheTop) {
  QImage image;
  // Two equal counts split the circle in half; because slices run counter-clockwise from the top,
  // box 1 takes the left half and box 5 the right.
  dashboard_drawBoxPie({1, 0, 0, 0, 1}, image, 1.0);
  ASSERT_EQ(image.size(), QSize(424, 220));
  EXPECT_EQ(image.pixelColor(70, 110), boxColour(1));   // left half: box 1
  EXPECT_EQ(image.pixelColor(170, 110), boxColour(5));  // right half: box 5
  EXPECT_EQ(image.pixelColor(120, 5), kWhite);          // outside the circle

  // Box 3 holds one of four items, so its quarter runs counter-clockwise from the top and fills
  // the upper left; box 5's three quarters cover the rest.
  dashboard_drawBoxPie({0, 0, 1, 0, 3}, image, 1.0);
  EXPECT_EQ(image.pixelColor(80, 80), boxColour(3));    // first quarter: upper left
  EXPECT_EQ(image.pixelColor(80, 150), boxColour(5));
  EXPECT_EQ(image.pixelColor(170, 80), boxColour(5));
}

TEST(BoxPie, LegendSquaresInBoxColours) {
  QImage image;
  dashboard_drawBoxPie({2, 3, 4, 5, 6}, image, 1.0);
  for (int i = 0; i < 5; ++i) {
    // Legend rows are 38 pixels apart from y 20: the colour square is sampled at x 280, a black
    // pixel is expected at x 270, and the box icon somewhere in x 242 to 257.
    const int top = 38 * i + 20;
    EXPECT_EQ(image.pixelColor(280, top + 10), boxColour(i + 1)) << i;
    EXPECT_EQ(image.pixelColor(270, top + 10), QColor(Qt::black)) << i;
    EXPECT_TRUE(hasInk(image, QRect(242, top + 2, 16, 16))) << "icon of box " << i + 1;
  }
}

TEST(BoxPie, NoItemsOrNegativeCountsShowOnlyTheNotice) {
  const BoxCounts cases[] = {{0, 0, 0, 0, 0}, {3, -1, 0, 0, 0}};
  for (const BoxCounts& counts : cases) {
    QImage image;
    dashboard_drawBoxPie(counts, image, 1.0);
    EXPECT_TRUE(hasInk(image, QRect(8, 8, 120, 14)));        // the text
    EXPECT_FALSE(hasInk(image, QRect(20, 30, 200, 180)));    // no pie
    EXPECT_FALSE(hasInk(image, QRect(240, 20, 170, 190)));   // no legend
  }
}

TEST(LessonTiles, RowsOfEightAndTheirHeight) {
  struct Case {
    int items;
    double scale;
    int height;
  };
  // At scale 1.0 each row of up to eight tiles adds 49 pixels to 20: eight items give 69, nine
  // spill into a second row and give 118, and none leave 20.
  const Case cases[] = {{9, 1.0, 118}, {8, 1.0, 69}, {0, 1.0, 20}, {16, 1.5, 141 + 4 + 20}};
  for (const Case& c : cases) EXPECT_EQ(lessonTilesHeight(c.items, c.scale), c.height) << c.items;

  TVocabularyStatisticsOneLessonArray items(9);
  for (int k = 0; k < 9; ++k) items[k].Box = k % 6;  // 0..5; box 0 and 5 both draw as box 5
  QImage image;
  dashboard_drawLessonTiles(image, items, 420, 1.0);
  ASSERT_EQ(image.size(), QSize(420, 118));
  for (int k = 0; k < 9; ++k) {
    // Tile k lies in column k % 8 and row k / 8 at a 49-pixel pitch from 10, so the ninth item (k
    // = 8) starts a new row at top 59; the sample is 40 pixels into the tile.
    const int left = 10 + (k % 8) * 49;
    const int top = 10 + (k / 8) * 49;
    const int box = items[k].Box >= 1 && items[k].Box <= 4 ? items[k].Box : 5;
    EXPECT_EQ(image.pixelColor(left + 40, top + 40), boxColour(box)) << k;
  }
  EXPECT_EQ(image.pixelColor(10 + 49 + 40, 59 + 40), kWhite);  // no tenth tile
}

bool inkOnTile(const QImage& image, QRect area, const QColor& tile) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) != tile) return true;
  return false;
}

TEST(LessonTiles, TextShowsDaysAndCounterOnlyWhenLearned) {
  TVocabularyStatisticsOneLessonArray items(3);
  items[0] = {1, 2, "2024-03-01 10:00:00", 4, 12.0};
  items[1] = {2, 2, "", 0, -1.0};
  items[2] = {3, 2, "2024-03-01 10:00:00", 0, 12.0};  // learned but counter 0: "-"
  QImage image;
  dashboard_drawLessonTiles(image, items, 420, 1.0);
  for (int k = 0; k < 3; ++k) {
    const int left = 10 + 49 * k;
    EXPECT_TRUE(inkOnTile(image, QRect(left + 2, 12, 25, 14), boxColour(2))) << k;
    EXPECT_EQ(inkOnTile(image, QRect(left + 2, 10 + 22, 25, 14), boxColour(2)), k == 0) << k;
  }
}

TEST(LessonTiles, TileUnderThePointerEdgesIncluded) {
  struct Case {
    int x;
    int y;
    int tile;
  };
  // Tiles are 48 pixels wide with a one-pixel gap at the 49-pixel pitch, and both edges count as
  // inside: 10 and 57 hit tile 0, 58 misses and 59 is tile 1. Row 1 holds only tile 8, so (59, 59)
  // misses.
  const Case cases[] = {{10, 10, 0}, {57, 57, 0}, {58, 30, -1}, {59, 30, 1}, {9, 30, -1},
                        {10, 59, 8}, {59, 59, -1}, {10 + 7 * 49 + 47, 10, 7}, {10 + 8 * 49, 10, -1}};
  for (const Case& c : cases) EXPECT_EQ(lessonTileAt(c.x, c.y, 9, 1.0), c.tile) << c.x << "," << c.y;
}

TEST(LessonTiles, HintLines) {
  LessonTileHintItem item{{7, 3, "2024-03-01 10:05:00", 2, 12.0}, "English", "German", "house", "Haus"};
  // The number is index + 1 over the count. The days and date lines appear only for a learned
  // item, and the date's dashes become slashes.
  EXPECT_EQ(lessonTileHintText(2, 9, item),
            "No. 3/9\nBox: 3\nCounter: 2\nNumber of days ago: 12\n2024/03/01 10:05:00\nEnglish: house\nGerman: Haus");
  item.statistics = {7, 5, "", 0, -1.0};
  EXPECT_EQ(lessonTileHintText(0, 1, item), "No. 1/1\nBox: 5\nCounter: 0\nEnglish: house\nGerman: Haus");
}

}  // namespace
