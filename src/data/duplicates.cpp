#include "data/duplicates.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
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
//
// Every text lives in one of a few shared buffers, never in a string of its
// own: the search reads every item of the file, and a heap block per text
// made its time grow faster than its sorting work. Only the items found
// become records.

namespace {

// Where a text lies in a shared buffer; a missing one (NULL) has no offset.
struct Slice {
  static constexpr std::size_t kNull = static_cast<std::size_t>(-1);
  std::size_t offset = kNull;
  std::size_t length = 0;
};

struct Candidate {
  qint64 id = 0;
  bool hasLesson = false;  // only such items are listed
  bool learned = false;
  int storageClass = 0;    // order of SQLite's sort: 1 number, 2 text, 3 blob
  double number = 0;
  Slice stored;            // the compared value as stored (text or blob bytes), NUL after it
  Slice key;               // the characters LIKE sees, ASCII letters folded, encoded by appendCharacter
  Slice details;           // lesson name, the six fields of the record, one after the other
  std::array<Slice, 6> fields;  // within details (offsets relative to it)
};

// The texts of all candidates.
struct Texts {
  std::string stored;
  std::string keys;
  std::string reversedKeys;  // made only when some text is a pattern
  std::string details;

  std::string_view storedOf(const Candidate& c) const { return {stored.data() + c.stored.offset, c.stored.length}; }
  // What LIKE sees: the stored bytes before the first NUL.
  const char* likeText(const Candidate& c) const { return stored.c_str() + c.stored.offset; }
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

// Keys hold characters as bytes whose order is the characters' order: the
// shortest form of the original UTF-8 scheme, widened to all 32 bits (lead
// bytes 0xC0..0xFE by length). Wildcards and other ASCII characters are
// single bytes below 0x80, which no longer form contains.
void appendCharacter(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
    return;
  }
  int continuation = c < (1u << 11) ? 1 : c < (1u << 16) ? 2 : c < (1u << 21) ? 3 : c < (1u << 26) ? 4 : c < (1u << 31) ? 5 : 6;
  static constexpr unsigned char leads[] = {0, 0xc0, 0xe0, 0xf0, 0xf8, 0xfc, 0xfe};
  out.push_back(static_cast<char>(leads[continuation] | (continuation < 6 ? (c >> (6 * continuation)) : 0)));
  for (int i = continuation - 1; i >= 0; --i) out.push_back(static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3f)));
}

// The length of the character starting with lead byte `b` in a key.
std::size_t encodedLength(unsigned char b) {
  return b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : b < 0xf8 ? 4 : b < 0xfc ? 5 : b < 0xfe ? 6 : 7;
}

void appendLikeKey(std::string& out, const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    if (*p < 0x80) {  // most texts are ASCII: no decoding
      const unsigned char c = *p++;
      out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
      continue;
    }
    appendCharacter(out, readCharacter(p));
  }
}

bool isWildcard(char c) { return c == '%' || c == '_'; }

// Whether text matches pattern under LIKE (ASCII letters without case, no escape).
bool likeMatches(const char* text, const char* pattern) { return sqlite3_strlike(pattern, text, 0) == 0; }

// Whether this SQLite lets LIKE match BLOB values; Debian's build never does.
bool likeMatchesBlobs() {
  SQLite::Statement query(dbx::connection(), "select x'61' like x'61'");
  return query.executeStep() && query.getColumn(0).getInt() != 0;
}

// Appends a column's text as dbx::text reads it: up to its first NUL.
Slice appendText(std::string& out, const SQLite::Column& column, std::size_t base) {
  if (column.isNull()) return {};
  const char* text = column.getText();
  const std::size_t length = std::strlen(text);
  Slice slice{out.size() - base, length};
  out.append(text, length);
  return slice;
}

QString textOf(const std::string& buffer, std::size_t base, const Slice& slice) {
  if (slice.offset == Slice::kNull) return {};
  return QString::fromUtf8(buffer.data() + base + slice.offset, static_cast<qsizetype>(slice.length));
}

