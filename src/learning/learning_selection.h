#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "learning/learning_engine.h"
#include "learning/learning_types.h"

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
// shows the preview or starts the phase. `lessonName` is the lesson in the
// top row of the dashboard's selection ("" when none), `selectedLessons` the
// names of the selected rows range by range. Returns the query ("" when the
// request has none in the current direction).
QString learning_select(int type, bool allLessons, bool limitTo30, const QString& lessonName,
                        const QStringList& selectedLessons);
// Starts a phase with the items the query returns, in that order.
void learning_startFromQuery(const QString& query);
// Starts a phase with the given VocabularyIDs in the given order.
void learning_startFromIDs(const std::vector<std::int64_t>& ids);

// The module state of the most recent selection.
const LearningSelection& learning_currentSelection();
