#pragma once

#include <QComboBox>

// A drop-down list that may be narrower than its longest entry: the shown
// entry ends in "…" when it does not fit, and then the whole entry is the
// list's hint.
class ElidingComboBox final : public QComboBox {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ElidingComboBox)

 public:
  explicit ElidingComboBox(QWidget* parent = nullptr);

  // The entry as it is drawn in the room there is.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int textRoom() const;
  void updateHint();
};
