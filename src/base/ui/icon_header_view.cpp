/*
 * Paints the header as usual, then paints each section's pixmap from m_icons centred in that
 * section's rectangle on the viewport. setSectionIcons replaces the list and schedules a repaint.
 */
#include "base/ui/icon_header_view.h"

#include <QPainter>

IconHeaderView::IconHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void IconHeaderView::setSectionIcons(std::vector<QPixmap> icons) {
  m_icons = std::move(icons);
  viewport()->update();
}

void IconHeaderView::paintEvent(QPaintEvent* event) {
  QHeaderView::paintEvent(event);
  QPainter painter(viewport());
  for (int section = 0; section < count() && static_cast<size_t>(section) < m_icons.size(); ++section) {
    const QPixmap& icon = m_icons[static_cast<size_t>(section)];
    if (icon.isNull() || isSectionHidden(section)) continue;
    const QRect rect(sectionViewportPosition(section), 0, sectionSize(section), viewport()->height());
    const QSize size = icon.deviceIndependentSize().toSize();
    // Centring uses the device-independent size, so a 48-pixel pixmap with ratio 2 counts as 24.
    painter.drawPixmap(rect.x() + (rect.width() - size.width()) / 2, rect.y() + (rect.height() - size.height()) / 2,
                       icon);
  }
}
