/*
 * Loads the vocabulary of a preference group's files into one in-memory array and searches it,
 * finds duplicates in it, edits it and saves it back. Each item carries its file's row number plus
 * one, and applyEdit, saveChanges and the per-file counts all go by that number. Loading and
 * saving open each file in turn through the shared database connection and close it before the
 * next one. Comparisons that ignore case fold only the ASCII letters A to Z through foldChar.
 * multieditor_duplicates gets the exchange-sort order quickly from key ranks and a MinTree, and
 * multieditor_duplicatesByExchangeSort runs the quadratic procedure that order must match.
 */
#include "multieditor/multi_editor.h"

#include <QHash>

#include <algorithm>
#include <numeric>

#include "base/helper_functions.h"
#include "base/ini_file.h"
#include "base/preferences.h"
#include "data/database.h"
#include "data/file_infos.h"
#include "data/lessons.h"

namespace {

// Only 'A'..'Z' move, by 32 (u'Q' 0x51 becomes u'q' 0x71); accented and non-Latin letters stay as
// they are.
constexpr char16_t foldChar(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

// Lets callers pass an empty log function, which drops the line.
void write(const MultiEditorLog& log, const QString& line) {
  if (log) log(line);
}

// Compares without building folded copies. Different lengths never match, so "abc" equals "ABC"
// but not "abcd".
bool equalIgnoringAsciiCase(QStringView a, QStringView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (foldChar(a[i].unicode()) != foldChar(b[i].unicode())) return false;
  return true;
}

// Orders folded texts by code point, as byte-wise comparison of their UTF-8
// forms does: UTF-16 code units alone would put U+E000..U+FFFF after the
// surrogate pairs of the higher planes.
int compareCodePoints(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = a[i].unicode();
    const char16_t y = b[i].unicode();
    if (x == y) continue;
    // E.g. a holds U+FF21 and b holds the high surrogate 0xD835: the raw units would put b first,
    // but b's code point is at least 0x10000, so this returns -1 and a comes first.
    const bool xs = QChar::isSurrogate(x);
    const bool ys = QChar::isSurrogate(y);
    if (xs != ys) return xs ? 1 : -1;  // a surrogate starts a code point above U+FFFF
    return x < y ? -1 : 1;
  }
  // When one text is a prefix of the other, the shorter one comes first: "ab" before "abc".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Folds copies of both texts and orders them by code point. Only the quadratic reference sort uses
// it.
int compareIgnoringAsciiCase(QStringView a, QStringView b) {
  return compareCodePoints(multieditor_foldAscii(a), multieditor_foldAscii(b));
}

// All five fields must agree ignoring ASCII case; the loop stops at the first one that differs.
bool identicalEntries(const TMultiEditorVocabularyItem& a, const TMultiEditorVocabularyItem& b) {
  for (int f = 0; f < kMultiEditorFieldCount; ++f) {
    const auto field = static_cast<MultiEditorField>(f);
    if (!equalIgnoringAsciiCase(multieditor_field(a, field), multieditor_field(b, field))) return false;
  }
  return true;
}

// Groups of two or more items whose field agrees ignoring ASCII case, in the
// order of their first items, members in list order; groups whose members all
// agree with the first in every text are left out on request.
std::vector<int> duplicateGroups(const TMultiEditorVocabularyItemArray& items, MultiEditorField field,
                                 bool noIdenticalEntries) {
  // The hash key is the folded text, so "Haus" and "HAUS" share a group. The value is an index
  // into groups, which keeps the groups in order of first appearance, an order QHash does not
  // keep.
  QHash<QString, int> groupOf;
  std::vector<std::vector<int>> groups;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const QString key = multieditor_foldAscii(multieditor_field(items[i], field));
    auto it = groupOf.constFind(key);
    if (it == groupOf.constEnd()) {
      it = groupOf.insert(key, static_cast<int>(groups.size()));
      groups.emplace_back();
    }
    groups[it.value()].push_back(i);
  }
  std::vector<int> result;
  for (const std::vector<int>& group : groups) {
    // A text that occurs once is no duplicate.
    if (group.size() < 2) continue;
    // Only the first member is compared with the others. If every later member matches it in all
    // five fields, the whole group is dropped.
    if (noIdenticalEntries &&
        std::all_of(group.begin() + 1, group.end(),
                    [&](int j) { return identicalEntries(items[group.front()], items[j]); }))
      continue;
    result.insert(result.end(), group.begin(), group.end());
  }
  return result;
}

// Minimum of a range of positions, to find the next position to the right
// whose key is smaller than a given one.
class MinTree {
public:
  // Rounds m_size up to a power of two at least as large as the value count (at least 1). Leaves
  // start at m_size, and each inner node i holds the minimum of nodes 2i and 2i+1, with the root
  // at 1. E.g. 5 values give m_size 8 and 16 slots, and slots 13 to 15 hold kNone.
  explicit MinTree(const std::vector<int>& values) {
    while (m_size < values.size()) m_size *= 2;
    m_tree.assign(2 * m_size, kNone);
    for (size_t i = 0; i < values.size(); ++i) m_tree[m_size + i] = values[i];
    for (size_t i = m_size - 1; i > 0; --i) m_tree[i] = std::min(m_tree[2 * i], m_tree[2 * i + 1]);
  }

