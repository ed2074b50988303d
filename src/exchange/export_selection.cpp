/*
 * Builds the SQL that exports the vocabulary of chosen lessons and turns its result into grid
 * rows. Fields are indices into kFieldColumns, so a field list picks and orders the selected
 * columns. export_loadVocabularyRows resolves the checked lesson names to IDs, runs the statement
 * through db_loadTextRows and turns the lesson ID column into lesson names. export_selectedValues
 * instead picks checked rows and fields from rows already held.
 */
#include "exchange/export_selection.h"

#include <QHash>
#include <QSet>

#include <iterator>
#include <numeric>

#include "base/helper_functions.h"
#include "data/definitions.h"
#include "data/file_report.h"
#include "data/lessons.h"

namespace {

// The columns of the grid's fields; the lesson is read as its ID.
constexpr const char* kFieldColumns[] = {"Vocabulary.LessonsID", "Language1",      "Language2",      "Synonyms1",
                                         "Synonyms2",            "Pronunciation1", "Pronunciation2", "Comment"};
constexpr int kFieldCount = static_cast<int>(std::size(kFieldColumns));

}  // namespace

const std::vector<int>& export_allFields() {
  // Built once on first call: the indices 0 to kFieldCount - 1, every field in table order.
  static const std::vector<int> all = [] {
    std::vector<int> fields(kFieldCount);
    std::iota(fields.begin(), fields.end(), 0);
    return fields;
  }();
  return all;
}

namespace {

// The rest of both statements: the chosen lessons (as IDs), in the grid's order.
QString chosenItemsClause(const std::vector<std::int64_t>& lessonIds, bool allLessons) {
  QString filter;
  if (!allLessons) {
    QStringList ids;
    for (std::int64_t id : lessonIds) ids.append(QString::number(id));
    // When every lesson is chosen, no IN filter is written and the statement reads all lessons.
    filter = QStringLiteral("AND Vocabulary.LessonsID IN (%1) ").arg(ids.join(QLatin1Char(',')));
  }
  return QStringLiteral(" from Vocabulary, Lessons where Vocabulary.LessonsID = Lessons.LessonsID ") + filter +
         QStringLiteral("order by Name asc, VocabularyID asc");
}

}  // namespace

QString export_vocabularyStatement(const std::vector<std::int64_t>& lessonIds, bool allLessons,
                                   const std::vector<int>& fields) {
  // The chosen fields alone: the others would only be sorted and read.
  QStringList columns;
  for (const int field : fields)
    columns << QString::fromLatin1(field >= 0 && field < kFieldCount ? kFieldColumns[field] : "NULL");
  return QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + chosenItemsClause(lessonIds, allLessons);
}

QString export_wholeItemsStatement(const std::vector<std::int64_t>& lessonIds, bool allLessons) {
  return QStringLiteral("select *") + chosenItemsClause(lessonIds, allLessons);
}

std::vector<QStringList> export_loadVocabularyRows(const std::vector<std::int64_t>& lessonIds, const QStringList& lessonNames,
                                                   const std::vector<char>& checked, const std::vector<int>& fields) {
  // Only as many entries are used as the shortest of the three lists holds.
  const size_t count = std::min({lessonIds.size(), static_cast<size_t>(lessonNames.size()), checked.size()});
  QSet<QString> chosenNames;
  bool all = true;
  for (size_t i = 0; i < count; ++i) {
    if (checked[i])
      chosenNames.insert(trimText(lessonNames.at(static_cast<qsizetype>(i))));
    else
      all = false;
  }
  // With no lesson checked, no statement is run and no rows are returned.
  if (chosenNames.isEmpty()) return {};
  std::vector<std::int64_t> chosenIds;
  QHash<std::int64_t, QString> nameOf;
  for (size_t i = 0; i < count; ++i) {
    const QString& name = lessonNames.at(static_cast<qsizetype>(i));
    nameOf.insert(lessonIds[i], name);
    if (chosenNames.contains(trimText(name))) chosenIds.push_back(lessonIds[i]);
  }
  std::vector<QStringList> rows = db_loadTextRows(export_vocabularyStatement(chosenIds, all, fields));
  // The lesson, read as its ID, becomes its name in the grid.
  for (size_t f = 0; f < fields.size(); ++f) {
    // Field 0 is the lesson ID. Each column holding it gets the lesson's name, and an ID missing
    // from nameOf gives an empty value.
    if (fields[f] != 0) continue;
    const auto column = static_cast<qsizetype>(f);
    for (QStringList& row : rows)
      if (column < row.size()) row[column] = nameOf.value(row.at(column).toLongLong());
  }
  return rows;
}

std::vector<QStringList> export_selectedValues(const std::vector<QStringList>& rows, const std::vector<char>& checked,
                                               const std::vector<int>& fields) {
  std::vector<QStringList> values;
  for (size_t r = 0; r < rows.size() && r < checked.size(); ++r) {
    if (!checked[r]) continue;
    QStringList line;
    // Here each field is a position in the stored row; a position past the row's end gives an
    // empty value.
    for (int f : fields) line.append(f >= 0 && f < rows[r].size() ? rows[r].at(f) : QString());
    values.push_back(std::move(line));
  }
  return values;
}