std::vector<Candidate> loadCandidates(bool language1, Texts& texts) {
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
    const char* stored = static_cast<const char*>(value.getText());
    c.stored = {texts.stored.size(), static_cast<std::size_t>(value.getBytes())};
    texts.stored.append(stored, c.stored.length);
    texts.stored.push_back('\0');
    c.key.offset = texts.keys.size();
    appendLikeKey(texts.keys, stored);
    c.key.length = texts.keys.size() - c.key.offset;
    if (c.hasLesson) {
      const std::size_t base = texts.details.size();
      c.details.offset = base;
      c.fields = {appendText(texts.details, query.getColumn(4), base), appendText(texts.details, value, base),
                  appendText(texts.details, query.getColumn(5), base), appendText(texts.details, query.getColumn(6), base),
                  appendText(texts.details, query.getColumn(7), base), appendText(texts.details, query.getColumn(8), base)};
      c.details.length = texts.details.size() - base;
    }
  }
  return items;
}

// SQLite's order of the compared column: numbers by value, then texts and
// blobs bytewise; ties by ID.
bool sortsBefore(const Texts& texts, const Candidate* a, const Candidate* b) {
  if (a->storageClass != b->storageClass) return a->storageClass < b->storageClass;
  if (a->storageClass == 1 && a->number != b->number) return a->number < b->number;
  if (a->storageClass != 1)
    if (const int order = texts.storedOf(*a).compare(texts.storedOf(*b)); order != 0) return order < 0;
  return a->id < b->id;
}

// Texts sorted by their key and by its reverse (the characters from the last
// one on), so that the texts a pattern can match, which begin with its fixed
// beginning and end with its fixed end, are found as ranges.
class TextIndex {
public:
  using Range = std::span<const Candidate* const>;

  TextIndex(std::vector<const Candidate*> items, Texts& texts) : m_texts(texts), m_byKey(std::move(items)) {
    sortBy(m_byKey, texts.keys, [](const Candidate* c) { return c->key; });
  }

  const std::vector<const Candidate*>& byKey() const { return m_byKey; }
  std::string_view keyOf(const Candidate* c) const { return {m_texts.keys.data() + c->key.offset, c->key.length}; }

  // The smaller of the two ranges that can hold matches of the pattern.
  Range candidates(const Candidate& pattern) {
    if (m_byReversed.empty() && !m_byKey.empty()) buildReversed();  // only files with patterns need it
    const std::string_view key = keyOf(&pattern);
    const std::string_view prefix = key.substr(0, std::min(key.find_first_of("%_"), key.size()));
    // The characters after the last wildcard, last one first, as the reversed keys hold them.
    const std::string_view tail = key.substr(key.find_last_of("%_") + 1);
    std::string suffix;
    for (std::size_t i = 0; i < tail.size();) {
      const std::size_t length = encodedLength(static_cast<unsigned char>(tail[i]));
      suffix.insert(0, tail.substr(i, length));
      i += length;
    }
    const Range first = range(m_byKey, prefix, [this](const Candidate* c) { return keyOf(c); });
    const Range last = range(m_byReversed, suffix, [this](const Candidate* c) { return reversedKeyOf(*c); });
    return first.size() <= last.size() ? first : last;
  }

private:
  // Reversed keys lie in their own buffer at the offsets of the keys; only
  // the indexed items have one.
  std::string_view reversedKeyOf(const Candidate& c) const {
    return {m_texts.reversedKeys.data() + c.key.offset, c.key.length};
  }

  void buildReversed() {
    std::string& reversed = m_texts.reversedKeys;
    reversed.assign(m_texts.keys.size(), '\0');
    for (const Candidate* c : m_byKey) {
      const std::string_view key = keyOf(c);
      std::size_t to = c->key.offset + key.size();
      for (std::size_t i = 0; i < key.size();) {
        const std::size_t length = encodedLength(static_cast<unsigned char>(key[i]));
        to -= length;
        std::memcpy(reversed.data() + to, key.data() + i, length);
        i += length;
      }
    }
    m_byReversed = m_byKey;
    sortBy(m_byReversed, reversed, [](const Candidate* c) { return c->key; });
  }