  // Replaces one leaf, then recomputes every ancestor up to the root in O(log n).
  void set(size_t position, int value) {
    size_t i = m_size + position;
    m_tree[i] = value;
    for (i /= 2; i > 0; i /= 2) m_tree[i] = std::min(m_tree[2 * i], m_tree[2 * i + 1]);
  }

  // First position >= from whose value is below bound; -1 if none.
  long firstBelow(size_t from, int bound) const { return find(1, 0, m_size, from, bound); }

private:
  // Padding leaves hold the int maximum. No rank bound is above it, so they are never returned.
  static constexpr int kNone = std::numeric_limits<int>::max();

  // Node covers positions [lo, hi). It prunes subtrees that end at or before from, or whose
  // minimum is not below bound. The left half is tried first, so the leftmost hit wins. A leaf
  // that survives the hi <= from test has lo = hi - 1 >= from.
  long find(size_t node, size_t lo, size_t hi, size_t from, int bound) const {
    if (hi <= from || m_tree[node] >= bound) return -1;
    if (hi - lo == 1) return static_cast<long>(lo);
    const size_t mid = (lo + hi) / 2;
    const long left = find(2 * node, lo, mid, from, bound);
    return left >= 0 ? left : find(2 * node + 1, mid, hi, from, bound);
  }

  size_t m_size = 1;
  std::vector<int> m_tree;
};

}  // namespace

// Folds a copy unit by unit; the length never changes, so positions stay the same.
QString multieditor_foldAscii(QStringView text) {
  QString folded = text.toString();
  for (QChar& c : folded) c = QChar(foldChar(c.unicode()));
  return folded;
}

// Only the text is folded here; the needle must come in already folded. An empty needle matches
// any text. E.g. "Das [X] Haus" contains "[x]" starting at index 4.
bool multieditor_containsIgnoringAsciiCase(QStringView text, QStringView foldedNeedle) {
  const qsizetype n = foldedNeedle.size();
  if (n == 0) return true;
  const char16_t first = foldedNeedle[0].unicode();
  for (qsizetype i = 0; i + n <= text.size(); ++i) {
    if (foldChar(text[i].unicode()) != first) continue;
    qsizetype k = 1;
    while (k < n && foldChar(text[i + k].unicode()) == foldedNeedle[k].unicode()) ++k;
    if (k == n) return true;
  }
  return false;
}

// Comment is handled after the switch so that every path returns. The reference points into item
// and lives only as long as item does.
const QString& multieditor_field(const TMultiEditorVocabularyItem& item, MultiEditorField field) {
  switch (field) {
    case MultiEditorField::Language1: return item.Language1;
    case MultiEditorField::Language2: return item.Language2;
    case MultiEditorField::Synonyms1: return item.Synonyms1;
    case MultiEditorField::Synonyms2: return item.Synonyms2;
    case MultiEditorField::Comment: break;
  }
  return item.Comment;
}

