#include "data/duplicates.h"

#include <sqlite3.h>

#include <algorithm>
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
  int id = 0;
  bool hasLesson = false;  // only such items are listed
  bool learned = false;
  std::string text;        // the compared language, as stored
  std::string key;         // text with ASCII letters folded to lower case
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
    c.id = query.getColumn(0).getInt();
    c.hasLesson = query.getColumn(1).getInt() != 0;
    c.learned = query.getColumn(2).getInt() != 0;  // NULL dates are not learned
    c.text = columnText(query.getColumn(3));
    c.key = foldAscii(c.text);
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

    // Partners sorted by folded text: equal keys are neighbours, and the
    // texts starting with a pattern's fixed prefix form one range.
    std::sort(partners.begin(), partners.end(),
              [](const Candidate* a, const Candidate* b) { return a->key < b->key; });
    std::vector<char> duplicate(all.size(), 0);
    auto mark = [&](const Candidate* c) { duplicate[static_cast<std::size_t>(c - all.data())] = 1; };
    auto marked = [&](const Candidate* c) { return duplicate[static_cast<std::size_t>(c - all.data())] != 0; };
    auto listable = [&](const Candidate& c) { return c.hasLesson && (!onlyLearned || c.learned); };

    // Equal folded texts match each other either way round.
    for (std::size_t i = 0; i < partners.size();) {
      std::size_t j = i + 1;
      while (j < partners.size() && partners[j]->key == partners[i]->key) ++j;
      if (j - i > 1)
        for (std::size_t k = i; k < j; ++k) mark(partners[k]);
      i = j;
    }

    // Every text with a wildcard, as a pattern against the texts of the other
    // side. Only texts that begin with the pattern's fixed prefix can match.
    auto range = [](const std::vector<const Candidate*>& sorted, const std::string& pattern) {
      const std::string prefix = foldAscii(pattern.substr(0, pattern.find_first_of("%_")));
      auto lo = std::lower_bound(sorted.begin(), sorted.end(), prefix,
                                 [](const Candidate* c, const std::string& p) { return c->key < p; });
      auto hi = lo;
      while (hi != sorted.end() && (*hi)->key.compare(0, prefix.size(), prefix) == 0) ++hi;
      return std::pair(lo, hi);
    };
    // The listed side (a) as a pattern against every partner (b).
    for (const Candidate& a : all) {
      if (!listable(a) || !hasWildcard(a.text) || marked(&a)) continue;
      auto [lo, hi] = range(partners, a.text);
      for (auto it = lo; it != hi; ++it)
        if ((*it)->id != a.id && likeMatches((*it)->text, a.text)) {
          mark(&a);
          break;
        }
    }
    // A partner (b) as a pattern against every listable item (a).
    std::vector<const Candidate*> listed;
    for (const Candidate& c : all)
      if (listable(c)) listed.push_back(&c);
    std::sort(listed.begin(), listed.end(), [](const Candidate* a, const Candidate* b) { return a->key < b->key; });
    for (const Candidate* b : partners) {
      if (!hasWildcard(b->text)) continue;
      auto [lo, hi] = range(listed, b->text);
      for (auto it = lo; it != hi; ++it)
        if ((*it)->id != b->id && !marked(*it) && likeMatches((*it)->text, b->text)) mark(*it);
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
      item.VocabularyID = query.getColumn("id").getInt();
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
