/*
 * Paints the program's icons into transparent square images of any pixel size. drawIcon creates
 * the image, turns on antialiasing and scales a 16 by 16 design grid to the image size. It then
 * runs a drawing chosen by index or by ToolIcon. The drawings are built from shared helpers:
 * squares and stripes in boxColour colours, arrows, clocks, cards, calendar pages and centred
 * text. An index with no case leaves the image fully transparent.
 */
#include "base/program_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <functional>

namespace {

// Every icon is drawn on a 16 x 16 design grid and scaled to the size asked for.
QImage drawIcon(int size, const std::function<void(QPainter&)>& draw) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // Anything the drawing does not cover stays transparent.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // One grid unit is now size / 16 pixels; at size 24 a 13-unit square spans 19.5 pixels.
  p.scale(size / 16.0, size / 16.0);
  draw(p);
  return image;
}

const QColor kOutline(60, 60, 60);
const QColor kBlue(40, 110, 200);
const QColor kGreen(0, 153, 0);

void text(QPainter& p, const QRectF& rect, const QString& s, double pixelSize, const QColor& colour,
          bool bold = true) {
  QFont font(QStringLiteral("Sans"));
  // pixelSize is in grid units and m11 is the grid scale, so 11 units at size 32 (scale 2) give a
  // 22-pixel font, never less than 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize * p.transform().m11()))));
  font.setBold(bold);
  p.save();
  // Fonts are sized in device pixels, so undo the grid scale for the text.
  const double k = p.transform().m11();
  p.scale(1.0 / k, 1.0 / k);
  p.setFont(font);
  p.setPen(colour);
  // The painter's scale is undone, so the rectangle is converted to device pixels by hand.
  const QRectF deviceRect(rect.x() * k, rect.y() * k, rect.width() * k, rect.height() * k);
  p.drawText(deviceRect, Qt::AlignCenter, s);
  p.restore();
}

void boxSquare(QPainter& p, int box, const QString& label) {
  p.setPen(QPen(kOutline, 0.8));
  p.setBrush(boxColour(box));
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
  // Boxes 2 and 3 get black text; all other boxes get white.
  const QColor ink = box == 2 || box == 3 ? QColor(Qt::black) : QColor(Qt::white);
  text(p, QRectF(1.5, 1.5, 13, 13), label, 11, ink);
}

void stripes(QPainter& p, const std::vector<int>& boxes) {
  // Each stripe takes an equal share of the 13-unit width; two boxes give 6.5 units each.
  const double width = 13.0 / boxes.size();
  p.setPen(Qt::NoPen);
  for (size_t i = 0; i < boxes.size(); ++i) {
    p.setBrush(boxColour(boxes[i]));
    p.drawRect(QRectF(1.5 + i * width, 1.5, width, 13));
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kOutline, 0.8));
  // The outline is drawn last so it lies on top of the stripe edges.
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, double width = 1.4) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(from, to);
  // The head's two back corners lie 3 units behind the tip, 0.6 radians (about 34 degrees) to
  // either side of the shaft.
  const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
  const double head = 3.0;
  const QPointF a(to.x() - head * std::cos(angle - 0.6), to.y() - head * std::sin(angle - 0.6));
  const QPointF b(to.x() - head * std::cos(angle + 0.6), to.y() - head * std::sin(angle + 0.6));
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({to, a, b}));
}

void direction(QPainter& p, int which) {
  const QColor one(30, 90, 180);
  const QColor two(200, 90, 20);
  // Value 0 draws "1 → 2", value 1 draws "2 → 1", and value 2 draws two opposite arrows, the upper
  // pointing right and the lower pointing left.
  if (which == 2) {
    arrow(p, {3, 5.5}, {13.5, 5.5}, one, 1.3);
    arrow(p, {13, 10.5}, {2.5, 10.5}, two, 1.3);
    return;
  }
  text(p, QRectF(0, 2, 6, 12), which == 0 ? QStringLiteral("1") : QStringLiteral("2"), 10,
       which == 0 ? one : two);
  text(p, QRectF(10, 2, 6, 12), which == 0 ? QStringLiteral("2") : QStringLiteral("1"), 10,
       which == 0 ? two : one);
  arrow(p, {5.5, 8}, {11, 8}, kOutline, 1.2);
}

