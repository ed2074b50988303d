#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A grid of text cells below one title row, as the lesson grids of the
// dashboard, the editor and the export show it. The core fills it; a window
// copies it into its grid. Data rows are counted from 0 here; in the window
// they sit below the title row.
struct TLessonTable {
  explicit TLessonTable(int columns = 2) : titles(columns) {}

  QStringList titles;              // one title per column; its size is the column count
  std::vector<QStringList> rows;   // data rows, each with one cell per column
  // The editor's lesson grid has a third check-box column: its title is three
  // blanks and every row starts unchecked ("0").
  bool editorLessons = false;

  int columnCount() const { return static_cast<int>(titles.size()); }
  int rowCount() const { return static_cast<int>(rows.size()); }
  // Empty text for a cell outside the table.
  QString cell(int column, int row) const;
  // Ignored for a cell outside the table.
  void setCell(int column, int row, const QString& value);
  // Appends a data row of empty cells and returns its index.
  int appendRow();

  bool operator==(const TLessonTable&) const = default;
};
