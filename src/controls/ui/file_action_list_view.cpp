/*
 * Shows an editable list of file paths as numbered rows, each with up, down, delete and insert
 * buttons painted into its cells. An inner QTreeWidget subclass supplies geometry, selection and
 * scrolling. TFileActionListView paints every row itself and handles clicks and tooltips through
 * an event filter on the tree's viewport, mapping each point to a row and column with hitTest.
 * Edits swap or clear path texts, then renumber, refit the path column and repaint. Captions and
 * hints come from a TFileActionListViewTexts object whose changed signal refreshes them, and the
 * button images come from shared static lists.
 */
#include "controls/ui/file_action_list_view.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/ui/function_icons.h"
#include "base/ui/icon_theme.h"

namespace {

// Edge length in pixels of every button image; it also sets the least row height.
constexpr int kImageSize = 24;

// The theme image is turned into ARGB32 and stretched to 24 by 24 pixels. A null image is returned
// as it is, which ilFileActions takes as a missing theme.
QImage actionImage(const char* name) {
  QImage image = themePixmap(name, kImageSize).toImage();
  if (image.isNull()) return image;
  return image.convertToFormat(QImage::Format_ARGB32).scaled(kImageSize, kImageSize, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation);
}

QImage functionImage(FunctionIcon which) {
  return functionPixmap(which, kImageSize).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The disabled look: grey and faint, as the toolkit greys a disabled icon.
QImage greyed(const QImage& source) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Example: a white pixel (grey 255) stays 255, and a black one becomes 128. Full alpha 255
      // becomes 102, so the image turns both lighter and faint.
      const int grey = 128 + qGray(line[x]) / 2;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
    }
  }
  return image;
}

// Rows are painted by the control; the inner list only supplies geometry,
// selection and scrolling.
class FileActionTree final : public QTreeWidget {
public:
  explicit FileActionTree(TFileActionListView* owner) : QTreeWidget(owner), m_owner(owner) {}
  // Called after every resize; the view uses it to put the fixed column widths back.
  std::function<void()> onResize;

protected:
  // Replaces the tree's own row drawing, so the owner's paintRow draws every cell.
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    m_owner->paintRow(*painter, index.row(), option.rect);
  }
  void resizeEvent(QResizeEvent* event) override {
    QTreeWidget::resizeEvent(event);
    if (onResize) onResize();
  }

private:
  TFileActionListView* m_owner;
};

// Rows tall enough for the 24-pixel images.
class RowHeightDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Height is the larger of 28 pixels and the font height plus 8; the width comes from the base
  // delegate.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(kImageSize + 4, option.fontMetrics.height() + 8));
    return size;
  }
};

}  // namespace

// Indexes 0 to 3 hold up, down, delete and insert, in that order; the view chooses among them
// through its image index fields. The list stays empty until all four images load.
const std::vector<QImage>& TdmFileActionListViewRes::ilFileActions() {
  static std::vector<QImage> images;
  // Made on first use; a theme that was missing then is looked up again later.
  if (images.empty()) {
    std::vector<QImage> list;
    // The theme's arrows are light grey and would look disabled on every row.
    list.push_back(functionImage(FunctionIcon::MoveUp));
    list.push_back(functionImage(FunctionIcon::MoveDown));
    list.push_back(actionImage("edit-delete"));
    list.push_back(functionImage(FunctionIcon::InsertRow));
    // Without the theme there is no list at all, so the cells show "?".
    if (std::none_of(list.begin(), list.end(), [](const QImage& i) { return i.isNull(); })) images = std::move(list);
  }
  return images;
}

// Built once from ilFileActions. While that list is still empty, this one stays empty too and is
// tried again on the next call.
const std::vector<QImage>& TdmFileActionListViewRes::ilFileActionsGreyed() {
  static std::vector<QImage> images;
  if (images.empty())
    for (const QImage& image : ilFileActions()) images.push_back(greyed(image));
  return images;
}

