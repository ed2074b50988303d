/*
 * Reads an Anki collection file without changing it and turns its standard notes into ForeignItems
 * with their media and learning progress. CollectionReader::read runs the steps in a fixed order.
 * Note types and decks come first, from the notetypes and decks tables where they exist and
 * otherwise from the JSON in col. Next all cards are sorted into note order, then the notes are
 * read by ascending id, each picking up its cards through a cursor that only moves forward. Last,
 * the counters filled while reading notes are turned into the summary of skipped notes.
 */
#include "exchange/anki_collection.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <map>
#include <tuple>

#include <sqlite3.h>

#include "base/safe_files.h"
#include "data/connection.h"
#include "exchange/anki_notes.h"
#include "exchange/protobuf_wire.h"
#include "resources/resource_strings.h"

namespace {

// Anki's own default deck, for notes without a card.
constexpr qint64 kDefaultDeck = 1;

// The rows of one statement read straight through the C interface: the
// large tables are read column by column, and SQLiteCpp's columns each copy
// a shared pointer. Errors throw, as SQLiteCpp's do.
class Rows final {
 public:
  // A prepare failure throws with SQLite's message, and SQLite leaves the statement pointer null
  // in that case.
  Rows(SQLite::Database& database, const char* sql) : m_database(database.getHandle()) {
    if (sqlite3_prepare_v2(m_database, sql, -1, &m_statement, nullptr) != SQLITE_OK) fail();
  }
  ~Rows() { sqlite3_finalize(m_statement); }
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;

  // True for each row and false once the statement is done. Any other result, such as a busy or
  // damaged database, throws.
  bool next() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) fail();
    return false;
  }
  qint64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }
  QString text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    // A NULL column gives a null QString. The byte count is passed so that the whole UTF-8 value
    // is converted.
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column)) : QString();
  }

 private:
  [[noreturn]] void fail() const { throw std::runtime_error(sqlite3_errmsg(m_database)); }
  sqlite3* m_database;
  sqlite3_stmt* m_statement = nullptr;
};

enum class NoteKind { Standard, Cloze, ImageOcclusion, Other };

struct NoteType {
  QString name;
  NoteKind kind = NoteKind::Other;
  QStringList fields;
};

// The kind of note type from its type (0 standard, 1 cloze) and the stock
// type it was made from (6 image occlusion, which newer versions mark cloze).
NoteKind noteKind(qint64 type, qint64 stockKind) {
  // The stock kind is checked before the type, so a type marked cloze with stock kind 6 counts as
  // image occlusion. Any type other than 0 or 1, such as 1000 after clamping, is Other.
  if (stockKind == 6) return NoteKind::ImageOcclusion;
  if (type == 0) return NoteKind::Standard;
  if (type == 1) return NoteKind::Cloze;
  return NoteKind::Other;
}

struct Card {
  int ord = 0;
  qint64 id = 0;
  AnkiCardState state;
};

struct NoteCards {
  // kDefaultDeck is also what cardsOf gives for a note that has no card at all.
  qint64 deck = kDefaultDeck;  // of the first card
  bool hasCard = false;
  std::optional<Card> forward;   // template 0: language 1 asked
  std::optional<Card> backward;  // template 1: language 2 asked
};

class CollectionReader final {
 public:
  explicit CollectionReader(SQLite::Database& database) : m_database(database) {}

  std::optional<AnkiNotes> read() {
    readModelsAndDecks(m_database);
    // Without any note type no note can be read, so no result is returned rather than an empty
    // one.
    if (m_noteTypes.isEmpty()) return std::nullopt;
    readCards(m_database);
    readNotes(m_database);
    countSkipped();
    return std::move(m_result);
  }

 private:
  static bool hasTable(SQLite::Database& database, const char* name) {
    SQLite::Statement query(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, name);
    return query.executeStep();
  }

