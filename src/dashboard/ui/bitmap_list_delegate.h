#pragma once

#include <QImage>
#include <QPainter>
#include <QStyledItemDelegate>

#include <vector>

#include "dashboard/statistics_list.h"

// Draws entry i of an owner-drawn list as bitmap i at the item's top-left
// corner; the bitmaps belong to the list's owner and are rebuilt with the list.
class BitmapListDelegate final : public QStyledItemDelegate {
public:
  BitmapListDelegate(const std::vector<QImage>& bitmaps, QObject* parent)
      : QStyledItemDelegate(parent), m_bitmaps(bitmaps) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto row = static_cast<size_t>(index.row());
    if (row < m_bitmaps.size()) painter->drawImage(option.rect.topLeft(), m_bitmaps[row]);
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const auto row = static_cast<size_t>(index.row());
    return row < m_bitmaps.size() ? m_bitmaps[row].size() : QSize(0, kStatisticsListItemHeight);
  }

private:
  const std::vector<QImage>& m_bitmaps;
};