void clock(QPainter& p, const QColor& face) {
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(face);
  p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
  p.setPen(QPen(kOutline, 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8, 8), QPointF(8, 3.8));
  p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

void calendarPage(QPainter& p) {
  p.setPen(QPen(kOutline, 0.9));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(2, 3, 12, 11));
  p.setBrush(QColor(220, 60, 50));
  p.drawRect(QRectF(2, 3, 12, 3));
  p.setPen(Qt::NoPen);
  p.setBrush(kOutline);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) p.drawRect(QRectF(4 + c * 3, 8 + r * 2.7, 1.8, 1.6));
}

void card(QPainter& p, QRectF rect, const QColor& fill) {
  p.setPen(QPen(kOutline, 0.9));
  p.setBrush(fill);
  p.drawRoundedRect(rect, 1.2, 1.2);
}

}  // namespace

QImage learningIcon(int index, int size) {
  return drawIcon(size, [index](QPainter& p) {
    switch (index) {
      case 0: {  // classic: a loop until everything is right
        p.setPen(QPen(kBlue, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt angles are in sixteenths of a degree. The arc starts at 60 degrees and sweeps 280
        // degrees, leaving an 80-degree gap at the upper right where the arrowhead sits.
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 280 * 16);
        p.setBrush(kBlue);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(10.2, 0.8), QPointF(14.2, 3.6), QPointF(9.6, 5.6)}));
        break;
      }
      case 1: {  // patience: an hourglass
        p.setPen(QPen(kOutline, 1.0));
        p.setBrush(QColor(250, 230, 160));
        p.drawPolygon(QPolygonF({QPointF(3.5, 2), QPointF(12.5, 2), QPointF(8, 8), QPointF(12.5, 14),
                                 QPointF(3.5, 14), QPointF(8, 8)}));
        p.setPen(QPen(QColor(120, 80, 30), 1.6));
        p.drawLine(QPointF(2.5, 1.5), QPointF(13.5, 1.5));
        p.drawLine(QPointF(2.5, 14.5), QPointF(13.5, 14.5));
        break;
      }
      case 2: case 3: case 4: case 5: case 6:
        // Indexes 2 to 6 show boxes 1 to 5, each labelled with its number.
        boxSquare(p, index - 1, QString::number(index - 1));
        break;
      // Index 7 shows all five box colours; index 8 shows only boxes 4 and 5.
      case 7: stripes(p, {1, 2, 3, 4, 5}); break;
      case 8: stripes(p, {4, 5}); break;
      case 9: {  // random: a die
        card(p, QRectF(2, 2, 12, 12), Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(kOutline);
        for (const QPointF c : {QPointF(5, 5), QPointF(8, 8), QPointF(11, 11), QPointF(11, 5), QPointF(5, 11)})
          p.drawEllipse(c, 1.2, 1.2);
        break;
      }
      case 10: {  // wizard: a wand with a star
        p.setPen(QPen(kOutline, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2.5, 13.5), QPointF(9, 7));
        QPolygonF star;
        // Ten points alternate between radius 4.2 and radius 1.8, 36 degrees apart, starting
        // straight up. This gives a five-pointed star centred at (11, 5).
        for (int i = 0; i < 10; ++i) {
          const double r = i % 2 == 0 ? 4.2 : 1.8;
          const double a = -M_PI / 2 + i * M_PI / 5;
          star << QPointF(11 + r * std::cos(a), 5 + r * std::sin(a));
        }
        p.setPen(QPen(QColor(180, 130, 0), 0.6));
        p.setBrush(QColor(255, 205, 40));
        p.drawPolygon(star);
        break;
      }
      // Indexes 11 to 13 are direction drawings 0 to 2.
      case 11: direction(p, 0); break;
      case 12: direction(p, 1); break;
      case 13: direction(p, 2); break;
      case 14: {  // quick check: a tick
        p.setPen(QPen(kGreen, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
        break;
      }
      case 15: {  // keyboard
        card(p, QRectF(0.8, 4, 14.4, 8.5), QColor(235, 235, 235));
        p.setPen(Qt::NoPen);
        p.setBrush(kOutline);
        for (int r = 0; r < 2; ++r)
          for (int c = 0; c < 5; ++c) p.drawRect(QRectF(2.3 + c * 2.5, 5.5 + r * 2.3, 1.6, 1.4));
        p.drawRect(QRectF(4.5, 10.2, 7, 1.2));
        break;
      }
      default: break;
    }
  });
}

QImage numberIcon(int index, int size) {
  return drawIcon(size, [index](QPainter& p) {
    // Indexes 0 to 4 show boxes 1 to 5 and index 5 shows all five as stripes; any other index
    // stays empty.
    if (index >= 0 && index <= 4)
      boxSquare(p, index + 1, QString::number(index + 1));
    else if (index == 5)
      stripes(p, {1, 2, 3, 4, 5});
  });
}

QImage smallIcon(int index, int size) {
  return drawIcon(size, [index](QPainter& p) {
    switch (index) {
      // Indexes 0 to 2 are the direction drawings that learningIcon shows at 11 to 13. Indexes
      // without a case, such as 3 to 7, stay empty.
      case 0: case 1: case 2: direction(p, index); break;
      case 8: text(p, QRectF(0, 0, 16, 16), QStringLiteral("#"), 13, kBlue); break;
      case 9: clock(p, QColor(255, 245, 200)); break;
      case 10: calendarPage(p); break;
      case 11: {
        calendarPage(p);
        // A left-pointing arrow runs along the top edge above the calendar.
        arrow(p, {15, 1.5}, {9.5, 1.5}, kBlue, 1.2);
        break;
      }
      case 14: {
        card(p, QRectF(3, 1.5, 10, 13), QColor(255, 255, 220));
        // The same drawing as ToolIcon::Unlearned.
        text(p, QRectF(3, 1.5, 10, 13), QStringLiteral("?"), 11, QColor(200, 60, 40));
        break;
      }
      default: break;
    }
  });
}

QImage toolIcon(ToolIcon which, int size) {
  return drawIcon(size, [which](QPainter& p) {
    switch (which) {
      case ToolIcon::CloseFile: {
        card(p, QRectF(2, 1.5, 9, 13), QColor(250, 250, 250));
        p.setPen(QPen(QColor(200, 40, 40), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 8), QPointF(14, 13));
        p.drawLine(QPointF(14, 8), QPointF(9, 13));
        break;
      }
      case ToolIcon::Editor: {
        card(p, QRectF(1.5, 1.5, 10, 13), Qt::white);
        p.setPen(QPen(QColor(150, 150, 150), 0.8));
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(3, 4.5 + 2.5 * i), QPointF(10, 4.5 + 2.5 * i));
        p.setPen(QPen(QColor(230, 160, 20), 2.4, Qt::SolidLine, Qt::FlatCap));
        // The thick flat-capped line is the pencil, and the short dark line beyond its lower end
        // is its tip.
        p.drawLine(QPointF(7, 13), QPointF(14, 6));
        p.setPen(QPen(kOutline, 1.0));
        p.drawLine(QPointF(6, 14), QPointF(7, 13));
        break;
      }
      case ToolIcon::Toolbox: {
        p.setPen(QPen(kOutline, 1.0));
        p.setBrush(QColor(210, 60, 50));
        p.drawRoundedRect(QRectF(1.5, 6, 13, 8), 1, 1);
        p.setBrush(Qt::NoBrush);
        // The outline above the case is the handle, and the line across the case is the lid's
        // edge.
        p.drawRoundedRect(QRectF(5.5, 3, 5, 3), 1, 1);
        p.drawLine(QPointF(1.5, 9), QPointF(14.5, 9));
        break;
      }
      case ToolIcon::Diary: {
        p.setPen(QPen(kOutline, 1.0));
        p.setBrush(QColor(90, 120, 190));
        p.drawRoundedRect(QRectF(3, 1.5, 10, 13), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 4, 5.5, 3));
        p.setPen(QPen(QColor(40, 60, 120), 1.2));
        p.drawLine(QPointF(4.5, 1.5), QPointF(4.5, 14.5));
        break;
      }
      case ToolIcon::Search: {
        p.setPen(QPen(kOutline, 1.6));
        p.setBrush(QColor(210, 230, 255));
        p.drawEllipse(QPointF(6.5, 6.5), 4.3, 4.3);
        p.setPen(QPen(kOutline, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9.8, 9.8), QPointF(14, 14));
        break;
      }
      case ToolIcon::LessonOverview: {
        card(p, QRectF(1.5, 1.5, 13, 13), Qt::white);
        for (int i = 0; i < 4; ++i) {
          p.setPen(Qt::NoPen);
          p.setBrush(boxColour(i + 1));
          p.drawRect(QRectF(3, 3.5 + 2.8 * i, 2, 1.8));
          p.setPen(QPen(QColor(120, 120, 120), 0.9));
          p.drawLine(QPointF(6.5, 4.4 + 2.8 * i), QPointF(13, 4.4 + 2.8 * i));
        }
        break;
      }
      case ToolIcon::Last24Hours:
      case ToolIcon::Last72Hours: {
        // Both use the clock and differ only in face colour.
        clock(p, which == ToolIcon::Last24Hours ? QColor(220, 240, 255) : QColor(225, 250, 215));
        break;
      }
      case ToolIcon::Queue: {
        // Drawn back to front, so each card covers part of the one behind it.
        card(p, QRectF(4.5, 1.5, 10, 7), QColor(255, 200, 200));
        card(p, QRectF(3, 4.5, 10, 7), QColor(255, 225, 225));
        card(p, QRectF(1.5, 7.5, 10, 7), Qt::white);
        break;
      }
      case ToolIcon::Unlearned: {
        card(p, QRectF(3, 1.5, 10, 13), QColor(255, 255, 220));
        text(p, QRectF(3, 1.5, 10, 13), QStringLiteral("?"), 11, QColor(200, 60, 40));
        break;
      }
      case ToolIcon::FileSettings: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 80, 100));
        for (int i = 0; i < 8; ++i) {
          p.save();
          // Each of the eight teeth is drawn at the top of a frame rotated 45 degrees further
          // around the centre; save and restore keep the rotations from adding up.
          p.translate(8, 8);
          p.rotate(i * 45);
          p.drawRect(QRectF(-1.3, -7, 2.6, 3));
          p.restore();
        }
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.setBrush(Qt::white);
        // The white disc drawn last forms the hole in the middle.
        p.drawEllipse(QPointF(8, 8), 2, 2);
        break;
      }
      case ToolIcon::ImportCsv: {
        card(p, QRectF(5, 1.5, 9.5, 13), Qt::white);
        p.setPen(QPen(QColor(150, 150, 150), 0.7));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(6.5, 5 + 3 * i), QPointF(13, 5 + 3 * i));
        arrow(p, {0.8, 8}, {9, 8}, kGreen, 1.6);
        break;
      }
      case ToolIcon::FirstItem:
      case ToolIcon::LastItem:
      case ToolIcon::PreviousItem:
      case ToolIcon::NextItem: {
        // Drawn pointing left; the forward ones are mirrored.
        if (which == ToolIcon::NextItem || which == ToolIcon::LastItem) {
          // Translating by 16 and then scaling x by -1 maps x to 16 - x, mirroring the drawing
          // about the centre line.
          p.translate(16, 0);
          p.scale(-1, 1);
        }
        const bool toTheEnd = which == ToolIcon::FirstItem || which == ToolIcon::LastItem;
        // For first and last, the tip moves to 5.5 to leave room for the bar from x 2 to 4. The
        // triangle is 8 units long either way.
        const double tip = toTheEnd ? 5.5 : 3.5;
        p.setPen(QPen(kOutline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF({QPointF(tip, 8), QPointF(tip + 8, 2.5), QPointF(tip + 8, 13.5)}));
        if (toTheEnd) {
          p.setBrush(kOutline);
          p.drawRect(QRectF(2, 2.5, 2, 11));
        }
        break;
      }
      case ToolIcon::Play: {
        p.setPen(QPen(kOutline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(4, 14), QPointF(14, 8)}));
        break;
      }
      case ToolIcon::Stop: {
        p.setPen(QPen(kOutline, 0.9));
        p.setBrush(QColor(200, 40, 40));
        p.drawRoundedRect(QRectF(3, 3, 10, 10), 1.2, 1.2);
        break;
      }
      case ToolIcon::BackToDashboard: {
        // The dashboard's box bars, with an arrow back to them.
        p.setPen(QPen(kOutline, 0.8));
        const double heights[] = {5, 8, 11};
        for (int i = 0; i < 3; ++i) {
          p.setBrush(boxColour(1 + 2 * i));
          // The bars use boxes 1, 3 and 5 and rise 5, 8 and 11 units from a shared baseline at y
          // 14.5.
          p.drawRect(QRectF(6.5 + 3 * i, 14.5 - heights[i], 2.5, heights[i]));
        }
        arrow(p, {8, 3}, {1.5, 3}, kBlue, 1.6);
        break;
      }
      case ToolIcon::CharacterTable: {
        // A key of a keyboard with an accented letter.
        card(p, QRectF(1.5, 1.5, 13, 13), QColor(240, 244, 250));
        p.setPen(QPen(QColor(160, 170, 190), 0.7));
        p.drawLine(QPointF(3, 12.5), QPointF(13, 12.5));
        // The text rectangle sits a unit above the card so the letter clears the line drawn below
        // it.
        text(p, QRectF(1.5, 0.5, 13, 12), QStringLiteral("\u00E0"), 11, kBlue);
        break;
      }
      case ToolIcon::CopyToClipboard: {
        card(p, QRectF(1.5, 1.5, 9, 11), QColor(225, 235, 250));
        card(p, QRectF(5.5, 4, 9, 11), Qt::white);
        p.setPen(QPen(kBlue, 0.9));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(7, 7 + 2.5 * i), QPointF(13, 7 + 2.5 * i));
        break;
      }
      case ToolIcon::MoveUp:
      case ToolIcon::MoveDown: {
        // Drawn pointing up; the downward one is flipped.
        if (which == ToolIcon::MoveDown) {
          // Maps y to 16 - y, so the upward arrow points down.
          p.translate(0, 16);
          p.scale(1, -1);
        }
        p.setPen(QPen(kOutline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14, 8), QPointF(10.5, 8), QPointF(10.5, 14.5),
                                 QPointF(5.5, 14.5), QPointF(5.5, 8), QPointF(2, 8)}));
        break;
      }
      case ToolIcon::SearchUpwards:
      case ToolIcon::SearchDownwards: {
        p.setPen(QPen(kOutline, 1.3));
        p.setBrush(QColor(210, 230, 255));
        p.drawEllipse(QPointF(5.5, 9.5), 3.6, 3.6);
        p.setPen(QPen(kOutline, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8.3, 12.3), QPointF(10.5, 14.5));
        const bool up = which == ToolIcon::SearchUpwards;
        // The arrow runs along x 12.5 between y 1.5 and 9.5, with its head at the top for
        // SearchUpwards and at the bottom for SearchDownwards.
        arrow(p, {12.5, up ? 9.5 : 1.5}, {12.5, up ? 1.5 : 9.5}, kBlue, 1.6);
        break;
      }
      case ToolIcon::ChooseFile: {
        // A folder.
        p.setPen(QPen(QColor(150, 100, 20), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(240, 190, 70));
        p.drawPolygon(QPolygonF({QPointF(1.5, 3), QPointF(6, 3), QPointF(7.5, 4.5), QPointF(14.5, 4.5),
                                 QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
        p.setBrush(QColor(250, 215, 110));
        // The lighter front panel covers the lower part of the folder's back, leaving its tab
        // visible.
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
        break;
      }
      case ToolIcon::UseCurrentFile: {
        // The open file, marked as the one to take.
        card(p, QRectF(2, 1.5, 9.5, 13), Qt::white);
        p.setPen(QPen(QColor(150, 150, 150), 0.7));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(3.5, 4.5 + 2.5 * i), QPointF(10, 4.5 + 2.5 * i));
        p.setPen(QPen(kGreen, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The green tick overlaps the page's lower right corner.
        p.drawPolyline(QPolygonF({QPointF(7.5, 11), QPointF(10, 13.5), QPointF(14.5, 7.5)}));
        break;
      }
      case ToolIcon::ClearLine: {
        // A field whose text is wiped out.
        card(p, QRectF(1, 4, 14, 8), Qt::white);
        p.setPen(QPen(QColor(150, 150, 150), 0.9));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        p.setPen(QPen(QColor(200, 40, 40), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5.5), QPointF(11, 10.5));
        p.drawLine(QPointF(11, 5.5), QPointF(5, 10.5));
        break;
      }
      case ToolIcon::MergeLessons: {
        card(p, QRectF(1, 1, 6, 5), QColor(255, 235, 200));
        card(p, QRectF(1, 10, 6, 5), QColor(210, 230, 255));
        card(p, QRectF(9.5, 4.5, 5.5, 7), Qt::white);
        // One arrow starts from each small card and ends near the middle of the larger card's left
        // edge.
        arrow(p, {6.5, 4.5}, {9.8, 7.2}, kGreen, 1.2);
        arrow(p, {6.5, 11.5}, {9.8, 8.8}, kGreen, 1.2);
        break;
      }
    }
  });
}