// The array follows MultiEditorField order, so texts[f] is field f; applyEdit reads indices 0 to 4
// in that order.
MultiEditorTexts multieditor_texts(const TMultiEditorVocabularyItem& item) {
  return {item.Language1, item.Language2, item.Synonyms1, item.Synonyms2, item.Comment};
}

// The "group:" prefix is matched in any letter case, but the trimmed group name must equal the
// trimmed choice exactly. Every group section's name is logged before the test. Only the first
// matching section is used because of the break, and blank values in it are skipped.
std::vector<MultiEditorFile> multieditor_groupFiles(const QString& chosenName, const MultiEditorLog& log) {
  const QString name = trimText(chosenName);
  write(log, QStringLiteral("Group name: ") + name);
  std::vector<MultiEditorFile> files;
  const IniFile preferences = openPreferencesFile();
  const QStringList sections = preferences.sectionNames();
  for (int s = 0; s < sections.size(); ++s) {
    const QString& section = sections.at(s);
    if (section.left(6).toLower() != QLatin1String("group:")) continue;
    const QString groupName = trimText(section.mid(6));
    write(log, QStringLiteral("Section: ") + groupName);
    if (groupName != name) continue;
    for (const QString& value : preferences.sectionValuesAt(s)) {
      const QString path = trimText(value);
      if (path.isEmpty()) continue;
      write(log, path);
      TVocabularyFileInfos infos;
      setVocabularyFileInfos(path, infos, false);
      files.push_back({path, infos.Language1Name, infos.Language2Name, infos.TotalItems, infos.TotalMarked});
    }
    break;
  }
  return files;
}

// Items are appended, never cleared first. Files whose count is not positive, including -1 for
// unreadable ones, are skipped, but progress is still reported for them, so done always reaches
// total.
void multieditor_loadFiles(const std::vector<MultiEditorFile>& files, TMultiEditorVocabularyItemArray& items,
                           const MultiEditorLog& log, const MultiEditorProgress& progress) {
  const int total = static_cast<int>(files.size());
  for (int row = 0; row < total; ++row) {
    const MultiEditorFile& file = files[row];
    if (file.items > 0) {
      write(log, QStringLiteral("Trying to load the file: ") + file.path);
      if (!db_openDatabase(file.path, false)) {
        write(log, QStringLiteral("Failure."));
      } else {
        write(log, QStringLiteral("Success."));
        TDuplicateItemArray rows;
        db_loadAllVocabularyWithLesson(rows);
        items.reserve(items.size() + rows.size());
        for (TDuplicateItem& r : rows) {
          TMultiEditorVocabularyItem item;
          // Row 0 becomes FileIndex 1, the number applyEdit and the count functions expect.
          item.FileIndex = row + 1;
          item.VocabularyID = r.VocabularyID;
          item.Language1 = std::move(r.Language1);
          item.Language2 = std::move(r.Language2);
          item.Synonyms1 = std::move(r.Synonyms1);
          item.Synonyms2 = std::move(r.Synonyms2);
          item.Comment = std::move(r.Comment);
          items.push_back(std::move(item));
        }
        // Logs the running size of items across all files loaded so far, not this file's own
        // count.
        write(log, QStringLiteral("Vocabulary count: ") + QString::number(items.size()));
        db_closeConnection();
      }
    }
    if (progress) progress(row + 1, total);
  }
}

// Positions come out ascending, each at most once, because the field loop breaks at the first
// match. With ignoreCase the needle is folded once before the loop; without it QString::contains
// compares exactly. With ignoreCase an empty expression matches every item that has a checked
// field.
std::vector<int> multieditor_search(const TMultiEditorVocabularyItemArray& items, const QString& expression,
                                    const MultiEditorSearchFields& fields, bool ignoreCase) {
  std::vector<int> found;
  const QString needle = ignoreCase ? multieditor_foldAscii(expression) : expression;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    for (int f = 0; f < kMultiEditorFieldCount; ++f) {
      if (!fields[f]) continue;
      const QString& text = multieditor_field(items[i], static_cast<MultiEditorField>(f));
      const bool match = ignoreCase ? multieditor_containsIgnoringAsciiCase(text, needle) : text.contains(needle);
      if (match) {
        found.push_back(i);
        break;
      }
    }
  }
  return found;
}