// Only the path column can be resized by the user; the rest have fixed widths. Construction ends
// with one empty, numbered row, the same state SetFiles gives for no files.
TFileActionListView::TFileActionListView(QWidget* parent) : QWidget(parent) {
  setGeometry(0, 0, 700, 300);
  setMinimumSize(250, 80);
  m_stripeOddColor = palette().color(QPalette::Base);

  m_texts = new TFileActionListViewTexts(this);
  connect(m_texts, &TFileActionListViewTexts::changed, this, &TFileActionListView::TextsChanged);

  auto* tree = new FileActionTree(this);
  m_list = tree;
  m_list->setObjectName(QStringLiteral("ListView"));
  m_list->setColumnCount(kColumnCount);
  m_list->setRootIsDecorated(false);
  m_list->setItemsExpandable(false);
  m_list->setIndentation(0);
  m_list->setUniformRowHeights(true);
  m_list->setAllColumnsShowFocus(true);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_list->setItemDelegate(new RowHeightDelegate(m_list));
  m_list->setMouseTracking(true);
  m_list->header()->setStretchLastSection(false);
  m_list->header()->setSectionsClickable(false);
  m_list->header()->setSectionsMovable(false);
  for (int column = 0; column < kColumnCount; ++column)
    m_list->header()->setSectionResizeMode(column, column == ColumnPath ? QHeaderView::Interactive : QHeaderView::Fixed);
  // A minimum of 1 lets the filler column shrink to one pixel.
  m_list->header()->setMinimumSectionSize(1);
  m_list->setColumnWidth(ColumnNumber, kNumberColumnWidth);
  m_list->setColumnWidth(ColumnPath, 440);
  restoreColumnWidths();
  // The viewport's mouse and tooltip events pass through eventFilter first, so a click on a button
  // cell can be consumed before the tree sees it.
  m_list->viewport()->installEventFilter(this);
  // Header resizing can change the fixed widths, so they are set again after each resize.
  tree->onResize = [this] { restoreColumnWidths(); };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_list);

  TextsChanged();
  addRow(0, QString());
  renumber();
  fitPathColumn();
}

// The image index setters only store the index and repaint; drawCellImage checks the range while
// painting.
void TFileActionListView::setUpImageIndex(int index) {
  m_upImageIndex = index;
  m_list->viewport()->update();
}

void TFileActionListView::setDownImageIndex(int index) {
  m_downImageIndex = index;
  m_list->viewport()->update();
}

void TFileActionListView::setDeleteImageIndex(int index) {
  m_deleteImageIndex = index;
  m_list->viewport()->update();
}

void TFileActionListView::setAddImageIndex(int index) {
  m_addImageIndex = index;
  m_list->viewport()->update();
}

void TFileActionListView::setUseZebra(bool on) {
  m_useZebra = on;
  m_list->viewport()->update();
}

void TFileActionListView::setStripeOddColor(const QColor& color) {
  m_stripeOddColor = color;
  m_list->viewport()->update();
}

void TFileActionListView::setStripeEvenColor(const QColor& color) {
  m_stripeEvenColor = color;
  m_list->viewport()->update();
}

// The widget-wide hint, which is also used as the tooltip wherever the pointer is over no button
// or path cell.
void TFileActionListView::setHint(const QString& hint) {
  m_hint = hint;
  setToolTip(hint);
  m_list->setToolTip(hint);
}

// Reads the dialog title, filter and column captions from m_texts, then refits the path column to
// the new caption and repaints.
void TFileActionListView::TextsChanged() {
  m_dialogTitle = m_texts->OpenDialogTitle();
  // An empty filter leaves the dialog's filter as it was.
  if (!m_texts->OpenDialogFilter().isEmpty()) m_dialogFilter = m_texts->OpenDialogFilter();
  QStringList titles{m_texts->ColNumberCaption(), m_texts->ColFileCaption()};
  while (titles.size() < kColumnCount) titles << QString();
  m_list->setHeaderLabels(titles);
  fitPathColumn();
  m_list->viewport()->update();
}

// Each button column gets kActionColumnWidth and the filler 1 pixel; the number and path widths
// are left untouched.
void TFileActionListView::restoreColumnWidths() {
  for (int column = ColumnUp; column <= ColumnInsert; ++column) m_list->setColumnWidth(column, kActionColumnWidth);
  m_list->setColumnWidth(ColumnFiller, 1);
}

// The path column becomes as wide as the widest of its caption and all paths, plus 16 pixels, but
// never less than kMinimumPathColumnWidth.
void TFileActionListView::fitPathColumn() {
  const QFontMetrics metrics(m_list->font());
  int width = metrics.horizontalAdvance(m_texts->ColFileCaption());
  for (int row = 0; row < rowCount(); ++row) width = std::max(width, metrics.horizontalAdvance(rowPath(row)));
  m_list->setColumnWidth(ColumnPath, std::max(width + 16, kMinimumPathColumnWidth));
}

