/*
 * Turns the rows of an import grid into new vocabulary items. It checks the chosen columns and
 * lesson names, shows an error box for the first refusal it meets, then hands all checked rows
 * with their lesson names to the data layer in one call. import_titleRowCount finds the leading
 * title and author rows. import_autoCheck leaves those rows unchecked and checks each later row
 * whose language pair is not yet stored.
 */
#include "exchange/import_vocabulary.h"

#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "data/definitions.h"
#include "data/lessons.h"
#include "resources/resource_strings.h"

namespace {

// An index out of range, including -1 for a column that was not chosen, gives an empty string, so
// optional columns need no separate test.
QString field(const QStringList& row, int index) {
  return index >= 0 && index < row.size() ? row.at(index) : QString();
}

// Language 1 is tested first, so when neither column is chosen only its message is shown.
bool languageColumnsChosen(const ImportColumns& columns) {
  if (columns.language1 < 0) {
    showErrorMessage(rs::rscsvimportselectcolumnlanguage1());
    return false;
  }
  if (columns.language2 < 0) {
    showErrorMessage(rs::rscsvimportselectcolumnlanguage2());
    return false;
  }
  return true;
}

}  // namespace

size_t import_titleRowCount(const std::vector<QStringList>& rows) {
  size_t count = 0;
  // Counting stops at the first row whose first field starts with neither prefix: rows "Title: X",
  // "Author: Y", "dog", "Title: Z" give 2. No rows give 0.
  for (; count < rows.size(); ++count) {
    const QString first = trimText(field(rows[count], 0));
    if (!first.startsWith(QLatin1String("Title:")) && !first.startsWith(QLatin1String("Author:"))) break;
  }
  return count;
}

bool import_autoCheck(const ImportRows& grid, const ImportColumns& columns, std::vector<char>& checks) {
  if (!languageColumnsChosen(columns)) return false;
  // The title rows keep the 0 from this assign. A refusal returns before this line, so the checks
  // stay as they were.
  checks.assign(grid.rows.size(), 0);
  for (size_t r = import_titleRowCount(grid.rows); r < grid.rows.size(); ++r) {
    const QStringList& row = grid.rows[r];
    // Both values are trimmed before the lookup.
    checks[r] =
        db_existsVocabularyPair(trimText(field(row, columns.language1)), trimText(field(row, columns.language2))) ? 0
                                                                                                                  : 1;
  }
  return true;
}

bool import_vocabulary(const ImportRows& grid, const ImportColumns& columns, bool allIntoOneLesson,
                       const QString& oneLessonName, const std::function<void(int)>& progress) {
  const QString lessonName = trimText(oneLessonName);
  if (std::count(grid.checked.begin(), grid.checked.end(), 1) == 0) {
    showErrorMessage(rs::rscsvimportnocheckboxes());
    return false;
  }
  if (allIntoOneLesson && lessonName.isEmpty()) {
    showErrorMessage(rs::rscsvimportnolessonname());
    return false;
  }
  if (!allIntoOneLesson && columns.lesson < 0) {
    showErrorMessage(rs::rscsvimportselectcolumnlesson());
    return false;
  }
  // Every row counts here, checked or not, even when one lesson takes all.
  if (columns.lesson >= 0) {
    for (const QStringList& row : grid.rows) {
      if (trimText(field(row, columns.lesson)).isEmpty()) {
        showErrorMessage(rs::rscsvimportemptylessonnames());
        return false;
      }
    }
  }
  if (!languageColumnsChosen(columns)) return false;

  // Every imported item starts in this one box for both directions.
  const int box = getStartingBox();
  TVocabularyItemArray items;
  QStringList lessons;
  const size_t checkedCount = static_cast<size_t>(std::count(grid.checked.begin(), grid.checked.end(), 1));
  items.reserve(checkedCount);
  lessons.reserve(static_cast<qsizetype>(checkedCount));
  for (size_t r = 0; r < grid.rows.size(); ++r) {
    if (!grid.checked[r]) continue;
    const QStringList& row = grid.rows[r];
    // lessons runs parallel to items: entry i names the lesson of item i.
    lessons.append(allIntoOneLesson ? lessonName : field(row, columns.lesson));
    TVocabularyItem& item = items.emplace_back();
    item.Language1 = field(row, columns.language1);
    item.Language2 = field(row, columns.language2);
    item.Synonyms1 = field(row, columns.synonyms1);
    item.Synonyms2 = field(row, columns.synonyms2);
    item.Pronunciation1 = field(row, columns.pronunciation1);
    item.Pronunciation2 = field(row, columns.pronunciation2);
    item.Comment = field(row, columns.comment);
    item.Box12 = box;
    item.Box21 = box;
    // Rows fill 0..300 of the 1000 scale, reported every 8192nd row. For example, row 16384 of
    // 32768 gives 150. The database write then moves progress from 300 to 1000.
    if (progress && r % 8192 == 0) progress(static_cast<int>(300 * r / grid.rows.size()));
  }
  if (progress) progress(300);
  // Lessons and items in one transaction: one commit instead of one per new
  // lesson, and a failure leaves no lessons of a half import behind.
  // A failed write has already been reported; the caller must not announce
  // an import that did not happen.
  if (!db_addVocabularyItemsToLessons(items, lessons)) return false;
  if (progress) progress(1000);
  return true;
}
