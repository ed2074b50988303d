#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "learning/learning_engine.h"
#include "learning/learning_types.h"

// The dashboard's lesson grid as the selection reads it: column 0 of every
// row (row 0 is the header) and the selection ranges in the grid's order.
struct LessonGridSelection {
  QStringList rowNames;
  std::vector<std::pair<int, int>> ranges;  // top and bottom row of each range
  int topRow = -1;                          // top row of the current selection, -1 when none
};

// What the selection hands on: the preview window or a new phase. The main
// window installs it; tests install their own.
class LearningSelectionHost {
public:
  virtual ~LearningSelectionHost() = default;
  virtual void showPreview(const QString& query) = 0;
  virtual void startPhase(TLearningItemArray items, const LearningSelection& selection) = 0;
};

void learning_setSelectionHost(LearningSelectionHost* host);

// Builds the query of a learning request, checks that it returns rows and
// shows the preview or starts the phase. Returns the query ("" when the
// request has none in the current direction).
QString learning_select(int type, bool allLessons, bool limitTo30, const LessonGridSelection& grid);
// Starts a phase with the items the query returns, in that order.
void learning_startFromQuery(const QString& query);
// Starts a phase with the given VocabularyIDs in the given order.
void learning_startFromIDs(const std::vector<int>& ids);

// The module state of the most recent selection.
const LearningSelection& learning_currentSelection();
