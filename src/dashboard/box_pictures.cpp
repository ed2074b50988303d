/*
 * Paints the dashboard's card-box pictures (the bar chart, the pie chart with its legend and the
 * grid of one lesson's tiles) into QImages, and gives the geometry the dashboard needs to place
 * buttons and hit-test tiles. The overview and pie functions make a new image only when its size
 * differs from the scaled size; the tile function always makes a new one. Each then clears the
 * image and paints with its own QPainter. The size, offset, button and hit-test helpers use the
 * same scaled lengths as the drawing code, so buttons and clicks line up with what is painted.
 */
#include "dashboard/box_pictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "base/formatting.h"
#include "base/program_icons.h"
#include "dashboard/picture_canvas.h"
#include "resources/resource_strings.h"

namespace {

const QColor kBarColour(156, 206, 255);

// Always one decimal: 12.34 gives "12.3%".
QString percentText(double percent) { return QString::number(percent, 'f', 1) + QLatin1Char('%'); }

// Halving uses integer division, so a 31 px wide text centred at 100 starts at 85.
void centredText(QPainter& painter, int centreX, int top, const QString& text) {
  textOut(painter, centreX - textWidth(painter, text) / 2, top, text);
}

// The text ends at right and its bottom edge sits on bottom, because the top is bottom minus the
// text height.
void rightAlignedText(QPainter& painter, int right, int bottom, const QString& text) {
  textOut(painter, right - textWidth(painter, text), bottom - textHeight(painter), text);
}

}  // namespace

QSize boxOverviewSize(double scale) { return {scaledLength(scale, 240), scaledLength(scale, 180)}; }

// At scale 1.5 the origin is nearbyint(13.5) = 14. At scale 1 or below it is 0, so box i starts at
// i times the scaled 45.
int boxOverviewColumnOffset(int box, double scale) {
  // Above scale 1 the columns are moved right so the wider chart stays centred.
  const int origin = scale > 1.0 ? static_cast<int>(std::nearbyint(0.2 * scale * 45)) : 0;
  return origin + box * scaledLength(scale, 45);
}

int boxOverviewBottom(double scale) { return scaledLength(scale, 110); }

// For each of the five boxes, the count is always printed under the bar line. The percentage is
// printed only when the total is positive, and a bar is drawn only for a positive count.
void dashboard_drawBoxOverview(QImage& image, const BoxCounts& counts, double scale) {
  if (image.size() != boxOverviewSize(scale)) image = QImage(boxOverviewSize(scale), QImage::Format_RGB32);
  clearPicture(image);
  QPainter painter(&image);
  painter.setFont(pictureFont(scale));
  painter.setPen(Qt::black);

  // A long long holds the sum of the five ints without overflow.
  long long total = 0;
  for (const int count : counts) total += count;
  const int bottom = boxOverviewBottom(scale);
  for (int i = 0; i < 5; ++i) {
    const int x = boxOverviewColumnOffset(i, scale);
    centredText(painter, x + 30, bottom + scaledLength(scale, 30), QString::number(counts[i]));
    // Skipping here avoids dividing by a zero (or negative) total.
    if (total < 1) continue;
    const double share = static_cast<double>(counts[i]) / total;
    centredText(painter, x + 30, bottom + scaledLength(scale, 45), percentText(share * 100.0));
    if (counts[i] <= 0) continue;
    // The bar's full height is bottom - 10. With bottom 110 and share 0.25, top = 110 - lround(25)
    // = 85.
    int top = bottom - static_cast<int>(std::lround((bottom - 10) * share));
    // A tiny share such as 0.001 rounds to 0 and would give top == bottom; clamping keeps at least
    // one pixel of bar.
    top = std::min(top, bottom - 1);
    drawRectangle(painter, x + 20, top, x + 40, bottom, Qt::black, kBarColour);
  }
}

// Centred on x + 30, the same centre as the count and percentage texts, and 13 px below the bar
// line.
QPoint boxOverviewButtonPosition(int box, QSize buttonSize, double scale) {
  return {boxOverviewColumnOffset(box, scale) + 30 - buttonSize.width() / 2, boxOverviewBottom(scale) + 13};
}

QSize boxPieSize(double scale) { return {scaledLength(scale, 424), scaledLength(scale, 220)}; }

