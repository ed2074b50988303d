#include "exchange/ui/csv_grid_style.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include "base/preferences.h"
#include "exchange/csv_table_model.h"

void exchange_styleGrid(QTableView* grid) {
  grid->setAlternatingRowColors(true);
  QPalette palette = grid->palette();
  palette.setColor(QPalette::AlternateBase, QColor(0xD7, 0xE4, 0xF2));
  grid->setPalette(palette);
  grid->setShowGrid(true);
  grid->setWordWrap(true);
  grid->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void exchange_applyGridFont(QTableView* grid, bool adjustRowHeights) {
  // Size 0 and the family "default" stand for the application's font.
  QFont font = grid->font();
  const QString family = getFontName();
  font.setFamily(family.isEmpty() || family == QLatin1String("default") ? QApplication::font().family() : family);
  const int size = getFontSize();
  font.setPointSize(size > 0 ? size : QApplication::font().pointSize());
  grid->setFont(font);
  const int height = getDefaultRowHeight();
  QHeaderView* rows = grid->verticalHeader();
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(height);
  // Only rows of more than one line need a section size of their own, which
  // keeps 100,000 rows quick.
  const auto* model = qobject_cast<const CsvTableModel*>(grid->model());
  if (!adjustRowHeights || !model) return;
  for (int r = 0; r < model->rowCount(); ++r) {
    const int lines = model->lineCount(r);
    if (lines > 1) rows->resizeSection(r, height * lines);
  }
}
