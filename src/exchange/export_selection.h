#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The statement listing the items of the chosen lessons, ordered by lesson
// name and VocabularyID. Lessons are named by their IDs, which the program
// computed, so no lesson name ever enters the statement text.
QString export_vocabularyStatement(const std::vector<std::int64_t>& lessonIds, bool allLessons);

// Rows of the export's vocabulary grid: lesson name, Language1, Language2,
// Synonyms1, Synonyms2, Pronunciation1, Pronunciation2, Comment. A lesson is
// chosen when it is checked or bears the trimmed name of a checked lesson.
// lessonIds, lessonNames and checked are the lesson grid, row by row.
std::vector<QStringList> export_loadVocabularyRows(const std::vector<std::int64_t>& lessonIds, const QStringList& lessonNames,
                                                   const std::vector<char>& checked);

// The values of the chosen fields of every checked row, in field order.
std::vector<QStringList> export_selectedValues(const std::vector<QStringList>& rows, const std::vector<char>& checked,
                                               const std::vector<int>& fields);