void dashboard_drawBoxPie(const BoxCounts& counts, QImage& image, double scale) {
  if (image.size() != boxPieSize(scale)) image = QImage(boxPieSize(scale), QImage::Format_RGB32);
  clearPicture(image);
  QPainter painter(&image);
  painter.setFont(pictureFont(scale));
  painter.setPen(Qt::black);

  long long sum = 0;
  bool negative = false;
  for (const int count : counts) {
    sum += count;
    negative = negative || count < 0;
  }
  // Any negative count or an empty sum shows only the notice. The image has already been resized
  // and cleared, so no legend or pie is left from an earlier call.
  if (negative || sum < 1) {
    textOut(painter, 8, 8, rs::rsdashboardnovocabularynoboxoverview());
    return;
  }

  // Legend rows are 38 scaled px apart, starting at 20. Each has a colour swatch, the count
  // right-aligned at +60, the percentage at +130 and the learning icon i + 2, which is box i + 1's
  // picture.
  const int legendLeft = scaledLength(scale, 270);
  const int iconSize = scaledLength(scale, 16);
  for (int i = 0; i < 5; ++i) {
    const int top = scaledLength(scale, 38 * i) + 20;
    drawRectangle(painter, legendLeft, top, legendLeft + 20, top + 20, Qt::black, boxColour(i + 1));
    rightAlignedText(painter, legendLeft + scaledLength(scale, 60), top + 20, QString::number(counts[i]));
    rightAlignedText(painter, legendLeft + scaledLength(scale, 130), top + 20,
                     percentText(counts[i] * 100.0 / static_cast<double>(sum)));
    painter.drawImage(legendLeft - 28, top + 2, learningIcon(i + 2, iconSize));
  }

  const int cx = scaledLength(scale, 120);
  const int cy = scaledLength(scale, 110);
  const int r = scaledLength(scale, 100);
  const QRect ellipse(cx - r, cy - r, 2 * r, 2 * r);
  // Antialiasing is set only now, so the legend rectangles and texts stay unsmoothed.
  painter.setRenderHint(QPainter::Antialiasing);
  // Slices run counter-clockwise from 12 o'clock in box order.
  double start = 0.0;
  for (int i = 0; i < 5; ++i) {
    // Empty boxes get no slice, so a zero span is never drawn.
    if (counts[i] <= 0) continue;
    const double span = counts[i] * 360.0 / static_cast<double>(sum);
    painter.setPen(boxColour(i + 1));
    painter.setBrush(boxColour(i + 1));
    // Qt counts angles in sixteenths of a degree, counter-clockwise from 3 o'clock, so 90 + start
    // begins at 12 o'clock. With counts 1, 1, 2, 0, 0 the spans are 90, 90 and 180 degrees,
    // starting at 90, 180 and 270. The pen takes the slice colour, so no outline separates the
    // slices.
    painter.drawPie(ellipse, static_cast<int>(std::lround((90.0 + start) * 16)),
                    static_cast<int>(std::lround(span * 16)));
    start += span;
  }
}

namespace {

// Rounds up: 17 items need 3 rows, 0 items need none.
int tileRows(int itemCount) { return (itemCount + 7) / 8; }

}  // namespace

// At scale 1 with 3 rows: 141 + 6 + 20 = 167 px.
int lessonTilesHeight(int itemCount, double scale) {
  const int rows = tileRows(itemCount);
  return static_cast<int>(std::nearbyint(scale * rows * 47)) + 2 * rows + 20;
}

// A 10 px margin on each side, seven pitches and one tile: room for eight tiles.
int lessonTilesMinimumWidth(double scale) { return 10 + 7 * scaledLength(scale, 49) + scaledLength(scale, 47) + 10; }

void dashboard_drawLessonTiles(QImage& image, const TVocabularyStatisticsOneLessonArray& items, int width,
                               double scale) {
  const int count = static_cast<int>(items.size());
  // The width is kept at least 1, so a zero or negative width still gives a picture.
  image = QImage(std::max(width, 1), lessonTilesHeight(count, scale), QImage::Format_RGB32);
  clearPicture(image);
  QPainter painter(&image);
  painter.setFont(pictureFont(scale, 10));
  painter.setPen(Qt::black);
  const int pitch = scaledLength(scale, 49);
  const int size = scaledLength(scale, 47);
  for (int k = 0; k < count; ++k) {
    const auto& item = items[k];
    // Item k sits in column k % 8 and row k / 8: item 9 is at column 1, row 1.
    const int left = 10 + (k % 8) * pitch;
    const int top = 10 + (k / 8) * pitch;
    // Box values outside 1..4 take box 5's colour.
    painter.fillRect(QRect(left, top, size, size), boxColour(item.Box >= 1 && item.Box <= 4 ? item.Box : 5));
    // Days and counter are shown only for an item that has been learned and has a non-negative day
    // difference; any other item shows "-".
    if (item.DaysDiff >= 0 && item.Counter != 0) {
      textOut(painter, left + 2, top + 2, QString::number(static_cast<long long>(item.DaysDiff)));
      textOut(painter, left + 2, top + 22, QStringLiteral("# ") + QString::number(item.Counter));
    } else {
      textOut(painter, left + 2, top + 2, QStringLiteral("-"));
    }
  }
}

// Inverts the tile layout. Points in the top or left margin, in a column past the eighth, or in
// the gap between tiles give -1. With pitch 49 and size 47, x = 58 falls in column 0 but past 10 +
// 47, so it is in the gap.
int lessonTileAt(int x, int y, int itemCount, double scale) {
  const int pitch = scaledLength(scale, 49);
  const int size = scaledLength(scale, 47);
  // A zero pitch would divide by zero below.
  if (x < 10 || y < 10 || pitch <= 0) return -1;
  const int column = (x - 10) / pitch;
  const int row = (y - 10) / pitch;
  if (column > 7) return -1;
  if (x > 10 + column * pitch + size || y > 10 + row * pitch + size) return -1;
  const int k = row * 8 + column;
  // Empty places in the last row are rejected by comparing with the item count.
  return k < itemCount ? k : -1;
}

// The tile number is one-based over the item count (tile 0 of 12 reads "1/12"). The day difference
// and last-learned date appear only when the counter is positive; the two language lines always
// close the hint.
QString lessonTileHintText(int tile, int itemCount, const LessonTileHintItem& item) {
  const QString separator = QStringLiteral(": ");
  QStringList lines;
  lines << rs::rsmiscabbreviationnumber() + QLatin1Char(' ') + QString::number(tile + 1) + QLatin1Char('/') +
               QString::number(itemCount);
  lines << rs::rsmiscbox() + separator + QString::number(item.statistics.Box);
  lines << rs::rsmisccounter() + separator + QString::number(item.statistics.Counter);
  if (item.statistics.Counter > 0) {
    lines << rs::rsmiscdaysdifference() + separator +
                 QString::number(static_cast<long long>(item.statistics.DaysDiff));
    lines << formatStoredDateTime(item.statistics.LastLearned);
  }
  lines << item.languageName1 + separator + item.language1;
  lines << item.languageName2 + separator + item.language2;
  return lines.join(QLatin1Char('\n'));
}
