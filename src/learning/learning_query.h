#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The SQL text of a learning request. Only integers the program computed (box
// digits, lesson IDs) enter the text; nothing typed by the learner does.

// The lesson filter of types 8..15: "1=1 " for all lessons, otherwise the
// LessonsIDs of the selected rows range by range, "(LessonsID=4 OR
// LessonsID=7) ". A lesson may appear twice when two ranges hold it.
QString learning_lessonFilter(bool allLessons, const std::vector<std::int64_t>& selectedLessonIds);

// The wizard's query for direction "1" or "2"; "" for any other direction.
QString learning_wizardQuery(const QString& direction);

// The query of a learning type. `lessonId` is the one lesson of types 1..7,
// `lessonFilter` the filter of types 8..15. "" when the type has no query in
// this direction (box-specific types and the wizard outside "1" and "2").
QString learning_buildQuery(int type, bool limitTo30, const QString& direction, std::int64_t lessonId,
                            const QString& lessonFilter);
