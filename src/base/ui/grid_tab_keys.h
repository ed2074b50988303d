#pragma once

class QAbstractItemView;

// Tab and Shift+Tab must never keep a keyboard user inside a grid. A grid
// with tab key navigation (an editable one) still steps through its cells,
// but Tab on its last cell (Shift+Tab on its first) moves on to the next
// control, also from an open cell editor, whose text is kept; a grid without
// it is left at once. Ctrl+Tab and Ctrl+Shift+Tab always leave the grid.
// Read-only grids are left at once; editable ones step through their cells
// (a window may switch this later with setTabKeyNavigation).
enum class GridTab { LeavesAtOnce, StepsThroughCells };
void gridTabKeys_install(QAbstractItemView* view, GridTab tab);
