#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "data/definitions.h"
#include "data/lesson_table.h"

// Every read and write of the tables Lessons and Vocabulary. Each operation
// reports its own database errors ("Database error" box) and returns the
// default named below; records it was to fill keep what they held.
// Lesson names and every other text are bound as parameters, never spliced
// into the statement; texts written to the file are trimmed unless stated.
// A write returns true when it was committed.

// ---- Lessons ----

// Lessons are found by their name trimmed of characters below 33 at both ends
// (case-sensitive), an exact match first.
// Whether a lesson of that name exists. Default false.
bool db_existsLesson(const QString& name);
// Adds a lesson with the trimmed name unless a lesson of that trimmed name
// exists already (then nothing is written and the result is false).
bool db_addLesson(const QString& name);
// LessonsID of the lesson of that name; -1 when none.
std::int64_t db_getLessonID(const QString& name);
// Name of the lesson; "" when none.
QString db_getLessonName(std::int64_t lessonId);
// Appends every lesson name in ascending order; the list is not cleared.
void db_getLessonNames(QStringList& names);
// Renames the lesson called oldName to the trimmed new name; false when there
// is no such lesson.
bool db_renameLesson(const QString& oldName, const QString& newName);
// Deletes the lesson's items and the lesson in one transaction; its
// statistics rows stay (db_deleteStatisticsOfLesson removes them).
bool db_deleteLesson(std::int64_t lessonId);
// Sets the table to its lesson rows, ordered by name: column firstColumn gets
// the name, firstColumn + 1 the item count (0 for an empty lesson) and, for the
// editor's table, firstColumn + 2 gets "0". With setTitles the titles of
// columns 0 and 1 are "Name" and "Count". When lessonIds is given, the
// LessonsIDs are appended to it in row order.
void db_fillLessonTable(TLessonTable& table, bool setTitles, int firstColumn = 0,
                        std::vector<std::int64_t>* lessonIds = nullptr);

// ---- Single items ----

// Inserts the item (texts trimmed); its VocabularyID is ignored.
bool db_addVocabularyItem(const TVocabularyItem& item);
// Writes the ten texts (trimmed); lesson, boxes, dates and counters stay.
bool db_updateVocabularyItem(const TVocabularyItem& item);
// Writes the five texts of the multi-file editor (trimmed).
bool db_updateMultiEditorItem(const TMultiEditorVocabularyItem& item);
// The same for several items in one transaction: all are written or none.
bool db_updateMultiEditorItems(const std::vector<const TMultiEditorVocabularyItem*>& items);
// Field 1 Language1, 2 Synonyms1, 3 Language2, 4 Synonyms2, 5 Comment; the
// value is stored as given, not trimmed. Nothing for ID -1 or another field.
bool db_updateVocabularyField(std::int64_t vocabularyId, int field, const QString& value);
bool db_deleteVocabularyItem(std::int64_t vocabularyId);
// Fills the record from the row; unchanged when there is no such row.
void db_loadVocabularyItem(std::int64_t vocabularyId, TVocabularyItem& item);
// The position-th item (1-based, VocabularyID order) of the named lesson;
// position 0 counts as 1. Unchanged when the lesson or position is missing.
void db_loadVocabularyItemByPosition(int position, const QString& lessonName, TVocabularyItem& item);
// 1-based position of the item inside the named lesson; -1 when not there.
int db_getPositionInLesson(std::int64_t vocabularyId, const QString& lessonName);
// Whether an item has exactly these two texts (trimmed, case-sensitive).
bool db_existsVocabularyPair(const QString& language1, const QString& language2);

// ---- Moving items between lessons ----

bool db_moveAllVocabulary(std::int64_t oldLessonId, std::int64_t newLessonId);
// Moves the first count items (VocabularyID order) of the old lesson.
bool db_moveFirstVocabulary(std::int64_t oldLessonId, std::int64_t newLessonId, int count);
// Moves the listed items (negative IDs skipped) in one statement; rolled back
// on error. Nothing happens for an empty list or a negative lesson.
bool db_moveVocabularyItems(const std::vector<std::int64_t>& vocabularyIds, std::int64_t newLessonId);

// ---- Lists, counts and searches ----

// Rows of a complete SELECT statement; -1 when it yields no row or fails.
int db_countRows(const QString& statement);
// Fills the array from a complete SELECT returning all Vocabulary columns;
// empty when the statement yields no row or fails.
void db_loadVocabularyArray(const QString& statement, TVocabularyItemArray& items);
// What the learning preview lists of an item.
struct TPreviewItem {
  std::int64_t VocabularyID = 0;
  std::int64_t LessonsID = 0;
  QString Language1;
  QString Language2;
  int Box12 = 0;
  int Box21 = 0;
};
using TPreviewItemArray = std::vector<TPreviewItem>;
// As db_loadVocabularyArray, keeping only the preview's columns: a selection
// of a whole large file stays small in memory.
void db_loadPreviewItems(const QString& statement, TPreviewItemArray& items);
// Items whose lesson exists; -1 on error.
int db_countVocabulary();
// Items of the lesson; 0 for an empty or unknown lesson, -1 on error.
int db_countVocabularyOfLesson(std::int64_t lessonId);
// Items whose comment contains "[X]" (x in either case), lesson or not; -1 on error.
int db_countMarkedVocabulary();
bool db_isVocabularyEmpty();
bool db_isStatisticsEmpty();
// Inserts all items in one transaction: either every item is stored or, when
// one insert fails, none is (the error is shown and the result is false).
bool db_addVocabularyItems(const TVocabularyItemArray& items);
// Inserts every item into the lesson named at the same position (trimmed):
// a lesson of that name is reused, a missing one is added. Lessons and items
// go in one transaction, so an import is stored whole or not at all (the
// error is shown and the result is false). The items' LessonsIDs are ignored.
// Lessons named in alsoLessons are added too when missing, even without items.
bool db_addVocabularyItemsToLessons(const TVocabularyItemArray& items, const QStringList& lessonNames,
                                    const QStringList& alsoLessons = {});
// Every item whose lesson exists, by lesson name and then VocabularyID.
void db_loadAllVocabularyWithLesson(TDuplicateItemArray& items);
// Items whose lesson exists matching the search's condition, which begins
// with " and" and refers to :PSP, bound to "%" + searchText + "%".
void db_searchVocabulary(const QString& searchText, const QString& condition, TDuplicateItemArray& items);
// Items (with an existing lesson) whose text in the chosen language matches
// another item's text under LIKE either way round (equal up to ASCII case, or
// through "%"/"_" in one of them); with onlyLearned both items must have been
// learned in some direction. Ordered by the compared text (bytewise), then
// VocabularyID. For language 2 the record's Language1/Synonyms1 hold the
// item's language-2 texts and Language2/Synonyms2 its language-1 texts.
void db_findDuplicates(bool language1, bool onlyLearned, TDuplicateItemArray& items);
