#pragma once

class QTableView;

// Look shared by the import and export grids: alternate row colour, lines.
void exchange_styleGrid(QTableView* grid);
// The learner's font and default row height; with adjustRowHeights every row
// of a CsvTableModel is as high as its cell with the most lines.
void exchange_applyGridFont(QTableView* grid, bool adjustRowHeights);
