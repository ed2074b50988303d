#include "data/duplicates.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/connection.h"
#include "data/lessons.h"

// Two items are duplicates when one's text, taken as a LIKE pattern, matches
// the other's. LIKE reads a text up to its first NUL byte as characters the
// way SQLite decodes UTF-8 (malformed sequences become U+FFFD, a stray
// continuation byte stands for itself) and compares ASCII letters without
// case. Each text is turned into that character sequence (its key); without
// "%" or "_" two texts match exactly when their keys are equal, so items are
// grouped by key, and only the few texts holding a wildcard are tried as
// patterns against the others.

namespace {

using Key = std::u32string;

struct Candidate {
  qint64 id = 0;
  bool hasLesson = false;  // only such items are listed
  bool learned = false;
  int storageClass = 0;    // order of SQLite's sort: 1 number, 2 text, 3 blob
  double number = 0;
  std::string stored;      // the compared value as stored (text or blob bytes)
  std::string text;        // what LIKE sees: the bytes before the first NUL
  Key key;                 // text as characters, ASCII letters folded
  Key reversedKey;
  QString name, first, firstSynonyms, second, secondSynonyms, comment;
};

// SQLite's reading of one character (sqlite3Utf8Read), which LIKE uses; it
// differs from a strict UTF-8 decoder, so it is written out here.
char32_t readCharacter(const unsigned char*& p) {
  std::uint32_t c = *p++;
  if (c < 0xc0) return c;
  static constexpr unsigned char lead[64] = {
      0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
      22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
      12, 13, 14, 15, 0,  1,  2,  3,  4,  5,  6,  7,  0,  1,  2,  3,  0,  1,  0,  0};
  c = lead[c - 0xc0];
  while ((*p & 0xc0) == 0x80) c = (c << 6) + (0x3f & *p++);
  if (c < 0x80 || (c & 0xfffff800) == 0xd800 || (c & 0xfffffffe) == 0xfffe) c = 0xfffd;
  return c;
}

Key likeKey(const std::string& text) {
  Key key;
  key.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.c_str());
  while (*p != 0) {
    char32_t c = readCharacter(p);
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    key.push_back(c);
  }
  return key;
}

bool isWildcard(char32_t c) { return c == '%' || c == '_'; }
bool hasWildcard(const Key& key) { return std::any_of(key.begin(), key.end(), isWildcard); }

// Whether text matches pattern under LIKE (ASCII letters without case, no escape).
bool likeMatches(const std::string& text, const std::string& pattern) {
  return sqlite3_strlike(pattern.c_str(), text.c_str(), 0) == 0;
}

// Whether this SQLite lets LIKE match BLOB values; Debian's build never does.
bool likeMatchesBlobs() {
  SQLite::Statement query(dbx::connection(), "select x'61' like x'61'");
  return query.executeStep() && query.getColumn(0).getInt() != 0;
}

std::vector<Candidate> loadCandidates(bool language1) {
  // LEFT JOIN: an item without a lesson is never listed but still counts as
  // the other half of a pair.
  const std::string sql = language1
                              ? "select v.VocabularyID, l.LessonsID is not null, (v.LastLearned12 <> \"\" or "
                                "v.LastLearned21 <> \"\"), v.Language1, l.Name, v.Synonyms1, v.Language2, "
                                "v.Synonyms2, v.Comment from Vocabulary as v left join Lessons as l on "
                                "v.LessonsID = l.LessonsID where v.Language1 is not null"
                              : "select v.VocabularyID, l.LessonsID is not null, (v.LastLearned12 <> \"\" or "
                                "v.LastLearned21 <> \"\"), v.Language2, l.Name, v.Synonyms2, v.Language1, "
                                "v.Synonyms1, v.Comment from Vocabulary as v left join Lessons as l on "
                                "v.LessonsID = l.LessonsID where v.Language2 is not null";
  const bool blobsMatch = likeMatchesBlobs();
  SQLite::Statement query(dbx::connection(), sql);
  std::vector<Candidate> items;
  while (query.executeStep()) {
    const SQLite::Column value = query.getColumn(3);
    const int type = value.getType();  // before any conversion
    if (type == SQLITE_BLOB && !blobsMatch) continue;
    Candidate& c = items.emplace_back();
    c.id = query.getColumn(0).getInt64();
    c.hasLesson = query.getColumn(1).getInt() != 0;
    c.learned = query.getColumn(2).getInt() != 0;  // NULL dates are not learned
    c.storageClass = type == SQLITE_TEXT ? 2 : type == SQLITE_BLOB ? 3 : 1;
    if (c.storageClass == 1) c.number = value.getDouble();
    // Numbers are compared as the text SQLite makes of them.
    c.stored.assign(static_cast<const char*>(value.getText()), static_cast<std::size_t>(value.getBytes()));
    c.text = c.stored.c_str();
    c.key = likeKey(c.text);
    c.reversedKey.assign(c.key.rbegin(), c.key.rend());
    if (c.hasLesson) {
      c.name = dbx::text(query.getColumn(4));
      c.first = dbx::text(value);
      c.firstSynonyms = dbx::text(query.getColumn(5));
      c.second = dbx::text(query.getColumn(6));
      c.secondSynonyms = dbx::text(query.getColumn(7));
      c.comment = dbx::text(query.getColumn(8));
    }
  }
  return items;
}

