/*
 * VocabularyBuilder opens a raw connection to the fixture file for each call and inserts rows with
 * bound parameters. Relative times are turned into SQLite modifiers, so that datetime('now',
 * 'localtime', ...) produces the stored local time text at the moment the row is inserted. items()
 * wraps all its inserts in one transaction, and item() delegates to it. testItem only fills an
 * Item. OpenedVocabularyFile opens the file through the program's shared connection and frees that
 * connection on destruction.
 */
#include "support/vocabulary_builder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "data/database.h"

namespace {

// A bound "-N seconds" modifier, or NULL (giving "") for never.
void bindAgo(SQLite::Statement& query, int index, const std::optional<long long>& secondsAgo) {
  // For 3600 this binds "-3600 seconds", meaning one hour before now. A NULL modifier makes
  // datetime() return NULL, which coalesce turns into "".
  if (secondsAgo)
    query.bind(index, "-" + std::to_string(*secondsAgo) + " seconds");
  else
    query.bind(index);
}

}  // namespace

// Inserts a one-element list and returns its only ID.
int VocabularyBuilder::item(const Item& item) const { return items({item}).back(); }

std::vector<int> VocabularyBuilder::items(const std::vector<Item>& list) const {
  // Opened without create, so a missing file throws instead of producing an empty database.
  SQLite::Database db(m_file.path().toStdString(), SQLite::OPEN_READWRITE);
  // If an insert throws, commit is never reached and the transaction is rolled back, so no partial
  // list is left behind.
  SQLite::Transaction transaction(db);
  std::vector<int> ids;
  SQLite::Statement insert(
      db,
      "INSERT INTO Vocabulary (LessonsID, Language1, Language2, Synonyms1, Synonyms2, Pronunciation1, "
      "Pronunciation2, Comment, ImageFilename, PronunciationFilename1, PronunciationFilename2, Box12, Box21, "
      "LastLearned12, LastLearned21, Counter12, Counter21) VALUES (?1, ?2, ?3, ?4, ?5, '', '', ?6, '', '', '', ?7, "
      "?8, coalesce(datetime('now', 'localtime', ?9), ''), coalesce(datetime('now', 'localtime', ?10), ''), ?11, "
      "?12)");
  for (const Item& item : list) {
    // All twelve parameters are bound again on every pass, so no value carries over from the
    // previous item.
    insert.reset();
    insert.bind(1, item.lesson);
    insert.bind(2, item.language1.toStdString());
    insert.bind(3, item.language2.toStdString());
    insert.bind(4, item.synonyms1.toStdString());
    insert.bind(5, item.synonyms2.toStdString());
    insert.bind(6, item.comment.toStdString());
    insert.bind(7, item.box12);
    insert.bind(8, item.box21);
    bindAgo(insert, 9, item.learnedSecondsAgo12);
    bindAgo(insert, 10, item.learnedSecondsAgo21);
    insert.bind(11, item.counter12);
    insert.bind(12, item.counter21);
    insert.exec();
    ids.push_back(static_cast<int>(db.getLastInsertRowid()));
  }
  transaction.commit();
  return ids;
}

int VocabularyBuilder::phase(const Phase& phase) const {
  SQLite::Database db(m_file.path().toStdString(), SQLite::OPEN_READWRITE);
  SQLite::Statement insert(
      db,
      "INSERT INTO Statistics (LessonsID, Datetime, Duration, NumberTotal, NumberCorrect, NumberWrong, "
      "NumberAccepted, Method, Type, QueryType, Direction) VALUES (?1, coalesce(?2, datetime('now', 'localtime', "
      "?3)), ?4, ?5, ?5, 0, 0, 1, 1, 1, ?6)");
  insert.bind(1, phase.lesson);
  // An empty datetime binds NULL, so coalesce falls back to now minus secondsAgo. A given text is
  // stored exactly as written. ?5 fills both NumberTotal and NumberCorrect, while wrong and
  // accepted stay 0.
  if (phase.datetime.isEmpty())
    insert.bind(2);
  else
    insert.bind(2, phase.datetime.toStdString());
  insert.bind(3, "-" + std::to_string(phase.secondsAgo) + " seconds");
  insert.bind(4, phase.duration);
  insert.bind(5, phase.total);
  insert.bind(6, phase.direction);
  insert.exec();
  return static_cast<int>(db.getLastInsertRowid());
}

OpenedVocabularyFile::OpenedVocabularyFile(const QString& path) : m_ok(db_openDatabase(path, true)) {}

// Frees the shared connection whether or not the open succeeded.
OpenedVocabularyFile::~OpenedVocabularyFile() { db_free(); }

VocabularyBuilder::Item testItem(int lesson, const QString& language1, const QString& language2, int box12, int box21,
                                 std::optional<long long> ago12, std::optional<long long> ago21, int counter12,
                                 int counter21) {
  VocabularyBuilder::Item result;
  result.lesson = lesson;
  result.language1 = language1;
  result.language2 = language2;
  result.box12 = box12;
  result.box21 = box21;
  result.learnedSecondsAgo12 = ago12;
  result.learnedSecondsAgo21 = ago21;
  result.counter12 = counter12;
  result.counter21 = counter21;
  return result;
}
