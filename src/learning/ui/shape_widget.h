#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle with a border, drawn behind the controls it frames (the
// verdict frame and the marker bars of the learning page).
class ShapeWidget final : public QWidget {
  Q_OBJECT

public:
  explicit ShapeWidget(QWidget* parent = nullptr);

  void setColours(const QColor& brush, const QColor& pen, int penWidth);
  QColor brushColour() const { return m_brush; }
  QColor penColour() const { return m_pen; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor m_brush = Qt::black;
  QColor m_pen = Qt::black;
  int m_penWidth = 1;
};