// Numbers start at 1 and are rewritten for every row, since any move, insert or delete changes
// them.
void TFileActionListView::renumber() {
  for (int row = 0; row < rowCount(); ++row) m_list->topLevelItem(row)->setText(ColumnNumber, QString::number(row + 1));
}

void TFileActionListView::selectRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  m_list->setCurrentItem(m_list->topLevelItem(row));
}

// Inserts without renumbering; every caller renumbers afterwards.
void TFileActionListView::addRow(int position, const QString& path) {
  auto* item = new QTreeWidgetItem;
  item->setText(ColumnPath, path);
  m_list->insertTopLevelItem(position, item);
}

int TFileActionListView::rowCount() const { return m_list->topLevelItemCount(); }

QString TFileActionListView::rowPath(int row) const {
  const QTreeWidgetItem* item = m_list->topLevelItem(row);
  return item ? item->text(ColumnPath) : QString();
}

QString TFileActionListView::rowNumberText(int row) const {
  const QTreeWidgetItem* item = m_list->topLevelItem(row);
  return item ? item->text(ColumnNumber) : QString();
}

int TFileActionListView::currentRow() const {
  QTreeWidgetItem* item = m_list->currentItem();
  return item ? m_list->indexOfTopLevelItem(item) : -1;
}

int TFileActionListView::columnWidth(int column) const { return m_list->columnWidth(column); }

// Replaces every row with the result of rowsForFiles, so repeats and blanks are dropped and at
// least one row remains.
void TFileActionListView::SetFiles(const QStringList& files) {
  m_list->clear();
  const QStringList rows = file_action_list::rowsForFiles(files);
  for (qsizetype i = 0; i < rows.size(); ++i) addRow(static_cast<int>(i), rows.at(i));
  renumber();
  fitPathColumn();
  m_list->viewport()->update();
}

// A null pointer is ignored. Otherwise the result follows filesFromRows: trimmed, without repeats,
// and with blanks only when includeEmpty is set.
void TFileActionListView::GetFiles(QStringList* files, bool includeEmpty) const {
  if (!files) return;
  QStringList rows;
  for (int row = 0; row < rowCount(); ++row) rows << rowPath(row);
  *files = file_action_list::filesFromRows(rows, includeEmpty);
}

// Finds the row whose visual rectangle spans the point's y, then the column by adding column
// widths from the left. When no row lies under the point, the Hit is returned unchanged.
TFileActionListView::Hit TFileActionListView::hitTest(const QPoint& viewportPoint) const {
  Hit hit;
  for (int row = 0; row < rowCount(); ++row) {
    const QRect rect = m_list->visualItemRect(m_list->topLevelItem(row));
    if (viewportPoint.y() >= rect.top() && viewportPoint.y() <= rect.bottom()) {
      hit.row = row;
      break;
    }
  }
  if (hit.row < 0) return hit;
  // The point in row coordinates: the horizontal scroll position added.
  const int x = viewportPoint.x() + m_list->header()->offset();
  int start = 0;
  for (int column = 0; column < kColumnCount; ++column) {
    const int width = m_list->columnWidth(column);
    // Example: with first widths 40 and 440, x = 450 lies in [40, 480) and picks the second
    // column.
    if (x >= start && x < start + width) {
      // Columns after ColumnInsert, such as the filler, give -1, meaning no button.
      hit.column = column <= ColumnInsert ? column : -1;
      break;
    }
    start += width;
  }
  return hit;
}

// One cell's rectangle in viewport coordinates, or an empty rectangle for a row that does not
// exist.
QRect TFileActionListView::cellRect(int row, int column) const {
  const QTreeWidgetItem* item = m_list->topLevelItem(row);
  if (!item) return {};
  const QRect rowRect = m_list->visualItemRect(item);
  return QRect(m_list->header()->sectionViewportPosition(column), rowRect.top(), m_list->columnWidth(column),
               rowRect.height());
}

