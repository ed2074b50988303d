#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "editing/lesson_names.h"

// The lesson operations of the editor on the open vocabulary file. Each asks
// what it needs through the message interface, refuses bad input with its
// message, and returns the lesson name the editor should select when it
// rebuilds ("" for none), or std::nullopt when nothing was changed.

// Adds a lesson; the input box is pre-filled with the selected lesson's name.
std::optional<QString> lessons_add(const QString& selectedLesson);
// Renames the selected lesson, proposing a year-month-day name when the
// preference asks for it.
std::optional<QString> lessons_rename(const QString& selectedLesson);
// Moves the items of the checked lessons into a new lesson and removes the
// checked lessons with their statistics. lessonCount is the number of lessons
// the grid lists.
std::optional<QString> lessons_merge(int lessonCount, const QStringList& checkedLessons);
// Removes the checked lessons with their items and statistics after a question.
std::optional<QString> lessons_delete(const QStringList& checkedLessons);
// The item count of the selected lesson when it can be split (two items or
// more); otherwise shows why not and returns std::nullopt.
std::optional<int> lessons_countForSplit(const QString& selectedLesson);
// Moves the items of the lesson, in item order, into the parts of the plan;
// a part whose name exists already receives its items in that lesson.
void lessons_split(const QString& lessonName, const SplitPlan& plan);