  void readModelsAndDecks(SQLite::Database& database) {
    QString models;
    QString decks;
    if (hasTable(database, "col")) {
      // SELECT * with a match on column names leaves models and decks empty when col lacks those
      // columns.
      SQLite::Statement query(database, "SELECT * FROM col LIMIT 1");
      if (query.executeStep()) {
        for (int i = 0; i < query.getColumnCount(); ++i) {
          const std::string name = query.getColumnName(i);
          if (name == "models") models = dbx::text(query.getColumn(i));
          if (name == "decks") decks = dbx::text(query.getColumn(i));
        }
      }
    }
    if (hasTable(database, "notetypes")) {
      SQLite::Statement types(database, "SELECT id, name, config FROM notetypes");
      while (types.executeStep()) {
        NoteType type;
        type.name = dbx::text(types.getColumn(1));
        qint64 kind = 0;
        qint64 stock = 0;
        const SQLite::Column config = types.getColumn(2);
        // The config blob is read as protobuf wire format. Only varint fields (wire type 0) are
        // used: field 1 is the type and field 9 the stock kind.
        WireReader reader(QByteArrayView(static_cast<const char*>(config.getBlob()), config.getBytes()));
        while (reader.next()) {
          if (reader.type != 0) continue;
          // Clamping to 1000 keeps large unsigned values from turning negative as qint64, and 1000
          // maps to no known kind.
          if (reader.field == 1) kind = static_cast<qint64>(std::min<quint64>(reader.value, 1000));
          if (reader.field == 9) stock = static_cast<qint64>(std::min<quint64>(reader.value, 1000));
        }
        type.kind = noteKind(kind, stock);
        m_noteTypes.insert(types.getColumn(0).getInt64(), type);
      }
      if (hasTable(database, "fields")) {
        // Ordered by ntid and ord, so each type's field names are appended in field order. Rows
        // for unknown type ids are dropped.
        SQLite::Statement fields(database, "SELECT ntid, name FROM fields ORDER BY ntid, ord");
        while (fields.executeStep()) {
          const auto found = m_noteTypes.find(fields.getColumn(0).getInt64());
          if (found != m_noteTypes.end()) found->fields << dbx::text(fields.getColumn(1));
        }
      }
    } else {
      // An empty or unparsable models text gives an empty object and thus no note types.
      const QJsonObject object = QJsonDocument::fromJson(models.toUtf8()).object();
      for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonObject model = it.value().toObject();
        NoteType type;
        type.name = model.value(QLatin1String("name")).toString();
        type.kind = noteKind(model.value(QLatin1String("type")).toInteger(0),
                             model.value(QLatin1String("originalStockKind")).toInteger(0));
        std::vector<std::pair<qint64, QString>> fields;
        const QJsonArray list = model.value(QLatin1String("flds")).toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
          const QJsonObject field = list.at(i).toObject();
          // A field without "ord" takes its position in the list.
          fields.emplace_back(field.value(QLatin1String("ord")).toInteger(i), field.value(QLatin1String("name")).toString());
        }
        // The sort is stable, so fields with the same ord keep their JSON order.
        std::stable_sort(fields.begin(), fields.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& field : fields) type.fields << field.second;
        bool numeric = false;
        // The JSON key is the id when it is numeric. Otherwise the model's "id" value is used, or
        // 0 when that is missing too.
        qint64 id = it.key().toLongLong(&numeric);
        if (!numeric) id = model.value(QLatin1String("id")).toInteger(0);
        m_noteTypes.insert(id, type);
      }
    }
    if (hasTable(database, "decks")) {
      SQLite::Statement query(database, "SELECT id, name FROM decks");
      while (query.executeStep())
        m_decks.insert(query.getColumn(0).getInt64(), anki_lessonName(dbx::text(query.getColumn(1))));
    } else {
      const QJsonObject object = QJsonDocument::fromJson(decks.toUtf8()).object();
      for (auto it = object.begin(); it != object.end(); ++it) {
        bool numeric = false;
        qint64 id = it.key().toLongLong(&numeric);
        // The same id rule as for the note types.
        if (!numeric) id = it.value().toObject().value(QLatin1String("id")).toInteger(0);
        m_decks.insert(id, anki_lessonName(it.value().toObject().value(QLatin1String("name")).toString()));
      }
    }
  }

  void readCards(SQLite::Database& database) {
    if (!hasTable(database, "cards")) return;
    // Set when any card has been studied; revlog is read only in that case.
    bool anyLearned = false;
    // Sorted here into note order, as the notes are read, so each note finds
    // its cards by walking along; SQLite's sorter took twice as long.
    struct Row {
      qint64 note;
      int ord;
      qint64 deck;
      Card card;
    };
    std::vector<Row> rows;
    Rows cards(database, "SELECT id, nid, did, odid, ord, type, ivl, reps, mod FROM cards");
    while (cards.next()) {
      Row row;
      row.card.id = cards.integer(0);
      row.note = cards.integer(1);
      // A card in a filtered deck keeps its home deck in odid.
      const qint64 home = cards.integer(3);
      // Cards outside filtered decks have odid 0 and use did.
      row.deck = home != 0 ? home : cards.integer(2);
      // Clamped so that a stored value outside int range cannot wrap. Only ord 0 and 1 fill a
      // direction below.
      row.ord = static_cast<int>(std::clamp<qint64>(cards.integer(4), -1, 1000));
      row.card.ord = row.ord;
      row.card.state.type = static_cast<int>(std::clamp<qint64>(cards.integer(5), -1, 1000));
      row.card.state.intervalDays = cards.integer(6);
      row.card.state.reviews = cards.integer(7);
      row.card.state.lastReviewSeconds = cards.integer(8);
      if (row.card.state.type != 0) anyLearned = true;
      rows.push_back(row);
    }
    // Cards are mostly stored in the order of their notes already.
    const auto before = [](const Row& a, const Row& b) {
      return std::tie(a.note, a.ord, a.card.id) < std::tie(b.note, b.ord, b.card.id);
    };
    // The check costs one pass and skips the sort in the usual, already ordered case.
    if (!std::is_sorted(rows.begin(), rows.end(), before)) std::sort(rows.begin(), rows.end(), before);
    for (const Row& row : rows) {
      // A new note starts an entry whose deck is that of its first card in this order, the one
      // with the lowest ord and then the lowest id.
      if (m_cards.empty() || m_cards.back().first != row.note) {
        NoteCards entry;
        entry.hasCard = true;
        entry.deck = row.deck;
        m_cards.emplace_back(row.note, entry);
      }
      NoteCards& entry = m_cards.back().second;
      std::optional<Card>* slot = row.ord == 0 ? &entry.forward : row.ord == 1 ? &entry.backward : nullptr;
      // When a note has two cards with the same ord, the one with the lower id wins, since it
      // comes first. Cards with other ords only supply the deck and hasCard.
      if (slot && !*slot) *slot = row.card;
    }
    if (!anyLearned || !hasTable(database, "revlog")) return;
    // The time of a card's last answer: revlog ids are milliseconds.
    QHash<qint64, qint64> lastAnswer;
    Rows answers(database, "SELECT cid, max(id) FROM revlog GROUP BY cid");
    while (answers.next()) lastAnswer.insert(answers.integer(0), answers.integer(1) / 1000);
    for (auto& [note, entry] : m_cards) {
      for (std::optional<Card>* card : {&entry.forward, &entry.backward}) {
        // New cards (type 0) keep the value taken from mod, as does a studied card without any
        // answer in revlog.
        if (!*card || (*card)->state.type == 0) continue;
        const auto found = lastAnswer.constFind((*card)->id);
        if (found != lastAnswer.constEnd()) (*card)->state.lastReviewSeconds = found.value();
      }
    }
  }

  // The cards of a note; notes come in ascending order.
  const NoteCards& cardsOf(qint64 note) {
    // Returned for notes without cards: the default deck and no progress.
    static const NoteCards none;
    while (m_nextCards < m_cards.size() && m_cards[m_nextCards].first < note) ++m_nextCards;
    return m_nextCards < m_cards.size() && m_cards[m_nextCards].first == note ? m_cards[m_nextCards].second : none;
  }

  void readNotes(SQLite::Database& database) {
    {
      SQLite::Statement count(database, "SELECT count(*) FROM notes");
      if (count.executeStep()) {
        // Only a reservation hint, clamped so that a bad count cannot ask for a negative or huge
        // size.
        const auto notes = static_cast<std::size_t>(std::clamp<qint64>(count.getColumn(0).getInt64(), 0, 10'000'000));
        m_result.items.reserve(notes);
        m_result.media.reserve(notes);
      }
    }
    Rows notes(database, "SELECT id, mid, flds FROM notes ORDER BY id");
    // Imported notes per note type, used to pick the language names.
    QHash<qint64, int> importedPerType;
    // Views into the current note's flds, cleared at the start of each note because they point
    // into that note's text.
    std::vector<QStringView> fields;
    while (notes.next()) {
      const qint64 id = notes.integer(0);
      const qint64 typeId = notes.integer(1);
      const auto type = m_noteTypes.constFind(typeId);
      if (type == m_noteTypes.constEnd()) {
        ++m_unknownType;
        continue;
      }
      // Cloze, image occlusion and other kinds are counted per type for the summary.
      if (type->kind != NoteKind::Standard) {
        ++m_otherKinds[typeId];
        continue;
      }
      const QString flds = notes.text(2);
      fields.clear();
      for (qsizetype from = 0;;) {
        // Fields are separated by U+001F. For example, "a", separator, "b", separator splits into
        // "a", "b" and "", and an empty flds gives one empty field.
        const qsizetype separator = flds.indexOf(u'\x1f', from);
        fields.push_back(QStringView(flds).sliced(from, (separator < 0 ? flds.size() : separator) - from));
        if (separator < 0) break;
        from = separator + 1;
      }
      // One overlong field drops the whole note.
      if (std::any_of(fields.begin(), fields.end(), [](QStringView f) { return f.size() > kLongestInputField; })) {
        ++m_tooLong;
        continue;
      }
      AnkiField first = fields.size() > 0 ? anki_readField(fields.at(0)) : AnkiField();
      AnkiField second = fields.size() > 1 ? anki_readField(fields.at(1)) : AnkiField();
      // A note counts as empty only when neither of its first two fields has text, a sound or an
      // image.
      if (first.text.isEmpty() && second.text.isEmpty() && first.sounds.isEmpty() && first.images.isEmpty() &&
          second.sounds.isEmpty() && second.images.isEmpty()) {
        ++m_empty;
        continue;
      }
      ForeignItem item;
      item.item.Language1 = std::move(first.text);
      item.item.Language2 = std::move(second.text);
      QStringList comment;
      // Fields from the third on go into the comment, one per line. Their sounds and images are
      // only counted.
      for (std::size_t i = 2; i < fields.size(); ++i) {
        AnkiField further = anki_readField(fields.at(i));
        if (!further.text.isEmpty()) comment << further.text;
        m_result.furtherMedia += further.sounds.size() + further.images.size();
      }
      item.item.Comment = comment.join(u'\n');
      AnkiNoteMedia media;
      // Images of the first field come before those of the second, so the first field's first
      // image is kept. For example, with 2 images and 3 sounds in the first field and 1 image in
      // the second, furtherMedia grows by 2 + 2 + 0.
      const QStringList images = first.images + second.images;
      if (!images.isEmpty()) media.image = images.front();
      if (!first.sounds.isEmpty()) media.sound1 = first.sounds.front();
      if (!second.sounds.isEmpty()) media.sound2 = second.sounds.front();
      m_result.furtherMedia += std::max<qsizetype>(images.size() - 1, 0) + std::max<qsizetype>(first.sounds.size() - 1, 0) +
                      std::max<qsizetype>(second.sounds.size() - 1, 0);

      const NoteCards& cards = cardsOf(id);
      // A note whose deck is unknown or unnamed gets a lesson name formatted from rsankideckid
      // with the deck id. This includes deck 1 when it is not listed.
      item.lesson = m_decks.value(cards.deck);
      if (item.lesson.isEmpty()) item.lesson = rs::format(rs::rsankideckid(), {QString::number(cards.deck)});
      setProgress(item, cards);
      m_result.items.push_back(std::move(item));
      // items and media are pushed together, so the same index refers to the same note in both.
      m_result.media.push_back(std::move(media));
      ++importedPerType[typeId];
    }
    // The languages are named after the fields of the type most notes have.
    qint64 mostUsed = 0;
    int most = 0;
    for (auto it = importedPerType.constBegin(); it != importedPerType.constEnd(); ++it) {
      // Ties go to the lower type id, so the choice does not depend on hash order. For example, 10
      // notes each for types 3 and 5 picks 3.
      if (it.value() > most || (it.value() == most && it.key() < mostUsed)) {
        most = it.value();
        mostUsed = it.key();
      }
    }
    // With no imported note the language names stay empty. A type with fewer than two fields also
    // yields an empty name.
    if (most > 0) {
      const QStringList& names = m_noteTypes.value(mostUsed).fields;
      m_result.language1 = names.value(0);
      m_result.language2 = names.value(1);
    }
  }

  static void setProgress(ForeignItem& item, const NoteCards& cards) {
    const auto progress = [](const std::optional<Card>& card) {
      // A direction without a card gets a default-constructed progress.
      return card ? anki_directionProgress(card->state) : AnkiDirectionProgress();
    };
    const AnkiDirectionProgress forward = progress(cards.forward);
    const AnkiDirectionProgress backward = progress(cards.backward);
    // The boxes, dates and counters are copied in every case; hasProgress only tells whether
    // either direction counts as learned.
    item.hasProgress = forward.learned || backward.learned;
    item.item.Box12 = forward.box;
    item.item.LastLearned12 = forward.lastLearned;
    item.item.Counter12 = forward.counter;
    item.item.Box21 = backward.box;
    item.item.LastLearned21 = backward.lastLearned;
    item.item.Counter21 = backward.counter;
  }

  void countSkipped() {
    const auto skip = [this](int count, const QString& line) {
      // A count of zero adds no line.
      if (count <= 0) return;
      m_result.skipped += count;
      m_result.skippedWhy << line;
    };
    const auto number = [](qsizetype n) { return QString::number(n); };
    // The key is the name, U+001F and the kind, so types that share both name and kind are merged
    // into one line.
    std::map<QString, std::pair<NoteKind, int>> kinds;  // by name, for a stable order
    for (auto it = m_otherKinds.constBegin(); it != m_otherKinds.constEnd(); ++it) {
      const NoteType type = m_noteTypes.value(it.key());
      auto& entry = kinds[type.name + QChar(u'\x1f') + QString::number(static_cast<int>(type.kind))];
      entry.first = type.kind;
      entry.second += it.value();
    }
    for (const auto& [key, entry] : kinds) {
      // The part before the separator is the type name used in the message.
      const QString name = key.section(QChar(u'\x1f'), 0, 0);
      switch (entry.first) {
        case NoteKind::Cloze:
          skip(entry.second, rs::format(rs::rsankiskippedcloze(), {name, number(entry.second)}));
          break;
        case NoteKind::ImageOcclusion:
          skip(entry.second, rs::format(rs::rsankiskippedocclusion(), {name, number(entry.second)}));
          break;
        default:
          skip(entry.second, rs::format(rs::rsankiskippedotherkind(), {name, number(entry.second)}));
          break;
      }
    }
    // These lines follow the per-type ones, in the order unknown type, empty, too long.
    skip(m_unknownType, rs::format(rs::rsankiskippedunknowntype(), {number(m_unknownType)}));
    skip(m_empty, rs::format(rs::rsankiskippedempty(), {number(m_empty)}));
    skip(m_tooLong, rs::format(rs::rsankiskippedfieldtoolong(), {number(m_tooLong)}));
  }

  SQLite::Database& m_database;
  QHash<qint64, NoteType> m_noteTypes;
  QHash<qint64, QString> m_decks;
  std::vector<std::pair<qint64, NoteCards>> m_cards;  // by note, ascending
  std::size_t m_nextCards = 0;
  AnkiNotes m_result;
  int m_unknownType = 0;
  QHash<qint64, int> m_otherKinds;  // note type -> skipped notes
  int m_empty = 0;
  int m_tooLong = 0;
};

}  // namespace

std::optional<AnkiNotes> anki_readNotes(const QString& collectionFile) {
  // Opened read-only without SQLite's mutex. Errors from opening or from any query reach the
  // caller as exceptions.
  const auto database = dbx::openConnection(collectionFile, SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
  CollectionReader reader(*database);
  return reader.read();
}
