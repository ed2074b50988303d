/*
 * Shared helpers that scale lengths and fonts for the pictures, and wrap QPainter so that text is
 * placed by its top-left corner and rectangles take exclusive right and bottom corners.
 */
#include "dashboard/picture_canvas.h"

#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <cmath>

// Example: scale 1.25 with value 10 gives 12.5, which rounds to 12.
int scaledLength(double scale, int value) { return static_cast<int>(std::nearbyint(scale * value)); }

int truncatedLength(double scale, int value) { return static_cast<int>(scale * value); }

QFont pictureFont(double scale, int pointSize, bool bold) {
  QFont font(QStringLiteral("Sans"));
  font.setStyleHint(QFont::SansSerif);
  // 9 points at scale 1 become 9 x 96 / 72 = 12 pixels. The result never drops below 1 pixel.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * 96.0 / 72.0 * scale))));
  font.setBold(bold);
  return font;
}

void textOut(QPainter& painter, int x, int y, const QString& text) {
  const QFontMetrics metrics(painter.font());
  // drawText expects the baseline, so the font's ascent is added to the top.
  painter.drawText(x, y + metrics.ascent(), text);
}

int textWidth(const QPainter& painter, const QString& text) {
  return QFontMetrics(painter.font()).horizontalAdvance(text);
}

int textHeight(const QPainter& painter) { return QFontMetrics(painter.font()).height(); }

void drawRectangle(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& pen, const QColor& brush) {
  // Empty or inverted rectangles draw nothing.
  if (x2 <= x1 || y2 <= y1) return;
  painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), brush);
  frameRectangle(painter, x1, y1, x2, y2, pen);
}

void frameRectangle(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour) {
  if (x2 <= x1 || y2 <= y1) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(colour, 0));
  painter.setBrush(Qt::NoBrush);
  // The zero-width cosmetic pen and a width of x2 - x1 - 1 put the lines on x1 and x2 - 1, inside
  // the exclusive corner.
  painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
  painter.restore();
}

void clearPicture(QImage& image) {
  image.fill(Qt::white);
  QPainter painter(&image);
  frameRectangle(painter, 0, 0, image.width(), image.height(), Qt::black);
}
