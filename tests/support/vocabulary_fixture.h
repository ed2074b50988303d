#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// A vocabulary file in a temporary directory, made by the program's own
// create operation and then released, so each test opens it as the learner
// would. Rows are added or inspected through a separate raw connection.
class VocabularyFixture final {
public:
  explicit VocabularyFixture(const QString& title = QStringLiteral("Fixture"),
                             const QString& language1 = QStringLiteral("English"),
                             const QString& language2 = QStringLiteral("German"));
  VocabularyFixture(const VocabularyFixture&) = delete;
  VocabularyFixture& operator=(const VocabularyFixture&) = delete;

  QString path() const { return m_path; }
  QString directory() const { return m_dir.path(); }

  // Runs SQL on the file through a connection of its own.
  void exec(const QString& sql) const;
  // First column of the first row, or an invalid QVariant when there is none.
  QVariant queryValue(const QString& sql) const;

  int addLesson(const QString& name) const;
  // Adds an item with both boxes 5 and never learned; returns its ID.
  int addItem(int lessonId, const QString& language1, const QString& language2) const;

private:
  QTemporaryDir m_dir;
  QString m_path;
};

// Runs SQL on any SQLite file (used to build broken files).
void execOnFile(const QString& path, const QString& sql);

// Fills the file with 400 items in one lesson and writes a copy of it (or the
// file itself when the copy's path is its own) whose pages of items are
// garbled while the schema on page 1 stays intact: a damaged file whose
// tables all look right. False when the copy could not be made.
bool writeDamagedCopy(const VocabularyFixture& file, const QString& copyPath);
