/*
 * Builds the SQL text for each learning type from a few parts: a one-lesson or lesson-filter base,
 * a box condition in the chosen direction, random order and an optional limit of 30. boxColumn
 * maps direction "1" or "2" to a box column and returns "" for any other direction. Every
 * box-dependent branch checks for that "" and then leaves the whole query empty. The wizard query
 * ranks items by how far past their box's interval they are.
 */
#include "learning/learning_query.h"

#include "learning/learning_types.h"

namespace {

// Direction "1" gives Box12 and "2" gives Box21, in two spellings because the selection types use
// the capitalised one; "3" or any other text gives "".
QString boxColumn(const QString& direction, bool capitals) {
  if (direction == QLatin1String("1")) return QLatin1String(capitals ? "BOX12" : "Box12");
  if (direction == QLatin1String("2")) return QLatin1String(capitals ? "BOX21" : "Box21");
  return {};
}

}  // namespace

QString learning_lessonFilter(bool allLessons, const std::vector<std::int64_t>& selectedLessonIds) {
  // "1=1 " keeps the "AND ..." that the selection types append valid when no lesson restriction
  // applies.
  if (allLessons) return QStringLiteral("1=1 ");
  QString filter;
  // The first ID opens the bracket and later ones join with " OR ", so IDs 4 and 7 give
  // "(LessonsID=4 OR LessonsID=7", which the return then closes.
  for (const std::int64_t id : selectedLessonIds)
    filter += (filter.isEmpty() ? QStringLiteral("(") : QStringLiteral(" OR ")) + QStringLiteral("LessonsID=") +
              QString::number(id);
  return filter + QStringLiteral(") ");
}

QString learning_wizardQuery(const QString& direction) {
  const QString box = boxColumn(direction, false);
  if (box.isEmpty()) return {};
  const QString lastLearned = direction == QLatin1String("1") ? QStringLiteral("LastLearned12")
                                                             : QStringLiteral("LastLearned21");
  // The number of days since the item was last learned in this direction, taken from the
  // difference of Unix seconds divided by 86400 and rounded to four places; coalesce gives -99999
  // when the date is null.
  const QString days = QStringLiteral(
                           "coalesce(round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\",") +
                       lastLearned + QStringLiteral("))/86400.0, 4), -99999.0)");
  QString query = QStringLiteral("select * from Vocabulary as a left join (select case(") + box +
                  QStringLiteral(")");
  // Each box is paired with an interval: i=0 gives box 5 with 1 and i=4 gives box 1 with 81. An
  // item in box 5 last learned 3 days ago therefore scores 3-1=2.
  const int intervals[] = {1, 3, 9, 27, 81};  // boxes 5 down to 1
  for (int i = 0; i < 5; ++i)
    query += QStringLiteral(" when ") + QString::number(5 - i) + QStringLiteral(" then ") + days +
             QStringLiteral("-") + QString::number(intervals[i]);
  // The inner select ranks all vocabulary by daysdifference, largest first, breaks ties randomly
  // and keeps 30 rows; the join returns those rows' full columns in random order. Box values
  // outside 1..5 score -100000 and sort last.
  query += QStringLiteral(
      " else -100000 end as daysdifference, VocabularyID from Vocabulary order by daysdifference desc, random() "
      "limit 30) as b on a.VocabularyID = b.VocabularyID where b.VocabularyID is not null order by random()");
  return query;
}

QString learning_buildQuery(int type, bool limitTo30, const QString& direction, std::int64_t lessonId,
                            const QString& lessonFilter) {
  const QString oneLesson = QStringLiteral("SELECT * FROM Vocabulary WHERE LessonsID=") + QString::number(lessonId);
  const QString selection = QStringLiteral("SELECT * FROM Vocabulary WHERE ") + lessonFilter;
  const QString random = QStringLiteral("ORDER BY RANDOM()");
  const QString box = boxColumn(direction, false);
  const QString boxCaps = boxColumn(direction, true);

  QString query;
  // Types 1..5 ask one box of the one lesson; for example, type 3 in direction "1" gives "...
  // LessonsID=n AND Box12=3 ORDER BY RANDOM()".
  if (type >= 1 && type <= 5) {
    if (!box.isEmpty())
      query = oneLesson + QStringLiteral(" AND ") + box + QLatin1Char('=') + QString::number(type) + QLatin1Char(' ') +
              random;
  } else if (type == 6) {
    if (!box.isEmpty())
      query = oneLesson + QStringLiteral(" AND (") + box + QStringLiteral("=4 OR ") + box + QStringLiteral("=5) ") +
              random;
  } else if (type == kLearningTypeAllBoxesOneLesson) {
    query = oneLesson + QLatin1Char(' ') + random;
  } else if (type >= 8 && type <= 12) {
    if (!boxCaps.isEmpty())
      query = selection + QStringLiteral("AND ") + boxCaps + QLatin1Char('=') + QString::number(type - 7) +
              QLatin1Char(' ') + random;
  } else if (type == kLearningTypePepperSelection) {
    if (!boxCaps.isEmpty())
      query = selection + QStringLiteral("AND (") + boxCaps + QStringLiteral("=4 OR ") + boxCaps +
              QStringLiteral("=5) ") + random;
  } else if (type == kLearningTypeAllBoxesSelection || type == kLearningTypeRandom) {
    // Type 15 builds the same text as type 14: the filtered lessons in random order.
    query = selection + random;
  } else if (type == kLearningTypeWizard) {
    query = learning_wizardQuery(direction);
  }
  // The limit is appended after the ordering and never to an empty query, so "" still means that
  // the type has no query in this direction.
  if (limitTo30 && !query.isEmpty()) query += QStringLiteral(" LIMIT 30");
  return query;
}
