/*
 * Paints the widget as one rectangle in the colours from setColours, which repaints at once; a
 * positive pen width outlines and fills it, zero or less only fills.
 */
#include "learning/ui/shape_widget.h"

#include <QPainter>

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {}

void ShapeWidget::setColours(const QColor& brush, const QColor& pen, int penWidth) {
  m_brush = brush;
  m_pen = pen;
  m_penWidth = penWidth;
  update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setBrush(m_brush);
  if (m_penWidth > 0) {
    painter.setPen(QPen(m_pen, m_penWidth));
    const int inset = m_penWidth / 2;
    // With pen width 3: inset 1, and the right and bottom edges move in by 1 + 1 - 1 = 1; with
    // width 2 they move in by 2.
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1 + (m_penWidth % 2), -inset - 1 + (m_penWidth % 2)));
  } else {
    painter.fillRect(rect(), m_brush);
  }
}
