#include "exchange/export_selection.h"

#include <QHash>
#include <QSet>

#include "base/helper_functions.h"
#include "data/definitions.h"
#include "data/lessons.h"

QString export_vocabularyStatement(const std::vector<std::int64_t>& lessonIds, bool allLessons) {
  QString filter;
  if (!allLessons) {
    QStringList ids;
    for (std::int64_t id : lessonIds) ids.append(QString::number(id));
    filter = QStringLiteral("AND Vocabulary.LessonsID IN (%1) ").arg(ids.join(QLatin1Char(',')));
  }
  return QStringLiteral("select * from Vocabulary, Lessons where Vocabulary.LessonsID = Lessons.LessonsID ") + filter +
         QStringLiteral("order by Name asc, VocabularyID asc");
}

std::vector<QStringList> export_loadVocabularyRows(const std::vector<std::int64_t>& lessonIds, const QStringList& lessonNames,
                                                   const std::vector<char>& checked) {
  const size_t count = std::min({lessonIds.size(), static_cast<size_t>(lessonNames.size()), checked.size()});
  QSet<QString> chosenNames;
  bool all = true;
  for (size_t i = 0; i < count; ++i) {
    if (checked[i])
      chosenNames.insert(trimText(lessonNames.at(static_cast<qsizetype>(i))));
    else
      all = false;
  }
  if (chosenNames.isEmpty()) return {};
  std::vector<std::int64_t> chosenIds;
  QHash<std::int64_t, QString> nameOf;
  for (size_t i = 0; i < count; ++i) {
    const QString& name = lessonNames.at(static_cast<qsizetype>(i));
    nameOf.insert(lessonIds[i], name);
    if (chosenNames.contains(trimText(name))) chosenIds.push_back(lessonIds[i]);
  }
  TVocabularyItemArray items;
  db_loadVocabularyArray(export_vocabularyStatement(chosenIds, all), items);
  std::vector<QStringList> rows;
  rows.reserve(items.size());
  for (const TVocabularyItem& item : items)
    rows.push_back({nameOf.value(item.LessonsID), item.Language1, item.Language2, item.Synonyms1, item.Synonyms2,
                    item.Pronunciation1, item.Pronunciation2, item.Comment});
  return rows;
}

std::vector<QStringList> export_selectedValues(const std::vector<QStringList>& rows, const std::vector<char>& checked,
                                               const std::vector<int>& fields) {
  std::vector<QStringList> values;
  for (size_t r = 0; r < rows.size() && r < checked.size(); ++r) {
    if (!checked[r]) continue;
    QStringList line;
    for (int f : fields) line.append(f >= 0 && f < rows[r].size() ? rows[r].at(f) : QString());
    values.push_back(std::move(line));
  }
  return values;
}
