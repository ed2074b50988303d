#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The positions of the vocabulary grid's fields, 0 (lesson) to 7 (comment).
const std::vector<int>& export_allFields();

// The statement listing the items of the chosen lessons, ordered by lesson
// name and VocabularyID. Lessons are named by their IDs, which the program
// computed, so no lesson name ever enters the statement text.
// Only the given fields of the grid are selected (see export_loadVocabularyRows),
// by default all of them.
QString export_vocabularyStatement(const std::vector<std::int64_t>& lessonIds, bool allLessons,
                                   const std::vector<int>& fields = export_allFields());
// The same choice of items with every column of the vocabulary table, as
// db_loadVocabularyArray reads them (exports that take progress along).
QString export_wholeItemsStatement(const std::vector<std::int64_t>& lessonIds, bool allLessons);

// Rows of the export's vocabulary grid: lesson name, Language1, Language2,
// Synonyms1, Synonyms2, Pronunciation1, Pronunciation2, Comment. A lesson is
// chosen when it is checked or bears the trimmed name of a checked lesson.
// lessonIds, lessonNames and checked are the lesson grid, row by row.
// With `fields` (grid positions 0..7), each row holds those fields alone, in
// that order: what is not exported is not read.
std::vector<QStringList> export_loadVocabularyRows(const std::vector<std::int64_t>& lessonIds, const QStringList& lessonNames,
                                                   const std::vector<char>& checked,
                                                   const std::vector<int>& fields = export_allFields());

// The values of the chosen fields of every checked row, in field order.
std::vector<QStringList> export_selectedValues(const std::vector<QStringList>& rows, const std::vector<char>& checked,
                                               const std::vector<int>& fields);
