/*
 * Turns result rows of SQLite statements into the data layer's records by column name. Each reader
 * class is built once per statement, looks up the position of every column it needs (throwing when
 * one is absent), and is then asked to read each row the statement steps to. The Column objects
 * are made on the first read, when the statement is on a row, and reused for every later row.
 * DuplicateColumns also reuses the converted lesson name while consecutive rows share it.
 */
#include "data/rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace dbx {

namespace {

// The position of each name is the field number that read() passes to column(): 0 is VocabularyID,
// 12 and 13 the boxes, 16 and 17 the counters.
constexpr std::array<const char*, 18> kVocabularyColumns{
    "VocabularyID",   "LessonsID",      "Language1",      "Language2",     "Synonyms1",
    "Synonyms2",      "Pronunciation1", "Pronunciation2", "Comment",       "ImageFilename",
    "PronunciationFilename1", "PronunciationFilename2", "Box12", "Box21", "LastLearned12",
    "LastLearned21",  "Counter12",      "Counter21"};

constexpr std::array<const char*, 7> kDuplicateColumns{"VocabularyID", "Name",      "Language1", "Language2",
                                                       "Synonyms1",    "Synonyms2", "Comment"};

// Boxes and counters are 32-bit numbers; a larger value another tool stored
// is held at the nearest end instead of being cut to its low bits.
int clampedInt(const SQLite::Column& column) {
  // Example: a stored 5000000000 becomes 2147483647, not its low 32 bits.
  return static_cast<int>(std::clamp<std::int64_t>(column.getInt64(), std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
}

// First result column of that name; throws like a missing column does.
int firstColumn(SQLite::Statement& query, const char* name) {
  const int count = query.getColumnCount();
  for (int i = 0; i < count; ++i)
    if (std::strcmp(query.getColumnName(i), name) == 0) return i;
  throw SQLite::Exception(std::string("Unknown column name: ") + name);
}

}  // namespace

VocabularyColumns::VocabularyColumns(SQLite::Statement& query) {
  // All 18 names must be present, so readPreview also needs a statement that returns every
  // Vocabulary column.
  for (std::size_t i = 0; i < kVocabularyColumns.size(); ++i) m_index[i] = firstColumn(query, kVocabularyColumns[i]);
}

const SQLite::Column& VocabularyColumns::column(SQLite::Statement& query, int field) const {
  if (m_columns.empty())  // at the first row: a column object needs one
    for (const int index : m_index) m_columns.push_back(query.getColumn(index));
  // field is one of the positions 0 to 17 of kVocabularyColumns; it is not checked here.
  return m_columns[static_cast<std::size_t>(field)];
}

void VocabularyColumns::read(SQLite::Statement& query, TVocabularyItem& item) const {
  auto t = [&](int i) { return text(column(query, i)); };
  auto n = [&](int i) { return clampedInt(column(query, i)); };
  item.VocabularyID = column(query, 0).getInt64();
  item.LessonsID = column(query, 1).getInt64();
  item.Language1 = t(2);
  item.Language2 = t(3);
  item.Synonyms1 = t(4);
  item.Synonyms2 = t(5);
  item.Pronunciation1 = t(6);
  item.Pronunciation2 = t(7);
  item.Comment = t(8);
  item.ImageFilename = t(9);
  item.PronunciationFilename1 = t(10);
  item.PronunciationFilename2 = t(11);
  item.Box12 = n(12);
  item.Box21 = n(13);
  item.LastLearned12 = t(14);
  item.LastLearned21 = t(15);
  item.Counter12 = n(16);
  item.Counter21 = n(17);
}

void VocabularyColumns::readPreview(SQLite::Statement& query, TPreviewItem& item) const {
  item.VocabularyID = column(query, 0).getInt64();
  item.LessonsID = column(query, 1).getInt64();
  item.Language1 = text(column(query, 2));
  item.Language2 = text(column(query, 3));
  item.Box12 = column(query, 12).getInt();
  item.Box21 = column(query, 13).getInt();
}

DuplicateColumns::DuplicateColumns(SQLite::Statement& query) {
  for (std::size_t i = 0; i < kDuplicateColumns.size(); ++i) m_index[i] = firstColumn(query, kDuplicateColumns[i]);
}

void DuplicateColumns::read(SQLite::Statement& query, TDuplicateItem& item) const {
  if (m_columns.empty())
    for (const int index : m_index) m_columns.push_back(query.getColumn(index));
  item.VocabularyID = m_columns[0].getInt64();
  // A NULL lesson name yields a null pointer and so a null QString; the cached name is left as it
  // was.
  const char* name = m_columns[1].getText(nullptr);
  if (!name) {
    item.LessonName = QString();
  } else {
    const QByteArrayView bytes(name);
    // Example: rows named A, A, B convert A once and B once; the second A gets the first one's
    // QString.
    if (m_lastName.isNull() || bytes != m_lastNameBytes) {
      m_lastNameBytes = bytes.toByteArray();
      m_lastName = QString::fromUtf8(bytes);
    }
    item.LessonName = m_lastName;
  }
  item.Language1 = text(m_columns[2]);
  item.Language2 = text(m_columns[3]);
  item.Synonyms1 = text(m_columns[4]);
  item.Synonyms2 = text(m_columns[5]);
  item.Comment = text(m_columns[6]);
}

}  // namespace dbx
