/*
 * Paints the program's own icons with an antialiased QPainter into new transparent premultiplied
 * ARGB images. boxColour supplies the colours of both the box digit icon and the logo's cards. The
 * small helpers share one way of choosing the font (bold DejaVu Sans) and the text colour. Each
 * draw function builds and returns a fresh image at the requested size.
 */
#include "base/drawn_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include <array>

namespace {

QImage transparentImage(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared before painting.
  image.fill(Qt::transparent);
  return image;
}

QFont boldFont(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // Small icons can ask for 0 pixels (size 1 gives 1*2/3 = 0); the font is kept at least 1 pixel.
  font.setPixelSize(qMax(1, pixelSize));
  font.setBold(true);
  return font;
}

// Black or white, whichever reads better on the colour.
QColor textColourOn(const QColor& colour) {
  // Weighted brightness 0..255, e.g. (76,255,0) gives (22724+149685+0)/1000 = 172 > 150, so black
  // text.
  const int luminance = (299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) / 1000;
  return luminance > 150 ? QColor(Qt::black) : QColor(Qt::white);
}

void drawArrow(QPainter& painter, QPointF from, QPointF to, qreal head) {
  painter.drawLine(from, to);
  const QPointF direction = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF normal(-direction.y(), direction.x());
  QPolygonF tip;
  // The head is a triangle with its point at `to`, reaching `head` back along the line and
  // 0.6*head to each side.
  tip << to << to - direction * head + normal * head * 0.6 << to - direction * head - normal * head * 0.6;
  painter.drawPolygon(tip);
}

}  // namespace

QColor boxColour(int box) {
  static const std::array<QColor, 5> colours = {QColor(0, 159, 40), QColor(76, 255, 0), QColor(255, 176, 30),
                                                QColor(255, 86, 86), QColor(255, 0, 0)};
  // Box 5 maps to index 4 (red), box 1 to index 0 (dark green).
  return box >= 1 && box <= 5 ? colours[static_cast<size_t>(box - 1)] : QColor(Qt::black);
}

QImage drawBoxDigitIcon(int box, int size) {
  QImage image = transparentImage(size, size);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = boxColour(box);
  // Inset by half a pixel so the 1-pixel pen lies on pixel centres and stays inside the image.
  const QRectF frame(0.5, 0.5, size - 1.0, size - 1.0);
  painter.setPen(QPen(colour.darker(140), 1));
  painter.setBrush(colour);
  painter.drawRoundedRect(frame, size * 0.2, size * 0.2);
  painter.setPen(textColourOn(colour));
  painter.setFont(boldFont(size * 2 / 3));
  painter.drawText(frame, Qt::AlignCenter, QString::number(box));
  return image;
}

QImage drawDirectionIcon(int direction, int size) {
  QImage image = transparentImage(size, size);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink(40, 70, 130);
  painter.setFont(boldFont(size * 9 / 16));
  painter.setPen(ink);
  // Each digit takes 34% of the width at one side, and the arrows run between them.
  const qreal digitWidth = size * 0.34;
  const QRectF left(0, 0, digitWidth, size);
  const QRectF right(size - digitWidth, 0, digitWidth, size);
  // Any value other than 2, including 3, draws "1" on the left.
  const QString first = direction == 2 ? QStringLiteral("2") : QStringLiteral("1");
  const QString second = direction == 2 ? QStringLiteral("1") : QStringLiteral("2");
  painter.drawText(left, Qt::AlignCenter, first);
  painter.drawText(right, Qt::AlignCenter, second);
  painter.setPen(QPen(ink, qMax(1.0, size / 14.0)));
  painter.setBrush(ink);
  // The arrows reach 2% of the size into each digit's area.
  const qreal x0 = digitWidth - size * 0.02;
  const qreal x1 = size - digitWidth + size * 0.02;
  const qreal head = size * 0.16;
  // Mixed direction shows two arrows: the upper points right, the lower left.
  if (direction == 3) {
    drawArrow(painter, QPointF(x0, size * 0.36), QPointF(x1, size * 0.36), head);
    drawArrow(painter, QPointF(x1, size * 0.66), QPointF(x0, size * 0.66), head);
  } else {
    drawArrow(painter, QPointF(x0, size * 0.52), QPointF(x1, size * 0.52), head);
  }
  return image;
}

QImage drawLanguageIcon(int language, int size) {
  QImage image = transparentImage(size, size);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Language 1 is blue and any other number green.
  const QColor fill = language == 1 ? QColor(52, 101, 164) : QColor(78, 154, 6);
  QPainterPath bubble;
  const QRectF body(1, 1, size - 2, size * 0.72);
  bubble.addRoundedRect(body, size * 0.18, size * 0.18);
  QPolygonF tail;
  tail << QPointF(size * 0.28, body.bottom() - 1) << QPointF(size * 0.22, size - 1.0)
       << QPointF(size * 0.5, body.bottom() - 1);
  bubble.addPolygon(tail);
  // Winding fill with simplified() merges the rectangle and tail into one outline, so their
  // overlap is not left unfilled.
  bubble.setFillRule(Qt::WindingFill);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPath(bubble.simplified());
  painter.setPen(Qt::white);
  painter.setFont(boldFont(size / 2));
  painter.drawText(body, Qt::AlignCenter, QString::number(language));
  return image;
}

QImage drawMarkingIcon(int size) {
  QImage image = transparentImage(size, size);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(164, 0, 0));
  painter.setFont(boldFont(size * 7 / 16));
  painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("[X]"));
  return image;
}

QImage drawProgramLogo(int width, int height) {
  QImage image = transparentImage(width, height);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Five cards of the learning box, from the entry box (red) to box 1 (green).
  const qreal cardWidth = height * 0.42;
  const qreal cardHeight = height * 0.62;
  // Box 5 is drawn first so box 1 ends on top; each step moves a card 32% of its width right and
  // 3.5% of the height down.
  for (int box = 5; box >= 1; --box) {
    const int step = 5 - box;
    const QRectF card(height * 0.08 + step * cardWidth * 0.32, height * 0.12 + step * height * 0.035, cardWidth,
                      cardHeight);
    painter.setPen(QPen(boxColour(box).darker(150), 1.2));
    painter.setBrush(boxColour(box));
    painter.drawRoundedRect(card, 4, 4);
  }
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(qMax(1, int(height * 0.42)));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(32, 74, 135));
  // Text starts after the last card plus a gap: for height 100, 8 + 53.76 + 42 + 18 = 121.76.
  const qreal textLeft = height * 0.08 + 4 * cardWidth * 0.32 + cardWidth + height * 0.18;
  painter.drawText(QRectF(textLeft, 0, width - textLeft, height * 0.72), Qt::AlignLeft | Qt::AlignBottom,
                   QStringLiteral("Wortholm"));
  QFont small = font;
  small.setBold(false);
  small.setPixelSize(qMax(1, int(height * 0.17)));
  painter.setFont(small);
  painter.setPen(QColor(85, 87, 83));
  // The version line sits below the name in a smaller grey font.
  painter.drawText(QRectF(textLeft + 2, height * 0.74, width - textLeft, height * 0.26), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("5.0 alpha 24"));
  return image;
}
