#pragma once

// Internal to the data layer: reading rows into the records.

#include <QByteArray>
#include <QString>

#include <SQLiteCpp/Statement.h>

#include <array>
#include <vector>

#include "data/connection.h"
#include "data/definitions.h"
#include "data/lessons.h"

namespace dbx {

// Column positions of the Vocabulary columns in a statement's result, looked
// up once per statement (the first column of a name wins, as in a join that
// repeats VocabularyID).
class VocabularyColumns {
public:
  explicit VocabularyColumns(SQLite::Statement& query);
  void read(SQLite::Statement& query, TVocabularyItem& item) const;
  void readPreview(SQLite::Statement& query, TPreviewItem& item) const;

private:
  const SQLite::Column& column(SQLite::Statement& query, int field) const;

  std::array<int, 18> m_index{};
  // A column object reads whatever row the statement is on, so one per
  // column serves every row; each new one would count references to the
  // statement twice (atomically), a large share of reading many rows.
  mutable std::vector<SQLite::Column> m_columns;
};

// Reads VocabularyID, Name, Language1, Language2, Synonyms1, Synonyms2,
// Comment by name.
class DuplicateColumns {
public:
  explicit DuplicateColumns(SQLite::Statement& query);
  void read(SQLite::Statement& query, TDuplicateItem& item) const;

private:
  std::array<int, 7> m_index{};
  mutable std::vector<SQLite::Column> m_columns;  // as in VocabularyColumns
  // The rows come lesson by lesson: a name equal to the previous row's is
  // shared with it instead of being made again.
  mutable QByteArray m_lastNameBytes;
  mutable QString m_lastName;
};

}  // namespace dbx