// SQLite's order of the compared column: numbers by value, then texts and
// blobs bytewise; ties by ID.
bool sortsBefore(const Candidate* a, const Candidate* b) {
  if (a->storageClass != b->storageClass) return a->storageClass < b->storageClass;
  if (a->storageClass == 1 && a->number != b->number) return a->number < b->number;
  if (a->storageClass != 1)
    if (const int order = a->stored.compare(b->stored); order != 0) return order < 0;
  return a->id < b->id;
}

// Texts sorted by their folded form and by its reverse, so that the texts a
// pattern can match, which begin with its fixed beginning and end with its
// fixed end, are found as ranges.
class TextIndex {
public:
  using Range = std::span<const Candidate* const>;

  explicit TextIndex(std::vector<const Candidate*> items) : m_byKey(std::move(items)) { sortBy(m_byKey, &Candidate::key); }

  const std::vector<const Candidate*>& byKey() const { return m_byKey; }

  // The smaller of the two ranges that can hold matches of the pattern.
  Range candidates(const Key& pattern) {
    if (m_byReversed.empty() && !m_byKey.empty()) {  // only files with patterns need it
      m_byReversed = m_byKey;
      sortBy(m_byReversed, &Candidate::reversedKey);
    }
    const auto firstWildcard = std::find_if(pattern.begin(), pattern.end(), isWildcard);
    const auto lastWildcard = std::find_if(pattern.rbegin(), pattern.rend(), isWildcard);
    const Key prefix(pattern.begin(), firstWildcard);
    const Key suffix(pattern.rbegin(), lastWildcard);
    const Range first = range(m_byKey, prefix, &Candidate::key);
    const Range last = range(m_byReversed, suffix, &Candidate::reversedKey);
    return first.size() <= last.size() ? first : last;
  }

private:
  // Sorting views beside the pointers saves a memory access per comparison.
  static void sortBy(std::vector<const Candidate*>& items, Key Candidate::*field) {
    std::vector<std::pair<std::u32string_view, const Candidate*>> keyed;
    keyed.reserve(items.size());
    for (const Candidate* c : items) keyed.emplace_back(c->*field, c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) items[i] = keyed[i].second;
  }

  static Range range(const std::vector<const Candidate*>& sorted, const Key& start,
                     Key Candidate::*field) {
    auto below = [&](const Candidate* c, const Key& p) { return (c->*field).compare(0, p.size(), p) < 0; };
    auto above = [&](const Key& p, const Candidate* c) { return (c->*field).compare(0, p.size(), p) > 0; };
    const auto lo = std::lower_bound(sorted.begin(), sorted.end(), start, below);
    const auto hi = std::upper_bound(lo, sorted.end(), start, above);
    return Range(sorted.data() + (lo - sorted.begin()), static_cast<std::size_t>(hi - lo));
  }

  std::vector<const Candidate*> m_byKey;
  std::vector<const Candidate*> m_byReversed;
};

}  // namespace

