#pragma once

#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "data/definitions.h"

// The multi-file editor without widgets: the files of a favourite group, the
// items of all of them held in memory, search, duplicates, edits and saving.
// Files are opened with the shared connection one after the other and closed
// again, so no vocabulary file may be open in the main window meanwhile.

// One line of the status log; an empty function logs nothing.
using MultiEditorLog = std::function<void(const QString&)>;
// Called after each file while loading or saving: files done, files in all.
using MultiEditorProgress = std::function<void(int done, int total)>;

// A row of the file grid. Its number (FileID of its items) is its index + 1.
struct MultiEditorFile {
  QString path;
  QString language1;
  QString language2;
  int items = -1;   // -1: the file could not be read
  int marked = -1;  // comments containing "[X]"
};

// The five texts of an item, in the order of the grid's editable columns.
enum class MultiEditorField { Language1 = 0, Language2, Synonyms1, Synonyms2, Comment };
inline constexpr int kMultiEditorFieldCount = 5;
using MultiEditorTexts = std::array<QString, kMultiEditorFieldCount>;

const QString& multieditor_field(const TMultiEditorVocabularyItem& item, MultiEditorField field);
MultiEditorTexts multieditor_texts(const TMultiEditorVocabularyItem& item);

// Which fields a search looks at, in the order of MultiEditorField.
using MultiEditorSearchFields = std::array<bool, kMultiEditorFieldCount>;

// Choosing a group: walks the group sections of the preferences and takes the
// files of the first one whose trimmed name equals the trimmed chosen name,
// each with its facts (language descriptions, item and marked counts).
std::vector<MultiEditorFile> multieditor_groupFiles(const QString& chosenName, const MultiEditorLog& log);

// Loading: appends the items of every file with a positive item count, file by
// file in grid order, with FileID = the row number.
void multieditor_loadFiles(const std::vector<MultiEditorFile>& files, TMultiEditorVocabularyItemArray& items,
                           const MultiEditorLog& log, const MultiEditorProgress& progress = {});

// Search: positions of the items whose checked fields contain the expression
// (trimmed by the caller). With ignoreCase only ASCII letters are folded.
std::vector<int> multieditor_search(const TMultiEditorVocabularyItemArray& items, const QString& expression,
                                    const MultiEditorSearchFields& fields, bool ignoreCase);

// Duplicates on Language1 or Language2 (field), as positions into items, in
// the order the grid shows them: groups of items whose field agrees ignoring
// ASCII case, ordered by that field with the exchange sort of the page. This
// gives the sort's exact order in O((n + swaps) log n).
std::vector<int> multieditor_duplicates(const TMultiEditorVocabularyItemArray& items, MultiEditorField field,
                                        bool noIdenticalEntries);
// The same rows by the literal quadratic procedure (every item against every
// other, then the pairwise exchange sort); the reference the tests compare with.
std::vector<int> multieditor_duplicatesByExchangeSort(const TMultiEditorVocabularyItemArray& items,
                                                      MultiEditorField field, bool noIdenticalEntries);

// Editing: every item with that file and ID gets the five texts, trimmed, and
// is marked changed. Returns how many items were updated.
int multieditor_applyEdit(TMultiEditorVocabularyItemArray& items, int fileId, qint64 vocabularyId,
                          const MultiEditorTexts& texts);

// Saving: writes the changed items of every readable file with changes, file
// by file, and clears their changed flags. Items of a file that cannot be
// opened stay changed.
void multieditor_saveChanges(const std::vector<MultiEditorFile>& files, TMultiEditorVocabularyItemArray& items,
                             const MultiEditorLog& log, const MultiEditorProgress& progress = {});

// Counts per file for the file grid: changed items (column 6) and items whose
// comment contains "[X]" in either letter case, as the count read from the
// file on choosing the group (LIKE) does, so a recount after saving never
// changes the figure of a file whose marks did not change.
std::vector<int> multieditor_changedCounts(const TMultiEditorVocabularyItemArray& items, int fileCount);
std::vector<int> multieditor_markedCounts(const TMultiEditorVocabularyItemArray& items, int fileCount);

// ASCII case folding as the search and the duplicates use it.
bool multieditor_containsIgnoringAsciiCase(QStringView text, QStringView foldedNeedle);
QString multieditor_foldAscii(QStringView text);