// Selection wins over striping; with zebra on, odd row indexes (the second, fourth, … rows shown)
// use the odd color.
QColor TFileActionListView::rowBackground(int row) const {
  const QTreeWidgetItem* item = m_list->topLevelItem(row);
  if (item && item->isSelected()) return m_list->palette().color(QPalette::Highlight);
  if (!m_useZebra) return m_list->palette().color(QPalette::Base);
  return row % 2 == 1 ? m_stripeOddColor : m_stripeEvenColor;
}

// Fills each cell with the row background, then draws the number centred, the path 4 pixels from
// the left, or a button image. Up is greyed on the first row and Down on the last, matching what
// moveUp and moveDown refuse.
void TFileActionListView::paintRow(QPainter& painter, int row, const QRect& rowRect) const {
  const QTreeWidgetItem* item = m_list->topLevelItem(row);
  if (!item) return;
  const QColor background = rowBackground(row);
  const QColor text = m_list->palette().color(item->isSelected() ? QPalette::HighlightedText : QPalette::Text);
  const QFontMetrics metrics(m_list->font());
  const int textHeight = metrics.height();
  painter.save();
  painter.setFont(m_list->font());
  painter.setPen(text);
  for (int column = 0; column < kColumnCount; ++column) {
    const QRect cell(m_list->header()->sectionViewportPosition(column), rowRect.top(), m_list->columnWidth(column),
                     rowRect.height());
    painter.fillRect(cell, background);
    // Top of the text line, centred vertically in the cell; the baseline is this value plus the
    // ascent.
    const int textTop = cell.top() + (cell.height() - textHeight) / 2;
    switch (column) {
      case ColumnNumber: {
        const QString number = item->text(ColumnNumber);
        const int x = cell.left() + (cell.width() - metrics.horizontalAdvance(number)) / 2;
        painter.drawText(QPoint(x, textTop + metrics.ascent()), number);
        break;
      }
      case ColumnPath:
        painter.drawText(QPoint(cell.left() + 4, textTop + metrics.ascent()), item->text(ColumnPath));
        break;
      case ColumnUp:
        drawCellImage(painter, cell, m_upImageIndex, row == 0);
        break;
      case ColumnDown:
        drawCellImage(painter, cell, m_downImageIndex, row == rowCount() - 1);
        break;
      case ColumnDelete:
        drawCellImage(painter, cell, m_deleteImageIndex, false);
        break;
      case ColumnInsert:
        drawCellImage(painter, cell, m_addImageIndex, false);
        break;
      default:
        break;
    }
  }
  painter.restore();
}

// An index outside the list, including any index while a missing theme left it empty, draws "?" in
// place of an image.
void TFileActionListView::drawCellImage(QPainter& painter, const QRect& cell, int imageIndex, bool greyed) const {
  const std::vector<QImage>& images =
      greyed ? TdmFileActionListViewRes::ilFileActionsGreyed() : TdmFileActionListViewRes::ilFileActions();
  if (imageIndex < 0 || imageIndex >= static_cast<int>(images.size())) {
    painter.drawText(cell, Qt::AlignCenter, QStringLiteral("?"));
    return;
  }
  const QImage& image = images[static_cast<size_t>(imageIndex)];
  painter.drawImage(QPoint(cell.left() + (cell.width() - image.width()) / 2,
                           cell.top() + (cell.height() - image.height()) / 2),
                    image);
}

// A left click on a button cell runs its action and is consumed. Any other event returns false and
// goes on to the tree, so selection still works on the number and filler cells.
bool TFileActionListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_list->viewport()) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      const Hit hit = hitTest(mouse->position().toPoint());
      switch (hit.column) {
        case ColumnPath:
          // Without m_openOnClick the click goes on to the tree, which only selects the row.
          if (!m_openOnClick) return false;
          selectRow(hit.row);
          pickFile(hit.row);
          return true;
        case ColumnUp:
          // On the first row moveUp does nothing, yet the click is still consumed.
          moveUp(hit.row);
          return true;
        case ColumnDown:
          moveDown(hit.row);
          return true;
        case ColumnDelete:
          deleteRow(hit.row);
          return true;
        case ColumnInsert:
          insertBelow(hit.row);
          return true;
        default:
          return false;
      }
    }
    case QEvent::MouseButtonDblClick: {
      if (!m_openOnDblClick) return false;
      // The event carries the pointer's position at the double click.
      const Hit hit = hitTest(static_cast<QMouseEvent*>(event)->position().toPoint());
      if (hit.column == ColumnPath) {
        pickFile(hit.row);
        return true;
      }
      return false;
    }
    // The hint and cursor follow the pointer, but the move event still reaches the tree.
    case QEvent::MouseMove:
      updateHintAndCursor(static_cast<QMouseEvent*>(event)->position().toPoint());
      return false;
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      updateHintAndCursor(help->pos());
      if (m_currentHint.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(help->globalPos(), m_currentHint, m_list->viewport());
      // Consumed, so the tree never shows a tooltip of its own.
      return true;
    }
    default:
      return false;
  }
}