void db_findDuplicates(bool language1, bool onlyLearned, TDuplicateItemArray& items) {
  dbx::guarded(0, [&] {
    std::vector<Candidate> all = loadCandidates(language1);
    // Partners (the b side) must be learned too when only learned items count.
    std::vector<const Candidate*> partners;
    partners.reserve(all.size());
    for (const Candidate& c : all)
      if (!onlyLearned || c.learned) partners.push_back(&c);

    std::vector<char> duplicate(all.size(), 0);
    auto mark = [&](const Candidate* c) { duplicate[static_cast<std::size_t>(c - all.data())] = 1; };
    auto marked = [&](const Candidate* c) { return duplicate[static_cast<std::size_t>(c - all.data())] != 0; };
    auto listable = [&](const Candidate& c) { return c.hasLesson && (!onlyLearned || c.learned); };

    TextIndex partnerIndex(std::move(partners));
    // Equal folded texts match each other either way round.
    const std::vector<const Candidate*>& byKey = partnerIndex.byKey();
    for (std::size_t i = 0; i < byKey.size();) {
      std::size_t j = i + 1;
      while (j < byKey.size() && byKey[j]->key == byKey[i]->key) ++j;
      if (j - i > 1)
        for (std::size_t k = i; k < j; ++k) mark(byKey[k]);
      i = j;
    }

    // Every text with a wildcard, as a pattern against the texts of the other
    // side, tried only on the texts that share its fixed beginning or end.
    // The listed side (a) as a pattern against the partners (b):
    for (const Candidate& a : all) {
      if (!listable(a) || !hasWildcard(a.key) || marked(&a)) continue;
      for (const Candidate* b : partnerIndex.candidates(a.key))
        if (b->id != a.id && likeMatches(b->text, a.text)) {
          mark(&a);
          break;
        }
    }
    // A partner (b) as a pattern against the listed side (a), which is part
    // of the partners:
    for (const Candidate* b : partnerIndex.byKey()) {
      if (!hasWildcard(b->key)) continue;
      for (const Candidate* a : partnerIndex.candidates(b->key))
        if (a->id != b->id && listable(*a) && !marked(a) && likeMatches(a->text, b->text)) mark(a);
    }

    std::vector<const Candidate*> found;
    for (const Candidate& c : all)
      if (listable(c) && marked(&c)) found.push_back(&c);
    std::sort(found.begin(), found.end(), sortsBefore);
    TDuplicateItemArray result;
    result.reserve(found.size());
    for (const Candidate* c : found)
      result.push_back(TDuplicateItem{static_cast<decltype(TDuplicateItem::VocabularyID)>(c->id), c->name, c->first,
                                      c->firstSynonyms, c->second, c->secondSynonyms, c->comment});
    items = std::move(result);
    return 0;
  });
}

void db_findDuplicatesBySelfJoin(bool language1, bool onlyLearned, TDuplicateItemArray& items) {
  std::string sql =
      language1
          ? "select distinct a.VocabularyID as id, Lessons.Name as n, a.Language1 as l1, a.Synonyms1 as s1, "
            "a.Language2 as l2, a.Synonyms2 as s2, a.Comment as c from Vocabulary as a, Vocabulary as b, Lessons "
            "where a.VocabularyID != b.VocabularyID and (a.Language1 like b.Language1 or b.Language1 like "
            "a.Language1) and a.LessonsID = Lessons.LessonsID "
          : "select distinct a.VocabularyID as id, Lessons.Name as n, a.Language1 as l2, a.Synonyms1 as s2, "
            "a.Language2 as l1, a.Synonyms2 as s1, a.Comment as c from Vocabulary as a, Vocabulary as b, Lessons "
            "where a.VocabularyID != b.VocabularyID and (a.Language2 like b.Language2 or b.Language2 like "
            "a.Language2) and a.LessonsID = Lessons.LessonsID ";
  if (onlyLearned) {
    sql += "\nand (a.LastLearned12 <> \"\" or a.LastLearned21 <> \"\") ";
    sql += "\nand (b.LastLearned12 <> \"\" or b.LastLearned21 <> \"\") ";
  }
  sql += language1 ? "\norder by a.Language1 asc, a.VocabularyID asc" : "\norder by a.Language2 asc, a.VocabularyID asc";
  dbx::guarded(0, [&] {
    SQLite::Statement query(dbx::connection(), sql);
    TDuplicateItemArray result;
    while (query.executeStep()) {
      TDuplicateItem& item = result.emplace_back();
      item.VocabularyID = query.getColumn("id").getInt64();
      item.LessonName = dbx::text(query.getColumn("n"));
      item.Language1 = dbx::text(query.getColumn("l1"));
      item.Synonyms1 = dbx::text(query.getColumn("s1"));
      item.Language2 = dbx::text(query.getColumn("l2"));
      item.Synonyms2 = dbx::text(query.getColumn("s2"));
      item.Comment = dbx::text(query.getColumn("c"));
    }
    items = std::move(result);
    return 0;
  });
}
