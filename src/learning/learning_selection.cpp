/*
 * Turns a dashboard learning request into a query, checks that the query returns rows, and then
 * either starts a phase directly or asks the installed host to show the preview. The most recent
 * request is kept in one static selection, which learning_startFromIDs hands to the host together
 * with the new items, so the selection a phase reports is the one learning_select last wrote. The
 * host pointer is null until learning_setSelectionHost is called, and without a host, previews and
 * phases are skipped.
 */
#include "learning/learning_selection.h"

#include "base/messages.h"
#include "base/preferences.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "learning/learning_query.h"
#include "resources/resource_strings.h"

namespace {

LearningSelectionHost* g_host = nullptr;

// Function-local static: created on first use and shared by every caller in this file.
LearningSelection& currentSelection() {
  static LearningSelection selection;
  return selection;
}

}  // namespace

void learning_setSelectionHost(LearningSelectionHost* host) { g_host = host; }

const LearningSelection& learning_currentSelection() { return currentSelection(); }

QString learning_select(int type, bool allLessons, bool limitTo30, const QString& lessonName,
                        const QStringList& selectedLessons) {
  LearningSelection& selection = currentSelection();
  // Cleared first so that a lesson name from an earlier one-lesson request does not carry over
  // into a request for lesson selections.
  selection.lessonName.clear();
  selection.allLessons = allLessons;
  selection.type = type;
  // The direction is read when the request is made and stored with the selection, so it stays
  // fixed for the phase that follows.
  selection.direction = db_getSetting(QStringLiteral("LastDirection"));

  // Without a selected row no lesson matches, rather than a broken statement.
  std::int64_t lessonId = -1;
  if (learning_isOneLessonType(type) && !lessonName.isEmpty()) {
    selection.lessonName = lessonName;
    lessonId = db_getLessonID(lessonName);
  }

  QString filter;
  if (type >= 8 && type <= 15) {
    std::vector<std::int64_t> ids;
    if (!allLessons)
      for (const QString& name : selectedLessons) ids.push_back(db_getLessonID(name));
    filter = learning_lessonFilter(allLessons, ids);
  }

  const QString query = learning_buildQuery(type, limitTo30, selection.direction, lessonId, filter);
  if (query.isEmpty()) {
    showErrorMessage(rs::rslearningsqlerror());
    return query;
  }
  // Rows are counted before either path, so neither the preview nor a phase opens on an empty
  // result.
  if (db_countRows(query) > 0) {
    if (readPreferenceFlag(QString::fromLatin1(pref::NoPreview)))
      learning_startFromQuery(query);
    else if (g_host)
      g_host->showPreview(query);
  } else {
    showInformationMessage(rs::rsmiscnovocabulary());
  }
  return query;
}

void learning_startFromQuery(const QString& query) {
  TVocabularyItemArray rows;
  db_loadVocabularyArray(query, rows);
  std::vector<std::int64_t> ids;
  ids.reserve(rows.size());
  // Only the IDs are kept, in the order the query returned them.
  for (const TVocabularyItem& row : rows) ids.push_back(row.VocabularyID);
  learning_startFromIDs(ids);
}

void learning_startFromIDs(const std::vector<std::int64_t>& ids) {
  TLearningItemArray items(ids.size());
  // Every other field keeps its default: Direction "1", Attempts 0 and all flags false.
  for (std::size_t i = 0; i < ids.size(); ++i) items[i].VocabularyID = ids[i];
  if (g_host) g_host->startPhase(std::move(items), currentSelection());
}