// Picks the hint and cursor for the cell under the point; outside the buttons and paths, the
// widget hint and an arrow are used. Up and Down show an arrow where the move is not possible.
void TFileActionListView::updateHintAndCursor(const QPoint& viewportPoint) {
  const Hit hit = hitTest(viewportPoint);
  QString hint = m_hint;
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (hit.column) {
    case ColumnPath:
      hint = m_texts->HintPickFile();
      shape = Qt::PointingHandCursor;
      break;
    case ColumnUp:
      hint = m_texts->HintMoveUp();
      shape = hit.row > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor;
      break;
    case ColumnDown:
      hint = m_texts->HintMoveDown();
      shape = hit.row < rowCount() - 1 ? Qt::PointingHandCursor : Qt::ArrowCursor;
      break;
    case ColumnDelete:
      hint = m_texts->HintDelete();
      shape = Qt::PointingHandCursor;
      break;
    case ColumnInsert:
      hint = m_texts->HintInsert();
      shape = Qt::PointingHandCursor;
      break;
    default:
      break;
  }
  m_currentHint = hint;
  m_list->setToolTip(hint);
  m_list->viewport()->setCursor(shape);
}

// Opens the message interface's file chooser at the row's current path. An empty result counts as
// cancel and leaves the row as it was.
void TFileActionListView::pickFile(int row) {
  if (row < 0 || row >= rowCount()) return;
  const QString chosen = messageInterface().chooseOpenFile(m_dialogTitle, m_dialogFilter, rowPath(row));
  if (chosen.isEmpty()) return;
  m_list->topLevelItem(row)->setText(ColumnPath, chosen);
  fitPathColumn();
  m_list->viewport()->update();
}

// Only the two path texts are swapped, so the items stay in place. The selection then follows the
// moved path to row - 1.
void TFileActionListView::moveUp(int row) {
  if (row <= 0 || row >= rowCount()) return;
  QTreeWidgetItem* above = m_list->topLevelItem(row - 1);
  QTreeWidgetItem* item = m_list->topLevelItem(row);
  const QString path = item->text(ColumnPath);
  item->setText(ColumnPath, above->text(ColumnPath));
  above->setText(ColumnPath, path);
  renumber();
  selectRow(row - 1);
  m_list->viewport()->update();
}

void TFileActionListView::moveDown(int row) {
  if (row < 0 || row >= rowCount() - 1) return;
  QTreeWidgetItem* below = m_list->topLevelItem(row + 1);
  QTreeWidgetItem* item = m_list->topLevelItem(row);
  const QString path = item->text(ColumnPath);
  item->setText(ColumnPath, below->text(ColumnPath));
  below->setText(ColumnPath, path);
  renumber();
  selectRow(row + 1);
  m_list->viewport()->update();
}

// The only row is cleared rather than removed, so one row always remains. Otherwise the row is
// removed, and the selection moves to the same position, or to the new last row.
void TFileActionListView::deleteRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  if (rowCount() == 1) {
    m_list->topLevelItem(0)->setText(ColumnPath, QString());
    selectRow(0);
  } else {
    delete m_list->takeTopLevelItem(row);
    selectRow(std::min(row, rowCount() - 1));
  }
  renumber();
  fitPathColumn();
  m_list->viewport()->update();
}

// A row outside the list, such as -1, appends at the end. Example: with three rows, row 1 inserts
// at position 2 and row -1 at position 3.
void TFileActionListView::insertBelow(int row) {
  const int position = row < 0 || row >= rowCount() ? rowCount() : row + 1;
  addRow(position, QString());
  renumber();
  fitPathColumn();
  selectRow(position);
  m_list->viewport()->update();
}
