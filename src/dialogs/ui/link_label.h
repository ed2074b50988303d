#pragma once

#include <QFrame>
#include <QLabel>

// A web address or folder shown as a blue label with the hand cursor; the
// mouse over it underlines it, and a click emits clicked().
class LinkLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(QWidget* parent = nullptr);

 Q_SIGNALS:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void setUnderline(bool on);
};

// A panel drawn as a filled rectangle with rounded corners.
class ShapeFrame final : public QFrame {
  Q_OBJECT

 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
