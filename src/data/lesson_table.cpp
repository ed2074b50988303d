/*
 * Gives bounds-checked access to the cells of a TLessonTable. Each row's own length, not the title
 * count, limits its columns, and appended rows get one empty cell per title.
 */
#include "data/lesson_table.h"

QString TLessonTable::cell(int column, int row) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= rows[row].size()) return {};
  return rows[row].at(column);
}

void TLessonTable::setCell(int column, int row, const QString& value) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= rows[row].size()) return;
  rows[row][column] = value;
}

int TLessonTable::appendRow() {
  rows.emplace_back(QStringList(columnCount()));
  return rowCount() - 1;
}