std::vector<int> multieditor_duplicates(const TMultiEditorVocabularyItemArray& items, MultiEditorField field,
                                        bool noIdenticalEntries) {
  // Groups arrive in order of their first item with members ascending, the same starting order the
  // reference builds. The sort that follows only swaps strictly smaller keys, so that starting
  // order decides where equal keys end up.
  std::vector<int> entries = duplicateGroups(items, field, noIdenticalEntries);
  // Groups hold two or more entries, so this returns only an empty list.
  if (entries.size() < 2) return entries;

  // Rank of each entry's folded key, so the sort compares integers.
  std::vector<QString> keys(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) keys[i] = multieditor_foldAscii(multieditor_field(items[entries[i]], field));
  std::vector<int> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return compareCodePoints(keys[a], keys[b]) < 0; });
  // Dense ranks: equal folded keys share a rank. E.g. keys "b", "a", "b" get ranks 1, 0, 1.
  std::vector<int> rank(entries.size());
  int r = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    if (k > 0 && compareCodePoints(keys[order[k - 1]], keys[order[k]]) != 0) ++r;
    rank[order[k]] = r;
  }

  // The exchange sort swaps position i with every later position holding a
  // strictly smaller key than the one position i holds at that moment. Only
  // those swaps change anything, so each is found directly: the next position
  // to the right below the running key. The entry that was at i moves into
  // the swapped position, which the tree learns.
  std::vector<int> slot(entries.size());  // entry index at each position
  std::iota(slot.begin(), slot.end(), 0);
  std::vector<int> slotRank = rank;
  MinTree tree(slotRank);
  // Trace with ranks [2,0,1]. At i=0 the running key (rank 2) finds rank 0 at position 1 and
  // leaves its entry there. Rank 0 then finds nothing below it, so slot becomes [1,0,2]. At i=1
  // rank 2 finds rank 1 at position 2, giving [1,2,0], i.e. ranks 0,1,2. The literal sort makes
  // the same swaps.
  for (size_t i = 0; i + 1 < slot.size(); ++i) {
    int running = slot[i];
    size_t from = i + 1;
    for (;;) {
      const long j = tree.firstBelow(from, rank[running]);
      if (j < 0) break;
      const int smaller = slot[j];
      slot[j] = running;
      tree.set(static_cast<size_t>(j), rank[running]);
      running = smaller;
      from = static_cast<size_t>(j) + 1;
    }
    // Position i's tree leaf stays stale. That is harmless because every later query starts at i +
    // 1 or beyond.
    slot[i] = running;
  }
  std::vector<int> result(slot.size());
  for (size_t i = 0; i < slot.size(); ++i) result[i] = entries[slot[i]];
  return result;
}

// The linear scan of handled and the full inner scan per new value make this quadratic before the
// sort. The sort itself is the O(n²) exchange sort, which swaps whenever position i currently
// holds a greater key than position j.
std::vector<int> multieditor_duplicatesByExchangeSort(const TMultiEditorVocabularyItemArray& items,
                                                      MultiEditorField field, bool noIdenticalEntries) {
  std::vector<QString> handled;
  std::vector<int> result;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const QString& value = multieditor_field(items[i], field);
    if (std::any_of(handled.begin(), handled.end(), [&](const QString& h) { return equalIgnoringAsciiCase(h, value); }))
      continue;
    handled.push_back(value);
    std::vector<int> group;
    for (int j = 0; j < static_cast<int>(items.size()); ++j)
      if (equalIgnoringAsciiCase(multieditor_field(items[j], field), value)) group.push_back(j);
    if (group.size() < 2) continue;
    if (noIdenticalEntries &&
        std::all_of(group.begin() + 1, group.end(),
                    [&](int j) { return identicalEntries(items[group.front()], items[j]); }))
      continue;
    result.insert(result.end(), group.begin(), group.end());
  }
  for (size_t i = 0; i + 1 < result.size(); ++i)
    for (size_t j = i + 1; j < result.size(); ++j)
      if (compareIgnoringAsciiCase(multieditor_field(items[result[i]], field),
                                   multieditor_field(items[result[j]], field)) > 0)
        std::swap(result[i], result[j]);
  return result;
}

