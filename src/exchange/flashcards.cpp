/*
 * Lays out double-sided flashcard sheets in points and paints them in device pixels.
 * flashcards_sheet splits the paper inside the margins into a grid of equal cards.
 * flashcards_frontRect places a slot on that grid, and flashcards_backRect mirrors it across the
 * axis the sheet turns over. flashcards_paint takes the cards one page's worth at a time: it
 * paints cut marks and fronts, asks newPage, then paints cut marks and backs at the mirrored
 * slots. The layout functions read only the FlashcardSheet, so the painter's device enters only
 * through DeviceScale when painting.
 */
#include "exchange/flashcards.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "base/helper_functions.h"

namespace {

// Cut marks start a little away from the grid, so a cut a hair off the line
// leaves no mark on a card.
constexpr double kCutMarkGap = 4.0;
constexpr double kCutMarkLength = 18.0;
// Inset in points from each edge of a card, applied before the lesson label and the text are
// placed.
constexpr double kCardPadding = 10.0;
// Also fixes the label's height, which is taken off both the top and the bottom of the text area.
constexpr double kLessonPointSize = 7.0;
// Point sizes tried for a card's text, largest first; the first that fits wins.
constexpr double kTextPointSizes[] = {28, 24, 20, 17, 14, 12, 10, 9, 8, 7};

// Wider than tall means that turning over the long edge swaps top and bottom rather than left and
// right.
bool isLandscape(const FlashcardSheet& sheet) { return sheet.paper.width() > sheet.paper.height(); }

// Points to the painter's device pixels.
struct DeviceScale {
  double x = 1.0;
  double y = 1.0;
  QRectF operator()(const QRectF& r) const { return {r.x() * x, r.y() * y, r.width() * x, r.height() * y}; }
  QLineF operator()(const QLineF& l) const { return {l.x1() * x, l.y1() * y, l.x2() * x, l.y2() * y}; }
};

DeviceScale deviceScale(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  // A point is 1/72 inch, so the factor is dpi / 72. At 600 dpi, a 200-point card becomes 200 *
  // 600 / 72 ≈ 1667 pixels wide.
  return {device->logicalDpiX() / 72.0, device->logicalDpiY() / 72.0};
}

// The largest of the point sizes at which the text fits the area (device
// pixels), wrapped at words. When none does, the smallest, and *fits false.
QFont fittingFont(const QPainter& painter, const QRectF& area, const QString& text, bool* fits) {
  // Starts from the painter's font, so the family and style carry over and only the size changes.
  QFont font = painter.font();
  for (const double size : kTextPointSizes) {
    font.setPointSizeF(size);
    const QFontMetricsF metrics(font, painter.device());
    // Measured with the same flags drawText uses below, so the size that fits here is the size
    // that is laid out.
    const QRectF needed = metrics.boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text);
    *fits = needed.width() <= area.width() && needed.height() <= area.height();
    if (*fits) return font;
  }
  // Reached only when no size fitted: font then holds the last size tried, 7 points, and *fits is
  // false from that last try.
  return font;
}

void paintCard(QPainter& painter, const DeviceScale& scale, const QRectF& card, const QString& text,
               const QString& lesson) {
  const QRectF inner = card.adjusted(kCardPadding, kCardPadding, -kCardPadding, -kCardPadding);
  painter.save();
  // The clip is in device pixels, so neither the label nor text cut off at the edge spills onto a
  // neighbouring card.
  painter.setClipRect(scale(card));
  QFont small = painter.font();
  small.setPointSizeF(kLessonPointSize);
  const QFontMetricsF smallMetrics(small, painter.device());
  // The metrics give device pixels and inner is in points, so the height is divided back by the
  // scale. A 10-pixel label at 600 dpi is 10 / 8.33 ≈ 1.2 points.
  const double labelHeight = smallMetrics.height() / scale.y;
  if (!lesson.isEmpty()) {
    painter.setFont(small);
    painter.setPen(QColor(0x70, 0x70, 0x70));
    const QRectF label = scale(QRectF(inner.left(), inner.top(), inner.width(), labelHeight));
    painter.drawText(label, Qt::AlignLeft | Qt::AlignTop,
                     smallMetrics.elidedText(shownText(lesson, 200), Qt::ElideRight, label.width()));
  }
  // The text keeps the middle of the card, clear of the label above it.
  const QRectF area = scale(inner.adjusted(0, labelHeight, 0, -labelHeight));
  const QString shown = shownText(text);
  bool fits = false;
  painter.setFont(fittingFont(painter, area, shown, &fits));
  painter.setPen(Qt::black);
  // A word too long for the card even in the smallest size is broken where
  // the line ends; what is still too long is cut off at the card's edge.
  painter.drawText(area, Qt::AlignCenter | (fits ? Qt::TextWordWrap : Qt::TextWrapAnywhere), shown);
  // Undoes the clip, font and pen, so the next card starts from the caller's settings.
  painter.restore();
}

