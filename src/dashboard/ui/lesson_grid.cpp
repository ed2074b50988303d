/*
 * Puts a picture on each lesson grid header section and widens sections to fit it, and gives
 * elided cells a tooltip with their full text. LessonGridHeader paints over the base section and
 * reads its images by column. ElidedTextHintDelegate answers tooltip requests only after isElided
 * confirms the text was shortened.
 */
#include "dashboard/ui/lesson_grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

void LessonGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  QHeaderView::paintSection(painter, rect, logicalIndex);
  if (logicalIndex < 0 || logicalIndex >= kLessonColumns) return;
  const QPixmap& image = images[static_cast<size_t>(logicalIndex)];
  if (image.isNull()) return;
  const QSize size = image.deviceIndependentSize().toSize();
  const int y = rect.top() + (rect.height() - size.height()) / 2;
  // Columns 0 to 7 are centred: with a rect 60 wide at left 100 and an image 20 wide, x = 100 + 20
  // = 120.
  const int x = logicalIndex <= 7 ? rect.left() + (rect.width() - size.width()) / 2 : rect.left() + 4;
  // The base class leaves a clip behind that would hide the image.
  painter->save();
  painter->setClipRect(rect);
  painter->drawPixmap(x, y, image);
  painter->restore();
}

QSize LessonGridHeader::sectionSizeFromContents(int logicalIndex) const {
  QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
  // The section grows to hold the image plus 8 pixels across and 6 down, so a 24×16 image gives at
  // least 32×22.
  if (logicalIndex >= 0 && logicalIndex < kLessonColumns && !images[static_cast<size_t>(logicalIndex)].isNull())
    size = size.expandedTo(images[static_cast<size_t>(logicalIndex)].deviceIndependentSize().toSize() + QSize(8, 6));
  return size;
}

bool ElidedTextHintDelegate::isElided(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  if (cell.text.isEmpty()) return false;
  const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
  // The style keeps a margin on both sides of the text inside that rectangle.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
  // For example, text 90 wide in a 94-wide rect with margin 3 leaves 88, so it counts as elided.
  return QFontMetrics(cell.font).horizontalAdvance(cell.text) > textRect.width() - 2 * margin;
}

bool ElidedTextHintDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid() || !isElided(option, index))
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  QString hint = index.data(Qt::DisplayRole).toString();
  const QString own = index.data(Qt::ToolTipRole).toString();
  if (!own.isEmpty()) hint += QLatin1Char('\n') + own;
  // Passing option.rect hides the tooltip once the mouse leaves that cell.
  QToolTip::showText(event->globalPos(), hint, view, option.rect);
  return true;
}
