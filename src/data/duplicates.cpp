#include "data/duplicates.h"

#include <sqlite3.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/connection.h"
#include "data/lessons.h"

// Two items are duplicates when one's text, taken as a LIKE pattern, matches
// the other's. Without "%" or "_" in either text that is byte equality after
// folding ASCII letters, so items are grouped by the folded text, and only the
// few texts holding a wildcard are tried as patterns against the others.

namespace {

struct Candidate {
  std::int64_t id = 0;
  bool hasLesson = false;  // only such items are listed
  bool learned = false;
  std::string text;        // the compared language, as stored
  std::string key;         // text with ASCII letters folded to lower case
  std::string reversedKey; // key read backwards, bytewise
  std::string name, first, firstSynonyms, second, secondSynonyms, comment;
};

std::string foldAscii(std::string_view text) {
  std::string key(text);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

bool hasWildcard(std::string_view text) { return text.find_first_of("%_") != std::string_view::npos; }

// Whether text matches pattern under LIKE (ASCII letters without case, no escape).
bool likeMatches(const std::string& text, const std::string& pattern) {
  return sqlite3_strlike(pattern.c_str(), text.c_str(), 0) == 0;
}

std::string columnText(const SQLite::Column& column) {
  return std::string(static_cast<const char*>(column.getText()), static_cast<std::size_t>(column.getBytes()));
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
  SQLite::Statement query(dbx::connection(), sql);
  std::vector<Candidate> items;
  while (query.executeStep()) {
    Candidate& c = items.emplace_back();
    c.id = query.getColumn(0).getInt64();
    c.hasLesson = query.getColumn(1).getInt() != 0;
    c.learned = query.getColumn(2).getInt() != 0;  // NULL dates are not learned
    c.text = columnText(query.getColumn(3));
    c.key = foldAscii(c.text);
    c.reversedKey.assign(c.key.rbegin(), c.key.rend());
    if (c.hasLesson) {
      c.name = columnText(query.getColumn(4));
      c.first = c.text;
      c.firstSynonyms = columnText(query.getColumn(5));
      c.second = columnText(query.getColumn(6));
      c.secondSynonyms = columnText(query.getColumn(7));
      c.comment = columnText(query.getColumn(8));
    }
  }
  return items;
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
  Range candidates(const std::string& pattern) {
    if (m_byReversed.empty() && !m_byKey.empty()) {  // only files with patterns need it
      m_byReversed = m_byKey;
      sortBy(m_byReversed, &Candidate::reversedKey);
    }
    const std::string prefix = foldAscii(pattern.substr(0, pattern.find_first_of("%_")));
    std::string suffix = foldAscii(pattern.substr(pattern.find_last_of("%_") + 1));
    std::reverse(suffix.begin(), suffix.end());
    const Range first = range(m_byKey, prefix, &Candidate::key);
    const Range last = range(m_byReversed, suffix, &Candidate::reversedKey);
    return first.size() <= last.size() ? first : last;
  }

private:
  // Sorting views beside the pointers saves a memory access per comparison.
  static void sortBy(std::vector<const Candidate*>& items, std::string Candidate::*field) {
    std::vector<std::pair<std::string_view, const Candidate*>> keyed;
    keyed.reserve(items.size());
    for (const Candidate* c : items) keyed.emplace_back(c->*field, c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) items[i] = keyed[i].second;
  }

  static Range range(const std::vector<const Candidate*>& sorted, const std::string& start,
                     std::string Candidate::*field) {
    auto below = [&](const Candidate* c, const std::string& p) { return (c->*field).compare(0, p.size(), p) < 0; };
    auto above = [&](const std::string& p, const Candidate* c) { return (c->*field).compare(0, p.size(), p) > 0; };
    const auto lo = std::lower_bound(sorted.begin(), sorted.end(), start, below);
    const auto hi = std::upper_bound(lo, sorted.end(), start, above);
    return Range(sorted.data() + (lo - sorted.begin()), static_cast<std::size_t>(hi - lo));
  }

  std::vector<const Candidate*> m_byKey;
  std::vector<const Candidate*> m_byReversed;
};

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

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
      if (!listable(a) || !hasWildcard(a.text) || marked(&a)) continue;
      for (const Candidate* b : partnerIndex.candidates(a.text))
        if (b->id != a.id && likeMatches(b->text, a.text)) {
          mark(&a);
          break;
        }
    }
    // A partner (b) as a pattern against the listed side (a), which is part
    // of the partners:
    for (const Candidate* b : partnerIndex.byKey()) {
      if (!hasWildcard(b->text)) continue;
      for (const Candidate* a : partnerIndex.candidates(b->text))
        if (a->id != b->id && listable(*a) && !marked(a) && likeMatches(a->text, b->text)) mark(a);
    }

    std::vector<const Candidate*> found;
    for (const Candidate& c : all)
      if (listable(c) && marked(&c)) found.push_back(&c);
    // Bytewise order of the stored text, as SQLite sorts text; ties by ID.
    std::sort(found.begin(), found.end(), [](const Candidate* a, const Candidate* b) {
      if (const int order = a->text.compare(b->text); order != 0) return order < 0;
      return a->id < b->id;
    });
    TDuplicateItemArray result;
    result.reserve(found.size());
    for (const Candidate* c : found)
      result.push_back(TDuplicateItem{c->id, fromUtf8(c->name), fromUtf8(c->first), fromUtf8(c->firstSynonyms),
                                      fromUtf8(c->second), fromUtf8(c->secondSynonyms), fromUtf8(c->comment)});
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
