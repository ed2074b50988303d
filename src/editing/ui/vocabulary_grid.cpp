/*
 * Gives the search and lesson-overview grids their shared look. vocabularyGrid_setUp installs the
 * model and a SearchHighlightDelegate, and vocabularyGrid_applyFonts then sizes the font, rows and
 * columns. The delegate paints each cell itself so that the parts matching the search can be
 * marked. Which parts are marked depends only on the expression and columns handed to the delegate
 * through setSearch.
 */
#include "editing/ui/vocabulary_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QTextLayout>

#include <algorithm>

#include "base/preferences.h"
#include "base/ui/grid_tab_keys.h"
#include "editing/vocabulary_table_model.h"

namespace {

// Background of every second row, set as the palette's AlternateBase in vocabularyGrid_setUp.
const QColor kAlternateRow(215, 228, 242);
const QColor kHighlight(255, 230, 90);
// Fitted columns wider than this many pixels are cut back to it, and word wrap carries the rest
// onto further lines.
constexpr int kMaximumColumnWidth = 360;

}  // namespace

bool SearchHighlightDelegate::highlights(int column) const {
  // An empty expression turns marking off for every column, whatever columns were set.
  return !m_expression.isEmpty() && std::find(m_columns.begin(), m_columns.end(), column) != m_columns.end();
}

void SearchHighlightDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  const QString text = opt.text;
  // With the text cleared, the style draws only background, selection and focus. The QTextLayout
  // below then draws the text, so that it can carry the match formats.
  opt.text.clear();
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

  // The style's text rectangle, inset by 3 pixels on the left and right and by 1 at the top and
  // bottom.
  const QRect rect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(3, 1, -3, -1);
  QTextLayout layout(text, opt.font);
  QTextOption textOption(opt.displayAlignment);
  textOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(textOption);
  if (highlights(index.column())) {
    QList<QTextLayout::FormatRange> formats;
    for (const auto& [start, length] : search_matchRanges(text, m_expression)) {
      QTextLayout::FormatRange range;
      range.start = start;
      range.length = length;
      range.format.setBackground(kHighlight);
      range.format.setForeground(Qt::black);
      formats << range;
    }
    layout.setFormats(formats);
  }
  layout.beginLayout();
  qreal y = 0;
  // Each line takes the full width and sits below the previous one. The y positions are relative
  // to the rectangle's top left corner, where the layout is drawn.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(rect.width());
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();

  painter->save();
  const bool selected = opt.state & QStyle::State_Selected;
  painter->setPen(opt.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));
  // Lines beyond the cell's height are cut off at the rectangle rather than painted over the next
  // row.
  painter->setClipRect(rect);
  layout.draw(painter, rect.topLeft());
  painter->restore();
}

void vocabularyGrid_setUp(QTableView* view, VocabularyTableModel* model) {
  view->setModel(model);
  // The view is the delegate's parent, so the delegate is deleted together with the view.
  view->setItemDelegate(new SearchHighlightDelegate(view));
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  gridTabKeys_install(view, GridTab::LeavesAtOnce);  // the windows let Tab step through cells while editing
  view->setWordWrap(true);
  view->setAlternatingRowColors(true);
  QPalette palette = view->palette();
  palette.setColor(QPalette::AlternateBase, kAlternateRow);
  view->setPalette(palette);
  view->verticalHeader()->hide();
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->horizontalHeader()->setHighlightSections(false);
  view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void vocabularyGrid_applyFonts(QTableView* view) {
  QFont font = view->font();
  // The name "default" or an empty name keeps the view's current family, and a size of 0 or less
  // keeps its size.
  if (const QString name = getFontName(); !name.isEmpty() && name != QLatin1String("default")) font.setFamily(name);
  if (const int size = getFontSize(); size > 0) font.setPointSize(size);
  view->setFont(font);
  // For example, a preferred height of 18 with a font 20 pixels high gives 24. A row whose cells
  // hold 3 lines then gets 72.
  const int rowHeight = std::max(getDefaultRowHeight(), view->fontMetrics().height() + 4);
  QHeaderView* rows = view->verticalHeader();
  // A minimum of 1 lets a preferred height below the style's usual minimum take effect.
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(rowHeight);
  // Only the few rows holding line feeds need a height of their own; asking
  // every row would cost seconds on large files.
  if (const auto* model = qobject_cast<const VocabularyTableModel*>(view->model()))
    for (int row = 0; row < model->rowCount(); ++row)
      if (const int lines = model->lineCount(row); lines > 1) rows->resizeSection(row, lines * rowHeight);
  // Fitting first and capping afterwards keeps short columns narrow, while long texts wrap at the
  // cap.
  view->resizeColumnsToContents();
  for (int column = 0; column < view->model()->columnCount(); ++column)
    if (view->columnWidth(column) > kMaximumColumnWidth) view->setColumnWidth(column, kMaximumColumnWidth);
}

int vocabularyGrid_currentRow(const QTableView* view) {
  const QModelIndex current = view->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void vocabularyGrid_copyText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
