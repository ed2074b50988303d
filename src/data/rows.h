#pragma once

// Internal to the data layer: reading rows into the records.

#include <SQLiteCpp/Statement.h>

#include <array>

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
  std::array<int, 18> m_index{};
};

// Reads VocabularyID, Name, Language1, Language2, Synonyms1, Synonyms2,
// Comment by name.
class DuplicateColumns {
public:
  explicit DuplicateColumns(SQLite::Statement& query);
  void read(SQLite::Statement& query, TDuplicateItem& item) const;

private:
  std::array<int, 7> m_index{};
};

}  // namespace dbx
