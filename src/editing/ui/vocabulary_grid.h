#pragma once

#include <QStyledItemDelegate>

#include <vector>

class QTableView;
class VocabularyTableModel;

// Draws cells word-wrapped and marks the parts that match the search
// expression in the columns that were searched; the stored text is left as
// it is.
class SearchHighlightDelegate final : public QStyledItemDelegate {
  Q_OBJECT

public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void setSearch(const QString& expression, std::vector<int> columns) {
    m_expression = expression;
    m_columns = std::move(columns);
  }
  QString expression() const { return m_expression; }
  bool highlights(int column) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  QString m_expression;
  std::vector<int> m_columns;
};

// The look shared by the item grids of the search and the lesson overview:
// whole-row selection, alternate row colour, hidden vertical header (column 0
// carries the numbers), double click starts an edit.
void vocabularyGrid_setUp(QTableView* view, VocabularyTableModel* model);
// Preferred font and row height; rows with line feeds get that many lines;
// columns fitted to their contents.
void vocabularyGrid_applyFonts(QTableView* view);
// The row of the current cell, -1 when there is none.
int vocabularyGrid_currentRow(const QTableView* view);
// Text put on the clipboard.
void vocabularyGrid_copyText(const QString& text);
