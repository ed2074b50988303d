#pragma once

#include <QColor>
#include <QImage>

#include "base/drawn_icons.h"  // boxColour

// The icons of the main window's image lists, drawn by the program itself so
// that they stay sharp at every display scale: the learning pictures, the box
// digits, the small icons of the grids and the tool icons no theme has.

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

// Tool icons of the pages' buttons and of the "Recently" figures.
enum class ToolIcon {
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
  FirstItem,
  PreviousItem,
  NextItem,
  LastItem,
  Play,
  Stop,
  BackToDashboard,
  MergeLessons,
  CharacterTable,
  CopyToClipboard,
  MoveUp,
  MoveDown,
  SearchUpwards,
  SearchDownwards,
  ChooseFile,
  UseCurrentFile,
  ClearLine,
};
QImage toolIcon(ToolIcon which, int size = 24);