  // Sorts by the text a slice of `buffer` holds; the first eight bytes beside
  // each item decide most comparisons without reading the buffer.
  template <typename SliceOf>
  static void sortBy(std::vector<const Candidate*>& items, const std::string& buffer, SliceOf sliceOf) {
    struct Entry {
      std::uint64_t head;
      const Candidate* item;
    };
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (const Candidate* c : items) {
      const Slice slice = sliceOf(c);
      std::uint64_t head = 0;
      for (std::size_t i = 0; i < 8; ++i)
        head = (head << 8) | (i < slice.length ? static_cast<unsigned char>(buffer[slice.offset + i]) : 0u);
      entries.push_back({head, c});
    }
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
      if (a.head != b.head) return a.head < b.head;
      const Slice x = sliceOf(a.item), y = sliceOf(b.item);
      if (x.length <= 8 || y.length <= 8) return x.length < y.length;  // keys hold no zero bytes
      return std::string_view(buffer.data() + x.offset + 8, x.length - 8) <
             std::string_view(buffer.data() + y.offset + 8, y.length - 8);
    });
    for (std::size_t i = 0; i < entries.size(); ++i) items[i] = entries[i].item;
  }

  template <typename TextOf>
  static Range range(const std::vector<const Candidate*>& sorted, std::string_view start, TextOf textOf) {
    auto below = [&](const Candidate* c, std::string_view p) { return textOf(c).substr(0, p.size()) < p; };
    auto above = [&](std::string_view p, const Candidate* c) { return p < textOf(c).substr(0, p.size()); };
    const auto lo = std::lower_bound(sorted.begin(), sorted.end(), start, below);
    const auto hi = std::upper_bound(lo, sorted.end(), start, above);
    return Range(sorted.data() + (lo - sorted.begin()), static_cast<std::size_t>(hi - lo));
  }

  Texts& m_texts;
  std::vector<const Candidate*> m_byKey;
  std::vector<const Candidate*> m_byReversed;
};

}  // namespace

void db_findDuplicates(bool language1, bool onlyLearned, TDuplicateItemArray& items) {
  dbx::guarded(0, [&] {
    Texts texts;
    std::vector<Candidate> all = loadCandidates(language1, texts);
    // Partners (the b side) must be learned too when only learned items count.
    std::vector<const Candidate*> partners;
    partners.reserve(all.size());
    for (const Candidate& c : all)
      if (!onlyLearned || c.learned) partners.push_back(&c);

    std::vector<char> duplicate(all.size(), 0);
    auto mark = [&](const Candidate* c) { duplicate[static_cast<std::size_t>(c - all.data())] = 1; };
    auto marked = [&](const Candidate* c) { return duplicate[static_cast<std::size_t>(c - all.data())] != 0; };
    auto listable = [&](const Candidate& c) { return c.hasLesson && (!onlyLearned || c.learned); };

    TextIndex partnerIndex(std::move(partners), texts);
    const auto hasWildcard = [&](const Candidate& c) {
      const std::string_view key = partnerIndex.keyOf(&c);
      return std::any_of(key.begin(), key.end(), isWildcard);
    };
    // Equal keys match each other either way round.
    const std::vector<const Candidate*>& byKey = partnerIndex.byKey();
    for (std::size_t i = 0; i < byKey.size();) {
      std::size_t j = i + 1;
      while (j < byKey.size() && partnerIndex.keyOf(byKey[j]) == partnerIndex.keyOf(byKey[i])) ++j;
      if (j - i > 1)
        for (std::size_t k = i; k < j; ++k) mark(byKey[k]);
      i = j;
    }

    // Every text with a wildcard, as a pattern against the texts of the other
    // side, tried only on the texts that share its fixed beginning or end.
    // The listed side (a) as a pattern against the partners (b):
    for (const Candidate& a : all) {
      if (!listable(a) || !hasWildcard(a) || marked(&a)) continue;
      for (const Candidate* b : partnerIndex.candidates(a))
        if (b->id != a.id && likeMatches(texts.likeText(*b), texts.likeText(a))) {
          mark(&a);
          break;
        }
    }
    // A partner (b) as a pattern against the listed side (a), which is part
    // of the partners:
    for (const Candidate* b : partnerIndex.byKey()) {
      if (!hasWildcard(*b)) continue;
      for (const Candidate* a : partnerIndex.candidates(*b))
        if (a->id != b->id && listable(*a) && !marked(a) && likeMatches(texts.likeText(*a), texts.likeText(*b)))
          mark(a);
    }

    std::vector<const Candidate*> found;
    for (const Candidate& c : all)
      if (listable(c) && marked(&c)) found.push_back(&c);
    std::sort(found.begin(), found.end(),
              [&](const Candidate* a, const Candidate* b) { return sortsBefore(texts, a, b); });
    TDuplicateItemArray result;
    result.reserve(found.size());
    for (const Candidate* c : found) {
      const std::size_t base = c->details.offset;
      const auto field = [&](int i) { return textOf(texts.details, base, c->fields[static_cast<std::size_t>(i)]); };
      result.push_back(TDuplicateItem{static_cast<decltype(TDuplicateItem::VocabularyID)>(c->id), field(0), field(1),
                                      field(2), field(3), field(4), field(5)});
    }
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
