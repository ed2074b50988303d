#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "data/definitions.h"
#include "exchange/foreign_vocabulary.h"

class QIODevice;

// KVTML, the XML vocabulary format of the KDE trainers: version 2 (lessons
// as nested containers, entries with one translation per identifier) and the
// older version 1 (flat <e><o>..</o><t>..</t></e> entries naming a lesson
// number). Read as a stream in one pass, so time and memory grow with the
// file and deep nesting costs nothing extra.
//
// Learning progress. A KVTML translation carries a grade 0..7 (0 never
// practised or failed back to the start, 7 best known) for being asked from
// another translation, with a practice count and the date of the last
// practice. Our boxes run from 5 (new, badly known) to 1 (best known). The
// grade of language 2's translation asked from language 1 is our direction
// 1->2, language 1's asked from language 2 our 2->1:
//   grade g >= 1            -> box max(1, 6 - g)   (1->5, 2->4, 3->3, 4->2, 5..7->1)
//   grade 0, practised       -> box 5              (a count above 0 or a date)
//   grade 0, never practised -> no progress in that direction
//   count -> counter, date -> last learned (local time, "YYYY-MM-DD hh:mm:ss")
// Writing is the inverse: box b -> grade 6 - b, counter -> count, last
// learned -> date; a direction never learned and still in box 5 gets no grade
// at all, as a new entry of those trainers has none. So our own files come
// back with the same boxes, counters and dates.

// The box of a grade, or 0 for no progress.
int kvtml_boxFromGrade(int grade, bool practised);
int kvtml_gradeFromBox(int box);
// A KVTML date ("2024-05-01T10:20:30", with or without zone, or a bare date)
// as a last-learned text; "" when it is none.
QString kvtml_storedDate(const QString& date);
// A last-learned text as a KVTML date; "" for never.
QString kvtml_fileDate(const QString& stored);

// Reads a KVTML 2 or 1 file. Entries in no lesson go into a lesson named
// rskvtmlimportedlesson. Pictures and sounds are named only when they are
// regular files inside the file's folder tree. nullopt with one message in
// *error for a file that is missing, no KVTML or not well-formed XML.
std::optional<ForeignVocabulary> readKvtmlFile(const QString& path, QString* error);

// The same on a device; media references are resolved against mediaFolder
// ("" leaves every reference out); shownName names the file in messages.
std::optional<ForeignVocabulary> readKvtml(QIODevice& device, const QString& mediaFolder, const QString& shownName,
                                           QString* error);

// What an export writes: lessons in order, each with its items.
struct KvtmlExport {
  struct Lesson {
    QString name;
    TVocabularyItemArray items;
  };
  QString title;
  QString language1;
  QString language2;
  std::vector<Lesson> lessons;
};

// The chosen lessons of the open vocabulary file (lessonIds, lessonNames and
// checkedLessons are the lesson grid, row by row; a lesson is chosen when it
// is checked or bears the trimmed name of a checked one), with the items in
// the order of the export's vocabulary grid. checkedItems, when given with one
// entry per item of the chosen lessons, leaves out the unchecked ones.
KvtmlExport kvtml_loadExport(const std::vector<std::int64_t>& lessonIds, const QStringList& lessonNames,
                             const std::vector<char>& checkedLessons, const std::vector<char>* checkedItems = nullptr);

// Writes a KVTML 2 document: one container per lesson, both languages as
// identifiers named as in the file, texts, comments, pronunciations, synonyms
// and progress. False when the device refused a write.
bool kvtml_write(QIODevice& device, const KvtmlExport& data);

// Writes the document to `path` through a staged file (a crash leaves the old
// file or the new one). Refuses an output that is the open vocabulary file or
// no regular file. False with the reason in *error.
bool writeKvtmlFile(const QString& path, const KvtmlExport& data, QString* error);
