/*
 * Runs the lesson editor's add, rename, merge, delete and split commands. Each command asks
 * through messageInterface, checks names against db_existsLesson, and then changes the database.
 * The return values follow one rule: std::nullopt means cancelled or rejected, and the error
 * message has already been shown. lessons_add returns the new name, while rename, merge and delete
 * return an empty string on success. lessons_countForSplit comes before lessons_split and gives
 * the item count that planSplit needs.
 */
#include "editing/lesson_operations.h"

#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "data/lessons.h"
#include "data/statistics.h"
#include "editing/wait_cursor.h"
#include "resources/resource_strings.h"

// The prompt is prefilled with the trimmed selected name. The entered name is trimmed before the
// empty and duplicate checks, so " A " and "A" are the same name.
std::optional<QString> lessons_add(const QString& selectedLesson) {
  const std::optional<QString> entered = messageInterface().inputText(
      rs::rseditoraddlessontitle(), rs::rseditoraddlessondescription(), trimText(selectedLesson));
  if (!entered) return std::nullopt;
  const QString name = trimText(*entered);
  if (name.isEmpty()) {
    showErrorMessage(rs::rseditoraddlessonemptyentry());
    return std::nullopt;
  }
  if (db_existsLesson(name)) {
    showErrorMessage(rs::rseditoraddlessonalreadyexists());
    return std::nullopt;
  }
  db_addLesson(name);
  return name;
}

std::optional<QString> lessons_rename(const QString& selectedLesson) {
  const QString oldName = trimText(selectedLesson);
  if (oldName.isEmpty()) {
    showErrorMessage(rs::rseditornolessonselected());
    return std::nullopt;
  }
  QString proposal = oldName;
  // The proposal changes only when the preference is set and the name begins with a valid
  // DD.MM.YYYY date.
  if (readPreferenceFlag(QString::fromLatin1(pref::RenameLessonsSuggestYMD)))
    proposal = proposeYearMonthDayName(oldName);
  const std::optional<QString> entered = messageInterface().inputText(
      rs::rseditorrenamelessontitle(), rs::rseditorrenamelessondescription(), proposal);
  if (!entered) return std::nullopt;
  const QString newName = trimText(*entered);
  // A lesson without a name could never be selected for renaming again.
  if (newName.isEmpty()) {
    showErrorMessage(rs::rseditoraddlessonemptyentry());
    return std::nullopt;
  }
  // This check also rejects the old name entered unchanged, because that lesson exists.
  if (db_existsLesson(newName)) {
    showErrorMessage(rs::rslessonrenamelessonalreadyexists());
    return std::nullopt;
  }
  db_renameLesson(oldName, newName);
  return QString();
}

std::optional<QString> lessons_merge(int lessonCount, const QStringList& checkedLessons) {
  if (lessonCount < 1) {
    showErrorMessage(rs::rseditormergelessonsempty());
    return std::nullopt;
  }
  if (checkedLessons.size() < 2) {
    showErrorMessage(rs::rseditormergelessonsatleasttwo());
    return std::nullopt;
  }
  const std::optional<QString> entered =
      messageInterface().inputText(rs::rseditormergelessonstitle(), rs::rseditormergelessonsdescription(), QString());
  if (!entered) return std::nullopt;
  const QString name = trimText(*entered);
  if (name.isEmpty()) {
    showErrorMessage(rs::rseditormergelessonsnameempty());
    return std::nullopt;
  }
  if (db_existsLesson(name)) {
    showErrorMessage(rs::rseditormergelessonslessonalreadyexists());
    return std::nullopt;
  }
  // Button 0 confirms and button 1, "no", is the default. Any other answer leaves the database
  // untouched.
  const int answer = messageInterface().askQuestion(
      rs::rsmessageboxquestion(), rs::rseditormergelessonsconfirmation(),
      {rs::rseditormergelessonsconfirmationyes(), rs::rsmessageboxno()}, 1);
  if (answer != 0) return std::nullopt;

  db_addLesson(name);
  const std::int64_t newId = db_getLessonID(name);
  // Without the new lesson's ID the items would be moved out of every lesson.
  if (newId < 0) return QString();
  // The wait cursor stays on until the function returns.
  const WaitCursor wait;
  for (const QString& lesson : checkedLessons) {
    const std::int64_t oldId = db_getLessonID(lesson);
    // A checked name with no lesson ID is skipped, and the remaining lessons are still merged.
    if (oldId < 0) continue;
    // The items are moved first. Only then are the old lesson and its statistics deleted.
    db_moveAllVocabulary(oldId, newId);
    db_deleteLesson(oldId);
    db_deleteStatisticsOfLesson(oldId);
  }
  return QString();
}

// The question shows the number of checked lessons. "No" is the default, so pressing Enter keeps
// the lessons.
std::optional<QString> lessons_delete(const QStringList& checkedLessons) {
  if (checkedLessons.isEmpty()) {
    showErrorMessage(rs::rseditornolessonsselected());
    return std::nullopt;
  }
  const QString question = rs::rseditorselectedlessonscount() + QLatin1Char(' ') +
                           QString::number(checkedLessons.size()) + QStringLiteral("\n\n") +
                           rs::rseditordeletelessonsconfirmationquestion();
  if (!askYesNoQuestion(question, DefaultAnswer::No)) return std::nullopt;
  const WaitCursor wait;
  for (const QString& lesson : checkedLessons) {
    const std::int64_t id = db_getLessonID(lesson);
    if (id < 0) continue;
    db_deleteLesson(id);
    db_deleteStatisticsOfLesson(id);
  }
  return QString();
}

std::optional<int> lessons_countForSplit(const QString& selectedLesson) {
  const QString name = trimText(selectedLesson);
  if (name.isEmpty()) {
    showErrorMessage(rs::rseditornolessonselected());
    return std::nullopt;
  }
  const int count = db_countVocabularyOfLesson(db_getLessonID(name));
  // Splitting needs at least two items, so an empty or one-item lesson is rejected here.
  if (count < 2) {
    showErrorMessage(rs::rseditorsplitlessonatleasttwo());
    return std::nullopt;
  }
  return count;
}

// The old lesson keeps its name and is not deleted; parts are added in plan order. For example, 7
// items with size 3 give three part names, and db_moveFirstVocabulary is called with size 3 for
// each part.
void lessons_split(const QString& lessonName, const SplitPlan& plan) {
  const std::int64_t oldId = db_getLessonID(lessonName);
  // An unknown lesson name makes the split do nothing.
  if (oldId < 0) return;
  const WaitCursor wait;
  for (const QString& part : plan.names) {
    db_addLesson(part);
    const std::int64_t newId = db_getLessonID(part);
    // Items moved to a lesson ID that does not exist would vanish from every lesson.
    if (newId < 0) continue;
    db_moveFirstVocabulary(oldId, newId, plan.size);
  }
}