void paintCutMarks(QPainter& painter, const DeviceScale& scale, const FlashcardSheet& sheet) {
  painter.save();
  // About a quarter of a millimetre wide, whatever the resolution.
  painter.setPen(QPen(Qt::black, 0.7 * scale.x, Qt::SolidLine, Qt::FlatCap));
  // The marks are computed in points, and each one is scaled when drawn.
  for (const QLineF& mark : flashcards_cutMarks(sheet)) painter.drawLine(scale(mark));
  painter.restore();
}

}  // namespace

FlashcardSheet flashcards_sheet(const QSizeF& paper) {
  FlashcardSheet sheet;
  sheet.paper = paper;
  const QSizeF room(std::max(0.0, paper.width() - 2 * kFlashcardMargin),
                    std::max(0.0, paper.height() - 2 * kFlashcardMargin));
  // For A4 portrait (595 × 842 points), room is 523 × 770, so columns = 523 / 200 = 2 and rows =
  // 770 / 180 = 4. That gives 8 cards of 261.5 × 192.5 each.
  sheet.columns = std::max(1, static_cast<int>(room.width() / kSmallestFlashcard.width()));
  sheet.rows = std::max(1, static_cast<int>(room.height() / kSmallestFlashcard.height()));
  // The offset is half of what room leaves over, so the grid stays centred even when room is
  // clamped to zero.
  sheet.grid = QRectF(QPointF((paper.width() - room.width()) / 2, (paper.height() - room.height()) / 2), room);
  return sheet;
}

QRectF flashcards_frontRect(const FlashcardSheet& sheet, int slot) {
  const QSizeF card = sheet.card();
  // Slots run row by row: with 2 columns, slot 5 is column 1, row 2.
  const int column = slot % sheet.columns;
  const int row = slot / sheet.columns;
  return {sheet.grid.left() + column * card.width(), sheet.grid.top() + row * card.height(), card.width(),
          card.height()};
}

QRectF flashcards_backRect(const FlashcardSheet& sheet, int slot) {
  const QRectF front = flashcards_frontRect(sheet, slot);
  // On a landscape sheet 595 points tall, a front spanning y 36..228 gets a back whose top is at
  // 595 − 228 = 367. The x position is unchanged.
  if (isLandscape(sheet)) return {front.left(), sheet.paper.height() - front.bottom(), front.width(), front.height()};
  return {sheet.paper.width() - front.right(), front.top(), front.width(), front.height()};
}

QPointF flashcards_throughThePaper(const FlashcardSheet& sheet, const QPointF& back) {
  // The same mirror as flashcards_backRect. Mirroring twice gives the point back, so this maps in
  // either direction.
  if (isLandscape(sheet)) return {back.x(), sheet.paper.height() - back.y()};
  return {sheet.paper.width() - back.x(), back.y()};
}

std::vector<QLineF> flashcards_cutMarks(const FlashcardSheet& sheet) {
  std::vector<QLineF> marks;
  const QRectF& grid = sheet.grid;
  const QSizeF card = sheet.card();
  const double near = kCutMarkGap;
  const double far = kCutMarkGap + kCutMarkLength;
  // columns + 1 vertical lines each get a mark above and below the grid, running outward from near
  // to far. The grid is centred and its cards are equal, so the set of marks is its own mirror
  // image and serves both pages unchanged.
  for (int i = 0; i <= sheet.columns; ++i) {
    const double x = grid.left() + i * card.width();
    marks.emplace_back(x, grid.top() - near, x, grid.top() - far);
    marks.emplace_back(x, grid.bottom() + near, x, grid.bottom() + far);
  }
  for (int j = 0; j <= sheet.rows; ++j) {
    const double y = grid.top() + j * card.height();
    marks.emplace_back(grid.left() - near, y, grid.left() - far, y);
    marks.emplace_back(grid.right() + near, y, grid.right() + far, y);
  }
  return marks;
}

int flashcards_pageCount(const FlashcardSheet& sheet, size_t cards) {
  const size_t perPage = static_cast<size_t>(std::max(1, sheet.cardsPerPage()));
  // Two pages per started sheet: 9 cards at 8 per page give 2 sheets, so 4 pages. 0 cards give 0
  // pages.
  return static_cast<int>(2 * ((cards + perPage - 1) / perPage));
}

void flashcards_paint(QPainter& painter, const FlashcardSheet& sheet, const std::vector<Flashcard>& cards,
                      const std::function<bool()>& newPage) {
  const DeviceScale scale = deviceScale(painter);
  const size_t perPage = static_cast<size_t>(std::max(1, sheet.cardsPerPage()));
  for (size_t first = 0; first < cards.size(); first += perPage) {
    // A full page each time except possibly the last.
    const size_t count = std::min(perPage, cards.size() - first);
    // newPage is asked before every front page but the first and before every back page; false
    // stops painting at once.
    if (first > 0 && !newPage()) return;
    paintCutMarks(painter, scale, sheet);
    for (size_t i = 0; i < count; ++i)
      paintCard(painter, scale, flashcards_frontRect(sheet, static_cast<int>(i)), cards[first + i].front,
                cards[first + i].lesson);
    if (!newPage()) return;
    paintCutMarks(painter, scale, sheet);
    for (size_t i = 0; i < count; ++i)
      paintCard(painter, scale, flashcards_backRect(sheet, static_cast<int>(i)), cards[first + i].back,
                cards[first + i].lesson);
  }
}
