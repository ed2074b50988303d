#pragma once

#include <QHeaderView>
#include <QPixmap>

#include <vector>

// A horizontal header with icons drawn centred over empty header texts, which
// the default header would put at the left. Drawn after the header's own
// paint, since sections painted one by one do not reach a grab.
class IconHeaderView final : public QHeaderView {
  Q_OBJECT

public:
  explicit IconHeaderView(QWidget* parent);
  // One icon per section; a null pixmap leaves the section as it is.
  void setSectionIcons(std::vector<QPixmap> icons);
  QPixmap sectionIcon(int section) const {
    return section >= 0 && section < static_cast<int>(m_icons.size()) ? m_icons[static_cast<size_t>(section)] : QPixmap();
  }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::vector<QPixmap> m_icons;
};