// Matches on the file and ID pair, so an item with the same ID in another file is left alone.
// Changed is set even if the new texts equal the old ones, and 0 is returned when nothing matched.
int multieditor_applyEdit(TMultiEditorVocabularyItemArray& items, int fileId, qint64 vocabularyId,
                          const MultiEditorTexts& texts) {
  int updated = 0;
  for (TMultiEditorVocabularyItem& item : items) {
    if (item.FileIndex != fileId || item.VocabularyID != vocabularyId) continue;
    item.Language1 = trimText(texts[0]);
    item.Language2 = trimText(texts[1]);
    item.Synonyms1 = trimText(texts[2]);
    item.Synonyms2 = trimText(texts[3]);
    item.Comment = trimText(texts[4]);
    item.Changed = true;
    ++updated;
  }
  return updated;
}

void multieditor_saveChanges(const std::vector<MultiEditorFile>& files, TMultiEditorVocabularyItemArray& items,
                             const MultiEditorLog& log, const MultiEditorProgress& progress) {
  const int total = static_cast<int>(files.size());
  // Counts are taken once, before any save, to decide which files need opening.
  const std::vector<int> changed = multieditor_changedCounts(items, total);
  for (int row = 0; row < total; ++row) {
    const int fileId = row + 1;
    if (files[row].items > 0 && changed[row] > 0) {
      write(log, QStringLiteral("Saving file ..."));
      write(log, QStringLiteral("Filename: ") + files[row].path);
      if (db_openDatabase(files[row].path, false)) {
        // One transaction per file: a crash or a failed write leaves the
        // file as it was before the save, never half saved.
        std::vector<TMultiEditorVocabularyItem*> changedItems;
        for (TMultiEditorVocabularyItem& item : items) {
          if (item.FileIndex != fileId || !item.Changed) continue;
          write(log, QStringLiteral("Save entry (fileid: ") + QString::number(fileId) + QStringLiteral(", vocid: ") +
                         QString::number(item.VocabularyID) + QStringLiteral(")."));
          changedItems.push_back(&item);
        }
        // Flags are cleared only when the update reports success. After a failed write they stay
        // set, so the next save tries those items again.
        if (db_updateMultiEditorItems({changedItems.begin(), changedItems.end()}))
          for (TMultiEditorVocabularyItem* item : changedItems) item->Changed = false;
        db_closeConnection();
      }
      write(log, QStringLiteral("Saving file complete."));
    }
    if (progress) progress(row + 1, total);
  }
}

// Index FileIndex - 1 matches the grid row. Items outside 1..fileCount are ignored, and a negative
// fileCount yields an empty list.
std::vector<int> multieditor_changedCounts(const TMultiEditorVocabularyItemArray& items, int fileCount) {
  std::vector<int> counts(static_cast<size_t>(std::max(fileCount, 0)), 0);
  for (const TMultiEditorVocabularyItem& item : items)
    if (item.Changed && item.FileIndex >= 1 && item.FileIndex <= fileCount) ++counts[item.FileIndex - 1];
  return counts;
}

std::vector<int> multieditor_markedCounts(const TMultiEditorVocabularyItemArray& items, int fileCount) {
  std::vector<int> counts(static_cast<size_t>(std::max(fileCount, 0)), 0);
  for (const TMultiEditorVocabularyItem& item : items)
    if (item.FileIndex >= 1 && item.FileIndex <= fileCount &&
        multieditor_containsIgnoringAsciiCase(item.Comment, u"[x]"))
      ++counts[item.FileIndex - 1];
  return counts;
}
