#include "exchange/import_vocabulary.h"

#include <QHash>

#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "data/definitions.h"
#include "data/lessons.h"
#include "resources/resource_strings.h"

namespace {

QString field(const QStringList& row, int index) {
  return index >= 0 && index < row.size() ? row.at(index) : QString();
}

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

bool import_autoCheck(const ImportRows& grid, const ImportColumns& columns, std::vector<char>& checks) {
  if (!languageColumnsChosen(columns)) return false;
  checks.assign(grid.rows.size(), 0);
  for (size_t r = 0; r < grid.rows.size(); ++r) {
    const QStringList& row = grid.rows[r];
    checks[r] = db_existsVocabularyPair(trimText(field(row, columns.language1)),
                                        trimText(field(row, columns.language2)))
                    ? 0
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

  const auto report = [&](size_t done, int from, int to) {
    if (progress && !grid.rows.empty()) progress(from + static_cast<int>((to - from) * done / grid.rows.size()));
  };
  // A lesson is added (or found) and looked up once per distinct name: the
  // outcome is the same as once per row, without 100,000 round trips.
  QHash<QString, int> lessonIds;
  int oneLessonId = -1;
  if (allIntoOneLesson) {
    db_addLesson(lessonName);
    oneLessonId = db_getLessonID(lessonName);
  } else {
    for (size_t r = 0; r < grid.rows.size(); ++r) {
      if (!grid.checked[r]) continue;
      const QString name = trimText(field(grid.rows[r], columns.lesson));
      if (lessonIds.contains(name)) continue;
      db_addLesson(name);
      lessonIds.insert(name, db_getLessonID(name));
      if (r % 4096 == 0) report(r, 0, 300);
    }
  }

  const int box = getStartingBox();
  TVocabularyItemArray items;
  items.reserve(static_cast<size_t>(std::count(grid.checked.begin(), grid.checked.end(), 1)));
  for (size_t r = 0; r < grid.rows.size(); ++r) {
    if (!grid.checked[r]) continue;
    const QStringList& row = grid.rows[r];
    TVocabularyItem& item = items.emplace_back();
    item.LessonsID = allIntoOneLesson ? oneLessonId : lessonIds.value(trimText(field(row, columns.lesson)), -1);
    item.Language1 = field(row, columns.language1);
    item.Language2 = field(row, columns.language2);
    item.Synonyms1 = field(row, columns.synonyms1);
    item.Synonyms2 = field(row, columns.synonyms2);
    item.Pronunciation1 = field(row, columns.pronunciation1);
    item.Pronunciation2 = field(row, columns.pronunciation2);
    item.Comment = field(row, columns.comment);
    item.Box12 = box;
    item.Box21 = box;
    if (r % 4096 == 0) report(r, 300, 500);
  }
  if (progress) progress(500);
  if (!items.empty()) db_addVocabularyItems(items);
  if (progress) progress(1000);
  return true;
}
