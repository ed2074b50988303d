/*
 * The column names that the table checks compare each table against, with one accessor per table.
 * Each list is a function-local static: it is built once, on the first call, and returned by
 * reference, so every caller shares that one instance.
 */
#include "data/definitions.h"

const QStringList& expectedLessonsColumns() {
  static const QStringList columns{QStringLiteral("LessonsID"), QStringLiteral("Name")};
  return columns;
}

const QStringList& expectedSettingsColumns() {
  static const QStringList columns{QStringLiteral("SettingsID"), QStringLiteral("Name"), QStringLiteral("Value")};
  return columns;
}

const QStringList& expectedStatisticsColumns() {
  // These twelve names are the columns that kCreateStatisticsTable declares. If a column is added
  // to that statement, it has to be added here as well.
  static const QStringList columns{
      QStringLiteral("StatisticsID"),  QStringLiteral("LessonsID"),     QStringLiteral("Datetime"),
      QStringLiteral("Duration"),      QStringLiteral("NumberTotal"),   QStringLiteral("NumberCorrect"),
      QStringLiteral("NumberWrong"),   QStringLiteral("NumberAccepted"), QStringLiteral("Method"),
      QStringLiteral("Type"),          QStringLiteral("QueryType"),     QStringLiteral("Direction")};
  return columns;
}

const QStringList& expectedVocabularyColumns() {
  // These eighteen names are the columns of kCreateVocabularyTable and also the fields of
  // TVocabularyItem. A change to any one of the three belongs in the other two.
  static const QStringList columns{
      QStringLiteral("VocabularyID"),   QStringLiteral("LessonsID"),     QStringLiteral("Language1"),
      QStringLiteral("Language2"),      QStringLiteral("Synonyms1"),     QStringLiteral("Synonyms2"),
      QStringLiteral("Pronunciation1"), QStringLiteral("Pronunciation2"), QStringLiteral("Comment"),
      QStringLiteral("ImageFilename"),  QStringLiteral("PronunciationFilename1"),
      QStringLiteral("PronunciationFilename2"), QStringLiteral("Box12"), QStringLiteral("Box21"),
      QStringLiteral("LastLearned12"),  QStringLiteral("LastLearned21"), QStringLiteral("Counter12"),
      QStringLiteral("Counter21")};
  return columns;
}
