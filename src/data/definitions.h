/*
 * Declares the records that hold rows of a vocabulary file, the records for the duplicate list and
 * the multi-file editor, the SQL statements that create the four tables, and accessors for the
 * column names that validation expects. TVocabularyItem, TDuplicateItem and TStatistics compare
 * member by member through a defaulted operator==. The create statements, the expected column
 * lists and the records name the same columns, so a column added to one belongs in the others too.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Records into which rows of a vocabulary file are read.

struct TVocabularyItem {
  std::int64_t VocabularyID = 0;
  std::int64_t LessonsID = 0;
  QString Language1;
  QString Language2;
  QString Synonyms1;
  QString Synonyms2;
  QString Pronunciation1;
  QString Pronunciation2;
  QString Comment;
  QString ImageFilename;
  QString PronunciationFilename1;
  QString PronunciationFilename2;
  int Box12 = 5;
  int Box21 = 5;
  QString LastLearned12;
  QString LastLearned21;
  int Counter12 = 0;
  int Counter21 = 0;

  // The defaulted comparison checks every member in declaration order, so a field added to this
  // struct is compared automatically.
  bool operator==(const TVocabularyItem&) const = default;
};
using TVocabularyItemArray = std::vector<TVocabularyItem>;

struct TMultiEditorVocabularyItem {
  int FileIndex = 0;
  std::int64_t VocabularyID = 0;
  QString Language1;
  QString Language2;
  QString Synonyms1;
  QString Synonyms2;
  QString Comment;
  bool Changed = false;
};
using TMultiEditorVocabularyItemArray = std::vector<TMultiEditorVocabularyItem>;

// One row of the duplicate list: the item's ID, the name of its lesson and the texts that are
// shown.
struct TDuplicateItem {
  std::int64_t VocabularyID = 0;
  QString LessonName;
  // Holds the text of the language that was compared. When the search runs on the second language,
  // this field gets the row's Language2 and Synonyms1 gets its Synonyms2, while the two fields
  // below get the row's first-language texts.
  QString Language1;
  QString Synonyms1;
  QString Language2;
  QString Synonyms2;
  QString Comment;

  bool operator==(const TDuplicateItem&) const = default;
};
using TDuplicateItemArray = std::vector<TDuplicateItem>;

struct TStatistics {
  std::int64_t LessonsID = -1;
  QString Datetime;
  int Duration = 0;
  int NumberTotal = 0;
  int NumberCorrect = 0;
  int NumberWrong = 0;
  int NumberAccepted = 0;
  int Method = 1;
  int Type = 0;
  int QueryType = 1;
  int Direction = 1;

  bool operator==(const TStatistics&) const = default;
};
using TStatisticsArray = std::vector<TStatistics>;

// The statements that create a vocabulary file, in the order they run.
inline constexpr const char* kCreateLessonsTable =
    "CREATE TABLE Lessons (LessonsID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT)";
// Settings stores each value as a Name/Value text pair, so a new setting needs no new column.
inline constexpr const char* kCreateSettingsTable =
    "CREATE TABLE Settings (SettingsID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Value TEXT)";
// Every table's ID is INTEGER PRIMARY KEY AUTOINCREMENT, so SQLite does not reuse the ID of a
// deleted row.
inline constexpr const char* kCreateVocabularyTable =
    "CREATE TABLE Vocabulary (VocabularyID INTEGER PRIMARY KEY AUTOINCREMENT, LessonsID INTEGER, Language1 TEXT, "
    "Language2 TEXT, Synonyms1 TEXT, Synonyms2 TEXT, Pronunciation1 TEXT, Pronunciation2 TEXT, Comment TEXT, "
    "ImageFilename TEXT, PronunciationFilename1 TEXT, PronunciationFilename2 TEXT, Box12 INTEGER, Box21 INTEGER, "
    "LastLearned12 TEXT, LastLearned21 TEXT, Counter12 INTEGER, Counter21 INTEGER)";
// LessonsID, both here and in Vocabulary, is a plain INTEGER with no REFERENCES clause. A row can
// therefore name a lesson that no longer exists.
inline constexpr const char* kCreateStatisticsTable =
    "CREATE TABLE Statistics (StatisticsID INTEGER PRIMARY KEY AUTOINCREMENT, LessonsID INTEGER, Datetime TEXT, "
    "Duration INTEGER, NumberTotal INTEGER, NumberCorrect INTEGER, NumberWrong INTEGER, NumberAccepted INTEGER, "
    "Method INTEGER, Type INTEGER, QueryType INTEGER, Direction INTEGER)";

// The columns validation expects in each table (order inside a table is free).
const QStringList& expectedLessonsColumns();
const QStringList& expectedSettingsColumns();
const QStringList& expectedStatisticsColumns();
const QStringList& expectedVocabularyColumns();
