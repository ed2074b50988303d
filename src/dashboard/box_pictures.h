#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>

#include "data/statistics.h"

// Pictures of the card boxes: the bar chart over all lessons, the pie chart
// with its legend and the tiles of one lesson. `scale` is the display scale
// (getScaleFactor); at 1.0 every length is as designed for a 96 dpi screen.

using BoxCounts = std::array<int, 5>;  // items in box 1..5

// Bar chart, 240 x 180 at scale 1.
QSize boxOverviewSize(double scale);
// Left edge of the column of box i (0..4) and the bottom line of the bars.
int boxOverviewColumnOffset(int box, double scale);
int boxOverviewBottom(double scale);
void dashboard_drawBoxOverview(QImage& image, const BoxCounts& counts, double scale);
// Top-left corner, relative to the picture, of the "all lessons" button of box i.
QPoint boxOverviewButtonPosition(int box, QSize buttonSize, double scale);

// Pie chart with legend, 424 x 220 at scale 1. Negative counts or no item at
// all give the notice that there are no statistics.
QSize boxPieSize(double scale);
void dashboard_drawBoxPie(const BoxCounts& counts, QImage& image, double scale);

// One tile per item of a lesson, eight to a row. The picture is `width` wide.
int lessonTilesHeight(int itemCount, double scale);
int lessonTilesMinimumWidth(double scale);
void dashboard_drawLessonTiles(QImage& image, const TVocabularyStatisticsOneLessonArray& items, int width,
                               double scale);
// The tile under (x, y), edges included; -1 when there is none.
int lessonTileAt(int x, int y, int itemCount, double scale);

// What a tile's hint tells about its item.
struct LessonTileHintItem {
  TVocabularyStatisticsOneLesson statistics;
  QString languageName1;
  QString languageName2;
  QString language1;
  QString language2;
};
QString lessonTileHintText(int tile, int itemCount, const LessonTileHintItem& item);
