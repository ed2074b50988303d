#pragma once

#include <QColor>
#include <QImage>

#include "base/drawn_icons.h"  // boxColour

// The icons of the dashboard's image lists, drawn by the program itself so
// that they stay sharp at every display scale.

// Learning pictures: 0 classic, 1 patience, 2..6 boxes 1..5, 7 all boxes,
// 8 boxes 4 and 5, 9 random selection, 10 wizard, 11 direction 1->2,
// 12 direction 2->1, 13 mixed direction, 14 quick check, 15 keyboard.
QImage learningIcon(int index, int size = 16);

// Box digits and headers: 0..4 boxes 1..5, 5 all boxes.
QImage numberIcon(int index, int size = 16);

// Small icons of the dashboard: 0 direction 1->2, 1 direction 2->1, 2 mixed
// direction; grid headers 8 learning phases, 9 total time, 10 learned last,
// 11 days ago, 14 never learned.
QImage smallIcon(int index, int size = 16);

// Icons of the dashboard's buttons and "Recently" box.
enum class DashboardIcon {
  CloseFile,
  Editor,
  Toolbox,
  Diary,
  Search,
  LessonOverview,
  Last24Hours,
  Last72Hours,
  Queue,
  Unlearned,
  FileSettings,
  ImportCsv,
};
QImage dashboardIcon(DashboardIcon which, int size = 24);
