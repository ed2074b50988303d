// The dashboard's lesson grid: its rows, columns and selection.
#include "dashboard/ui/dashboard_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

#include "base/helper_functions.h"
#include "base/program_icons.h"
#include "dashboard/picture_canvas.h"
#include "resources/resource_strings.h"

// Copies the table into m_table, which the name readers below draw on, and rewrites cells while
// the grid's signals are blocked. Existing cells are reused, so alignment, bold and hints are set
// only when a cell is first created.
void DashboardPage::fillGrid(const TLessonTable& table) {
  m_table = table;
  const QSignalBlocker blocker(m_grid);
  // Read before setRowCount changes the count.
  const bool hadRows = m_grid->rowCount() > 0;
  m_grid->setRowCount(table.rowCount());
  QFont bold = m_grid->font();
  bold.setBold(true);
  const QString hints[] = {rs::rsdashboardtotalunlearned(), rs::rsdashboardtotalnumber(), rs::rsdashboardtotaltime(),
                           rs::rsdashboardlearnedlasttime(), rs::rsdashboardlearnedlasttimedaysago()};
  // Column c takes hints[c - 7], so column 9 gets the total time hint.
  for (int c = 7; c <= 11; ++c) m_grid->horizontalHeaderItem(c)->setToolTip(hints[c - 7]);
  for (int row = 0; row < table.rowCount(); ++row) {
    for (int c = 0; c < kLessonColumns; ++c) {
      QTableWidgetItem* item = m_grid->item(row, c);
      if (!item) {
        item = new QTableWidgetItem;
        if (c >= 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c >= 2 && c <= 6) item->setFont(bold);
        if (c >= 7) item->setToolTip(hints[c - 7]);
        m_grid->setItem(row, c, item);
      }
      // table.cell takes the column first, then the row.
      item->setText(shownText(table.cell(c, row)));
    }
  }
  // A file that just got lessons starts with the first one selected.
  if ((!hadRows || m_grid->selectedRanges().isEmpty()) && table.rowCount() > 0 &&
      m_grid->selectionModel()->selectedRows().isEmpty()) {
    // When some rows are still selected this is skipped, so a refill keeps the user's selection.
    selectOnlyRow(0);
  }
  measureLessonColumns();
}

// Natural widths are content widths floored at kMinimumLessonColumnWidth. They are kept so
// fitLessonColumns can refit to the viewport without measuring again.
void DashboardPage::measureLessonColumns() {
  m_grid->resizeColumnsToContents();
  m_naturalColumnWidths.assign(kLessonColumns, kMinimumLessonColumnWidth);
  for (int c = 0; c < kLessonColumns; ++c)
    m_naturalColumnWidths[static_cast<size_t>(c)] = std::max(kMinimumLessonColumnWidth, m_grid->columnWidth(c));
  fitLessonColumns();
}

void DashboardPage::fitLessonColumns() {
  if (m_naturalColumnWidths.empty()) return;
  // About sixteen characters of a name stay readable before other columns give way:
  // the name tells the lessons apart, the times can be read in the hint.
  const int nameMinimum = QFontMetrics(m_grid->font()).horizontalAdvance(QString(16, QLatin1Char('n')));
  const std::vector<int> widths =
      fitLessonColumnWidths(m_naturalColumnWidths, m_grid->viewport()->width(), nameMinimum);
  // Only columns whose width differs are set.
  for (int c = 0; c < kLessonColumns; ++c)
    if (m_grid->columnWidth(c) != widths[static_cast<size_t>(c)]) m_grid->setColumnWidth(c, widths[static_cast<size_t>(c)]);
}

// A fontSize of zero or less, or a family of "default" or empty, falls back to the application
// font. The family goes only to existing name cells in column 0.
void DashboardPage::updateLessonGridLayout(int fontSize, const QString& fontFamily, int rowHeight) {
  QFont font = m_grid->font();
  font.setPointSize(fontSize > 0 ? fontSize : QApplication::font().pointSize());
  m_grid->setFont(font);
  m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
  QFont names = font;
  names.setFamily(fontFamily == QLatin1String("default") || fontFamily.isEmpty() ? QApplication::font().family()
                                                                                  : fontFamily);
  for (int row = 0; row < m_grid->rowCount(); ++row)
    if (QTableWidgetItem* item = m_grid->item(row, 0)) item->setFont(names);
  measureLessonColumns();
}

// Independent of the keyboard modifiers held at the moment, unlike selectRow.

void DashboardPage::selectOnlyRow(int row) {
  QItemSelectionModel* selection = m_grid->selectionModel();
  if (row < 0 || row >= m_grid->rowCount()) {
    selection->clearSelection();
    return;
  }
  const QModelIndex index = m_grid->model()->index(row, 0);
  selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Rows come in range order, unsorted, and overlapping ranges can give a row twice.
std::vector<int> DashboardPage::selectedRows() const {
  std::vector<int> rows;
  for (const QTableWidgetSelectionRange& range : m_grid->selectedRanges())
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) rows.push_back(row);
  return rows;
}

QStringList DashboardPage::selectedLessonNames() const {
  QStringList names;
  for (const int row : selectedRows()) names << m_table.cell(0, row);
  return names;
}

// Returns the first row of the range holding the current row: with rows 3 to 6 selected and the
// cursor on 5, it gives row 3's name. If no range holds the current row, the last range's first
// row is used.
QString DashboardPage::currentLessonName() const {
  const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
  if (ranges.isEmpty()) return {};
  // The range holding the current cell is the one being worked on.
  const int current = m_grid->currentRow();
  for (const QTableWidgetSelectionRange& range : ranges)
    if (current >= range.topRow() && current <= range.bottomRow()) return m_table.cell(0, range.topRow());
  return m_table.cell(0, ranges.last().topRow());
}

QString DashboardPage::firstSelectedLessonName() const {
  const std::vector<int> rows = selectedRows();
  if (rows.empty()) return {};
  // With rows 7 and 2 to 4 selected, row 2 wins.
  return m_table.cell(0, *std::min_element(rows.begin(), rows.end()));
}

void DashboardPage::dashboard_updateLessonSelection() {
  // One SelectionState, built from the selected rows, the direction and the limit-to-30 box,
  // drives every button and count. The statistics panel is refreshed at the end.
  const SelectionState state = computeSelection(m_table, selectedRows(), m_direction, m_limitTo30->isChecked());
  m_lessonsSelected->setText(state.label);
  const int icon = scaledLength(m_scale, 22);
  // Box buttons get number icons 0 to 4 and the total button gets icon 5, each 22 units scaled by
  // m_scale.
  for (int i = 0; i < 5; ++i) {
    m_boxRange[i]->setIcon(state.buttonImages ? QIcon(QPixmap::fromImage(numberIcon(i, icon))) : QIcon());
    applyButton(m_boxRange[i], state.boxRange[i]);
    m_countBox[i]->setText(QString::number(state.boxSums[i]));
  }
  m_boxTotalRange->setIcon(state.buttonImages ? QIcon(QPixmap::fromImage(numberIcon(5, icon))) : QIcon());
  applyButton(m_boxTotalRange, state.boxTotalRange);
  applyButton(m_selectionRandom, state.selectionRandom);
  applyButton(m_selectionPepper, state.selectionPepper);
  m_countBoxTotal->setText(QString::number(state.totalSum));
  dashboard_showSelectionStatistics();
}
