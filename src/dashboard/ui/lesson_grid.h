#pragma once

#include <QHeaderView>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <array>

#include "dashboard/dashboard_logic.h"

// The header of the dashboard's lesson grid shows an image per column instead
// of a title: centred for the box columns and "never learned", 4 pixels from
// the left for the statistics columns.
class LessonGridHeader final : public QHeaderView {
public:
  explicit LessonGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
  std::array<QPixmap, kLessonColumns> images;

protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  QSize sectionSizeFromContents(int logicalIndex) const override;
};

// Cells too narrow for their text show it shortened with "…" (the view's
// elide mode); their hint then gives the whole text, followed by the cell's
// own hint if it has one.
class ElidedTextHintDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Whether the text of `index` is shortened in a cell of `option`'s size.
  bool isElided(const QStyleOptionViewItem& option, const QModelIndex& index) const;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
};
