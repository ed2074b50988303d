/*
 * VocabularyFixture makes its file with the program's own create call and then frees the shared
 * connection. Every later exec, query or insert opens a separate SQLite connection that closes
 * again when the call returns. writeDamagedCopy fills the file, checks that it spans enough pages,
 * and overwrites most of one page in the middle, which garbles item data while page 1 and the
 * schema stay intact.
 */
#include "support/vocabulary_fixture.h"

#include <QFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <stdexcept>

#include "data/database.h"

VocabularyFixture::VocabularyFixture(const QString& title, const QString& language1, const QString& language2)
    : m_path(m_dir.filePath(QStringLiteral("fixture.vok5"))) {
  if (!db_createDatabase(m_path, title, language1, language2)) throw std::runtime_error("fixture not created");
  // Releases the program's connection so each test opens the file itself.
  db_free();
}

void execOnFile(const QString& path, const QString& sql) {
  // OPEN_CREATE lets this build new files that are not vocabulary files at all.
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec(sql.toStdString());
}

void VocabularyFixture::exec(const QString& sql) const { execOnFile(m_path, sql); }

QVariant VocabularyFixture::queryValue(const QString& sql) const {
  SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READONLY);
  SQLite::Statement query(db, sql.toStdString());
  // No row and a NULL value both come back as an invalid QVariant, so the two cannot be told
  // apart.
  if (!query.executeStep()) return {};
  const SQLite::Column column = query.getColumn(0);
  if (column.isNull()) return QVariant();
  if (column.isInteger()) return QVariant(static_cast<qlonglong>(column.getInt64()));
  if (column.isFloat()) return QVariant(column.getDouble());
  // Any remaining type, blobs included, is returned as UTF-8 text.
  return QVariant(QString::fromUtf8(column.getText()));
}

int VocabularyFixture::addLesson(const QString& name) const {
  SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
  SQLite::Statement insert(db, "INSERT INTO Lessons (Name) VALUES (?)");
  insert.bind(1, name.toStdString());
  insert.exec();
  return static_cast<int>(db.getLastInsertRowid());
}

int VocabularyFixture::addItem(int lessonId, const QString& language1, const QString& language2) const {
  SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
  SQLite::Statement insert(db,
                           "INSERT INTO Vocabulary (LessonsID, Language1, Language2, Synonyms1, Synonyms2, "
                           "Pronunciation1, Pronunciation2, Comment, ImageFilename, PronunciationFilename1, "
                           "PronunciationFilename2, Box12, Box21, LastLearned12, LastLearned21, Counter12, "
                           "Counter21) VALUES (?, ?, ?, '', '', '', '', '', '', '', '', 5, 5, '', '', 0, 0)");
  insert.bind(1, lessonId);
  insert.bind(2, language1.toStdString());
  insert.bind(3, language2.toStdString());
  insert.exec();
  return static_cast<int>(db.getLastInsertRowid());
}

bool writeDamagedCopy(const VocabularyFixture& file, const QString& copyPath) {
  const int lesson = file.addLesson(QStringLiteral("Unit"));
  // The recursive CTE counts i from 1 to 400, inserting one item per number. Columns that are not
  // listed take their table defaults.
  file.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                           "INSERT INTO Vocabulary (LessonsID, Language1, Language2, Box12, Box21) "
                           "SELECT %1, 'word number ' || i, 'Wort Nummer ' || i, 5, 5 FROM n")
                .arg(lesson));
  const int pageSize = file.queryValue(QStringLiteral("PRAGMA page_size")).toInt();
  // At least nine pages are required, so the damaged page is never the last one.
  if (file.queryValue(QStringLiteral("PRAGMA page_count")).toInt() <= 8) return false;
  // When copyPath is the fixture's own path, no copy is made and the fixture itself gets damaged.
  if (copyPath != file.path() && !QFile::copy(file.path(), copyPath)) return false;
  QFile raw(copyPath);
  // Pages are numbered from 1, so offset pageSize*6 is the start of page 7. With a page size of
  // 4096, writing starts at 24584, and its 4080 bytes end 8 bytes before page 8.
  if (!raw.open(QIODevice::ReadWrite) || !raw.seek(qint64(pageSize) * 6 + 8)) return false;
  // Succeeds only if every fill byte was written.
  return raw.write(QByteArray(pageSize - 16, '\xa5')) == pageSize - 16;
}
